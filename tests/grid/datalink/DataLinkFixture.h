// A grid on a headless form bound to a real SQLite table made by the test,
// with helpers to size the page, paint rows with colours of their own and
// read the pending update region and the scroll bar.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Exception.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/ui/Window.h"
#include "tests/grid/core/GridFixture.h"
#include "tests/platform/data/DataTestSupport.h"

namespace lumora::test {

// A table that does not know record numbers, as a query over a server
// would be: the scroll bar falls back to its five steps.
class TUnsequencedTable : public TTable {
public:
  using TTable::TTable;
  bool IsSequenced() const override { return false; }
};

class DataLinkFixture : public GridFixture {
protected:
  void TearDown() override {
    Grid->SetDataSource(nullptr);
    GridFixture::TearDown();
    Source.SetDataSet(nullptr);
    Table.reset();
  }

  // A table T of Count records (N 1..Count, Name "R<n>"), not yet open.
  void MakeTable(int Count, bool Sequenced = true) {
    Db = std::make_unique<TTestDatabase>(NumberedTable(Count));
    MakeClosedTable("T", Sequenced);
  }
  void MakeClosedTable(const std::string& Name, bool Sequenced = true) {
    Table = Sequenced ? std::make_unique<TTable>(nullptr)
                      : std::make_unique<TUnsequencedTable>(nullptr);
    Table->SetName("Table1");
    Table->SetDatabaseName(Db->Alias());
    Table->SetTableName(Name);
    Source.SetDataSet(Table.get());
  }

  // Table T of Count records shown in the grid: column 1 on N, column 2 on
  // Name, the page PageRows rows high, everything painted.
  void ShowTable(int Count, int PageRows, TLumoraOptions Options = LumoraDefaultOptions,
                 bool Sequenced = true) {
    MakeTable(Count, Sequenced);
    ShowMadeTable(PageRows, Options);
  }
  // The table made last (N and Name), shown as ShowTable shows it.
  void ShowMadeTable(int PageRows, TLumoraOptions Options = LumoraDefaultOptions) {
    Grid->Column01()->SetDataField1("N");
    Grid->Column02()->SetDataField1("Name");
    Grid->SetOptions(Options);
    Grid->SetDataSource(&Source);
    Table->Open();
    ShowGrid();
    SetPageRows(PageRows);
  }

  // Grows or shrinks the grid by whole rows until the page has Rows rows.
  void SetPageRows(int Rows) {
    Grid->SetHeight(Grid->Height() + (Rows - Grid->PageRowCount()) * Grid->RowPitch());
    Flush();
    ASSERT_EQ(Grid->PageRowCount(), Rows);
  }

  // Hides the selection field (whose text each move repaints too) and keeps
  // the page at the rows it had.
  void HideSelField() {
    const int rows = Grid->PageRowCount();
    Grid->SelField()->SetShow(false);
    SetPageRows(rows);
  }

  // Fills the inner box of every page row with a colour of its own, so the
  // pixels tell after a scroll which row they came from.
  static TColor RowColor(int Row) { return RGB(uint8_t(20 * Row), 90, 160); }
  void PaintRowColors() {
    HDC dc = GetDC(Grid->Handle());
    for (int row = 1; row <= Grid->PageRowCount(); ++row) {
      TBrushHandle brush(CreateSolidBrush(RowColor(row)));
      TRect box;
      Grid->GetRowsRect(uint16_t(row), uint16_t(row), box);
      FillRect(dc, &box, brush);
    }
    ReleaseDC(Grid->Handle(), dc);
  }
  // The colour of a client pixel of the grid on the form's surface.
  TColor PixelAt(int32_t X, int32_t Y) {
    const TPoint origin = ClientOriginInSurface(Grid->Handle());
    return WindowSurface(Grid->Handle())->PixelColor(origin.X + X, origin.Y + Y);
  }
  // The middle pixel of a page row's box.
  TColor RowPixel(int Row) {
    TRect box;
    Grid->GetRowsRect(uint16_t(Row), uint16_t(Row), box);
    return PixelAt((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
  }

  TRect RowsRect(int First, int Last) const {
    TRect box;
    Grid->GetRowsRect(uint16_t(First), uint16_t(Last), box);
    return box;
  }
  TRect CellBox(int Place, int Row) const {
    TRect box, text;
    Grid->GetCellRects({Place, Row}, box, text);
    return box;
  }

  SCROLLINFO Bar() {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Grid->Handle(), SB_VERT, &info);
    return info;
  }
  // The bar was set since the last paint (SetScrollInfo redraws the frame).
  bool BarSetSinceLastPaint() { return Grid->Handle()->NonClientDirty; }
  void SendScroll(uint16_t Code, int16_t Pos = 0) {
    Grid->Perform(WM_VSCROLL, WPARAM(MakeLong(Code, uint16_t(Pos))), 0);
  }

  std::unique_ptr<TTestDatabase> Db;
  std::unique_ptr<TTable> Table;
  TDataSource Source{nullptr};
};

} // namespace lumora::test
