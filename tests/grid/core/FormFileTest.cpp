// Form files of the grid: a grid written to text and read back into a new
// grid has the same settings; only stored properties are written; empty
// texts with defaults survive as a lone NUL; broken files name the line and
// the property and leave nothing behind.
#include "GridFixture.h"

#include <string>

#include "platform/base/Exception.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

namespace lumora::test {

namespace {

// Writes grids to form text with WriteComponent and reads them back through Read, comparing
// settings, recorded names and error messages. SetUp runs the base first, because that creates the
// grid it then names, and registers the classes so that the reader can create a TLumora from its
// name in the text. Read hands the new grid to the caller, who owns it apart from the form. A
// result of another class is destroyed and gives null, while a read error passes through as an
// exception.
class GridFormFile : public GridFixture {
protected:
  void SetUp() override {
    GridFixture::SetUp();
    RegisterLumoraClasses();
    Grid->SetName("Lumora1");
  }
  static std::unique_ptr<TLumora> Read(const std::string& Text) {
    std::unique_ptr<TComponent> root = ReadNewComponent(Text);
    auto* grid = dynamic_cast<TLumora*>(root.get());
    // Ownership leaves root only after the cast has succeeded. Otherwise root still destroys the
    // component and the caller gets null.
    if (grid) root.release();
    return std::unique_ptr<TLumora>(grid);
  }
};

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

TEST_F(GridFormFile, NewGridRecordsOnlyWhatIsAlwaysStored) {
  const std::string text = WriteComponent(*Grid);
  EXPECT_TRUE(Contains(text, "object Lumora1: TLumora")) << text;
  EXPECT_TRUE(Contains(
      text, "Options = [lmAllowInsert, lmAlwaysShowSelection, lmConfirmDelete, lmColLines, "
            "lmColResize, lmRowLines, lmRowResize]"))
      << text;
  // ParentColor is off in a new grid, so its colour is written out although it was never changed.
  EXPECT_TRUE(Contains(text, "Color = clBtnFace"))
      << "a new grid does not follow its parent's colour";
  EXPECT_TRUE(Contains(text, "Header.Font.Color = clNavy")) << "band fonts are always recorded";
  // The line feed cannot stand inside the quotes, so it is written as #10 between two quoted
  // pieces.
  EXPECT_TRUE(Contains(text, "SelField.InfoText = 'selec-'#10'ted is:'")) << text;
  EXPECT_TRUE(Contains(text, "SearchBox.Caption = 'Looking for:'")) << text;
  // These are substring checks, so a short entry covers a family: CellMargin stands for all three
  // margins, DataField also for the delimiter, and ColorSel also for the focus and text colours.
  for (const char* absent :
       {"RowHeight", "RowAutoHeight", "CellMargin", "WidthPercent", "DataField", "Framed",
        "ShowFocus", "Distance.", "Separation.", "Header.Height", "ColorSel"})
    EXPECT_FALSE(Contains(text, absent)) << absent << " is at its default:\n" << text;
}

TEST_F(GridFormFile, RoundTripKeepsEverySetting) {
  // Without a parent, so that the copy, read without one, writes the same text.
  TLumora grid(nullptr);
  // This pointer hides the fixture's member of the same name, so the lines below work on the local
  // grid and not on the one that sits on the form.
  TLumora* Grid = &grid;
  Grid->SetName("Lumora1");
  Grid->SetRowHeight(40);
  Grid->SetCellMarginLeft(5);
  // One option outside the defaults is added and one of the defaults removed, so both directions
  // of change have to survive.
  Grid->SetOptions(Grid->Options() + lmRowSelect - lmRowLines);
  Grid->SetShowFocus(lmrFocusNo);
  Grid->SetFramed(true);
  Grid->SetColorSel(clNavy);
  Grid->Column(1)->SetDataField1("OrderNo");
  Grid->Column(1)->SetHeader("No.");
  Grid->Column(1)->SetWidthPercent("12.74");
  Grid->Column(2)->SetColor(clYellow);
  Grid->Column(2)->SetDataFieldDelimiter(" / ");
  Grid->Column(3)->SetAlignment(taRightJustify);
  // The shown widths now add up to 12.74 + 4 * 20 + 5.5 = 98.24, which stays below 100.
  Grid->Column(8)->SetWidthPercent("5.5");
  Grid->Header()->SetHeight(30);
  Grid->Header()->Font()->SetStyle({fsBold});
  Grid->Header()->SetSortOnLClick(true);
  Grid->SelField()->SetDelimiter(" | ");
  Grid->Distance()->SetHeaderTable(6);
  Grid->Separation()->SetColorLine1(clRed);
  Grid->SearchBox()->SetTop(5);
  Grid->SearchBox()->SetSearchOn(lmrSearchOnColumn);

  const std::string text = WriteComponent(*Grid);
  std::unique_ptr<TLumora> copy = Read(text);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->RowHeight(), 40);
  // The pitch is not a setting of its own but follows from the height that was read: 40 + 2 * 2 +
  // 2 = 46.
  EXPECT_EQ(copy->RowPitch(), 46);
  EXPECT_EQ(copy->CellMarginLeft(), 5);
  EXPECT_EQ(copy->Options(), Grid->Options());
  EXPECT_EQ(copy->ShowFocus(), lmrFocusNo);
  EXPECT_TRUE(copy->Framed());
  EXPECT_EQ(copy->ColorSel(), clNavy);
  EXPECT_EQ(copy->Column(1)->DataField1(), "OrderNo");
  EXPECT_EQ(copy->Column(1)->Header(), "No.");
  EXPECT_EQ(copy->Column(1)->WidthPercent(), "12.74");
  EXPECT_EQ(copy->Column(2)->Color(), clYellow);
  // Giving the column a colour of its own ended its following of the grid's colour, and the copy
  // must not fall back to that.
  EXPECT_FALSE(copy->Column(2)->ParentColor());
  EXPECT_EQ(copy->Column(2)->DataFieldDelimiter(), " / ");
  EXPECT_EQ(copy->Column(3)->Alignment(), taRightJustify);
  // Width texts carry two decimals, so 5.5 comes back as 5.50.
  EXPECT_EQ(copy->Column(8)->WidthPercent(), "5.50");
  EXPECT_EQ(copy->Header()->Height(), 30);
  EXPECT_EQ(copy->Header()->Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(copy->Header()->Font()->Color(), clNavy);
  EXPECT_TRUE(copy->Header()->SortOnLClick());
  EXPECT_EQ(copy->SelField()->Delimiter(), " | ");
  EXPECT_EQ(copy->Distance()->HeaderTable(), 6);
  EXPECT_EQ(copy->Separation()->ColorLine1(), clRed);
  EXPECT_EQ(copy->SearchBox()->Top(), 5);
  EXPECT_EQ(copy->SearchBox()->SearchOn(), lmrSearchOnColumn);
  EXPECT_FALSE(copy->ComponentState().Contains(csLoading));
  // Written again, the copy gives the same text.
  EXPECT_EQ(WriteComponent(*copy), text);
}

// A new grid starts with non-empty texts here, so an emptied text that was left out of the file
// would come back as the default.
TEST_F(GridFormFile, EmptyInfoTextAndCaptionAreRecordedAsALoneNul) {
  Grid->SelField()->SetInfoText("");
  Grid->SearchBox()->SetCaption("");
  const std::string text = WriteComponent(*Grid);
  EXPECT_TRUE(Contains(text, "SelField.InfoText = #0")) << text;
  EXPECT_TRUE(Contains(text, "SearchBox.Caption = #0")) << text;
  // The lone NUL stays in the writer's grid too.
  EXPECT_EQ(Grid->SelField()->InfoText(), std::string(1, '\0'));

  std::unique_ptr<TLumora> copy = Read(text);
  ASSERT_NE(copy, nullptr);
  // The string is built with an explicit length, because a literal holding just a NUL would
  // convert to an empty string.
  EXPECT_EQ(copy->SelField()->InfoText(), std::string(1, '\0'));
  EXPECT_EQ(copy->SearchBox()->Caption(), std::string(1, '\0'));

  // The layout takes the NUL for a text: the record box starts 12 pixels
  // after the info box, which measures nothing but its 5-pixel margin.
  copy->SetParent(Form.get());
  ShowGrid();
  const TRect info = copy->SelFieldInfoRect();
  EXPECT_EQ(info.Right, info.Left + 5);
  EXPECT_EQ(copy->SelFieldTextRect().Left, info.Right + 12);
  // The copy belongs to the local pointer and not to the form, so it is taken off the form before
  // that pointer destroys it.
  copy->SetParent(nullptr);
}

TEST_F(GridFormFile, BrokenFilesNameTheLineAndThePropertyAndLeaveNothing) {
  // Line becomes the third line of the form text, after the object line and a valid RowHeight.
  // Named is what the message has to contain, with its full path for a sub-property.
  struct Case {
    const char* What;
    const char* Line;
    const char* Named;
  };
  const Case cases[] = {
      {"unknown property", "  RowHeigth = 40", "RowHeigth"},
      {"wrong type", "  RowHeight = 'tall'", "RowHeight"},
      {"unknown sub-property", "  Header.Hight = 3", "Header.Hight"},
      {"bad enum", "  ShowFocus = lmrFocusMaybe", "ShowFocus"},
      {"unterminated string", "  Column01.Header = 'No.", "Column01.Header"},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string("object Lumora2: TLumora\n  RowHeight = 35\n") + c.Line + "\nend\n";
    try {
      std::unique_ptr<TLumora> grid = Read(text);
      // Reaching this line means that Read did not throw, which fails the case without stopping
      // the others.
      ADD_FAILURE() << c.What << " was read";
    } catch (const EReadError& e) {
      EXPECT_TRUE(Contains(e.what(), "Line 3")) << c.What << ": " << e.what();
      EXPECT_TRUE(Contains(e.what(), c.Named)) << c.What << ": " << e.what();
    }
  }
}

// A program that shows a grid registers the grid's classes and nothing else;
// the panels, buttons and edits around it in its form file must read too.
TEST_F(GridFormFile, TheGridsRegistrationCoversTheWidgetsAroundIt) {
  const std::string text = "object Form9: TForm\n"
                           "  object Panel1: TPanel\n"
                           "    object Lumora3: TLumora\n"
                           "      RowHeight = 30\n"
                           "    end\n"
                           "    object Edit1: TEdit\n"
                           "    end\n"
                           "  end\n"
                           "end\n";
  std::unique_ptr<TComponent> form = ReadNewComponent(text);
  ASSERT_NE(form, nullptr);
  auto* grid = dynamic_cast<TLumora*>(form->FindComponent("Lumora3"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->RowHeight(), 30);
  EXPECT_NE(form->FindComponent("Edit1"), nullptr);
}

} // namespace

} // namespace lumora::test
