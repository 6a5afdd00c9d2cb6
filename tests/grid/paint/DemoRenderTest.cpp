// A picture to look at: the grid with the demo's stored settings over an
// orders table with the demo's columns, rendered headless and saved as
// lumora-grid-demo.png in the test's working folder (its path is printed).
#include "PaintFixture.h"

#include <filesystem>
#include <iostream>

namespace lumora::test {

namespace {

// Loads eight orders into a test database, applies a fixed set of grid settings, binds six columns
// and saves the painted form as a PNG. The settings go in between BeginLoading and Loaded, before
// the data source is attached; the fields are bound after it, and the titles are then set once
// more. The checks before the picture are EXPECTs, so a failed one still leaves a picture to look
// at.
const char* const OrdersSql = R"sql(
CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER NOT NULL, ShipDate DATETIME,
  ShipVIA VARCHAR(7), Terms VARCHAR(6), PaymentMethod VARCHAR(7), AmountPaid CURRENCY);
CREATE INDEX CustNo ON ORDERS (CustNo);
INSERT INTO ORDERS VALUES (1003, 1351, '1988-04-12 00:00:00', 'UPS', 'FOB', 'Credit', 1250.00);
INSERT INTO ORDERS VALUES (1004, 2156, '1988-04-18 00:00:00', 'DHL', 'Net 30', 'Check', 3885.00);
INSERT INTO ORDERS VALUES (1005, 1356, '1988-05-03 00:00:00', 'FedEx', 'COD', 'Cash', 410.50);
INSERT INTO ORDERS VALUES (1006, 1380, '1988-05-10 00:00:00', 'US Mail', 'Net 60', 'Visa', 5625.25);
INSERT INTO ORDERS VALUES (1007, 1384, '1988-05-22 00:00:00', 'Emery', 'FOB', 'AmEx', 278.00);
INSERT INTO ORDERS VALUES (1008, 1510, '1988-06-01 00:00:00', 'UPS', 'Net 30', 'MC', 14955.75);
INSERT INTO ORDERS VALUES (1009, 1513, '1988-06-14 00:00:00', 'DHL', 'COD', 'COD', 89.95);
INSERT INTO ORDERS VALUES (1010, 1551, '1988-06-30 00:00:00', 'FedEx', 'Net 60', 'Credit', 2410.00);
)sql";

class DemoRenderTest : public PaintFixture {
protected:
  // Takes the height as a positive number and stores it negative, which in the GDI convention asks
  // for the character height and not the cell height: 17 becomes -17. Leaving out Style clears the
  // font's styles.
  static void SetFont(TFont* Font, int32_t Height, TColor Color, TFontStyles Style = {}) {
    Font->SetName("MS Sans Serif");
    Font->SetHeight(-Height);
    Font->SetColor(Color);
    Font->SetStyle(Style);
  }
  // Width is a percentage passed as text, so "12.74" means 12.74 percent of the width shared by
  // the columns.
  void SetColumn(int Number, TAlignment Alignment, const char* Header, const char* Width) {
    Grid->Column(Number)->SetAlignment(Alignment);
    Grid->Column(Number)->SetHeader(Header);
    Grid->Column(Number)->SetWidthPercent(Width);
  }
  // The demo's stored settings, as its form file gives them to a loading grid.
  void LoadDemoSettings() {
    // Opens the loading state that Loaded() closes at the end; a setting added to this method
    // belongs between the two calls.
    Grid->BeginLoading();
    SetFont(Grid->Font(), 17, clWindowText);
    Grid->SetCellMarginLeft(2);
    Grid->SetCellMarginRight(2);
    Grid->SetColorSel(clHighlight);
    Grid->SetColorSelText(clHighlightText);
    // Zeroes the widths of columns 1 to 15 before SetColumn gives six of them a share. Run later,
    // this loop would wipe those shares, which add up to 100.01 percent.
    for (int n = 1; n <= 15; ++n)
      Grid->Column(n)->SetWidthPercent("0");
    SetColumn(1, taCenter, "Order\nNo", "12.74");
    // The doubled ampersand shows as one, because titles treat a single '&' as an accelerator
    // prefix.
    SetColumn(2, taCenter, "Payment && Terms", "16.59");
    SetColumn(3, taRightJustify, "Price", "24.61");
    SetColumn(4, taCenter, "Shipped on", "20.82");
    SetColumn(5, taCenter, "Ship VIA", "11.75");
    SetColumn(8, taCenter, "Custom\nNo", "13.50");
    SetFont(Grid->Header()->Font(), 13, clNavy);
    SetFont(Grid->Header()->CurrIndexFont(), 13, clNavy);
    Grid->Header()->SetHeight(41);
    Grid->Header()->SetIndexUnderline(false);
    Grid->Header()->SetSortOnRClick(false);
    Grid->SetOptions({lmAllowAppend, lmAllowDelete, lmAllowInsert, lmAlwaysShowSelection,
                      lmConfirmDelete, lmColLines, lmColResize, lmRowLines, lmRowResize,
                      lmScrollBarV});
    Grid->SetRowAutoHeight(2);
    Grid->SetRowHeight(40);
    Grid->SelField()->SetDelimiter("   *   ");
    SetFont(Grid->SelField()->Font(), 17, clMaroon, {fsBold});
    Grid->SelField()->SetHeight(46);
    Grid->SelField()->SetInfoText("selected\norder:");
    SetFont(Grid->SelField()->InfoFont(), 13, clBlack);
    Grid->SetShowFocus(lmrFocusSingleCell);
    Grid->Loaded();
  }
};

TEST_F(DemoRenderTest, DemoGridRendersItsBandsAndSixColumnsOfTwoLineRows) {
  Form->SetBounds(0, 0, 497, 433);
  Database = std::make_unique<TTestDatabase>(OrdersSql);
  Table = Database->OpenTable("ORDERS.DB");
  Source = std::make_unique<TDataSource>(nullptr);
  Source->SetDataSet(Table.get());
  LoadDemoSettings();
  Grid->SetDataSource(Source.get());
  // Bind looks the field up in Table, so the table has to be open by now.
  Bind(1, "OrderNo");
  Bind(2, "PaymentMethod");
  // Field 2 of the same column puts Terms beside PaymentMethod; the selection text below joins
  // both values.
  Bind(2, "Terms", 2);
  Bind(3, "AmountPaid");
  Bind(4, "ShipDate");
  Bind(5, "ShipVIA");
  Bind(8, "CustNo");
  // Binding a first field names the title after it; the form file's titles come after.
  for (auto [number, title] : {std::pair{1, "Order\nNo"},
                               {2, "Payment && Terms"},
                               {3, "Price"},
                               {4, "Shipped on"},
                               {5, "Ship VIA"},
                               {8, "Custom\nNo"}})
    Grid->Column(number)->SetHeader(title);
  // Leaves 9 pixels free at the left and right of the form (9 + 479 + 9 = 497) and 8 above and
  // below (8 + 417 + 8 = 433).
  Grid->SetBounds(9, 8, 479, 417);
  ShowGrid();
  Grid->SetFocus();
  // Two records on from order 1003 is order 1005, in the third row; with column 2 chosen next, the
  // current cell becomes {2, 3}.
  Table->MoveBy(2);
  Grid->MoveToColumn(2);
  Grid->Invalidate();
  Flush();

  EXPECT_TRUE(Grid->MultiLineRows());
  // Element 0 holds the number of columns shown, here the six with a width above zero.
  EXPECT_EQ(Grid->ColumnOrder()[0], 6);
  EXPECT_GE(Grid->PageRowCount(), 5);
  EXPECT_EQ(Grid->CurrentCell(), (TLumoraCell{2, 3}));
  // Order 1005 was paid in cash on COD terms, and the fields appear in the order of their field
  // numbers.
  EXPECT_EQ(Grid->SelField()->RecordText(), "Cash, COD");
  const std::string path = (std::filesystem::current_path() / "lumora-grid-demo.png").string();
  SaveFormToPNG(Form.get(), path);
  std::cout << "demo grid picture: " << path << "\n";
  EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace

} // namespace lumora::test
