// The label: accelerators and FocusControl, AutoSize, WordWrap, alignment,
// layout, transparency and the disabled look.
#include "platform/widgets/Label.h"

#include "WidgetTestSupport.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora::test {

namespace {

class LabelTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Label = new TLabel(Form);
    Label->SetBounds(10, 10, 80, 17);
    Label->SetParent(Form);
    Form->SetColor(clSilver);
  }
  // The columns holding ink, left and right (client x of the label).
  std::pair<int32_t, int32_t> InkColumns() {
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < Label->Width(); ++x)
      if (AnyDark(Label, {x, 0, x + 1, Label->Height()})) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  TLabel* Label = nullptr;
};

TEST_F(LabelTest, AltLetterFocusesTheFocusControl) {
  auto* edit = new TEdit(Form);
  edit->SetBounds(100, 10, 80, 21);
  edit->SetParent(Form);
  auto* other = new TEdit(Form);
  other->SetBounds(100, 40, 80, 21);
  other->SetParent(Form);
  Label->SetCaption("&Name");
  Label->SetFocusControl(edit);
  ShowAndPaint();
  other->SetFocus();
  Run({K('N', {ssAlt})});
  EXPECT_TRUE(edit->Focused());
  // Without accelerators, or disabled, the letter does nothing.
  other->SetFocus();
  Label->SetShowAccelChar(false);
  Run({K('N', {ssAlt})});
  EXPECT_TRUE(other->Focused());
  Label->SetShowAccelChar(true);
  Label->SetEnabled(false);
  Run({K('N', {ssAlt})});
  EXPECT_TRUE(other->Focused());
  // The focus control going away leaves the label without one.
  delete edit;
  EXPECT_EQ(Label->FocusControl(), nullptr);
}

TEST_F(LabelTest, AutoSizeFitsTheTextAndAmpersandsAsSet) {
  TTextMeasure m(Label->Font());
  Label->SetCaption("A&&B");
  EXPECT_EQ(Label->Width(), m.Width("A&B"));
  EXPECT_EQ(Label->Height(), m.LineHeight());
  Label->SetShowAccelChar(false);
  EXPECT_EQ(Label->Width(), m.Width("A&&B"));
  Label->SetCaption("two\nlines");
  EXPECT_EQ(Label->Height(), 2 * m.LineHeight());
  // WordWrap keeps the width and grows downwards.
  Label->SetCaption("several words that wrap");
  Label->SetWordWrap(true);
  Label->SetWidth(60);
  Label->SetCaption("several words that wrap"); // refit at the new width
  Label->SetCaption(Label->Caption() + " ");
  EXPECT_EQ(Label->Width(), 60);
  EXPECT_GT(Label->Height(), 2 * m.LineHeight() - 1);
  // Right-justified text keeps its right edge.
  Label->SetWordWrap(false);
  Label->SetAlignment(taRightJustify);
  int32_t right = Label->Left() + Label->Width();
  Label->SetCaption("x");
  EXPECT_EQ(Label->Left() + Label->Width(), right);
  Label->SetAutoSize(false);
  Label->SetBounds(10, 10, 80, 40);
  Label->SetCaption("a much longer caption");
  EXPECT_EQ(Label->Width(), 80);
}

TEST_F(LabelTest, AlignmentLayoutTransparencyAndDisabledLook) {
  Label->SetAutoSize(false);
  Label->SetBounds(10, 10, 100, 40);
  Label->SetCaption("Mid");
  Label->SetColor(clWhite);
  ShowAndPaint();
  auto [left, right] = InkColumns();
  EXPECT_LT(left, 3);
  Label->SetAlignment(taRightJustify);
  Pump();
  EXPECT_GT(InkColumns().second, 95);
  Label->SetAlignment(taCenter);
  Pump();
  auto [cl, cr] = InkColumns();
  EXPECT_NEAR((cl + cr) / 2, 50, 3);
  // Layout: the text at the top, the middle or the bottom of the label.
  int32_t h = TTextMeasure(Label->Font()).LineHeight();
  EXPECT_TRUE(AnyDark(Label, {0, 0, 100, h}));
  Label->SetLayout(tlBottom);
  Pump();
  EXPECT_FALSE(AnyDark(Label, {0, 0, 100, 40 - h}));
  EXPECT_TRUE(AnyDark(Label, {0, 40 - h, 100, 40}));
  Label->SetLayout(tlCenter);
  Pump();
  EXPECT_FALSE(AnyDark(Label, {0, 0, 100, (40 - h) / 2 - 1}));
  // Background: its colour, or the parent's pixels when transparent.
  EXPECT_EQ(At(Label, 1, 1), clWhite);
  Label->SetTransparent(true);
  Pump();
  EXPECT_EQ(At(Label, 1, 1), ColorToRGB(clSilver));
  // Disabled: embossed, no dark ink.
  Label->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AnyDark(Label, {0, 0, 100, 40}));
  EXPECT_TRUE(AnyLight(Label, {0, 0, 100, 40}));
}

TEST_F(LabelTest, AcceleratorIsUnderlinedOrShownAsItIs) {
  Label->SetAutoSize(false);
  Label->SetBounds(10, 10, 100, 20);
  Label->SetColor(clWhite);
  ShowAndPaint();
  auto inkBottom = [&] {
    int32_t bottom = -1;
    for (int32_t y = 0; y < 20; ++y)
      if (AnyDark(Label, {0, y, 100, y + 1})) bottom = y;
    return bottom;
  };
  Label->SetCaption("x");
  Pump();
  int32_t plainBottom = inkBottom(), plainRight = InkColumns().second;
  Label->SetCaption("&x");
  Pump();
  EXPECT_GT(inkBottom(), plainBottom);            // the underline below the x
  EXPECT_LE(InkColumns().second, plainRight + 1); // no "&" drawn
  Label->SetShowAccelChar(false);
  Pump();
  EXPECT_GT(InkColumns().second, plainRight + 3); // "&" drawn before the x
}

} // namespace

} // namespace lumora::test
