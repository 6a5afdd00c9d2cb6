// A grid over a real SQLite table on the headless screen, driven through the
// window system's input path (the Inject functions of Input.h), with every
// host event and every call into the editor, the search pop-up and sorting
// written to one log in the order it came.
#pragma once

#include <string>
#include <vector>

#include "platform/base/TextUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/Input.h"
#include "tests/grid/datalink/DataLinkFixture.h"

namespace lumora::test {

// The grid with the entry points of the editor, the search pop-up and
// sorting logged instead of acted on.
class TInputGrid : public TLumora {
public:
  TInputGrid(TComponent* AOwner, std::vector<std::string>& Log) : TLumora(AOwner), FLog(Log) {}
  void SetEditorMode(bool Value) override {
    if (Value) FLog.push_back("editor");
  }
  bool ShowEditor() override {
    FLog.push_back("show editor");
    return false;
  }
  void OpenSearch(const std::string& StartText) override {
    FLog.push_back("search '" + StartText + "'");
  }
  bool SwitchIndex(int32_t Place) override {
    FLog.push_back("switch " + std::to_string(Place));
    return false;
  }

private:
  std::vector<std::string>& FLog;
};

class InputFixture : public DataLinkFixture {
protected:
  void SetUp() override {
    SetBackend(CreateHeadlessBackend());
    ResetInputState();
    ClearRecordedDialogs();
    SetDialogHook(nullptr);
    DataLinkFixture::SetUp();
    delete Grid; // the plain grid the base made
    Grid = new TInputGrid(Form.get(), Log);
    Grid->SetParent(Form.get());
    Grid->SetBounds(0, 0, 404, 300);
  }
  void TearDown() override {
    SetDialogHook(nullptr);
    DataLinkFixture::TearDown();
  }

  // Table T of Count records in two columns of 25 and 75 per cent: on the
  // 404 pixels of the grid column 1's CellRight is 100 and column 2's
  // CellLeft 102. The grid has the focus and the log is empty.
  void ShowInputTable(int Count, int PageRows, TLumoraOptions Options = LumoraDefaultOptions) {
    MakeTable(Count);
    ShowInputMadeTable(PageRows, Options);
  }
  // The same for a table T (N, Name) that the SQL makes.
  void ShowInputSql(const std::string& Sql, int PageRows,
                    TLumoraOptions Options = LumoraDefaultOptions) {
    Db = std::make_unique<TTestDatabase>(Sql);
    MakeClosedTable("T");
    ShowInputMadeTable(PageRows, Options);
  }
  void ShowInputMadeTable(int PageRows, TLumoraOptions Options) {
    LoadWidths({{1, "25"}, {2, "75"}});
    ShowMadeTable(PageRows, Options);
    Grid->SetFocus();
    Flush();
    Log.clear();
  }

  // Writes the host's events to the log as "down 30,40", "colexit 1>2" ...
  void RecordHostEvents() {
    auto point = [](int32_t X, int32_t Y) { return std::to_string(X) + "," + std::to_string(Y); };
    Grid->OnMouseDown = [this, point](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
      Log.push_back("mousedown " + point(X, Y));
    };
    Grid->OnMouseUp = [this, point](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
      Log.push_back("mouseup " + point(X, Y));
    };
    Grid->OnClick = [this](TObject*) { Log.push_back("click"); };
    Grid->OnCellClick = [this, point](int32_t X, int32_t Y) {
      Log.push_back("cell " + point(X, Y));
    };
    Grid->OnHeaderClick = [this, point](int32_t X, int32_t Y) {
      Log.push_back("header " + point(X, Y));
    };
    Grid->OnSelFieldClick = [this, point](int32_t X, int32_t Y) {
      Log.push_back("selfield " + point(X, Y));
    };
    Grid->OnColExit = [this](TObject*, uint16_t Last, uint16_t& New) {
      Log.push_back("colexit " + std::to_string(Last) + ">" + std::to_string(New));
    };
    Grid->OnColEnter = [this](TObject*, uint16_t Last, uint16_t& New) {
      Log.push_back("colenter " + std::to_string(Last) + ">" + std::to_string(New));
    };
    Grid->OnColArrived = [this](TObject*) { Log.push_back("colarrived"); };
  }

  // Client points of the grid: the middle of a cell, of a title.
  TPoint CellPoint(int Place, int Row) const {
    const TRect box = CellBox(Place, Row);
    return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  }
  TPoint TitlePoint(int Place) const {
    const TLumoraColumn* column = Grid->Column(Grid->ColumnOrder()[size_t(Place)]);
    return {(column->CellLeft() + column->CellRight()) / 2,
            (Grid->HeaderRect().Top + Grid->HeaderRect().Bottom) / 2};
  }
  // The client y of the border between page rows Row and Row + 1.
  int32_t RowBorderY(int Row) const { return Grid->TableRect().Top + Row * Grid->RowPitch(); }

  void Press(TPoint P, TMouseButton Button = mbLeft) {
    InjectMouseDown(Grid, P, Button);
    Flush();
  }
  void MoveTo(TPoint P) {
    InjectMouseMove(Grid, P);
    Flush();
  }
  void Release(TPoint P, TMouseButton Button = mbLeft) {
    InjectMouseUp(Grid, P, Button);
    Flush();
  }
  void ClickAt(TPoint P, TMouseButton Button = mbLeft) {
    InjectClick(Grid, P, Button);
    Flush();
  }
  void Key(uint16_t Key, TShiftState Shift = {}) {
    InjectKeyStroke(Key, Shift);
    Flush();
  }

  int RecNo() const { return Table->RecNo(); }
  std::string FileRows() const { return Db->Query("SELECT COUNT(*) FROM T"); }
  // The cursor the screen shows with the pointer at a client point.
  TCursor CursorAt(TPoint P) {
    MoveTo(P);
    return Screen()->CurrentCursor();
  }

  std::vector<std::string> Log;
};

} // namespace lumora::test
