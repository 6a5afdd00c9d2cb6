// Builds the demo's grid as its form file and start-up leave it: the stored
// settings applied while loading, the table's fields bound, and the titles
// the demo shows once its sort switch is off ("Order\nNo", "Custom\nNo").
#include "bench/paint/BenchGrid.h"

#include <filesystem>

#include "platform/base/Exception.h"
#include "platform/data/Session.h"
#include "platform/ui/Application.h"

namespace lumora::bench {

namespace {

constexpr const char* BenchAlias = "LUMORABENCHPAINT";

void SetFont(TFont* Font, int32_t Height, TColor Color, TFontStyles Style = {}) {
  Font->SetName("MS Sans Serif");
  Font->SetHeight(-Height);
  Font->SetColor(Color);
  Font->SetStyle(Style);
}

struct TColumnSetting {
  int Number;
  TAlignment Alignment;
  const char* Header;
  const char* WidthPercent;
  const char* Field1;
  const char* Field2;
};

const TColumnSetting DemoColumns[] = {
    {1, taCenter, "Order\nNo", "12.74", "OrderNo", ""},
    {2, taCenter, "Payment && Terms", "16.59", "PaymentMethod", "Terms"},
    {3, taRightJustify, "Price", "24.61", "AmountPaid", ""},
    {4, taCenter, "Shipped on", "20.82", "ShipDate", ""},
    {5, taCenter, "Ship VIA", "11.75", "ShipVIA", ""},
    {8, taCenter, "Custom\nNo", "13.50", "CustNo", ""},
};

} // namespace

TBenchGrid::TBenchGrid(const std::string& DatabaseFile, bool Open) {
  // SQLite would quietly make an empty database in place of a missing file.
  if (!std::filesystem::is_regular_file(DatabaseFile))
    throw Exception("No database file at '" + DatabaseFile + "'");
  Session().AddAlias(BenchAlias, DatabaseFile);
  FTable = std::make_unique<TTable>(nullptr);
  FTable->SetName("Table1");
  FTable->SetDatabaseName(BenchAlias);
  FTable->SetTableName("ORDERS.DB");
  if (Open) FTable->Open();
  FSource = std::make_unique<TDataSource>(nullptr);
  FSource->SetDataSet(FTable.get());

  FForm = std::make_unique<TForm>(nullptr);
  FForm->SetBorderStyle(bsNone);
  FForm->SetColor(clBtnFace);
  FForm->SetBounds(0, 0, 9 + GridWidth + 9, 8 + GridHeight + 8);
  FGrid = new TLumora(FForm.get());
  FGrid->SetParent(FForm.get());
  LoadDemoSettings();
  FGrid->SetDataSource(FSource.get());
  BindDemoFields();
  FGrid->SetBounds(9, 8, GridWidth, GridHeight);
  FForm->Show();
  FGrid->SetFocus();
  Application()->ProcessMessages();
}

TBenchGrid::~TBenchGrid() {
  FGrid->SetDataSource(nullptr);
  FForm.reset();
  Application()->ProcessMessages();
}

void TBenchGrid::LoadDemoSettings() {
  TLumora* g = FGrid;
  g->BeginLoading();
  g->SetColor(clBtnFace);
  SetFont(g->Font(), 17, clWindowText);
  g->SetCellMarginLeft(2);
  g->SetCellMarginRight(2);
  g->SetColorSel(clHighlight);
  g->SetColorSelText(clHighlightText);
  for (int n = 1; n <= 15; ++n)
    g->Column(n)->SetWidthPercent("0");
  for (const TColumnSetting& c : DemoColumns) {
    g->Column(c.Number)->SetAlignment(c.Alignment);
    g->Column(c.Number)->SetWidthPercent(c.WidthPercent);
  }
  SetFont(g->Header()->Font(), 13, clNavy);
  SetFont(g->Header()->CurrIndexFont(), 13, clNavy);
  g->Header()->SetHeight(41);
  g->Header()->SetIndexUnderline(false);
  g->Header()->SetSortOnRClick(false);
  g->SetOptions({lmAllowAppend, lmAllowDelete, lmAllowInsert, lmAlwaysShowSelection,
                 lmConfirmDelete, lmColLines, lmColResize, lmRowLines, lmRowResize,
                 lmScrollBarV});
  g->SetRowAutoHeight(2);
  g->SetRowHeight(40);
  g->SelField()->SetDelimiter("   *   ");
  SetFont(g->SelField()->Font(), 17, clMaroon, {fsBold});
  g->SelField()->SetHeight(46);
  g->SelField()->SetInfoText("selected\norder:");
  SetFont(g->SelField()->InfoFont(), 13, clBlack);
  g->SetShowFocus(lmrFocusSingleCell);
  g->Loaded();
}

// With the link active, naming a field binds it (else opening the table
// does); the first field names the title, so the demo's titles are set
// afterwards.
void TBenchGrid::BindDemoFields() {
  for (const TColumnSetting& c : DemoColumns) {
    TLumoraColumn* column = FGrid->Column(c.Number);
    column->SetDataField(1, c.Field1);
    if (*c.Field2) column->SetDataField(2, c.Field2);
    column->SetHeader(c.Header);
  }
}

} // namespace lumora::bench
