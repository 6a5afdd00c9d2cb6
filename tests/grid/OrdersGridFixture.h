// The fixture of the editing, search and sorting tests: a grid on a headless
// form over a small orders table made by the test (OrderNo, CustNo,
// Company), shown with three columns, and a data set that is not a table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldTypes.h"
#include "platform/ui/Input.h"
#include "tests/grid/core/GridFixture.h"
#include "tests/platform/data/DataTestSupport.h"

namespace lumora::test {

// OrderNo is the primary index; the two indexes on CustNo come in this order.
inline const char* const OrdersSql = R"sql(
CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER, Company VARCHAR(20));
CREATE INDEX ByCust ON ORDERS (CustNo);
CREATE INDEX ByCustOrder ON ORDERS (CustNo, OrderNo);
INSERT INTO ORDERS VALUES (0, 3, 'Zeta Diving');
INSERT INTO ORDERS VALUES (1, 2, 'Action Club');
INSERT INTO ORDERS VALUES (3, 1, 'abyss supplies');
INSERT INTO ORDERS VALUES (8, 3, 'Blue Reef');
INSERT INTO ORDERS VALUES (12, 2, 'ABC Divers');
INSERT INTO ORDERS VALUES (15, 1, 'Coral Way');
)sql";

// Records in memory with the fields of ORDERS: a data set of its own kind,
// as a query would be, with no indexes and no index to switch to.
class TListDataSet : public TDataSet {
public:
  explicit TListDataSet(std::vector<TRecordValues> Rows)
      : TDataSet(nullptr), FRows(std::move(Rows)) {
    SetName("List1");
  }

protected:
  void InternalOpen() override {
    AddField(std::make_unique<TIntegerField>(this, "OrderNo"));
    AddField(std::make_unique<TIntegerField>(this, "CustNo"));
    AddField(std::make_unique<TStringField>(this, "Company", 20));
  }
  void InternalClose() override { DestroyFields(); }
  int InternalRecordCount() const override { return int(FRows.size()); }
  const TRecordValues& InternalValues(int Position) override { return FRows.at(size_t(Position)); }
  int64_t InternalRecordId(int Position) override { return Position; }
  int InternalPositionOf(int64_t RecordId, int) override {
    return RecordId < int64_t(FRows.size()) ? int(RecordId) : -1;
  }
  int InternalPost(const TRecordValues&, const std::vector<bool>&, const TRecordValues&, bool, int64_t) override {
    throw EDatabaseError("List1: read-only");
  }
  void InternalDelete(int) override { throw EDatabaseError("List1: read-only"); }
  void InternalRefresh() override {}

private:
  std::vector<TRecordValues> FRows;
};

class OrdersGridFixture : public GridFixture {
protected:
  void SetUp() override {
    GridFixture::SetUp();
    ResetInputState();
  }
  void TearDown() override {
    Grid->OnSwitchedIndex = nullptr;
    Grid->OnSearch = nullptr;
    Grid->OnDrawHeader = nullptr;
    Grid->OnCellSetText = nullptr;
    Grid->SetDataSource(nullptr);
    GridFixture::TearDown();
    Source.SetDataSet(nullptr);
    Table.reset();
    List.reset();
  }

  // ORDERS in the grid on its primary index (or IndexFieldNames), columns
  // 1 to 3 on OrderNo, CustNo and Company, the page six rows high.
  void ShowOrders(const std::string& IndexFieldNames = "") {
    Db = std::make_unique<TTestDatabase>(OrdersSql);
    Table = Db->OpenTable("ORDERS", IndexFieldNames);
    ShowDataSet(Table.get());
  }
  // The same records in a data set that is not a table.
  void ShowList() {
    std::vector<std::vector<TVariant>> rows;
    for (auto [order, cust, company] : {std::tuple{0, 3, "Zeta Diving"},
                                        {1, 2, "Action Club"},
                                        {3, 1, "abyss supplies"},
                                        {8, 3, "Blue Reef"},
                                        {12, 2, "ABC Divers"},
                                        {15, 1, "Coral Way"}})
      rows.push_back({TVariant(order), TVariant(cust), TVariant(company)});
    List = std::make_unique<TListDataSet>(std::move(rows));
    List->Open();
    ShowDataSet(List.get());
  }
  void ShowDataSet(TDataSet* DataSet) {
    LoadWidths({{1, "30"}, {2, "30"}, {3, "40"}});
    Grid->Column01()->SetDataField1("OrderNo");
    Grid->Column02()->SetDataField1("CustNo");
    Grid->Column03()->SetDataField1("Company");
    Source.SetDataSet(DataSet);
    Grid->SetDataSource(&Source);
    Grid->SetBounds(0, 0, 400, 320);
    Form->SetActiveControl(Grid);
    ShowGrid();
  }

  // Typed text and key strokes through the window system's input path.
  void Type(const char* Text) {
    InjectText(Text);
    Flush();
  }
  void Key(uint16_t Key, TShiftState Shift = {}) {
    InjectKeyStroke(Key, Shift);
    Flush();
  }

  TDataSet* DataSet() const { return Source.DataSet(); }
  std::string Current(const std::string& Field = "OrderNo") const {
    return DataSet()->FieldByName(Field)->DisplayText();
  }
  // The texts of one column, top row to bottom, as the last paint drew them.
  std::vector<std::string> PaintedColumn(uint16_t Place) {
    std::vector<std::string> texts;
    Grid->OnCellSetText = [&](TObject*, uint16_t ColIndex, std::string& Txt) {
      if (ColIndex == Place) texts.push_back(Txt);
    };
    Grid->Invalidate();
    Flush();
    Grid->OnCellSetText = nullptr;
    return texts;
  }
  // A point inside a title box and inside a data cell, in client pixels.
  TPoint TitlePoint(int32_t Place) const {
    const TLumoraColumn* c = Grid->Column(Grid->ColumnOrder()[size_t(Place)]);
    return {(c->CellLeft() + c->CellRight()) / 2,
            (Grid->HeaderRect().Top + Grid->HeaderRect().Bottom) / 2};
  }
  TPoint CellPoint(int32_t Place, int32_t Row) const {
    TRect box, text;
    Grid->GetCellRects({Place, Row}, box, text);
    return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  }

  std::unique_ptr<TTestDatabase> Db;
  std::unique_ptr<TTable> Table;
  std::unique_ptr<TListDataSet> List;
  TDataSource Source{nullptr};
};

} // namespace lumora::test
