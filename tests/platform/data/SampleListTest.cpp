// The keyset cursor's packed samples: every storage class a key can hold
// comes back from the byte buffer as it went in, and samples inserted
// later (own writes splitting a gap) keep the list in order.
#include "platform/data/cursor/SampleList.h"

#include <gtest/gtest.h>

#include <limits>

namespace lumora::test {

namespace {

TKeyRow Row(std::vector<TVariant> Key, int64_t RowId) {
  TKeyRow row;
  row.Key = std::move(Key);
  row.RowId = RowId;
  return row;
}

void ExpectSameKey(const std::vector<TVariant>& Expected, const std::vector<TVariant>& Actual) {
  ASSERT_EQ(Expected.size(), Actual.size());
  for (size_t i = 0; i < Expected.size(); ++i) {
    EXPECT_EQ(Expected[i].Type(), Actual[i].Type()) << "value " << i;
    EXPECT_TRUE(Expected[i] == Actual[i]) << "value " << i << ": " << Expected[i].AsString();
  }
}

} // namespace

TEST(SampleList, KeysOfEveryKindComeBackAsTheyWent) {
  const std::string withZero("a\0b", 3);
  const std::vector<std::vector<TVariant>> keys = {
      {TVariant(), TVariant(int64_t{0})},
      {TVariant(std::numeric_limits<int64_t>::min()),
       TVariant(std::numeric_limits<int64_t>::max())},
      {TVariant(-0.5), TVariant(1e300)},
      {TVariant(true), TVariant(false)},
      {TVariant(""), TVariant("short")},
      {TVariant(std::string(300, 'x') + withZero), TVariant("Zürich")},
      {TVariant::Blob(withZero), TVariant::Blob("")},
  };
  TSampleList list;
  for (size_t i = 0; i < keys.size(); ++i)
    list.Append(Row(keys[i], 100 + static_cast<int64_t>(i)), 256 * static_cast<int64_t>(i));
  list.Trim();
  ASSERT_EQ(keys.size(), list.Size());
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    TSampleList::TSample sample = list.At(i);
    EXPECT_EQ(100 + static_cast<int64_t>(i), sample.Row.RowId);
    EXPECT_EQ(256 * static_cast<int64_t>(i), sample.Position);
    ExpectSameKey(keys[i], sample.Row.Key);
  }
  // Decoding into a row that held a longer key leaves none of it behind.
  TKeyRow reused = Row({TVariant(std::string(100, 'y')), TVariant(7.0)}, 1);
  list.RowAt(4, reused);
  ExpectSameKey(keys[4], reused.Key);
}

TEST(SampleList, InsertsAndShiftsKeepTheListInOrder) {
  TSampleList list;
  for (int64_t i = 0; i < 4; ++i)
    list.Append(Row({TVariant(i * 10)}, i * 10), i * 100);
  list.Trim();
  list.Insert(2, Row({TVariant("between")}, 15), 150); // a text where numbers were
  list.ShiftFrom(3, 1);
  list.Insert(list.Size(), Row({TVariant(int64_t{99})}, 99), 400);

  const std::vector<int64_t> rowIds = {0, 10, 15, 20, 30, 99};
  const std::vector<int64_t> positions = {0, 100, 150, 201, 301, 400};
  ASSERT_EQ(rowIds.size(), list.Size());
  for (size_t i = 0; i < rowIds.size(); ++i) {
    EXPECT_EQ(rowIds[i], list.At(i).Row.RowId) << i;
    EXPECT_EQ(positions[i], list.Position(i)) << i;
  }
  EXPECT_EQ("between", list.At(2).Row.Key[0].AsString());
  EXPECT_EQ(30, list.At(4).Row.Key[0].AsInteger());

  // The searches over it: by row, and by position.
  auto byRowId = [&](int64_t Id) {
    return list.PartitionPoint([&](const TKeyRow& Sample) { return Sample.RowId < Id; });
  };
  EXPECT_EQ(0u, byRowId(-5));
  EXPECT_EQ(3u, byRowId(20));
  EXPECT_EQ(6u, byRowId(1000));
  EXPECT_EQ(0u, list.AtOrBefore(-1));
  EXPECT_EQ(2u, list.AtOrBefore(200));
  EXPECT_EQ(3u, list.AtOrBefore(201));
  EXPECT_EQ(5u, list.AtOrBefore(100000));
  EXPECT_GT(list.HeldBytes(), 0u);
}

} // namespace lumora::test
