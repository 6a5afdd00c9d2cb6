// The painting tests' fixture: the shared headless form with a grid, a
// table of orders-like records made by the test, and readers of the painted
// surface in the grid's client coordinates.
#pragma once

#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/graphics/Bitmap.h"
#include "tests/grid/core/GridFixture.h"
#include "tests/platform/data/DataTestSupport.h"

namespace lumora::test {

// Letters, Qty and Note for five rows; the index on Letters makes its column sortable.
inline const char* const PaintTableSql = R"sql(
CREATE TABLE P (N INTEGER PRIMARY KEY, Letters VARCHAR(40), Qty INTEGER, Note MEMO);
CREATE INDEX ByLetters ON P (Letters);
INSERT INTO P VALUES (1, 'alpha', 10, 'first note');
INSERT INTO P VALUES (2, 'beta', 20, NULL);
INSERT INTO P VALUES (3, 'gamma', 30, 'line one
line two');
INSERT INTO P VALUES (4, 'delta', 40, NULL);
INSERT INTO P VALUES (5, 'epsilon', 50, NULL);
)sql";

class PaintFixture : public GridFixture {
protected:
  // A grid whose page holds three rows: 27 + 3 x 36 + 48 pixels.
  static constexpr int32_t ThreeRowHeight = 183;

  // Shows the grid three rows high, with the widths given (number, text).
  void ShowThreeRows(std::initializer_list<std::pair<int, const char*>> Widths) {
    LoadWidths(Widths);
    Grid->SetBounds(0, 0, 320, ThreeRowHeight);
    ShowGrid();
  }

  // Opens the table P and binds the grid to it before it is shown, so the
  // first layout sizes the link's record window.
  void OpenTable(const std::string& Sql = PaintTableSql, const std::string& Index = "") {
    Database = std::make_unique<TTestDatabase>(Sql);
    Table = Database->OpenTable("P", Index);
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Grid->SetDataSource(Source.get());
  }
  // Binds field FieldNo of column Number to the table's field Name.
  void Bind(int Number, const std::string& Name, int FieldNo = 1) {
    Grid->Column(Number)->SetDataField(FieldNo, Name);
    Grid->Column(Number)->BindField(FieldNo, Table->FieldByName(Name), nullptr);
  }
  void TearDown() override {
    // The hooks capture the test's locals, which are gone by now.
    Grid->OnCellSetText = nullptr;
    Grid->OnCellSetColor = nullptr;
    Grid->OnDrawDataCell = nullptr;
    Grid->OnDrawHeader = nullptr;
    Grid->OnSelFieldSetText = nullptr;
    Grid->SetDataSource(nullptr);
    GridFixture::TearDown();
  }

  // Paints what is pending and captures the form; the grid sits at the
  // form's client origin, so form pixels are grid client pixels.
  void Capture() {
    Flush();
    CaptureForm(Form.get(), Shot);
  }
  TColor Pixel(int32_t X, int32_t Y) { return Shot.Canvas()->Pixels(X, Y); }
  // Whether any pixel of R has the colour C.
  bool AnyPixel(const TRect& R, TColor C) {
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        if (Pixel(x, y) == C) return true;
    return false;
  }
  // Whether every pixel of R has the colour C.
  bool AllPixels(const TRect& R, TColor C) {
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        if (Pixel(x, y) != C) return false;
    return true;
  }
  // The bounding box of the pixels of R that differ from Background.
  TRect InkBox(const TRect& R, TColor Background) {
    TRect box{R.Right, R.Bottom, R.Left, R.Top};
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        if (Pixel(x, y) != Background) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  }
  // The pixel rows of R that hold ink (a pixel other than Background).
  std::vector<int32_t> InkRows(const TRect& R, TColor Background) {
    std::vector<int32_t> rows;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x)
        if (Pixel(x, y) != Background) {
          rows.push_back(y);
          break;
        }
    return rows;
  }
  // Runs of consecutive ink rows: one per text line.
  static int CountBands(const std::vector<int32_t>& Rows) {
    int bands = 0;
    for (size_t i = 0; i < Rows.size(); ++i)
      if (i == 0 || Rows[i] != Rows[i - 1] + 1) ++bands;
    return bands;
  }

  std::unique_ptr<TTestDatabase> Database;
  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
  TBitmap Shot;
};

} // namespace lumora::test
