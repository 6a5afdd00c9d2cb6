// Form files of the window system: a form with nested controls reads back
// with every control in its parent and its settings; a new control records
// only its bounds; colour, font and hints are recorded by their stored rules;
// a form records its client size; a control cannot be nested in a control
// that holds none; the tab order read is the one written, whatever the
// order of the controls in the file.
#include "UiTestSupport.h"

#include <string>

#include "platform/base/Exception.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "platform/ui/UiRegistration.h"

namespace lumora::test {

namespace {

// Turns form text into live controls and back and compares the two sides, with the classes
// registered before each test because the text refers to them by name. Two tests start from text,
// check the objects that come out, and then require that what was written reads and writes again
// unchanged. One starts from live controls, changes them step by step and checks which lines
// appear. The last feeds text that must be refused.
class UiFormFile : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterUiClasses();
  }
};

// Finds Part anywhere, also inside a longer name; a caller who means the start of a line has to
// put the line break and indent into Part.
bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

// ActiveControl names Inner before that object appears, so the reference can be settled only after
// the nested objects are read. The stored tab places, 1 for Outer and 0 for Second, run against
// the file's order, and Inner states no font so that it takes the form's.
const char* const NestedForm = R"(object Main: TForm
  Left = 30
  Top = 20
  ActiveControl = Inner
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsDialog
  Caption = 'Nested'
  ClientHeight = 200
  ClientWidth = 300
  Font.Color = clNavy
  Font.Height = -13
  Font.Name = 'Arial'
  Font.Style = [fsBold]
  PixelsPerInch = 120
  Position = poScreenCenter
  object Outer: TWinControl
    Left = 10
    Top = 12
    Width = 200
    Height = 150
    Color = clYellow
    ParentColor = False
    TabOrder = 1
    object Inner: TCustomControl
      Left = 4
      Top = 5
      Width = 50
      Height = 40
      Cursor = crHandPoint
      DragCursor = crNoDrop
      DragMode = dmAutomatic
      Hint = 'inside'
      ParentShowHint = False
      ShowHint = True
      TabStop = True
    end
  end
  object Second: TWinControl
    Left = 220
    Top = 12
    Width = 60
    Height = 60
    TabOrder = 0
  end
end
)";

TEST_F(UiFormFile, NestedControlsReadIntoTheirParentsWithTheirSettings) {
  std::unique_ptr<TComponent> root = ReadNewComponent(NestedForm);
  auto* form = dynamic_cast<TForm*>(root.get());
  ASSERT_NE(form, nullptr);
  auto* outer = dynamic_cast<TWinControl*>(form->FindComponent("Outer"));
  // Owner and parent differ: the form finds Inner as a component of its own although Inner sits in
  // Outer. The pointers are borrowed and end with root.
  auto* inner = dynamic_cast<TCustomControl*>(form->FindComponent("Inner"));
  auto* second = dynamic_cast<TWinControl*>(form->FindComponent("Second"));
  ASSERT_TRUE(outer && inner && second);

  EXPECT_EQ(form->Caption(), "Nested");
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(form->Position(), poScreenCenter);
  EXPECT_EQ(form->PixelsPerInch(), 120);
  EXPECT_EQ(form->Font()->Name(), "Arial");
  EXPECT_EQ(form->Font()->Color(), clNavy);
  EXPECT_EQ(form->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(form->ActiveControl(), inner);

  EXPECT_EQ(outer->Parent(), form);
  EXPECT_EQ(inner->Parent(), outer);
  EXPECT_EQ(second->Parent(), form);
  EXPECT_EQ(inner->BoundsRect(), Bounds(4, 5, 50, 40));
  EXPECT_EQ(outer->Color(), clYellow);
  EXPECT_FALSE(outer->ParentColor());
  EXPECT_EQ(outer->TabOrder(), 1);
  EXPECT_EQ(second->TabOrder(), 0);
  EXPECT_EQ(inner->Cursor(), crHandPoint);
  EXPECT_EQ(inner->DragCursor(), crNoDrop);
  EXPECT_EQ(inner->DragMode(), dmAutomatic);
  EXPECT_EQ(inner->Hint(), "inside");
  EXPECT_TRUE(inner->ShowHint());
  EXPECT_TRUE(inner->TabStop());
  EXPECT_TRUE(inner->ParentFont()) << "a child without a font of its own follows its parent";
  EXPECT_EQ(inner->Font()->Name(), "Arial");
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));

  // Written and read again, the copy writes the same text.
  const std::string text = WriteComponent(*form);
  EXPECT_TRUE(Contains(text, "BorderStyle = bsDialog")) << text;
  EXPECT_TRUE(Contains(text, "Cursor = crHandPoint")) << text;
  std::unique_ptr<TComponent> copy = ReadNewComponent(text);
  // Compared with the first text written, not with NestedForm, whose choice and order of lines
  // need not be the writer's.
  EXPECT_EQ(WriteComponent(*copy), text);
}

TEST_F(UiFormFile, StoredRulesDecideWhatAControlRecords) {
  auto* child = new TWinControl(Form);
  child->SetName("Child");
  child->SetParent(Form);
  child->SetBounds(1, 2, 30, 40);
  const std::string plain = WriteComponent(*Form);
  // TabOrder is followed directly by end, so a new control records nothing besides its bounds and
  // tab place.
  EXPECT_TRUE(Contains(plain, "object Child: TWinControl\n    Left = 1\n    Top = 2\n"
                              "    Width = 30\n    Height = 40\n    TabOrder = 0\n  end"))
      << plain;

  struct Case {
    const char* What;
    std::function<void()> Change;
    std::vector<const char*> Recorded;
  };
  // The cases change the same child one after another, so later texts still hold the earlier
  // changes. Setting just the height of the font parts it from the parent's, so the name and
  // ParentFont are recorded too.
  const Case cases[] = {
      {"own colour", [&] { child->SetColor(clRed); }, {"Color = clRed", "ParentColor = False"}},
      {"own font",
       [&] { child->Font()->SetHeight(-20); },
       {"Font.Height = -20", "Font.Name = 'MS Sans Serif'", "ParentFont = False"}},
      {"own hint setting",
       [&] { child->SetParentShowHint(false); },
       {"ParentShowHint = False", "ShowHint = False"}},
      {"hidden and disabled",
       [&] {
         child->SetVisible(false);
         child->SetEnabled(false);
       },
       {"Visible = False", "Enabled = False"}},
  };
  for (const Case& c : cases) {
    c.Change();
    const std::string text = WriteComponent(*Form);
    for (const char* line : c.Recorded)
      EXPECT_TRUE(Contains(text, line)) << c.What << ": " << line << "\n" << text;
  }
  const std::string form = WriteComponent(*Form);
  EXPECT_TRUE(Contains(form, "ClientWidth = ")) << form;
  // The line break and two spaces limit this to the form's own Width: ClientWidth does not match,
  // nor does the child's Width, which is indented by four.
  EXPECT_FALSE(Contains(form, "\n  Width = ")) << "a form records its client size:\n" << form;
  EXPECT_TRUE(Contains(form, "Caption = 'Probe form'")) << form;
}

// Three controls whose stored places are not in reading order: applied one
// by one while reading, an early place was pushed along by later ones.
TEST_F(UiFormFile, TabOrderReadIsTheOrderWrittenWhateverTheReadingOrder) {
  struct Case {
    int A, B, C;          // TabOrder stored for the controls, in reading order
    const char* Expected; // names in tab order
  };
  // Only the relation of the stored places counts: 1, 2, 0 puts C first, then A and B, and 5, 9, 7
  // gives A, C, B despite the gaps. Equal places keep the reading order.
  const Case cases[] = {
      {2, 1, 0, "CBA"}, {1, 2, 0, "CAB"}, {0, 2, 1, "ACB"}, {0, 0, 0, "ABC"}, {5, 9, 7, "ACB"},
  };
  for (const Case& c : cases) {
    std::string text = "object Main: TForm\n";
    for (auto [name, place] : {std::pair{"A", c.A}, {"B", c.B}, {"C", c.C}})
      text += std::string("  object ") + name +
              ": TWinControl\n    TabOrder = " + std::to_string(place) + "\n  end\n";
    text += "end\n";
    std::unique_ptr<TComponent> root = ReadNewComponent(text);
    std::vector<TWinControl*> list;
    // The cast to a reference throws if root is not a form, so no null check is needed.
    dynamic_cast<TForm&>(*root).GetTabOrderList(list);
    std::string order;
    for (TWinControl* w : list)
      order += w->Name();
    EXPECT_EQ(order, c.Expected) << text;
    const std::string written = WriteComponent(*root);
    EXPECT_EQ(WriteComponent(*ReadNewComponent(written)), written);
  }
}

TEST_F(UiFormFile, ControlInsideAControlWithoutChildrenIsRefused) {
  const char* text = "object Main: TForm\n  object Plain: TControl\n"
                     "    object Nested: TWinControl\n    end\n  end\nend\n";
  try {
    ReadNewComponent(text);
    // Reached only if reading did not throw. An exception of a type other than EReadError is not
    // caught below and fails the test as well.
    ADD_FAILURE() << "the nested control was read";
  } catch (const EReadError& e) {
    EXPECT_TRUE(Contains(e.what(), "Nested")) << e.what();
  }
}

} // namespace

} // namespace lumora::test
