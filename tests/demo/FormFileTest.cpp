// The main window's form file: after loading, the window, the grid and the
// two data components have the stored settings, and the window is scaled
// from the 120 pixels per inch it was designed at to the screen's.
#include "DemoFixture.h"

namespace {

class DemoFormFile : public DemoTest {
protected:
  void SetUp() override {
    DemoTest::SetUp();
    WriteOrders("orders.db");
    UseAliases("DBDEMOS=orders.db\n");
  }
};

void ExpectFont(const TFont* Font, const char* Name, int32_t Height, TColor Color,
                TFontStyles Style) {
  EXPECT_EQ(Font->Name(), Name);
  EXPECT_EQ(Font->Height(), Height);
  EXPECT_EQ(Font->Color(), Color);
  EXPECT_EQ(Font->Style(), Style);
}

TEST_F(DemoFormFile, WindowHasItsStoredSettings) {
  StartDemo(120);
  EXPECT_EQ(Form->Name(), "Form1");
  EXPECT_EQ(Form->Caption(), "L u m o r a      D e m o      Version 1.1");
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
  EXPECT_NEAR(Form->Left(), (screen.cx - Form->Width()) / 2, 1);
  EXPECT_NEAR(Form->Top(), (screen.cy - Form->Height()) / 2, 1);

  ASSERT_NE(Form->Table1, nullptr);
  ASSERT_NE(Form->DataSource1, nullptr);
  EXPECT_EQ(Form->Table1->TableName(), "ORDERS.DB");
  EXPECT_EQ(Form->DataSource1->DataSet(), Form->Table1);
  EXPECT_EQ(Form->Table1->Owner(), Form.get());
}

TEST_F(DemoFormFile, GridHasItsStoredSettings) {
  StartDemo(120);
  const TLumora* g = Form->Lumora1;
  EXPECT_EQ(g->Parent(), Form.get());
  EXPECT_EQ(g->BoundsRect(), Bounds(9, 8, 479, 417));
  EXPECT_EQ(g->TabOrder(), 0);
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
  EXPECT_EQ(g->Options(), (TLumoraOptions{lmAllowAppend, lmAllowDelete, lmAllowInsert,
                                          lmAlwaysShowSelection, lmConfirmDelete, lmColLines,
                                          lmColResize, lmRowLines, lmRowResize, lmScrollBarV}));
  EXPECT_EQ(g->RowAutoHeight(), 2);
  EXPECT_TRUE(g->MultiLineRows()) << "two text lines a row";
  EXPECT_EQ(g->ShowFocus(), lmrFocusSingleCell);

  struct ColumnCase {
    int Number;
    TAlignment Alignment;
    const char* Field1;
    const char* Field2;
    const char* Header;
    const char* Width;
  };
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
  const TLumoraColumnOrder shown{6, 1, 2, 3, 4, 5, 8};
  EXPECT_EQ(g->ColumnOrder(), shown);

  const TLumoraHeader* header = g->Header();
  ExpectFont(header->Font(), "MS Sans Serif", -13, clNavy, {});
  // Stored bold; the start's sort switch, turned off, gives it the header's font.
  ExpectFont(header->CurrIndexFont(), "MS Sans Serif", -13, clNavy, {});
  EXPECT_EQ(header->Height(), 41);
  EXPECT_FALSE(header->IndexUnderline());
  EXPECT_FALSE(header->SortOnRClick());
  EXPECT_FALSE(header->SortOnLClick());

  const TLumoraSelField* sel = g->SelField();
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

TEST_F(DemoFormFile, WindowIsScaledToTheScreensResolution) {
  struct Case {
    int32_t ScreenPixelsPerInch;
    TSize Client;
    TRect GridBounds; // as scaled; the grid's layout may then drop a partial row
  };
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
    EXPECT_EQ(grid->RequestedHeight(), c.GridBounds.Height());
    EXPECT_LE(grid->Height(), c.GridBounds.Height());
    EXPECT_GT(grid->Height(), c.GridBounds.Height() - grid->RowPitch());
    EXPECT_EQ(Form->PixelsPerInch(), c.ScreenPixelsPerInch);
    EXPECT_TRUE(Form->Table1->Active());
    Form.reset();
  }
}

} // namespace
