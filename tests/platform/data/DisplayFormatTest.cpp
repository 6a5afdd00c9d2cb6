// Display formats of number, currency and date fields, the NULL text, and
// what a program set on its fields outliving Close and Open (the fields
// are made anew at every Open).
#include "DataTestSupport.h"

#include "platform/data/DisplayFormat.h"

namespace lumora::test {

namespace {

TEST(DisplayFormat, NumberPictures) {
  struct TCase {
    const char* Format;
    long double Value;
    const char* Shown;
  };
  const TCase cases[] = {
      {"#,##0.00", 1234567.891L, "1,234,567.89"},
      {"#,##0.00", 0.125L, "0.13"},
      {"#,##0.00", static_cast<long double>(0.005), "0.01"},
      {"#,##0.00", -1234.5L, "-1,234.50"},
      {"#,##0.00", -0.001L, "0.00"},
      {"$#,##0.00", 1234.5L, "$1,234.50"},
      {"$#,##0.00", 999.999L, "$1,000.00"},
      {"0.###", 2.5L, "2.5"},
      {"0.###", 2.0L, "2"},
      {"000", 7.0L, "007"},
      {"#.##", 0.5L, ".5"},
      {"#,##0", 9000000000.0L, "9,000,000,000"},
      {"0.0 'kg'", 12.34L, "12.3 kg"},
      {"\"#\"0", 5.0L, "#5"},
      {"#,##0;(#,##0);'none'", -1500.0L, "(1,500)"},
      {"#,##0;(#,##0);'none'", 0.0L, "none"},
      {"#,##0;(#,##0);'none'", 1500.0L, "1,500"},
      {"0.00", 1e20L, "100000000000000000000.00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatFloat(c.Format, c.Value), c.Shown);
  }
}

TEST(DisplayFormat, DatePatterns) {
  // Wednesday, 4 May 1988, 13:45:10.
  const TDateTime stamp = EncodeDateTime({1988, 5, 4, 13, 45, 10});
  struct TCase {
    const char* Format;
    const char* Shown;
  };
  const TCase cases[] = {
      {"dd/mm/yyyy", "04/05/1988"},
      {"d.m.yy", "4.5.88"},
      {"ddd d mmm yyyy", "Wed 4 May 1988"},
      {"dddd, mmmm d", "Wednesday, May 4"},
      {"yyyy-mm-dd hh:nn:ss", "1988-05-04 13:45:10"},
      {"hh:mm", "13:45"},
      {"h:mm am/pm", "1:45 pm"},
      {"H:MM AM/PM", "1:45 PM"},
      {"h a/p", "1 p"},
      {"'week day' dddd", "week day Wednesday"},
      {"DD/MM/YYYY", "04/05/1988"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatDateTime(c.Format, stamp), c.Shown);
  }
  EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeDateTime({2000, 1, 1, 0, 5, 0})), "12:05 am");
  EXPECT_EQ(FormatDateTime("ddd", EncodeDateTime({1899, 12, 30})), "Sat");
  EXPECT_EQ(FormatDateTime("ddd", EncodeDateTime({1899, 12, 29})), "Fri");
  EXPECT_EQ(FormatDateTime("ddd d", EncodeDateTime({1988, 5, 4}) + 0.9999999), "Thu 5")
      << "the weekday of the day shown, after rounding to the second";
}

// Without a display format: the ISO text the database keeps and the short
// text users see, from the calendar's first day to beyond its last, where
// a stamp read from a number may land; and the texts read back with
// blanks around them.
TEST(DateTimeText, IsoAndShortTextsAcrossTheCalendar) {
  struct TCase {
    TDateTime Stamp;
    const char* Iso;
    const char* Short;
  };
  const TCase cases[] = {
      {0, "1899-12-30 00:00:00", "12/30/1899 00:00:00"},
      {-693593, "0001-01-01 00:00:00", "01/01/0001 00:00:00"},
      {2958465.9999884, "9999-12-31 23:59:59", "12/31/9999 23:59:59"},
      {3000000.5, "10113-09-19 12:00:00", "09/19/10113 12:00:00"},
      {-700000.25, "-017-06-17 18:00:00", "06/17/-017 18:00:00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Iso);
    EXPECT_EQ(DateTimeToIso(c.Stamp, true), c.Iso);
    EXPECT_EQ(DateTimeToShort(c.Stamp, true), c.Short);
    EXPECT_EQ(DateTimeToIso(c.Stamp, false), std::string(c.Iso).substr(0, std::string(c.Iso).find(' ')));
  }
  TDateTime read = 0;
  ASSERT_TRUE(TryTextToDateTime(" \t1988-05-04 13:45:10 ", read));
  EXPECT_EQ(DateTimeToIso(read, true), "1988-05-04 13:45:10");
  EXPECT_FALSE(TryTextToDateTime(" 1988-05-04x", read));
  EXPECT_FALSE(TryTextToDateTime("   ", read));
}

const char* kOrders = R"sql(
CREATE TABLE O ("Id" INTEGER PRIMARY KEY, "Qty" INTEGER, "Price" CURRENCY, "Rate" REAL,
  "Sold" DATE, "Stamp" TIMESTAMP, "Note" TEXT);
INSERT INTO O VALUES (1, 12345, 1234.5, 0.125, '1988-05-04', '1988-05-04 13:45:10', 'a');
INSERT INTO O VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL);
)sql";

// Without a format a currency shows two decimals, rounded from the stored
// value's double as printf rounds it: a tie to the even digit, a value
// just below a tie down, a small negative as "-0.00".
TEST(DisplayFormat, ACurrencyWithoutAFormatShowsTwoDecimals) {
  TTestDatabase db(kOrders);
  const std::pair<const char*, const char*> cases[] = {
      {"0.125", "0.12"}, {"2.675", "2.67"}, {"-0.004", "-0.00"}, {"123456789.5", "123456789.50"}};
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    db.Exec(std::string(R"(UPDATE O SET "Price" = )") + stored + R"( WHERE "Id" = 1)");
    auto table = db.OpenTable("O");
    EXPECT_EQ(table->FieldByName("Price")->DisplayText(), shown);
  }
}

// The grid shows DisplayText; editing goes through Text, which keeps the
// form a typed value is read back in.
TEST(DisplayFormat, FieldsShowTheirFormatAndTheNullText) {
  TTestDatabase db(kOrders);
  auto table = db.OpenTable("O");
  struct TCase {
    const char* Field;
    const char* Format;
    const char* Shown;
    const char* Edited;
  };
  const TCase cases[] = {
      {"Qty", "#,##0", "12,345", "12345"},
      {"Price", "$#,##0.00", "$1,234.50", "1234.50"},
      {"Rate", "0.0%", "0.1%", "0.125"},
      {"Sold", "dd/mm/yyyy", "04/05/1988", "05/04/1988"},
      {"Stamp", "d mmm yyyy hh:nn", "4 May 1988 13:45", "05/04/1988 13:45:10"},
      {"Note", "#,##0", "a", "a"}, // a text field has no picture
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    TField* field = table->FieldByName(c.Field);
    field->SetDisplayFormat(c.Format);
    field->SetNullText("(none)");
    EXPECT_EQ(field->DisplayText(), c.Shown);
    EXPECT_EQ(field->Text(), c.Edited);
  }
  table->Next();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    EXPECT_EQ(table->FieldByName(c.Field)->DisplayText(), "(none)");
    EXPECT_EQ(table->FieldByName(c.Field)->Text(), "");
  }
  TField* price = table->FieldByName("Price");
  price->OnGetText = [](TField*, std::string& Text, bool Display) {
    if (Display) Text = "<" + Text + ">";
  };
  EXPECT_EQ(price->DisplayText(), "<(none)>") << "OnGetText sees the NULL text";
}

TEST(DisplayFormat, WhatWasSetOnTheFieldsOutlivesCloseAndOpen) {
  TTestDatabase db(kOrders);
  auto table = db.OpenTable("O");
  TField* price = table->FieldByName("Price");
  price->SetDisplayFormat("$#,##0.00");
  price->SetNullText("-");
  price->SetDisplayLabel("Unit price");
  price->SetDisplayWidth(14);
  price->SetAlignment(taCenter);
  int gets = 0;
  price->OnGetText = [&gets](TField*, std::string&, bool) { ++gets; };
  table->FieldByName("Note")->SetVisible(false);
  table->Close();
  table->Open();

  price = table->FieldByName("Price");
  EXPECT_EQ(price->DisplayText(), "$1,234.50");
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(price->NullText(), "-");
  EXPECT_EQ(price->DisplayLabel(), "Unit price");
  EXPECT_EQ(price->DisplayWidth(), 14);
  EXPECT_EQ(price->Alignment(), taCenter);
  EXPECT_FALSE(table->FieldByName("Note")->Visible());
  EXPECT_EQ(table->FieldByName("Qty")->DisplayFormat(), "");

  // A column whose type changed meanwhile starts afresh; a failed Open
  // keeps the settings for the next one.
  table->Close();
  db.Exec(
      "ALTER TABLE O RENAME TO Old; CREATE TABLE O (\"Id\" INTEGER PRIMARY KEY, \"Price\" TEXT);");
  table->Open();
  EXPECT_EQ(table->FieldByName("Price")->DisplayFormat(), "");
  table->FieldByName("Price")->SetNullText("-");
  table->Close();
  db.Exec("ALTER TABLE O RENAME TO Gone;");
  EXPECT_NE(ErrorOf([&] { table->Open(); }), "<no error>");
  db.Exec("ALTER TABLE Gone RENAME TO O;");
  table->Open();
  EXPECT_EQ(table->FieldByName("Price")->NullText(), "-");
}

} // namespace

} // namespace lumora::test
