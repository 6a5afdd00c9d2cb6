// Every widget written to a form file and read back with its settings:
// one form holding them all, away from their defaults.
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/WidgetRegistration.h"

#include "WidgetTestSupport.h"

namespace lumora::test {

namespace {

// Builds a form of widgets in code, writes it as text, reads the text into a second form and
// compares the two, first as text and then setting by setting. Make creates a component owned by
// the form, names it and puts it on the form, and the name is what FindComponent later uses to
// find its counterpart in the copy. The other tests start from hand-written text or from untouched
// widgets, to show which values a button's kind supplies and which settings stay out of the text.
template <class T>
T* Make(TForm* form, const char* name) {
  auto* c = new T(form);
  c->SetName(name);
  c->SetParent(form);
  return c;
}

// An olive frame around a red block from 2,1 to 6,5. The frame is 2 pixels wide at the sides and 1
// at top and bottom, so a picture that is shifted or has its axes swapped does not compare equal.
TSurface TwoColourPicture() {
  TSurface s(8, 6, ColorToPixel(clOlive));
  s.Fill({2, 1, 6, 5}, ColorToPixel(clRed));
  return s;
}

class WidgetStreamingTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RegisterWidgetClasses();
    Form->SetName("GalleryForm");
  }
  // The form passed in owns the components. The data source and the edit box are made before
  // DBEdit1 and Label1, which refer to them.
  void Fill(TForm* f) {
    auto* source = new TDataSource(f);
    source->SetName("Source1");
    auto* edit = Make<TEdit>(f, "Edit1");
    edit->SetBounds(10, 10, 100, 21);
    // The inner quotes exercise the escaping, as the form text itself puts strings between single
    // quotes.
    edit->SetText("hello 'world'");
    edit->SetMaxLength(20);
    edit->SetPasswordChar(U'•');
    edit->SetReadOnly(true);
    edit->SetAutoSelect(false);
    edit->SetBorderStyle(bsNone);
    auto* label = Make<TLabel>(f, "Label1");
    label->SetCaption("&Name:");
    label->SetFocusControl(edit);
    label->SetAlignment(taRightJustify);
    label->SetLayout(tlCenter);
    label->SetWordWrap(true);
    label->SetTransparent(true);
    label->SetShowAccelChar(false);
    label->SetAutoSize(false);
    auto* memo = Make<TMemo>(f, "Memo1");
    memo->Lines()->Add("first");
    memo->Lines()->Add("second line");
    memo->SetScrollBars(ssBoth);
    memo->SetWordWrap(false);
    memo->SetWantTabs(true);
    memo->SetWantReturns(false);
    auto* db = Make<TDBEdit>(f, "DBEdit1");
    db->SetDataSource(source);
    db->SetDataField("Qty");
    db->SetReadOnly(true);
    auto* button = Make<TButton>(f, "Button1");
    button->SetCaption("&Go");
    button->SetDefault(true);
    button->SetCancel(true);
    button->SetModalResult(mrRetry);
    auto* ok = Make<TBitBtn>(f, "OkBtn");
    ok->SetKind(bkOK);
    auto* ignore = Make<TBitBtn>(f, "IgnoreBtn");
    ignore->SetKind(bkIgnore);
    // The changes follow SetKind because the kind brings a caption of its own, which the empty one
    // has to replace.
    ignore->SetCaption("");
    ignore->SetMargin(5);
    ignore->SetSpacing(-1);
    ignore->SetDefault(false);
    auto* custom = Make<TBitBtn>(f, "CustomBtn");
    custom->SetCaption("Pic");
    custom->SetGlyph(TwoColourPicture());
    custom->SetLayout(blGlyphTop);
    custom->SetNumGlyphs(2);
    auto* speed = Make<TSpeedButton>(f, "Speed1");
    speed->SetGroupIndex(3);
    speed->SetAllowAllUp(true);
    speed->SetDown(true);
    speed->SetFlat(true);
    speed->SetGlyph(TwoColourPicture());
    speed->SetLayout(blGlyphRight);
  }
};

TEST_F(WidgetStreamingTest, AllWidgetsRoundTrip) {
  Fill(Form);
  std::string text = WriteComponent(*Form);
  EXPECT_NE(text.find("object Edit1: TEdit"), std::string::npos) << text;
  EXPECT_NE(text.find("Glyph = {"), std::string::npos) << text;
  EXPECT_EQ(text.find("Caption = 'hello"), std::string::npos) << text; // an edit box stores Text
  std::unique_ptr<TComponent> root = ReadNewComponent(text);
  auto* f = dynamic_cast<TForm*>(root.get());
  ASSERT_NE(f, nullptr);
  // Equal texts alone do not prove the round trip: a setting that the writer leaves out would be
  // missing from both and still compare equal. The checks below therefore look at the values on
  // the copy one by one.
  EXPECT_EQ(WriteComponent(*f), text);

  auto* edit = dynamic_cast<TEdit*>(f->FindComponent("Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Parent(), f);
  EXPECT_EQ(edit->Text(), "hello 'world'");
  EXPECT_EQ(edit->MaxLength(), 20);
  EXPECT_EQ(edit->PasswordChar(), U'•');
  EXPECT_TRUE(edit->ReadOnly());
  EXPECT_FALSE(edit->AutoSelect());
  EXPECT_EQ(edit->BorderStyle(), bsNone);
  auto* label = dynamic_cast<TLabel*>(f->FindComponent("Label1"));
  // The label must point to the edit box of the copy, not to the one on the original form, which
  // still exists.
  EXPECT_EQ(label->FocusControl(), edit);
  EXPECT_EQ(label->Caption(), "&Name:");
  EXPECT_EQ(label->Layout(), tlCenter);
  EXPECT_FALSE(label->ShowAccelChar());
  auto* memo = dynamic_cast<TMemo*>(f->FindComponent("Memo1"));
  EXPECT_EQ(memo->Text(), "first\nsecond line");
  EXPECT_EQ(memo->ScrollBars(), ssBoth);
  EXPECT_FALSE(memo->WantReturns());
  auto* db = dynamic_cast<TDBEdit*>(f->FindComponent("DBEdit1"));
  EXPECT_EQ(db->DataSource(), f->FindComponent("Source1"));
  EXPECT_EQ(db->DataField(), "Qty");
  EXPECT_TRUE(db->ReadOnly());
  auto* button = dynamic_cast<TButton*>(f->FindComponent("Button1"));
  EXPECT_TRUE(button->Default() && button->Cancel());
  EXPECT_EQ(button->ModalResult(), mrRetry);
  auto* ok = dynamic_cast<TBitBtn*>(f->FindComponent("OkBtn"));
  EXPECT_EQ(ok->Kind(), bkOK);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  // Fill sets no glyph on this button; the picture 16 pixels wide comes with the kind.
  EXPECT_EQ(ok->Glyph()->Width(), 16);
  auto* ignore = dynamic_cast<TBitBtn*>(f->FindComponent("IgnoreBtn"));
  EXPECT_EQ(ignore->Kind(), bkIgnore);
  // An empty caption is a setting too. If the text left it out, the copy would show the kind's
  // caption.
  EXPECT_EQ(ignore->Caption(), "");
  EXPECT_EQ(ignore->ModalResult(), mrIgnore);
  EXPECT_EQ(ignore->Margin(), 5);
  EXPECT_EQ(ignore->Spacing(), -1);
  auto* custom = dynamic_cast<TBitBtn*>(f->FindComponent("CustomBtn"));
  EXPECT_EQ(custom->Glyph()->Surface(), TwoColourPicture());
  EXPECT_EQ(custom->NumGlyphs(), 2);
  EXPECT_EQ(custom->Layout(), blGlyphTop);
  auto* speed = dynamic_cast<TSpeedButton*>(f->FindComponent("Speed1"));
  EXPECT_TRUE(speed->Down() && speed->Flat() && speed->AllowAllUp());
  EXPECT_EQ(speed->GroupIndex(), 3);
  EXPECT_EQ(speed->Glyph()->Surface(), TwoColourPicture());
}

TEST_F(WidgetStreamingTest, AKindGivesCaptionAndResultAFileLeavesOut) {
  // In Go the Kind line comes after Caption and ModalResult, so applying the kind must not replace
  // values already read: the 4 stays and compares equal to mrRetry. Ok gives nothing but its kind
  // and takes both values from it.
  const char* text = "object GalleryForm: TForm\n"
                     "  object Ok: TBitBtn\n    Kind = bkOK\n  end\n"
                     "  object Go: TBitBtn\n    Caption = '&Go'\n    ModalResult = 4\n"
                     "    Kind = bkYes\n  end\n"
                     "end\n";
  std::unique_ptr<TComponent> root = ReadNewComponent(text);
  auto* ok = dynamic_cast<TBitBtn*>(root->FindComponent("Ok"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(ok->ModalResult(), mrOk);
  auto* go = dynamic_cast<TBitBtn*>(root->FindComponent("Go"));
  EXPECT_EQ(go->Caption(), "&Go");
  EXPECT_EQ(go->ModalResult(), mrRetry);
  EXPECT_EQ(go->Glyph()->Width(), 16);
}

TEST_F(WidgetStreamingTest, DefaultsAreNotWritten) {
  Make<TEdit>(Form, "Edit1");
  Make<TLabel>(Form, "Label1");
  auto* b = Make<TBitBtn>(Form, "Btn1");
  b->SetKind(bkCancel);
  std::string text = WriteComponent(*Form);
  // The search covers the whole text, so one of these names written by any component, or by the
  // form itself, fails the test.
  for (const char* absent :
       {"MaxLength", "AutoSelect", "PasswordChar", "WordWrap", "Glyph", "ShowAccelChar", "Text ="})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  EXPECT_NE(text.find("Kind = bkCancel"), std::string::npos);
  EXPECT_EQ(text.find("Caption = 'Cancel'"), std::string::npos) << text; // the kind's own
  // The result follows from the kind when the text is read, so it is left out like the caption.
  EXPECT_EQ(text.find("ModalResult"), std::string::npos) << text;
}

} // namespace

} // namespace lumora::test
