// The main window's form file: after loading, the window, the grid and the
// two data components have the stored settings, and the window is scaled
// from the 120 pixels per inch it was designed at to the screen's, its
// page control's tab width with it.
#include "DemoFixture.h"

#include "platform/base/TextUtils.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinEdit.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

// Prepares the orders and the alias but does not start the demo, so that each test can choose the
// screen's resolution in its own call of StartDemo.
class DemoFormFile : public DemoTest {
protected:
  void SetUp() override {
    DemoTest::SetUp();
    WriteOrders("orders.db");
    UseAliases("DBDEMOS=orders.db\n");
  }
};

// Compares the four stored properties of a font. A negative height is the height of the characters
// in pixels, without the leading: at 120 pixels per inch -13 is 13 * 72 / 120 = 7.8, about 8
// points, and -17 is about 10 points. The checks are not fatal, so one call can report several
// differences.
void ExpectFont(const TFont* Font, const char* Name, int32_t Height, TColor Color,
                TFontStyles Style) {
  EXPECT_EQ(Font->Name(), Name);
  EXPECT_EQ(Font->Height(), Height);
  EXPECT_EQ(Font->Color(), Color);
  EXPECT_EQ(Font->Style(), Style);
}

// At 120 pixels per inch the scale is 120 / 120 = 1, so the numbers of the form file appear
// unchanged.
TEST_F(DemoFormFile, WindowHasItsStoredSettings) {
  StartDemo(120);
  EXPECT_EQ(Form->Name(), "Form1");
  EXPECT_EQ(Form->Caption(), "L u m o r a      D e m o      Version 1.1");
  // The client size is compared because the outer size also holds the frame and the title bar,
  // whose sizes do not come from the form file.
  EXPECT_EQ(Form->ClientWidth(), 687);
  EXPECT_EQ(Form->ClientHeight(), 435);
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  EXPECT_EQ(Form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  EXPECT_EQ(Form->Position(), poScreenCenter);
  EXPECT_EQ(Form->PixelsPerInch(), 120);
  ExpectFont(Form->Font(), "MS Sans Serif", -13, clWindowText, {});
  EXPECT_EQ(Form->ActiveControl(), Form->Lumora1);

  // Centred on the screen.
  const TSize screen = CurrentBackend()->ScreenSize();
  // Halving an odd difference leaves half a pixel, hence the tolerance of 1.
  EXPECT_NEAR(Form->Left(), (screen.cx - Form->Width()) / 2, 1);
  EXPECT_NEAR(Form->Top(), (screen.cy - Form->Height()) / 2, 1);

  // Fatal checks, because the lines below go through these pointers.
  ASSERT_NE(Form->Table1, nullptr);
  ASSERT_NE(Form->DataSource1, nullptr);
  EXPECT_EQ(Form->Table1->TableName(), "ORDERS.DB");
  EXPECT_EQ(Form->DataSource1->DataSet(), Form->Table1);
  // The form owns the component, so the table is destroyed together with it.
  EXPECT_EQ(Form->Table1->Owner(), Form.get());
}

TEST_F(DemoFormFile, GridHasItsStoredSettings) {
  StartDemo(120);
  const TLumora* g = Form->Lumora1;
  EXPECT_EQ(g->Parent(), Form.get());
  // Bounds takes left, top, width and height, so the grid reaches to 9 + 479 = 488 and 8 + 417 =
  // 425 within the form.
  EXPECT_EQ(g->BoundsRect(), Bounds(9, 8, 479, 417));
  EXPECT_EQ(g->TabOrder(), 0);
  // The colour, the font and the hint setting are the grid's own. With a Parent flag on, the
  // form's value would replace the stored one.
  EXPECT_FALSE(g->ParentColor());
  EXPECT_EQ(g->Color(), clBtnFace);
  EXPECT_FALSE(g->ParentFont());
  ExpectFont(g->Font(), "MS Sans Serif", -17, clWindowText, {});
  EXPECT_FALSE(g->ShowHint());
  EXPECT_FALSE(g->ParentShowHint());
  EXPECT_EQ(g->CellMarginLeft(), 2);
  EXPECT_EQ(g->CellMarginRight(), 2);
  EXPECT_EQ(g->CellMarginVert(), 2);
  EXPECT_EQ(g->ColorSel(), clHighlight);
  EXPECT_EQ(g->ColorSelText(), clHighlightText);
  EXPECT_EQ(g->DataSource(), Form->DataSource1);
  // The whole set is compared, so an option missing from this list, such as lmRowSelect, has to be
  // off.
  EXPECT_EQ(g->Options(), (TLumoraOptions{lmAllowAppend, lmAllowDelete, lmAllowInsert,
                                          lmAlwaysShowSelection, lmConfirmDelete, lmColLines,
                                          lmColResize, lmRowLines, lmRowResize, lmScrollBarV}));
  EXPECT_EQ(g->RowAutoHeight(), 2);
  EXPECT_TRUE(g->MultiLineRows()) << "two text lines a row";
  EXPECT_EQ(g->ShowFocus(), lmrFocusSingleCell);

  // What one grid column should have after the start. An empty Field2 means that the column shows
  // a single field.
  struct ColumnCase {
    int Number;
    TAlignment Alignment;
    const char* Field1;
    const char* Field2;
    const char* Header;
    const char* Width;
  };
  // The widths are percentages kept as text. These six add up to 100.01, the full table apart from
  // rounding. In "Payment && Terms" the doubled ampersand is the escape for a plain one, so that
  // title has no accelerator.
  const ColumnCase columns[] = {
      {1, taCenter, "OrderNo", "", "Order\nNo", "12.74"},
      {2, taCenter, "PaymentMethod", "Terms", "Payment && Terms", "16.59"},
      {3, taRightJustify, "AmountPaid", "", "Price", "24.61"},
      {4, taCenter, "ShipDate", "", "Shipped on", "20.82"},
      {5, taCenter, "ShipVIA", "", "Ship VIA", "11.75"},
      // The start's sort switch, turned off, puts the line break in.
      {8, taCenter, "CustNo", "", "Custom\nNo", "13.50"},
  };
  for (const ColumnCase& c : columns) {
    SCOPED_TRACE("Column " + std::to_string(c.Number));
    const TLumoraColumn* column = g->Column(c.Number);
    EXPECT_EQ(column->Alignment(), c.Alignment);
    EXPECT_EQ(column->DataField1(), c.Field1);
    EXPECT_EQ(column->DataField2(), c.Field2);
    EXPECT_EQ(column->Header(), c.Header);
    EXPECT_EQ(column->WidthPercent(), c.Width);
  }
  // The first element is the count and the column numbers follow it: six columns are shown,
  // numbers 1 to 5 and then 8. Index 1 is therefore the leftmost column.
  const TLumoraColumnOrder shown{6, 1, 2, 3, 4, 5, 8};
  EXPECT_EQ(g->ColumnOrder(), shown);

  const TLumoraHeader* header = g->Header();
  ExpectFont(header->Font(), "MS Sans Serif", -13, clNavy, {});
  // Stored bold; the start's sort switch, turned off, gives it the header's font.
  ExpectFont(header->CurrIndexFont(), "MS Sans Serif", -13, clNavy, {});
  // The title band's height in pixels at the design resolution; several titles need room for two
  // lines.
  EXPECT_EQ(header->Height(), 41);
  EXPECT_FALSE(header->IndexUnderline());
  EXPECT_FALSE(header->SortOnRClick());
  EXPECT_FALSE(header->SortOnLClick());

  const TLumoraSelField* sel = g->SelField();
  // Joins the texts of the fields when the selection field shows a whole row.
  EXPECT_EQ(sel->Delimiter(), "   *   ");
  ExpectFont(sel->Font(), "MS Sans Serif", -17, clMaroon, {fsBold});
  EXPECT_EQ(sel->Height(), 46);
  EXPECT_EQ(sel->InfoText(), "selected\norder:");
  ExpectFont(sel->InfoFont(), "MS Sans Serif", -13, clBlack, {});

  const TLumoraSearchBox* search = g->SearchBox();
  EXPECT_EQ(search->Caption(), "Looking for:");
  EXPECT_TRUE(search->FontLikeTable());
  EXPECT_TRUE(search->OpenOnCtrl_S());
  EXPECT_TRUE(search->OpenOnCtrl_Z());
}

// The option pages' controls where the window was designed, at 120 pixels per
// inch: each at its place in its parent, with its caption and kind.
TEST_F(DemoFormFile, PagesHoldTheirControlsAtTheirPlaces) {
  StartDemo(120);
  // One expected control. Its position counts from its parent's client area, not from the
  // window's, so moving a group box leaves the rows of its children as they are.
  struct Case {
    const char* Name;
    const char* Parent;
    TRect Bounds; // width and height 0: not checked
    const char* Caption;
  };
  // A size of 0 is used where only the position matters: CheckBoxOnOff has to be at 14, 17
  // whatever its size. SpinEditLinesPerRow has its width checked but not its height. A new control
  // needs its direct parent's name here, for instance GroupBoxRows and not TabSheet2.
  const Case cases[] = {
      {"PageControl1", "Form1", Bounds(496, 4, 186, 421), ""},
      {"Panel1", "TabSheet1", Bounds(9, 8, 159, 353), "Panel1"},
      {"LabelLumora", "Panel1", Bounds(5, 8, 149, 180), "L U\nM\nO\nR\nA"},
      {"SpeedButtonBack", "Panel1", Bounds(32, 191, 27, 26), ""},
      {"SpeedButtonStop", "Panel1", Bounds(70, 191, 27, 26), ""},
      {"SpeedButtonGo", "Panel1", Bounds(107, 191, 27, 26), ""},
      {"SpeedButton1", "Panel1", Bounds(70, 225, 27, 27), ""},
      {"DBNavigator1", "Panel1", Bounds(58, 260, 52, 29), ""},
      {"DBNavigator2", "Panel1", Bounds(58, 290, 52, 29), ""},
      {"DBNavigator3", "Panel1", Bounds(58, 320, 52, 29), ""},
      {"GroupBoxOptions", "TabSheet2", Bounds(10, 0, 159, 158), "Options"},
      {"CheckBoxOnOff", "GroupBoxOptions", Bounds(14, 17, 0, 0), "on / off"},
      {"CheckBoxFramed", "GroupBoxOptions", Bounds(14, 40, 0, 0), "Framed"},
      {"CheckBoxColLines", "GroupBoxOptions", Bounds(14, 63, 0, 0), "Col Lines"},
      {"CheckBoxRowLines", "GroupBoxOptions", Bounds(14, 84, 0, 0), "Row Lines"},
      {"CheckBoxRowSelect", "GroupBoxOptions", Bounds(14, 108, 0, 0), "RowSelect"},
      {"CheckBoxSort", "GroupBoxOptions", Bounds(14, 130, 0, 0), "Sort"},
      {"GroupBoxShow", "TabSheet2", Bounds(10, 158, 159, 93), "Show"},
      {"CheckBoxShowHeader", "GroupBoxShow", Bounds(14, 20, 0, 0), "Header"},
      {"CheckBoxShowSelField", "GroupBoxShow", Bounds(14, 43, 0, 0), "SelField"},
      {"CheckBoxScrollBar", "GroupBoxShow", Bounds(15, 68, 0, 0), "ScrollBar"},
      {"GroupBoxRows", "TabSheet2", Bounds(10, 256, 159, 105), "Rows"},
      {"CheckBoxRowAutoHeight", "GroupBoxRows", Bounds(14, 21, 0, 0), "AutoHeight"},
      {"LabelLines", "GroupBoxRows", Bounds(11, 45, 107, 20), "Lines per row"},
      {"SpinEditLinesPerRow", "GroupBoxRows", Bounds(27, 67, 56, 0), ""}, // height from the font
      {"LabelColors", "TabSheet3", Bounds(20, 0, 0, 0), "Colors"},
      {"ListBoxAreas", "TabSheet3", Bounds(10, 20, 159, 168), ""},
      {"ButtonColor", "TabSheet3", Bounds(56, 194, 74, 25), "&Color"},
      {"PanelColors", "TabSheet3", Bounds(9, 224, 159, 159), ""},
      {"ListBoxColors", "PanelColors", Bounds(0, 0, 0, 0), ""},
      {"GroupBoxMargins", "TabSheet4", Bounds(10, 3, 159, 156), "Cell Margins"},
      {"LabelVertical", "GroupBoxMargins", Bounds(8, 34, 0, 0), "vertical"},
      {"LabelLeft", "GroupBoxMargins", Bounds(16, 75, 0, 0), "left"},
      {"LabelRight", "GroupBoxMargins", Bounds(12, 119, 0, 0), "right"},
      {"CMarginV", "GroupBoxMargins", Bounds(78, 29, 0, 0), ""},
      {"CMarginL", "GroupBoxMargins", Bounds(78, 73, 0, 0), ""},
      {"CMarginR", "GroupBoxMargins", Bounds(77, 115, 0, 0), ""},
      {"GroupBoxResizing", "TabSheet4", Bounds(10, 166, 159, 77), "Resizing"},
      {"CheckBoxResizeCol", "GroupBoxResizing", Bounds(20, 24, 0, 0), "Columns"},
      {"CheckBoxResizeRow", "GroupBoxResizing", Bounds(21, 48, 0, 0), "Rows"},
      {"GroupBoxCustomized", "TabSheet4", Bounds(10, 244, 159, 113), "Customized"},
      {"CheckBoxCustomized", "GroupBoxCustomized", Bounds(22, 27, 0, 0), "color"},
      {"LabelCustomized", "GroupBoxCustomized", Bounds(40, 44, 96, 59), "rows, where price < $500"},
      {"LabelDragDrop", "TabSheet5", Bounds(4, 3, 170, 48), "Easy Drag & Drop"},
      {"LabelDragHint", "TabSheet5", Bounds(14, 44, 153, 61),
       "Select a cell in the Grid and drag to the memo field."},
      {"LabelMemo", "TabSheet5", Bounds(10, 112, 0, 0), "Memo:"},
      {"MemoField", "TabSheet5", Bounds(10, 129, 159, 229), ""},
      {"ImageHand", "TabSheet6", Bounds(68, 3, 42, 28), ""},
      {"BitBtnReadMe", "TabSheet6", Bounds(30, 305, 118, 33), "Read me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A name that is not found and a component that is not a control both give null here, so one
    // check covers both. It is fatal and ends the whole test, leaving the later rows unchecked.
    auto* control = dynamic_cast<TControl*>(Form->FindComponent(c.Name));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), c.Parent);
    EXPECT_EQ(control->Left(), c.Bounds.Left);
    EXPECT_EQ(control->Top(), c.Bounds.Top);
    // Width and height are tested separately, so a row can leave out just one of them.
    if (c.Bounds.Width() > 0) {
      EXPECT_EQ(control->Width(), c.Bounds.Width());
    }
    if (c.Bounds.Height() > 0) {
      EXPECT_EQ(control->Height(), c.Bounds.Height());
    }
    // An empty caption in the table skips the check; it does not require the control's caption to
    // be empty.
    if (*c.Caption) {
      EXPECT_EQ(control->Caption(), c.Caption);
    }
  }
  TPageControl* pages = Form->PageControl1;
  // Fatal, since the loop below asks for pages 0 to 5.
  ASSERT_EQ(pages->PageCount(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(pages->Pages(i)->Caption(), std::to_string(i + 1));
  EXPECT_EQ(pages->TabWidth(), 20);
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  // The lists are checked by length only; a new area or colour means a new number here.
  EXPECT_EQ(Form->ListBoxAreas->Items()->Count(), 10);
  EXPECT_EQ(Form->ListBoxColors->Items()->Count(), 17);
  EXPECT_EQ(Form->ListBoxColors->Columns(), 2);
  // Disabled right after the start, before an area has been picked in the list.
  EXPECT_FALSE(Form->ButtonColor->Enabled());
  for (TSpinEdit* spin :
       {Form->SpinEditLinesPerRow, Form->CMarginV, Form->CMarginL, Form->CMarginR}) {
    EXPECT_FALSE(spin->EditorEnabled()) << "only the arrows change it";
    EXPECT_FALSE(spin->TabStop());
  }
  // The vertical margin may go down to 0, but the left one stops at 1.
  EXPECT_EQ(Form->CMarginV->MinValue(), 0);
  EXPECT_EQ(Form->CMarginL->MinValue(), 1);
  EXPECT_EQ(Form->SpinEditLinesPerRow->MaxValue(), 20);
  // Only the presence of a picture is tested, not what it shows.
  EXPECT_FALSE(Form->SpeedButtonGo->Glyph()->Empty());
  EXPECT_FALSE(Form->BitBtnReadMe->Glyph()->Empty());
  EXPECT_EQ(Form->BitBtnReadMe->Spacing(), 12);
  EXPECT_EQ(Form->MemoField->ScrollBars(), ssHorizontal);
  EXPECT_FALSE(Form->MemoField->WordWrap());
}

TEST_F(DemoFormFile, WindowIsScaledToTheScreensResolution) {
  // Expected sizes for one screen resolution. The client area and the grid's bounds are given
  // already scaled and rounded.
  struct Case {
    int32_t ScreenPixelsPerInch;
    TSize Client;
    TRect GridBounds; // as scaled; the grid's layout may then drop a partial row
  };
  // Each size is the design size times the resolution / 120, rounded to the nearest pixel. At 96
  // the width 687 gives 549.6, so 550, and the grid's height 417 gives 333.6, so 334. At 144 they
  // give 824.4, so 824, and 500.4, so 500.
  const Case cases[] = {
      {120, {687, 435}, Bounds(9, 8, 479, 417)},
      {96, {550, 348}, Bounds(7, 6, 383, 334)},
      {144, {824, 522}, Bounds(11, 10, 575, 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ScreenPixelsPerInch) + " pixels per inch");
    StartDemo(c.ScreenPixelsPerInch);
    EXPECT_EQ(Form->ClientWidth(), c.Client.cx);
    EXPECT_EQ(Form->ClientHeight(), c.Client.cy);
    const TLumora* grid = Form->Lumora1;
    EXPECT_EQ(grid->Left(), c.GridBounds.Left);
    EXPECT_EQ(grid->Top(), c.GridBounds.Top);
    EXPECT_EQ(grid->Width(), c.GridBounds.Width());
    // The scaled height is what the grid was asked to take. Its real height may be smaller, but by
    // less than one row: for 334 it lies above 334 - RowPitch and not above 334.
    EXPECT_EQ(grid->RequestedHeight(), c.GridBounds.Height());
    EXPECT_LE(grid->Height(), c.GridBounds.Height());
    EXPECT_GT(grid->Height(), c.GridBounds.Height() - grid->RowPitch());
    EXPECT_EQ(Form->PixelsPerInch(), c.ScreenPixelsPerInch);
    EXPECT_TRUE(Form->Table1->Active());
    // Destroys this window before the next round starts the demo again at another resolution.
    Form.reset();
  }
}

// The tabs are 20 pixels wide as designed and scale with the window like
// every other size: a click on the middle of tab "6", where the scaled
// design puts it, shows page 6.
TEST_F(DemoFormFile, TheTabsScaleWithTheWindow) {
  // The same rule as for the window: 20 * 96 / 120 = 16 and 20 * 144 / 120 = 24.
  const struct {
    int32_t ScreenPixelsPerInch, TabWidth;
  } cases[] = {{120, 20}, {96, 16}, {144, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ScreenPixelsPerInch) + " pixels per inch");
    StartDemo(c.ScreenPixelsPerInch);
    TPageControl* pages = Form->PageControl1;
    EXPECT_EQ(pages->TabWidth(), c.TabWidth);
    // A start of 2 pixels, five whole tabs and half of the sixth make 112.
    const int32_t designedMiddle = 2 + 5 * 20 + 10; // of the sixth tab at 120 pixels per inch
    // At 96 the point is 112 * 96 / 120 = 89.6, so 90, the middle of a sixth tab reaching from 82
    // to 98. Had the tabs stayed 20 wide, 90 would lie in the fifth, which reaches from 82 to 102.
    // At 144 the point is 134, beyond a sixth tab that ended at 122. So a wrong width shows up as
    // a wrong page.
    const TPoint at{MulDiv(designedMiddle, c.ScreenPixelsPerInch, 120),
                    pages->Layout().TabHeight / 2 + 1};
    InjectClick(pages, at);
    Application()->ProcessMessages();
    // Page "6" has index 5, since pages count from 0.
    EXPECT_EQ(pages->ActivePageIndex(), 5);
    Form.reset();
  }
}

} // namespace

} // namespace lumora::test
