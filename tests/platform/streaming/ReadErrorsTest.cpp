// Broken form files: each gives EReadError naming the line and the property
// or object, and a failed read leaves no component behind.
#include "platform/streaming/Reader.h"
#include "tests/platform/streaming/TestClasses.h"

#include <gtest/gtest.h>

namespace lumora::test {

namespace {

// One faulty form each, run by two tests: one creates the root from the file, the other reads into
// a form that already exists. A null Message marks the case whose final "end" is left out; the
// first test then supplies the expected text itself.
struct BrokenCase {
  // Label printed when a check fails, since the loops run all cases within one test.
  const char* What;
  const char* Body;    // lines inside "object Form1: TTestForm" ... "end"
  const char* Message; // the whole message
};

// Line 1 is "object Form1: TTestForm"; the bodies start on line 2.
const BrokenCase kBrokenCases[] = {
    {"unknown property", "  object Widget1: TTestWidget\n    RowHeigth = 3\n  end\n",
     "Line 3: property 'Widget1.RowHeigth' does not exist"},
    {"unknown sub-object property",
     "  object Widget1: TTestWidget\n    Header.Font.Size = 3\n  end\n",
     "Line 3: property 'Widget1.Header.Font.Size' does not exist"},
    {"dotted name through a plain property",
     "  object Widget1: TTestWidget\n    RowHeight.X = 3\n  end\n",
     "Line 3: property 'Widget1.RowHeight.X' does not exist"},
    {"wrong type", "  object Widget1: TTestWidget\n\n    RowHeight = 'abc'\n  end\n",
     "Line 4: 'abc' is not a valid value for property 'Widget1.RowHeight'"},
    {"integer out of range", "  object Widget1: TTestWidget\n    RowHeight = 70000\n  end\n",
     "Line 3: '70000' is not a valid value for property 'Widget1.RowHeight'"},
    {"boolean spelled wrong", "  object Widget1: TTestWidget\n    Framed = Yes\n  end\n",
     "Line 3: 'Yes' is not a valid value for property 'Widget1.Framed'"},
    {"unknown enumerator", "  object Widget1: TTestWidget\n    Align = taMiddle\n  end\n",
     "Line 3: 'taMiddle' is not a valid value for property 'Widget1.Align'"},
    {"unknown set element",
     "  object Widget1: TTestWidget\n    Options = [tfBold, tfWide]\n  end\n",
     "Line 3: 'tfWide' is not a valid value for property 'Widget1.Options'"},
    {"unknown colour name", "  object Widget1: TTestWidget\n    Color = clPink\n  end\n",
     "Line 3: 'clPink' is not a valid value for property 'Widget1.Color'"},
    {"object given a value", "  object Widget1: TTestWidget\n    Header = 3\n  end\n",
     "Line 3: '3' is not a valid value for property 'Widget1.Header': set the object's own "
     "properties"},
    {"unterminated string", "  Caption = 'Lumora\n  Left = 3\n",
     "Line 2: unterminated string in property 'Form1.Caption'"},
    {"overlong UTF-8 (a hidden quote)",
     "  Caption = 'a\xC0\xA7"
     "b'\n",
     "Line 2: text that is not valid UTF-8 in property 'Form1.Caption'"},
    {"broken UTF-8 in a list",
     "  object Widget1: TTestWidget\n    Lines.Strings = (\n      'ok'\n      'x\xE2\x82')\n  "
     "end\n",
     "Line 5: text that is not valid UTF-8 in property 'Widget1.Lines.Strings'"},
    {"bad number", "  Left = 12abc\n", "Line 2: bad number '12abc' in property 'Form1.Left'"},
    {"bad character code", "  Caption = 'a'#\n",
     "Line 2: bad character code in property 'Form1.Caption'"},
    {"missing value", "  Left = ,\n", "Line 2: value expected in property 'Form1.Left'"},
    {"unknown class", "  object Widget1: TTestWidget\n  end\n  object Button1: TButton\n  end\n",
     "Line 4: class 'TButton' of object 'Button1' is not registered"},
    {"class that cannot be created", "  object Thing1: TPersistent\n  end\n",
     "Line 2: class 'TPersistent' cannot be created"},
    {"constructor throwing", "  object Broken1: TTestBroken\n  end\n",
     "Line 2: creating 'Broken1' failed: no resource"},
    {"duplicate name",
     "  object Widget1: TTestWidget\n  end\n  object Widget1: TTestWidget\n  end\n",
     "Line 4: a component named Widget1 already exists"},
    {"field of the wrong type", "  object Widget1: TTestPanel\n  end\n",
     "Line 2: field Widget1 of TTestForm cannot hold a TTestPanel"},
    {"setter throwing", "  object Widget1: TTestWidget\n    RowHeight = 5000\n  end\n",
     "Line 3: error setting property 'Widget1.RowHeight': Row height 5000 is too big"},
    {"custom text setter refusing",
     "  object Widget1: TTestWidget\n    WidthPercent = '12,5'\n  end\n",
     "Line 3: error setting property 'Widget1.WidthPercent': \"12,5\" is not a valid number (like "
     "20.25)!"},
    {"unknown referenced component",
     "  object Widget1: TTestWidget\n    Source = Source2\n  end\n  object Source1: TTestSource\n  "
     "end\n",
     "Line 3: component 'Source2' named by property 'Widget1.Source' does not exist"},
    {"reference of the wrong class", "  object Widget1: TTestWidget\n    Source = Widget1\n  end\n",
     "Line 3: 'Widget1' is not a valid value for property 'Widget1.Source': that component is a "
     "TTestWidget"},
    {"unknown handler", "  object Widget1: TTestWidget\n    OnCellClick = Widget1CellClik\n  end\n",
     "Line 3: 'Widget1CellClik' is not a valid value for property 'Widget1.OnCellClick': TTestForm "
     "has no "
     "published method of that name"},
    {"handler of another type",
     "  object Widget1: TTestWidget\n    OnCellClick = Widget1Change\n  end\n",
     "Line 3: 'Widget1Change' is not a valid value for property 'Widget1.OnCellClick': the method "
     "does not fit the "
     "event's type"},
    {"string list holding a number",
     "  object Widget1: TTestWidget\n    Lines.Strings = (\n      'a'\n      3)\n  end\n",
     "Line 3: '3' is not a valid value for property 'Widget1.Lines.Strings'"},
    {"missing end", "  object Widget1: TTestWidget\n    RowHeight = 3\n", nullptr},
};

std::string FormText(const BrokenCase& c) {
  std::string text = std::string("object Form1: TTestForm\n") + c.Body;
  if (c.Message) text += "end\n";
  return text;
}

// Returns the message of an EReadError, or "no error" if Read succeeds. Other exception types pass
// through and fail the test, which holds the reader to wrapping whatever setters and constructors
// throw.
std::string ReadError(const std::function<void()>& Read) {
  try {
    Read();
  } catch (const EReadError& e) {
    return e.what();
  }
  return "no error";
}

class StreamingReadErrors : public ::testing::Test {
protected:
  // Runs before each test, as the reader can only create classes that are registered. Registering
  // the same classes repeatedly must therefore be harmless.
  void SetUp() override { RegisterTestClasses(); }
};

TEST_F(StreamingReadErrors, BrokenFileCreatingItsRootLeavesNothing) {
  for (const BrokenCase& c : kBrokenCases) {
    // Taken anew for each case, so that a leak in one does not make the later ones fail too.
    int live = TLive::Count;
    std::string message = ReadError([&] { ReadNewComponent(FormText(c)); });
    std::string expected = c.Message ? c.Message : "Line 4: 'end' expected in object 'Widget1'";
    EXPECT_EQ(message, expected) << c.What;
    // The count must return to its value before the read, so the root and all children created
    // before the error have been destroyed.
    EXPECT_EQ(TLive::Count, live) << c.What;
  }
}

TEST_F(StreamingReadErrors, BrokenFileIntoAnExistingRootRemovesWhatItCreated) {
  for (const BrokenCase& c : kBrokenCases) {
    // The form is on the stack and has no owner, so the reader must not delete it on failure, only
    // what it has added.
    TTestForm form(nullptr);
    form.SetName("Main");
    // Owned by the form, which destroys it at the end of each pass; no delete is needed here.
    auto* kept = new TTestSource(&form);
    kept->SetName("Kept");
    // Counted after the form and Kept exist, so both belong to the number that the failed read has
    // to restore.
    int live = TLive::Count;
    // Components before the broken line are created, then removed again.
    std::string message = ReadError([&] { ReadComponent(FormText(c), form); });
    // Only the start is compared, because the exact wording is covered by the test above.
    EXPECT_EQ(message.substr(0, 5), "Line ") << c.What;
    EXPECT_EQ(TLive::Count, live) << c.What;
    // Stops the test on a wrong count, since the next line takes the component at index 0 and
    // would be misleading or out of range.
    ASSERT_EQ(form.ComponentCount(), 1) << c.What;
    EXPECT_EQ(form.Components(0), kept);
    // Reading Widget1 fills the form's field of that name. Once the component is removed the field
    // has to be null again, or it would point to a destroyed object.
    EXPECT_EQ(form.Widget1, nullptr) << c.What;
    // The file calls its root Form1; a failed read must not leave that name on the form.
    EXPECT_EQ(form.Name(), "Main") << c.What;
    // A form left in the loading state would go on behaving as if a read were in progress. The
    // same holds for Kept, which was there before the read.
    EXPECT_FALSE(form.ComponentState().Contains(csLoading)) << c.What;
    EXPECT_FALSE(kept->ComponentState().Contains(csLoading)) << c.What;
  }
}

TEST_F(StreamingReadErrors, FailedReadCallsNoLoadedOnDeletedComponents) {
  // The log is static and shared by all tests, so entries from earlier ones have to go first.
  TStreamLog::Events.clear();
  // Widget1 refers to Source1, which only appears further down, and that is allowed. The unknown
  // name in Widget2 is therefore the only error, and it is reported at the line of the property,
  // 6, not at the end of the file.
  std::string message = ReadError([] {
    ReadNewComponent("object Form1: TTestForm\n"
                     "  object Widget1: TTestWidget\n"
                     "    Source = Source1\n"
                     "  end\n"
                     "  object Widget2: TTestWidget\n"
                     "    Buddy = Nobody\n"
                     "  end\n"
                     "  object Source1: TTestSource\n"
                     "  end\n"
                     "end\n");
  });
  EXPECT_EQ(message, "Line 6: component 'Nobody' named by property 'Widget2.Buddy' does not exist");
  // The unresolved reference stops the read before the loading phase, so no component, not even
  // the sound Widget1, is told that it has been loaded.
  EXPECT_TRUE(TStreamLog::Events.empty());
}

TEST_F(StreamingReadErrors, RootOfAnotherClassIsRefused) {
  TTestForm form(nullptr);
  // An existing form accepts only a file whose root class fits it; the message names both classes.
  std::string message = ReadError([&] { ReadComponent("object Panel1: TTestPanel\nend\n", form); });
  EXPECT_EQ(message, "Line 1: the form file holds a TTestPanel, not a TTestForm");
  EXPECT_EQ(ReadError([] { ReadNewComponent("object Form1: TNoSuchForm\nend\n"); }),
            "Line 1: class 'TNoSuchForm' of object 'Form1' is not registered");
  EXPECT_EQ(ReadError([] { ReadNewComponent("object Form1: TTestForm\nend\nend\n"); }),
            "Line 3: text after the end of the form");
}

} // namespace

namespace {

// Here the text is sound and all components exist; the failure comes only in the last phase, when
// Panel1 throws from Loaded because of its caption.
TEST_F(StreamingReadErrors, FailingLoadedStillFinishesTheOthersAndUndoesTheRead) {
  const std::string text = "object Form1: TTestForm\n"
                           "  object Widget1: TTestWidget\n"
                           "  end\n"
                           "  object Panel1: TTestPanel\n"
                           "    Caption = 'fail on load'\n"
                           "  end\n"
                           "  object Widget2: TTestWidget\n"
                           "  end\n"
                           "end\n";
  int live = TLive::Count;
  TStreamLog::Events.clear();
  EXPECT_EQ(ReadError([&] { ReadNewComponent(text); }),
            "Line 4: loading 'Panel1' failed: cannot finish Panel1");
  EXPECT_EQ(TStreamLog::Events,
            (std::vector<std::string>{"Loaded Widget1", "Loaded Panel1", "Loaded Widget2"}));
  EXPECT_EQ(TLive::Count, live);

  TTestForm form(nullptr);
  // Cleared again so that the size checked below counts the second read alone.
  TStreamLog::Events.clear();
  EXPECT_EQ(ReadError([&] { ReadComponent(text, form); }),
            "Line 4: loading 'Panel1' failed: cannot finish Panel1");
  // One call each for the two widgets and the panel; undoing the read must not trigger another
  // round.
  EXPECT_EQ(TStreamLog::Events.size(), 3u); // no second Loaded for anyone
  // The form itself survives, but everything the read added is gone, its field is cleared and the
  // loading state has ended.
  EXPECT_EQ(form.ComponentCount(), 0);
  EXPECT_EQ(form.Widget1, nullptr);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

} // namespace

} // namespace lumora::test
