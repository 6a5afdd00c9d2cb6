// Form files of the widgets: one form holding every control of this layer
// with settings that differ from their defaults reads back into the same
// controls with the same settings, and writes the same text again; a
// check box's Checked is written as its State.
#include "WidgetTestSupport.h"

#include "platform/data/DataSource.h"
#include "platform/graphics/Png.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/WidgetRegistration.h"

namespace lumora::test {

namespace {

// Reads a form description into live components, checks the settings found on them, writes the
// tree back to text and reads that text a second time. SetUp registers the widget classes first,
// since the reader has to create components from the class names in the text. Find fetches a
// component from the root by name and type, however deeply it is nested, and its pointer is good
// as long as the test holds the root.
class WidgetFormFileTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    RegisterWidgetClasses();
  }
  // A missing name and a component of another class both come out as null, because the cast gives
  // null for either, and the failure is reported under the name.
  template <class T>
  T* Find(TComponent* root, const char* name) {
    auto* c = dynamic_cast<T*>(root->FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

// ActivePage names Page2 before that page has appeared, so the reference can be settled only once
// the page has been read. Pages stands before Colors in the text but has the later TabOrder, 1
// against 0. Plain is given as Checked = True, which the written text holds as State = cbChecked.
// Picture has no image here; the test adds one.
const char* const kForm = R"(object Main: TForm
  Left = 0
  Top = 0
  Caption = 'Widgets'
  ClientHeight = 400
  ClientWidth = 600
  object DataSource1: TDataSource
  end
  object ColorDialog1: TColorDialog
    Color = clTeal
  end
  object Pages: TPageControl
    Left = 300
    Top = 4
    Width = 186
    Height = 300
    ActivePage = Page2
    TabWidth = 20
    TabOrder = 1
    object Page1: TTabSheet
      Caption = '1'
      object Panel1: TPanel
        Left = 9
        Top = 8
        Width = 159
        Height = 200
        BevelInner = bvRaised
        BevelOuter = bvLowered
        BevelWidth = 2
        BorderWidth = 1
        Caption = 'Panel1'
        TabOrder = 0
        object Nav: TDBNavigator
          Left = 58
          Top = 160
          Width = 52
          Height = 29
          DataSource = DataSource1
          ConfirmDelete = False
          Hints.Strings = (
            'Top')
          ShowHint = True
          ParentShowHint = False
          VisibleButtons = [nbFirst, nbLast]
          TabOrder = 0
        end
        object Picture: TImage
          Left = 68
          Top = 3
          Width = 42
          Height = 28
          Center = True
          Stretch = True
          Transparent = True
        end
      end
    end
    object Page2: TTabSheet
      Caption = '2'
      object Group: TGroupBox
        Left = 10
        Top = 0
        Width = 159
        Height = 158
        Caption = 'Options'
        TabOrder = 0
        object Framed: TCheckBox
          Left = 14
          Top = 40
          Width = 97
          Height = 17
          Alignment = taLeftJustify
          AllowGrayed = True
          Caption = 'Framed'
          State = cbGrayed
          TabOrder = 0
        end
        object Plain: TCheckBox
          Left = 14
          Top = 60
          Width = 97
          Height = 17
          Caption = 'Plain'
          Checked = True
          TabOrder = 1
        end
        object Lines: TSpinEdit
          Left = 27
          Top = 90
          Width = 56
          Height = 26
          Cursor = crArrow
          AutoSelect = False
          EditorEnabled = False
          Increment = 2
          MaxValue = 20
          MinValue = 1
          TabStop = False
          Value = 3
          TabOrder = 2
        end
      end
    end
  end
  object Colors: TListBox
    Left = 10
    Top = 10
    Width = 159
    Height = 159
    BorderStyle = bsNone
    Columns = 2
    ItemHeight = 14
    Items.Strings = (
      'Black'
      'Maroon')
    Sorted = True
    TabOrder = 0
  end
end
)";

TEST_F(WidgetFormFileTest, EveryWidgetReadsBackWithItsSettingsAndWritesTheSameText) {
  std::unique_ptr<TComponent> root = ReadNewComponent(kForm);
  auto* pages = Find<TPageControl>(root.get(), "Pages");
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), root->FindComponent("Page2"));
  EXPECT_EQ(pages->TabWidth(), 20);
  auto* panel = Find<TPanel>(root.get(), "Panel1");
  EXPECT_EQ(panel->BevelOuter(), bvLowered);
  EXPECT_EQ(panel->BevelWidth(), 2);
  // Nesting in the text decides the parent, while the lookup by name goes through the root for
  // nested components too.
  EXPECT_EQ(panel->Parent(), root->FindComponent("Page1"));
  auto* nav = Find<TDBNavigator>(root.get(), "Nav");
  EXPECT_EQ(nav->DataSource(), root->FindComponent("DataSource1"));
  EXPECT_FALSE(nav->ConfirmDelete());
  EXPECT_EQ(nav->VisibleButtons(), (TButtonSet{nbFirst, nbLast}));
  // The hint strings belong to the buttons by position, so the single entry lands on nbFirst.
  EXPECT_EQ(nav->Buttons(nbFirst)->Hint(), "Top");
  auto* framed = Find<TCheckBox>(root.get(), "Framed");
  EXPECT_EQ(framed->State(), cbGrayed);
  EXPECT_EQ(framed->Alignment(), taLeftJustify);
  EXPECT_TRUE(Find<TCheckBox>(root.get(), "Plain")->Checked());
  EXPECT_EQ(Find<TGroupBox>(root.get(), "Group")->Caption(), "Options");
  EXPECT_EQ(Find<TColorDialog>(root.get(), "ColorDialog1")->Color(), clTeal);
  auto* lines = Find<TSpinEdit>(root.get(), "Lines");
  EXPECT_EQ(lines->Value(), 3);
  EXPECT_EQ(lines->MaxValue(), 20);
  EXPECT_FALSE(lines->EditorEnabled() || lines->AutoSelect() || lines->TabStop());
  EXPECT_EQ(lines->Increment(), 2);
  auto* list = Find<TListBox>(root.get(), "Colors");
  EXPECT_EQ(list->Columns(), 2);
  EXPECT_EQ(list->ItemHeight(), 14);
  EXPECT_EQ(list->BorderStyle(), bsNone);
  EXPECT_TRUE(list->Sorted());
  EXPECT_EQ(list->Items()->Count(), 2);
  auto* image = Find<TImage>(root.get(), "Picture");
  EXPECT_TRUE(image->Stretch() && image->Center() && image->Transparent());

  // The picture is added in code, after the settings from the text have been checked. Its width of
  // 3 is looked for again on the copy.
  TSurface pixels(3, 2, ColorToPixel(clRed));
  std::vector<uint8_t> png = SaveSurfaceToPNGData(pixels);
  // PNG data contains zero bytes, so the string is built from the byte range; a conversion from a
  // C string would stop at the first zero.
  image->SetPictureData(std::string(png.begin(), png.end()));

  std::string text = WriteComponent(*root);
  // State = cbChecked has to come from Plain, because Framed is grayed.
  for (const char* line :
       {"ActivePage = Page2", "VisibleButtons = [nbFirst, nbLast]", "State = cbChecked",
        "State = cbGrayed", "BevelOuter = bvLowered", "Columns = 2", "Color = clTeal", "Value = 3",
        "MinValue = 1", "Transparent = True", "ConfirmDelete = False"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("Checked = True"), std::string::npos) << "Checked is written as State";
  // The second text is compared with the first written one and not with kForm, which has Checked
  // in place of State and no picture data.
  std::unique_ptr<TComponent> copy = ReadNewComponent(text);
  EXPECT_EQ(WriteComponent(*copy), text);
  auto* picture = Find<TImage>(copy.get(), "Picture");
  EXPECT_EQ(picture->PictureData(), image->PictureData()) << "the PNG bytes as binary data";
  // A width of 3 shows that the copy decoded the bytes and did not just carry them along.
  EXPECT_EQ(picture->PictureWidth(), 3);
}

} // namespace

} // namespace lumora::test
