// What the widgets tell a screen reader, read through the interfaces the
// bridge reads (no bus needed): roles and names by kind, a label naming the
// control it is for, states following the properties, an edit box's text,
// caret and selection in characters, and the list and value interfaces.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/ui/accessibility/AtkObjects.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpinEdit.h"

using namespace lumora;
using namespace lumora::test;

namespace {

// Each test builds widgets on the fixture's form, asks them for their role, name, states or one of
// their text, list, value and action interfaces, and compares the answers with the widgets' own
// properties. The checks run both ways: a property set on the widget must show through the
// interface, and a change made through the interface must reach the widget. The last two tests use
// no widget: one tries to start the bridge on the headless backend, the other passes a throwing
// function through the wrapper used where C code calls in.
class AccessibleTest : public WidgetTest {};

TEST_F(AccessibleTest, RolesAndNamesFollowTheKindOfControl) {
  auto* label = Add<TLabel>(10, 10, 80, 16);
  label->SetCaption("&Customer:");
  auto* edit = Add<TEdit>(100, 10, 120, 22);
  edit->SetText("Ada");
  // This link is what gives the edit box its name; the second edit box has no label pointing at
  // it, so its name stays empty.
  label->SetFocusControl(edit);
  auto* unnamed = Add<TEdit>(100, 40, 120, 22);
  auto* button = Add<TButton>(10, 70, 80, 25);
  // In a name a single & is dropped as an accelerator mark and && stands for one real &, so "Fish
  // && &Chips" must read "Fish & Chips".
  button->SetCaption("Fish && &Chips");
  auto* box = Add<TCheckBox>(10, 100, 120, 20);
  box->SetCaption("&Rush");
  auto* memo = Add<TMemo>(10, 130, 120, 40);
  auto* spin = Add<TSpinEdit>(140, 70, 60, 22);
  // No label names the spin box, so its name comes from the caption set here.
  spin->SetAccessibleCaption("Copies");
  auto* list = Add<TListBox>(140, 100, 80, 60);
  struct Case {
    TControl* Control;
    TAccessibleRole Role;
    std::string Name;
  };
  const Case cases[] = {
      {Form, TAccessibleRole::Frame, "Probe form"},
      {label, TAccessibleRole::Label, "Customer:"},
      {edit, TAccessibleRole::Text, "Customer:"}, // its label's, not its text
      {unnamed, TAccessibleRole::Text, ""},
      {button, TAccessibleRole::PushButton, "Fish & Chips"},
      {box, TAccessibleRole::CheckBox, "Rush"},
      {memo, TAccessibleRole::Text, ""},
      {spin, TAccessibleRole::SpinButton, "Copies"},
      {list, TAccessibleRole::List, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Control->AccessibleRole(), c.Role) << c.Name;
    EXPECT_EQ(c.Control->AccessibleName(), c.Name);
  }
  // The role follows the property, so the same edit box changes from Text to PasswordText. Its
  // text is still "Ada", three characters, hence a mask of three.
  edit->SetPasswordChar(U'*');
  EXPECT_EQ(edit->AccessibleRole(), TAccessibleRole::PasswordText);
  EXPECT_EQ(edit->AccessibleText()->TextContents(), "***"); // the mask, never the password
}

TEST_F(AccessibleTest, StatesFollowTheProperties) {
  auto* edit = Add<TEdit>(10, 10, 120, 22);
  auto* memo = Add<TMemo>(10, 40, 120, 40);
  auto* box = Add<TCheckBox>(10, 90, 120, 20);
  ShowAndPaint();
  edit->SetFocus();
  Pump();
  // The set holds the states of this moment, so it is asked for again after the properties change
  // below.
  TAccessibleStates s = edit->AccessibleStates();
  for (TAccessibleState st :
       {TAccessibleState::Focused, TAccessibleState::Focusable, TAccessibleState::Enabled,
        TAccessibleState::Editable, TAccessibleState::SingleLine, TAccessibleState::Showing})
    EXPECT_TRUE(s.Contains(st)) << int(st);
  edit->SetReadOnly(true);
  // Disabling the box also takes away the focus it was given above, which the Focused check below
  // relies on.
  edit->SetEnabled(false);
  s = edit->AccessibleStates();
  EXPECT_TRUE(s.Contains(TAccessibleState::ReadOnly));
  EXPECT_FALSE(s.Contains(TAccessibleState::Editable));
  EXPECT_FALSE(s.Contains(TAccessibleState::Enabled));
  EXPECT_FALSE(s.Contains(TAccessibleState::Focused));
  EXPECT_TRUE(memo->AccessibleStates().Contains(TAccessibleState::MultiLine));
  EXPECT_FALSE(memo->AccessibleStates().Contains(TAccessibleState::SingleLine));
  EXPECT_FALSE(box->AccessibleStates().Contains(TAccessibleState::Checked));
  // Action 0 of a check box toggles it; the change must reach Checked as well as the reported
  // state.
  box->AccessibleAction()->DoAction(0);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->AccessibleStates().Contains(TAccessibleState::Checked));
}

TEST_F(AccessibleTest, EditTextCaretAndSelectionCountCharacters) {
  auto* edit = Add<TEdit>(10, 10, 160, 22);
  // Nine characters but eleven bytes in UTF-8, since ë and Ö take two each. Offsets counted in
  // bytes would make 4 to 9 select " Öbe" instead of "Öberg".
  edit->SetText("Zoë Öberg");
  TAccessibleText* text = edit->AccessibleText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextContents(), "Zoë Öberg");
  ASSERT_TRUE(text->SetSelection(4, 9));
  // Starting at -1, which is no valid offset, shows that Selection really fills both values in.
  int start = -1, end = -1;
  ASSERT_TRUE(text->Selection(start, end));
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 9);
  EXPECT_EQ(edit->SelText(), "Öberg");
  // The end offset is exclusive, so 9 is the largest one allowed for nine characters; 10 is
  // refused, not cut back.
  EXPECT_FALSE(text->SetSelection(4, 10)) << "past the end";
  // Placing the caret drops the selection, so Selection below must answer false.
  ASSERT_TRUE(text->SetCaretOffset(3));
  EXPECT_EQ(text->CaretOffset(), 3);
  EXPECT_FALSE(text->Selection(start, end));
}

TEST_F(AccessibleTest, ListsAndPagesOfferTheirItemsAndTheSelectedOne) {
  auto* list = Add<TListBox>(10, 10, 100, 30); // room for one item and a part of the next
  for (const char* item : {"Standard", "Express", "Overnight"})
    list->Items()->Add(item);
  TAccessibleList* items = list->AccessibleList();
  ASSERT_EQ(items->ItemCount(), 3);
  EXPECT_EQ(items->ItemText(2), "Overnight");
  TRect r;
  // Item 1 is only partly in view and still has bounds; item 2 lies wholly below the visible part
  // and has none.
  EXPECT_TRUE(items->ItemBounds(1, r));
  EXPECT_FALSE(items->ItemBounds(2, r)) << "out of view";
  ASSERT_TRUE(items->SelectItem(1));
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(items->ItemSelected(1));
  EXPECT_FALSE(items->ItemSelected(0));

  auto* pages = Add<TPageControl>(120, 10, 200, 150);
  TTabSheet* sheets[2];
  for (int i = 0; i < 2; ++i) {
    sheets[i] = new TTabSheet(Form);
    sheets[i]->SetPageControl(pages);
    sheets[i]->SetCaption(i == 0 ? "&General" : "&Print");
  }
  // The active page is the one reported as selected, so exactly one of the two sheets may carry
  // that state.
  pages->SetActivePage(sheets[1]);
  EXPECT_EQ(pages->AccessibleRole(), TAccessibleRole::PageTabList);
  EXPECT_EQ(sheets[1]->AccessibleName(), "Print");
  EXPECT_TRUE(sheets[1]->AccessibleStates().Contains(TAccessibleState::Selected));
  EXPECT_FALSE(sheets[0]->AccessibleStates().Contains(TAccessibleState::Selected));
}

TEST_F(AccessibleTest, SpinEditIsAValueInItsRange) {
  auto* spin = Add<TSpinEdit>(10, 10, 60, 22);
  spin->SetMinValue(1);
  spin->SetMaxValue(9);
  spin->SetValue(4);
  TAccessibleValue* value = spin->AccessibleValue();
  EXPECT_EQ(value->CurrentValue(), 4);
  EXPECT_EQ(value->MinimumValue(), 1);
  EXPECT_EQ(value->MaximumValue(), 9);
  EXPECT_TRUE(value->SetCurrentValue(7));
  EXPECT_EQ(spin->Value(), 7);
  // A value outside 1 to 9 is refused, not clamped: the spin box keeps 7 and does not move to 9.
  EXPECT_FALSE(value->SetCurrentValue(12)) << "outside the range";
  EXPECT_EQ(spin->Value(), 7);
}

TEST_F(AccessibleTest, NoBridgeStartsWithoutARealDisplay) {
  EXPECT_FALSE(StartAccessibility()) << "the headless backend has no bus to tell";
  EXPECT_FALSE(AccessibilityActive());
}

// Stands for a handler that fails; its int result is the type in which the wrapper must give its
// empty answer.
int Throws(int) {
  throw std::runtime_error("a handler failed");
}

// An exception must not unwind through C callers, so the wrapper catches it and returns zero, the
// empty value of the int result.
TEST(AccessibleGuard, AnExceptionBecomesNoAnswerAtTheCBoundary) {
  EXPECT_EQ(Guarded<Throws>(1), 0);
}

} // namespace
