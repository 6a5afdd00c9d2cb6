// The grid over an in-memory data set read from CSV, driven by keys as a
// user drives it: the rows it paints in the data set's order, moves, an edit
// typed into a cell and posted by moving off, a post the data set refuses
// (a required field left empty) shown in the error box with the edit kept,
// and a record deleted with Ctrl+Delete.
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "tests/grid/OrdersGridFixture.h"

namespace lumora::test {

namespace {

using TTexts = std::vector<std::string>;

const char* const OrdersCsv = "OrderNo,CustNo,Company\n"
                              "0,3,Zeta Diving\n"
                              "1,2,Action Club\n"
                              "3,1,abyss supplies\n"
                              "8,3,\"Blue Reef\"\n"
                              "12,2,ABC Divers\n"
                              "15,1,\"Coral, Way\"\n";

class MemoryDataSetGridTest : public OrdersGridFixture {
protected:
  void TearDown() override {
    OrdersGridFixture::TearDown();
    Memory.reset();
  }
  void ShowMemory(const std::string& IndexFieldNames) {
    Memory = std::make_unique<TMemoryDataSet>(nullptr);
    Memory->SetName("Orders");
    Memory->AddFieldDef("OrderNo", ftInteger, 0, true);
    Memory->AddFieldDef("CustNo", ftInteger, 0, true);
    Memory->AddFieldDef("Company", ftString, 20);
    Memory->SetIndexFieldNames(IndexFieldNames);
    Memory->LoadFromCsv(OrdersCsv, "orders.csv");
    ShowDataSet(Memory.get());
    ClearRecordedDialogs();
  }
  // The companies in the data set's order, read from the data set itself.
  TTexts Companies() {
    TTexts texts;
    TBookmark mark = Memory->GetBookmark();
    for (Memory->First(); !Memory->Eof(); Memory->Next())
      texts.push_back(Memory->FieldByName("Company")->AsString());
    Memory->GotoBookmark(mark);
    Flush();
    return texts;
  }
  std::unique_ptr<TMemoryDataSet> Memory;
};

TEST_F(MemoryDataSetGridTest, RowsFollowTheOrderAndKeysMoveTheRecord) {
  ShowMemory("CustNo;OrderNo");
  EXPECT_EQ(PaintedColumn(1), (TTexts{"3", "15", "1", "12", "0", "8"}));
  EXPECT_EQ(PaintedColumn(3), (TTexts{"abyss supplies", "Coral, Way", "Action Club", "ABC Divers",
                                      "Zeta Diving", "Blue Reef"}));
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Current(), "1");
  EXPECT_EQ(Grid->CurrentCell().Y, 3);
  Key(VK_END, {ssCtrl});
  EXPECT_EQ(Current(), "8");
  EXPECT_TRUE(Memory->Eof());
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(MemoryDataSetGridTest, EditTypedIntoACellIsPostedByMovingOffAndTakesItsPlace) {
  ShowMemory("Company");
  Grid->MoveToColumn(3);
  Key(VK_F2);
  ASSERT_TRUE(Grid->EditorShown());
  EXPECT_EQ(Grid->InplaceEditor()->MaxLength(), 20) << "the string field's size";
  Grid->InplaceEditor()->SelectAll();
  Type("Zulu Surf");
  Key(VK_DOWN);
  EXPECT_FALSE(Grid->EditorShown());
  EXPECT_EQ(Memory->State(), dsBrowse);
  EXPECT_EQ(Companies(), (TTexts{"Action Club", "Blue Reef", "Coral, Way", "Zeta Diving",
                                 "Zulu Surf", "abyss supplies"}));
  EXPECT_EQ(PaintedColumn(3), Companies());
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(MemoryDataSetGridTest, RequiredFieldLeftEmptyShowsTheErrorAndKeepsTheEdit) {
  ShowMemory("");
  Grid->MoveToColumn(2);
  Key(VK_F2);
  ASSERT_TRUE(Grid->EditorShown());
  Grid->InplaceEditor()->SelectAll();
  Key(VK_DELETE);
  Key(VK_DOWN);
  ASSERT_EQ(RecordedDialogs().size(), 1u);
  EXPECT_EQ(RecordedDialogs()[0].Text, "Orders: Field 'CustNo' must have a value.");
  EXPECT_EQ(Memory->State(), dsEdit);
  EXPECT_TRUE(Memory->FieldByName("CustNo")->IsNull()) << "the typed change stays";
  EXPECT_EQ(Current(), "0") << "the record stays";
  EXPECT_TRUE(Grid->Focused()) << "the focus came back from the error box";
  Key(VK_F2);
  Type("4");
  Key(VK_DOWN);
  EXPECT_EQ(Current(), "1");
  ASSERT_TRUE(Memory->Locate("OrderNo", TVariant(0), {}));
  EXPECT_EQ(Memory->FieldByName("CustNo")->AsInteger(), 4);
}

TEST_F(MemoryDataSetGridTest, CtrlDeleteRemovesTheRecord) {
  ShowMemory("");
  Grid->SetOptions(Grid->Options() + lmAllowDelete - lmConfirmDelete);
  Key(VK_DOWN);
  Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(Memory->RecordCount(), 5);
  EXPECT_EQ(Current(), "3");
  EXPECT_EQ(PaintedColumn(1), (TTexts{"0", "3", "8", "12", "15"}));
}

} // namespace

} // namespace lumora::test
