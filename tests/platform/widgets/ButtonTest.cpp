// Push buttons, picture buttons and tool buttons: how they are clicked
// (mouse, Space, Enter, Escape, Alt+letter), modal results, the standard
// kinds, glyph layout, latching groups, and their looks in their states.
#include "platform/widgets/Button.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/SpeedButton.h"

#include "WidgetTestSupport.h"

namespace lumora::test {

namespace {

class ButtonTest : public WidgetTest {
protected:
  template <class B>
  B* Add(int32_t x, int32_t y, const char* caption) {
    auto* b = new B(Form);
    b->SetBounds(x, y, 75, 25);
    b->SetCaption(caption);
    b->SetParent(Form);
    b->OnClick = [this, caption](TObject*) { Clicks.push_back(caption); };
    return b;
  }
  std::vector<std::string> Clicks;
};

TEST_F(ButtonTest, ClickedByMouseSpaceEnterEscapeAndAccelerator) {
  TButton* ok = Add<TButton>(10, 10, "&Save");
  TButton* cancel = Add<TButton>(100, 10, "Cancel");
  ok->SetDefault(true);
  cancel->SetCancel(true);
  auto* edit = new TEdit(Form);
  edit->SetBounds(10, 50, 100, 21);
  edit->SetParent(Form);
  ShowAndPaint();
  edit->SetFocus();
  Pump();

  Run({K(VK_RETURN)}); // the default button while an edit box has the focus
  Run({K(VK_ESCAPE)});
  Run({K('S', {ssAlt})});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"&Save", "Cancel", "&Save"}));
  EXPECT_TRUE(edit->Focused());

  Clicks.clear();
  cancel->SetFocus();
  Pump();
  Run({K(VK_RETURN)}); // the focused button is the default one now
  Run({K(VK_SPACE)});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"Cancel", "Cancel"}));
  EXPECT_FALSE(ok->IsActiveDefault());
  EXPECT_TRUE(cancel->IsActiveDefault());

  // Mouse: press and release inside clicks; released outside does not.
  Clicks.clear();
  Click(ok, {10, 10});
  EXPECT_EQ(Clicks, (std::vector<std::string>{"&Save"}));
  EXPECT_TRUE(ok->Focused());
  InjectMouseDown(ok, {10, 10});
  InjectMouseMove(ok, {200, 10});
  Pump();
  EXPECT_FALSE(ok->Pressed());
  InjectMouseUp(ok, {200, 10});
  Pump();
  EXPECT_EQ(Clicks.size(), 1u);
  // A disabled button takes nothing.
  ok->SetEnabled(false);
  edit->SetFocus();
  Run({K(VK_RETURN), K('S', {ssAlt})});
  EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(ButtonTest, ModalResultEndsTheModalShowing) {
  TButton* yes = Add<TButton>(10, 10, "Yes");
  yes->SetModalResult(mrYes);
  ShowAndPaint();
  Click(yes, {5, 5});
  EXPECT_EQ(Form->ModalResult(), mrYes);
  EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(ButtonTest, ButtonLookInItsStates) {
  TButton* b = Add<TButton>(10, 10, "Push");
  TButton* other = Add<TButton>(100, 10, "Other");
  ShowAndPaint();
  auto face = [&](int32_t x, int32_t y) { return At(b, x, y); };
  // Normal: raised edge, black caption.
  EXPECT_EQ(face(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(face(1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(face(74, 24), ColorToRGB(cl3DDkShadow));
  EXPECT_TRUE(AnyDark(b, {10, 4, 65, 21}));
  // Default: a black frame round it.
  b->SetDefault(true);
  Pump();
  EXPECT_EQ(face(0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(face(1, 1), ColorToRGB(cl3DLight));
  // Pressed: the flat shadow frame, caption one pixel down-right.
  InjectMouseDown(b, {5, 5});
  Pump();
  EXPECT_TRUE(b->ButtonLook().Pressed);
  EXPECT_EQ(face(1, 1), ColorToRGB(clBtnShadow));
  EXPECT_EQ(face(73, 23), ColorToRGB(clBtnShadow));
  InjectMouseUp(b, {5, 5});
  Pump();
  // Focused: the dotted frame inside the edge.
  ASSERT_TRUE(b->Focused());
  EXPECT_TRUE(AnyPixelIf(b, {5, 8, 6, 16}, [](TColor p) { return p != ColorToRGB(clBtnFace); }));
  // Another button focused: it takes the default frame.
  other->SetFocus();
  Pump();
  EXPECT_EQ(face(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(At(other, 0, 0), ColorToRGB(clWindowFrame));
  // Disabled: embossed caption, no black.
  b->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AnyDark(b, {2, 2, 73, 23}));
  EXPECT_TRUE(AnyLight(b, {3, 3, 72, 22}));
}

TEST_F(ButtonTest, BitBtnKindsBringPictureCaptionAndResult) {
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const TCase cases[] = {
      {bkOK, "OK", mrOk, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},
      {bkIgnore, "&Ignore", mrIgnore, false, false},
      {bkHelp, "&Help", mrNone, false, false},
      {bkClose, "&Close", mrNone, false, false},
      {bkRetry, "&Retry", mrRetry, false, false},
      {bkAbort, "Abort", mrAbort, false, false},
      {bkAll, "&All", mrAll, false, false},
  };
  for (const TCase& c : cases) {
    TBitBtn b(nullptr);
    b.SetKind(c.Kind);
    EXPECT_EQ(b.Caption(), c.Caption);
    EXPECT_EQ(b.ModalResult(), c.Result) << c.Caption;
    EXPECT_EQ(b.Default(), c.Default) << c.Caption;
    EXPECT_EQ(b.Cancel(), c.Cancel) << c.Caption;
    EXPECT_EQ(b.Glyph()->Width(), 16) << c.Caption;
    EXPECT_FALSE(b.IsCustomCaption());
  }
  EXPECT_TRUE(BitBtnGlyph(bkCustom).IsEmpty());
  // Glyph pixels on screen: the OK tick is green, the background olive is not drawn.
  TBitBtn* ok = Add<TBitBtn>(10, 10, "");
  ok->SetKind(bkOK);
  ok->SetWidth(90);
  ShowAndPaint();
  EXPECT_TRUE(AnyPixel(ok, {0, 0, 90, 25}, clGreen));
  EXPECT_FALSE(AnyPixel(ok, {0, 0, 90, 25}, clOlive));
  ok->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AnyPixel(ok, {0, 0, 90, 25}, clGreen)); // embossed instead
  EXPECT_TRUE(AnyPixel(ok, {0, 0, 45, 25}, clBtnShadow));
}

TEST_F(ButtonTest, EachStateShowsItsOwnImageOfTheGlyph) {
  // Two images side by side: up (red) and disabled (blue).
  TSurface pictures(32, 16, ColorToPixel(clOlive));
  pictures.Fill({4, 4, 12, 12}, ColorToPixel(clRed));
  pictures.Fill({20, 4, 28, 12}, ColorToPixel(clBlue));
  TBitBtn* b = Add<TBitBtn>(10, 10, "");
  b->SetGlyph(pictures);
  b->SetNumGlyphs(2);
  ShowAndPaint();
  EXPECT_TRUE(AnyPixel(b, {0, 0, 75, 25}, clRed));
  EXPECT_FALSE(AnyPixel(b, {0, 0, 75, 25}, clBlue));
  b->SetEnabled(false);
  Pump();
  EXPECT_TRUE(AnyPixel(b, {0, 0, 75, 25}, clBlue));
  EXPECT_FALSE(AnyPixel(b, {0, 0, 75, 25}, clRed));
}

TEST_F(ButtonTest, CloseKindClosesTheForm) {
  TBitBtn* close = Add<TBitBtn>(10, 10, "");
  close->SetKind(bkClose);
  ShowAndPaint();
  Click(close, {5, 5});
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Clicks.empty());
}

TEST(GlyphLayoutTest, MarginSpacingAndLayout) {
  const TRect client{0, 0, 100, 20};
  const TSize glyph{16, 16}, text{30, 13};
  struct TCase {
    TButtonLayout Layout;
    int32_t Margin, Spacing;
    int32_t GlyphX, TextX;
  };
  const TCase cases[] = {
      {blGlyphLeft, -1, 4, 25, 45},  // glyph + 4 + text centred: (100 - 50) / 2
      {blGlyphLeft, -1, -1, 18, 52}, // three equal gaps of 18
      {blGlyphLeft, 5, 4, 5, 25},    {blGlyphLeft, 5, -1, 5, 45}, // spacing (100-5-16-30)/2 = 24
      {blGlyphRight, 5, 4, 79, 45},
  };
  for (const TCase& c : cases) {
    TGlyphLayout l = CalcGlyphLayout(client, glyph, text, c.Layout, c.Margin, c.Spacing);
    EXPECT_EQ(l.GlyphPos.X, c.GlyphX) << c.Layout << c.Margin << c.Spacing;
    EXPECT_EQ(l.TextRect.Left, c.TextX) << c.Layout << c.Margin << c.Spacing;
    EXPECT_EQ(l.GlyphPos.Y, 2);
  }
  // No caption: no spacing, the glyph alone centred.
  TGlyphLayout alone = CalcGlyphLayout(client, glyph, {0, 0}, blGlyphLeft, -1, -1);
  EXPECT_EQ(alone.GlyphPos.X, 42);
  TGlyphLayout top = CalcGlyphLayout({0, 0, 40, 60}, glyph, text, blGlyphTop, 4, 2);
  EXPECT_EQ(top.GlyphPos, (TPoint{12, 4}));
  EXPECT_EQ(top.TextRect.Top, 22);
}

TEST_F(ButtonTest, SpeedButtonGroupsLatchAndNeverTakeTheFocus) {
  auto* edit = new TEdit(Form);
  edit->SetBounds(10, 60, 100, 21);
  edit->SetParent(Form);
  TSpeedButton* a = Add<TSpeedButton>(10, 10, "A");
  TSpeedButton* b = Add<TSpeedButton>(40, 10, "B");
  TSpeedButton* plain = Add<TSpeedButton>(70, 10, "P");
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  ShowAndPaint();
  edit->SetFocus();
  Pump();
  Click(a, {5, 5});
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(edit->Focused());
  Click(b, {5, 5});
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  Click(b, {5, 5}); // without AllowAllUp one stays down
  EXPECT_TRUE(b->Down());
  b->SetAllowAllUp(true);
  Click(b, {5, 5});
  EXPECT_FALSE(b->Down());
  Click(plain, {5, 5});
  plain->SetDown(true); // no group: never latches
  EXPECT_FALSE(plain->Down());
  EXPECT_EQ(Clicks, (std::vector<std::string>{"A", "B", "B", "B", "P"}));
}

TEST_F(ButtonTest, SpeedButtonLookInItsStates) {
  TSpeedButton* s = Add<TSpeedButton>(10, 10, "S");
  s->SetGroupIndex(1);
  s->SetAllowAllUp(true);
  ShowAndPaint();
  EXPECT_EQ(At(Form, 10, 10), ColorToRGB(cl3DLight)); // raised
  s->SetDown(true);
  Pump();
  EXPECT_EQ(At(Form, 10, 10), ColorToRGB(clBtnShadow)); // sunken and dithered
  EXPECT_TRUE(AnyPixel(Form, {13, 13, 20, 20}, clBtnHighlight));
  s->SetDown(false);
  s->SetFlat(true);
  Pump();
  EXPECT_EQ(At(Form, 10, 10), ColorToRGB(clBtnFace)); // flat: no edge ...
  InjectMouseMove(s, {5, 5});
  Pump();
  EXPECT_EQ(At(Form, 10, 10), ColorToRGB(clBtnHighlight)); // ... until the pointer is over it
  InjectMouseDown(s, {5, 5});
  Pump();
  EXPECT_EQ(At(Form, 10, 10), ColorToRGB(clBtnShadow)); // pressed
  InjectMouseUp(s, {5, 5});
  s->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AnyDark(s, {0, 0, 75, 25}));
}

} // namespace

} // namespace lumora::test
