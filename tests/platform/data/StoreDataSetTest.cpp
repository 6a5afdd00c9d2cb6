// A data set over a store of three functions: read-only, ordered and
// searched like any other, and a store that grows or shrinks by itself seen
// again on Refresh with the current record kept.
#include "DataTestSupport.h"

#include "platform/data/StoreDataSet.h"

namespace lumora::test {

namespace {

// Squares of 1 .. Count: the number and its square as text.
class TSquares : public TRecordStore {
public:
  int Count = 5;
  std::vector<TFieldDef> FieldDefs() const override {
    return {{"N", ftInteger}, {"Square", ftString, 8}};
  }
  int RecordCount() const override { return Count; }
  TVariant Value(int Record, int Field) const override {
    const int64_t n = Record + 1;
    return Field == 0 ? TVariant(n) : TVariant(std::to_string(n * n));
  }
};

TEST(StoreDataSet, StoreOfThreeFunctionsIsReadOnlyAndSearchable) {
  TSquares squares;
  TStoreDataSet set(nullptr);
  set.SetName("Squares");
  EXPECT_EQ(ErrorOf([&] { set.Open(); }), "Squares: No record store given");
  set.SetStore(&squares);
  set.SetIndexFieldNames("Square"); // as texts: "1" "16" "25" "4" "9"
  set.Open();
  EXPECT_EQ(set.RecordCount(), 5);
  EXPECT_EQ(set.FieldByName("N")->AsInteger(), 1);
  set.Next();
  EXPECT_EQ(set.FieldByName("N")->AsInteger(), 4);
  EXPECT_TRUE(set.Locate("Square", TVariant("2"), {loPartialKey}));
  EXPECT_EQ(set.RecNo(), 3);
  set.FindNearest({"5"});
  EXPECT_EQ(set.FieldByName("N")->AsInteger(), 3);

  EXPECT_FALSE(set.CanModify());
  EXPECT_EQ(ErrorOf([&] { set.Edit(); }), "Squares: Cannot modify a read-only data set");
  EXPECT_EQ(ErrorOf([&] { set.Delete(); }), "Squares: Cannot modify a read-only data set");
  EXPECT_EQ(ErrorOf([&] { set.SetStore(nullptr); }),
            "Squares: Cannot change Store of an open data set");
}

TEST(StoreDataSet, RefreshSeesTheStoreGrowAndShrink) {
  TSquares squares;
  TStoreDataSet set(nullptr);
  set.SetStore(&squares);
  set.Open();
  TLinked linked(&set, {3});
  set.SetRecNo(4); // N 4
  TBookmark four = set.GetBookmark();
  squares.Count = 7;
  set.Refresh();
  EXPECT_EQ(set.RecordCount(), 7);
  EXPECT_EQ(set.FieldByName("N")->AsInteger(), 4);
  EXPECT_EQ(linked[0].Events.back(), "changed");
  squares.Count = 3;
  set.Refresh();
  EXPECT_EQ(set.RecordCount(), 3);
  EXPECT_EQ(set.RecNo(), 3) << "the record gone: the nearest one that is left";
  EXPECT_FALSE(set.BookmarkValid(four));
  EXPECT_EQ(set.CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test
