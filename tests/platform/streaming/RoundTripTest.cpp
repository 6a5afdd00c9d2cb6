// Writing components as form-file text and reading them back: only stored
// properties appear, every kind of property survives the round trip,
// references resolve after the whole file and Loaded comes last.
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "tests/platform/streaming/TestClasses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumora::test {

namespace {

class StreamingRoundTrip : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterTestClasses();
    // The log is static and shared by all the tests, so events of an earlier test would otherwise
    // show up in the exact comparison of a later one.
    TStreamLog::Events.clear();
  }

  // Reads a new form and hands it to the caller. Returns null, after recording a failure, when the
  // root is of another class, so callers assert the result before using it. EXPECT is used because
  // ASSERT needs a function returning void.
  static std::unique_ptr<TTestForm> ReadForm(const std::string& Text) {
    std::unique_ptr<TComponent> root = ReadNewComponent(Text);
    auto* form = dynamic_cast<TTestForm*>(root.get());
    EXPECT_NE(form, nullptr);
    // Ownership moves only once the cast has succeeded; otherwise root still owns the component
    // and deletes it.
    if (form) root.release();
    return std::unique_ptr<TTestForm>(form);
  }
};

// A widget with every property away from its default.
void ConfigureAll(TTestWidget& w, TTestSource& source, TTestWidget& buddy) {
  w.SetRowHeight(40);
  w.Framed = true;
  w.Big = INT64_MIN;
  w.Huge = UINT64_MAX;
  w.Caption = "it's \"quoted\"";
  // Built by count because the literal "\0" would convert to an empty string, which is not written
  // at all.
  w.Hint = std::string(1, '\0');
  w.Ratio = 0.1;
  w.Precise = 1.0L / 3.0L;
  w.Align = taClient;
  w.Options = {tfItalic, tfStrikeOut};
  // Color is stored only while ParentColor is false, so without this line the colour below would
  // not reach the file.
  w.ParentColor = false;
  // Matches none of the registered colour names, so it is written as a hex number; clTestRed in
  // the header font covers the named case.
  w.Color = 0x0080FFFF;
  w.SetWidthPercent("12.74");
  w.Header()->SetHeight(41);
  w.Header()->Font()->Name = "Tms Rmn";
  w.Header()->Font()->Style = {tfBold, tfUnderline};
  w.Header()->Font()->Color = clTestRed;
  w.Lines()->Add("one");
  w.Lines()->Add("");
  // Holds an apostrophe and a tab: the first is doubled inside the quotes, the second is written
  // outside them as #9.
  w.Lines()->Add("tw'o\tthree");
  w.Picture = {0x00, 0x7F, 0xFF, 0x10};
  w.SetSource(&source);
  w.Buddy = &buddy;
}

TEST_F(StreamingRoundTrip, EverySettingSurvivesAndOnlyStoredOnesAreWritten) {
  // The components are created in the order Widget1, Widget2, Source1, and the file lists them in
  // that order. Widget1 therefore refers to two components that come after it.
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.Caption = "Lumora";
  auto* widget = new TTestWidget(&form);
  widget->SetName("Widget1");
  auto* other = new TTestWidget(&form);
  other->SetName("Widget2");
  auto* source = new TTestSource(&form);
  source->SetName("Source1");
  ConfigureAll(*widget, *source, *other);
  widget->OnCellClick = [&form](int32_t X, int32_t Y) {
    form.Widget1CellClick(X, Y);
  }; // a lambda: not recorded

  std::string text = WriteComponent(form);
  // Lines follow the order of registration, not the order in which ConfigureAll sets the values,
  // and sub-objects are flattened to dotted names. Widget2 is untouched, so it shows just the
  // properties that have no default to compare with: Options and the four of the font. The 20
  // digits of Precise belong to a long double with a 64-bit mantissa; another width would print
  // other digits.
  EXPECT_EQ(text, "object Form1: TTestForm\n"
                  "  Caption = 'Lumora'\n"
                  "  object Widget1: TTestWidget\n"
                  "    RowHeight = 40\n"
                  "    Framed = True\n"
                  "    Big = -9223372036854775808\n"
                  "    Huge = $FFFFFFFFFFFFFFFF\n"
                  "    Caption = 'it''s \"quoted\"'\n"
                  "    Hint = #0\n"
                  "    Ratio = 0.1\n"
                  "    Precise = 0.33333333333333333334\n"
                  "    Align = taClient\n"
                  "    Options = [tfItalic, tfStrikeOut]\n"
                  "    Color = $0080FFFF\n"
                  "    ParentColor = False\n"
                  "    WidthPercent = '12.74'\n"
                  "    Header.Font.Name = 'Tms Rmn'\n"
                  "    Header.Font.Height = -11\n"
                  "    Header.Font.Style = [tfBold, tfUnderline]\n"
                  "    Header.Font.Color = clRed\n"
                  "    Header.Height = 41\n"
                  "    Lines.Strings = (\n"
                  "      'one'\n"
                  "      ''\n"
                  "      'tw''o'#9'three')\n"
                  "    Picture = {\n"
                  "      007FFF10}\n"
                  "    Source = Source1\n"
                  "    Buddy = Widget2\n"
                  "  end\n"
                  "  object Widget2: TTestWidget\n"
                  "    Options = [tfBold]\n"
                  "    Header.Font.Name = 'MS Sans Serif'\n"
                  "    Header.Font.Height = -11\n"
                  "    Header.Font.Style = []\n"
                  "    Header.Font.Color = clWindowText\n"
                  "  end\n"
                  "  object Source1: TTestSource\n"
                  "  end\n"
                  "end\n");

  std::unique_ptr<TTestForm> copy = ReadForm(text);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "Form1");
  ASSERT_EQ(copy->ComponentCount(), 3);
  auto* w = dynamic_cast<TTestWidget*>(copy->FindComponent("Widget1"));
  ASSERT_NE(w, nullptr);
  // Widget1 and Source1 are registered as fields of the form, and reading points each at the
  // component of the same name.
  EXPECT_EQ(copy->Widget1, w);
  EXPECT_EQ(copy->Source1, copy->FindComponent("Source1"));
  EXPECT_EQ(w->RowHeight(), 40);
  EXPECT_TRUE(w->Framed);
  EXPECT_EQ(w->Big, INT64_MIN);
  EXPECT_EQ(w->Huge, UINT64_MAX);
  EXPECT_EQ(w->Caption, widget->Caption);
  EXPECT_EQ(w->Hint, std::string(1, '\0'));
  EXPECT_EQ(w->Ratio, 0.1);
  EXPECT_EQ(w->Precise, 1.0L / 3.0L);
  EXPECT_EQ(w->Align, taClient);
  EXPECT_EQ(w->Options, (TTestFlags{tfItalic, tfStrikeOut}));
  EXPECT_EQ(w->Color, 0x0080FFFFu);
  EXPECT_FALSE(w->ParentColor);
  EXPECT_EQ(w->WidthPercent(), "12.74");
  EXPECT_EQ(w->Header()->Height(), 41);
  EXPECT_EQ(w->Header()->Font()->Name, "Tms Rmn");
  EXPECT_EQ(w->Header()->Font()->Style, (TTestFlags{tfBold, tfUnderline}));
  EXPECT_EQ(w->Header()->Font()->Color, clTestRed);
  // Text() ends each item with a newline, so the empty second item appears as two newlines in a
  // row.
  EXPECT_EQ(w->Lines()->Text(), "one\n\ntw'o\tthree\n");
  EXPECT_EQ(w->Picture, widget->Picture);
  EXPECT_EQ(w->Source(), copy->Source1);
  EXPECT_EQ(w->Buddy, copy->FindComponent("Widget2"));
  EXPECT_FALSE(w->OnCellClick);
  EXPECT_EQ(w->Parent, copy.get());
  // Writing the copy again must give the same text, which also catches a difference in any stored
  // property not checked one by one above.
  EXPECT_EQ(WriteComponent(*copy), text);
}

TEST_F(StreamingRoundTrip, StoredPredicateAndDefaultsDecideWhatIsWritten) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* w = new TTestWidget(&form);
  w->SetName("Widget1");
  w->Color = clTestRed; // not stored while ParentColor holds
  w->Caption = "";      // an empty text is never written
  w->Options = {};      // always stored, even when empty
  // No registered colour has this value, so it is expected as eight hex digits, $00123456.
  w->Header()->Font()->Color = 0x123456;

  std::string text = WriteComponent(form);
  EXPECT_EQ(text, "object Form1: TTestForm\n"
                  "  object Widget1: TTestWidget\n"
                  "    Options = []\n"
                  "    Header.Font.Name = 'MS Sans Serif'\n"
                  "    Header.Font.Height = -11\n"
                  "    Header.Font.Style = []\n"
                  "    Header.Font.Color = $00123456\n"
                  "  end\n"
                  "end\n");

  w->ParentColor = false;
  // This is the value a new widget starts with, yet it is written: Color is registered with a
  // Stored predicate and no default, so ParentColor alone decides.
  w->Color = clTestBtnFace;
  text = WriteComponent(form);
  EXPECT_NE(text.find("    Color = clBtnFace\n    ParentColor = False\n"), std::string::npos)
      << text;
}

TEST_F(StreamingRoundTrip, SubObjectGroupIsLeftOutWhenNothingInItIsStored) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* w = new TTestWidget(&form);
  w->SetName("Widget1");
  // Nothing on the widget was changed, so each part checked below is at its initial state.
  std::string text = WriteComponent(form);
  // The font's properties have no defaults and are always there; the
  // header's own Height sits at its default and stays out.
  EXPECT_EQ(text.find("Header.Height"), std::string::npos);
  // An empty list, an empty byte block and a null reference each leave no line at all, not an
  // empty one.
  EXPECT_EQ(text.find("Lines.Strings"), std::string::npos);
  EXPECT_EQ(text.find("Picture"), std::string::npos);
  EXPECT_EQ(text.find("Source ="), std::string::npos);
}

TEST_F(StreamingRoundTrip, ReferencesResolveAfterTheWholeFileAndLoadedComesLast) {
  // Widget1 names two components that do not exist yet when its lines are read, and the two
  // widgets refer to each other. No order of the objects could satisfy both Buddy lines in one
  // pass, so references have to wait until the end.
  const std::string text = "object Form1: TTestForm\n"
                           "  object Widget1: TTestWidget\n"
                           "    RowHeight = 50\n"
                           "    Source = Source1\n"
                           "    Buddy = Widget2\n"
                           "  end\n"
                           "  object Widget2: TTestWidget\n"
                           "    Buddy = Widget1\n"
                           "  end\n"
                           "  object Source1: TTestSource\n"
                           "  end\n"
                           "end\n";
  std::unique_ptr<TTestForm> form = ReadForm(text);
  ASSERT_TRUE(form);
  auto* w1 = dynamic_cast<TTestWidget*>(form->FindComponent("Widget1"));
  auto* w2 = dynamic_cast<TTestWidget*>(form->FindComponent("Widget2"));
  ASSERT_TRUE(w1 && w2);
  EXPECT_EQ(w1->Source(), form->Source1);
  EXPECT_EQ(w1->Buddy, w2);
  EXPECT_EQ(w2->Buddy, w1);
  // The setter ran in the loading state; each Loaded ran once, after the
  // references were set, in creation order; nothing is loading any more.
  EXPECT_EQ(TStreamLog::Events,
            (std::vector<std::string>{"RowHeight set while loading",
                                      "Loaded Widget1 with source Source1", "Loaded Widget2"}));
  // The casts give the list elements one common type, which the braced list needs for its element
  // type to be deduced.
  for (TComponent* c : {static_cast<TComponent*>(form.get()), static_cast<TComponent*>(w1),
                        static_cast<TComponent*>(w2)})
    EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
}

TEST_F(StreamingRoundTrip, EventsBindToPublishedMethodsOfTheRootAndAreWrittenByName) {
  // The handler name of OnChange is in lower case on purpose: method names are matched without
  // regard to case.
  const std::string text = "object Form1: TTestForm\n"
                           "  OnCreate = FormCreate\n"
                           "  object Widget1: TTestWidget\n"
                           "    OnCellClick = Widget1CellClick\n"
                           "    OnChange = widget1change\n"
                           "  end\n"
                           "end\n";
  std::unique_ptr<TTestForm> form = ReadForm(text);
  ASSERT_TRUE(form && form->Widget1);
  ASSERT_TRUE(form->Widget1->OnCellClick && form->Widget1->OnChange);
  ASSERT_TRUE(form->OnCreate);
  // FormCreate records "create" only if the sender is the very form it runs on, so this also
  // checks that the event was bound to the root just read.
  form->OnCreate(form.get());
  form->Widget1->OnCellClick(3, 4);
  form->Widget1->OnChange(form->Widget1);
  // All three entries land in the Clicks of this form, in the order of the calls above.
  EXPECT_EQ(form->Clicks, (std::vector<std::string>{"create", "3,4", "change"}));

  // The writer finds the name from the bound method, so the file gets the registered spelling
  // Widget1Change and not the lower-case one that was read.
  std::string written = WriteComponent(*form);
  EXPECT_NE(written.find("  OnCreate = FormCreate\n"), std::string::npos) << written;
  EXPECT_NE(written.find("    OnCellClick = Widget1CellClick\n    OnChange = Widget1Change\n"),
            std::string::npos)
      << written;
}

TEST_F(StreamingRoundTrip, ControlsNestInTheirParentAndAreOwnedByTheRoot) {
  // Nesting in the text stands for Parent, not for ownership: Panel2 sits in Panel1 and Widget1 in
  // Panel2, two levels below the form's direct children.
  const std::string text = "object Form1: TTestForm\n"
                           "  object Panel1: TTestPanel\n"
                           "    Caption = 'outer'\n"
                           "    object Panel2: TTestPanel\n"
                           "      object Widget1: TTestWidget\n"
                           "        Options = []\n"
                           "      end\n"
                           "    end\n"
                           "  end\n"
                           "  object Source1: TTestSource\n"
                           "  end\n"
                           "end\n";
  std::unique_ptr<TTestForm> form = ReadForm(text);
  ASSERT_TRUE(form);
  // Panel1, Panel2, Widget1 and Source1 all count, because the root owns nested components as
  // well; Panel1 owns none of them.
  ASSERT_EQ(form->ComponentCount(), 4);
  auto* panel1 = dynamic_cast<TTestPanel*>(form->FindComponent("Panel1"));
  auto* panel2 = dynamic_cast<TTestPanel*>(form->FindComponent("Panel2"));
  ASSERT_TRUE(panel1 && panel2 && form->Widget1);
  EXPECT_EQ(panel1->Parent, form.get());
  EXPECT_EQ(panel2->Parent, panel1);
  EXPECT_EQ(form->Widget1->Parent, panel2);
  EXPECT_EQ(form->Widget1->Owner(), form.get());
  std::string written = WriteComponent(*form);
  // The writer has to rebuild the nesting from the parent links, since by owner all four
  // components would stand side by side under the form.
  EXPECT_NE(
      written.find(
          "  object Panel1: TTestPanel\n    Caption = 'outer'\n    object Panel2: TTestPanel\n"
          "      object Widget1: TTestWidget\n"),
      std::string::npos)
      << written;
}

TEST_F(StreamingRoundTrip, ReadingIntoAnExistingRootUsesItsComponents) {
  // The form has no name yet; it takes Form1 from the first line of the text.
  TTestForm form(nullptr);
  auto* made = new TTestWidget(&form); // made by the program before the file is read
  made->SetName("Widget1");
  ReadComponent("object Form1: TTestForm\n"
                "  Caption = 'Main'\n"
                "  Left = 192\n"
                "  object Widget1: TTestWidget\n"
                "    RowHeight = 44\n"
                "  end\n"
                "  object Source1: TTestSource\n"
                "    Text = 'x'\n"
                "  end\n"
                "end\n",
                form);
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Caption, "Main");
  EXPECT_EQ(form.Left, 192);
  // One component was there before and one is added. A count of 3 would mean that the reader
  // created a second Widget1 instead of finding the existing one by name.
  ASSERT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(form.Components(0), made);
  EXPECT_EQ(made->RowHeight(), 44);
  // The program made no Source1, so this one was created by the reader and then assigned to the
  // form's field.
  ASSERT_NE(form.Source1, nullptr);
  EXPECT_EQ(form.Source1->Text, "x");
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(StreamingRoundTrip, NumbersKeepTheirExactValue) {
  struct Case {
    double Ratio;
    long double Precise;
  };
  // The values cover the ends of the ranges: 5e-324 is the smallest positive double, and 1e4000L
  // fits only a long double with a wider exponent than double has. A Precise of 0.0L equals its
  // default, so it gets no line and comes back through construction, while a Ratio of 0.0 differs
  // from its default 0.5 and is written.
  const Case cases[] = {{0.0, 0.0L},           {-0.0, 1e-300L},      {1.0 / 3, 0.1L},
                        {1e300, 1e4000L},      {5e-324, 12.745L},    {123456789.125, -2.5L},
                        {INFINITY, -INFINITY}, {-INFINITY, INFINITY}};
  for (const Case& c : cases) {
    TTestForm form(nullptr);
    auto* w = new TTestWidget(&form);
    w->SetName("Widget1");
    w->Ratio = c.Ratio;
    w->Precise = c.Precise;
    std::unique_ptr<TTestForm> copy = ReadForm(WriteComponent(form));
    ASSERT_TRUE(copy && copy->Widget1);
    EXPECT_EQ(copy->Widget1->Ratio, c.Ratio);
    // -0.0 compares equal to 0.0, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(copy->Widget1->Ratio), std::signbit(c.Ratio));
    EXPECT_EQ(copy->Widget1->Precise, c.Precise);
  }
  // NaN is unequal even to itself, so it cannot go through the table's EXPECT_EQ and is checked
  // with isnan.
  TTestForm form(nullptr);
  auto* w = new TTestWidget(&form);
  w->Ratio = NAN;
  std::unique_ptr<TTestForm> copy = ReadForm(WriteComponent(form));
  ASSERT_TRUE(copy && copy->ComponentCount() == 1);
  // The widget was given no name here, so it is fetched by its position instead of through
  // FindComponent or the form's field.
  EXPECT_TRUE(std::isnan(dynamic_cast<TTestWidget*>(copy->Components(0))->Ratio));
}

// A value the format cannot hold is an error, not a silently changed file.
TEST_F(StreamingRoundTrip, WritingWhatTheFormatCannotHoldFails) {
  // What labels a failed case, Spoil makes one thing unwritable in an otherwise valid form, and
  // Message is the full error text expected.
  struct Case {
    const char* What;
    std::function<void(TTestForm&, TTestWidget&)> Spoil;
    const char* Message;
  };
  // The bad texts differ in kind: FF never occurs in UTF-8, C0 A7 encodes the apostrophe in two
  // bytes instead of one, ED A0 80 encodes the surrogate D800, and C3 starts a two-byte character
  // that never ends. The set case uses bit 7 (0x80), while TTestFlag names only elements 0 to 3.
  const Case cases[] = {
      {"text that is not UTF-8", [](TTestForm&, TTestWidget& w) { w.Hint = "bad \xFF byte"; },
       "Cannot write property 'Widget1.Hint': the text is not valid UTF-8"},
      {"overlong UTF-8",
       [](TTestForm&, TTestWidget& w) {
         // The literal is split so that the b is not read as another hex digit of the escape.
         w.Hint = "a\xC0\xA7"
                  "b";
       },
       "Cannot write property 'Widget1.Hint': the text is not valid UTF-8"},
      {"encoded surrogate", [](TTestForm&, TTestWidget& w) { w.Hint = "\xED\xA0\x80"; },
       "Cannot write property 'Widget1.Hint': the text is not valid UTF-8"},
      {"list item that is not UTF-8", [](TTestForm&, TTestWidget& w) { w.Lines()->Add("\xC3"); },
       "Cannot write property 'Widget1.Lines': the text is not valid UTF-8"},
      {"set element without a name",
       [](TTestForm&, TTestWidget& w) { w.Options = TTestFlags::FromBits(0x80); },
       "Cannot write property 'Widget1.Options': Set element 7 has no enumerator name"},
      {"component of an unregistered class",
       [](TTestForm& f, TTestWidget&) { (new TTestUnlisted(&f))->SetName("Plain1"); },
       "invalid operation: Cannot write Plain1: class TTestUnlisted is not registered"},
  };
  for (const Case& c : cases) {
    // Each case starts from a new form, so the error can come only from its own Spoil.
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* w = new TTestWidget(&form);
    w->SetName("Widget1");
    c.Spoil(form, *w);
    // Stays as it is when nothing is thrown, so a write that wrongly succeeds fails the comparison
    // below and is reported with its case label.
    std::string message = "no error";
    try {
      WriteComponent(form);
    } catch (const EConvertError& e) {
      message = e.what();
    } catch (const EInvalidOperation& e) {
      // The prefix records which exception type arrived, so the comparison checks the type as well
      // as the text: a bad value gives EConvertError, an unregistered class EInvalidOperation.
      message = std::string("invalid operation: ") + e.what();
    }
    EXPECT_EQ(message, c.Message) << c.What;
  }
}

} // namespace

} // namespace lumora::test
