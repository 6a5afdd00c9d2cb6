// A new grid, before any window exists: every setting, owned object and
// piece of state has its initial value, and nothing is laid out.
#include "GridFixture.h"

namespace lumora::test {

namespace {

// Pins the values a grid has straight after construction and shows how they take part in the first
// layout. The first three tests build a grid with no owner and no window and only read it: the
// grid with its data link and bitmap, then the fifteen columns, then the bands and the search box.
// The last test changes settings before the window exists, finds them stored but without effect on
// the geometry, and then shows the grid, which lays everything out in one go.
TEST(GridDefaults, NewGridReportsItsInitialState) {
  TLumora grid(nullptr);
  EXPECT_FALSE(grid.HandleAllocated());
  EXPECT_FALSE(grid.CanPaint());
  // The mask has seven bits set, 2 to 8, one for each of the seven options in the next check. The
  // set alone would still pass if the options were renumbered; the mask would not.
  EXPECT_EQ(grid.Options().ToBits(), 0x01FC);
  EXPECT_EQ(grid.Options(), (TLumoraOptions{lmAllowInsert, lmAlwaysShowSelection, lmConfirmDelete,
                                            lmColLines, lmColResize, lmRowLines, lmRowResize}));
  EXPECT_EQ(grid.RowHeight(), 30);
  // The pitch is the row height plus both vertical margins plus 2 for the line: 30 + 2 * 2 + 2 =
  // 36.
  EXPECT_EQ(grid.RowPitch(), 36);
  EXPECT_EQ(grid.RowAutoHeight(), 0);
  EXPECT_EQ(grid.CurrentCell(), (TLumoraCell{1, 1}));
  EXPECT_EQ(grid.PageRowCount(), 0);
  EXPECT_EQ(grid.Width(), 320);
  EXPECT_EQ(grid.Height(), 220);
  // The requested height is a value of its own and does not start out equal to Height, which is
  // 220.
  EXPECT_EQ(grid.RequestedHeight(), 20);
  EXPECT_EQ(grid.Color(), clBtnFace);
  EXPECT_FALSE(grid.ParentColor());
  EXPECT_FALSE(grid.ParentCtl3D());
  EXPECT_TRUE(grid.TabStop());
  EXPECT_EQ(grid.CellMarginVert(), 2);
  EXPECT_EQ(grid.CellMarginLeft(), 3);
  EXPECT_EQ(grid.CellMarginRight(), 3);
  EXPECT_EQ(grid.ColorSelFocus(), clNone);
  EXPECT_EQ(grid.ColorSel(), TColor(0x808080));
  EXPECT_EQ(grid.ColorSelText(), TColor(0xFFFFFF));
  EXPECT_FALSE(grid.Framed());
  EXPECT_FALSE(grid.FullRepaint());
  EXPECT_EQ(grid.ShowFocus(), lmrFocusYes);
  EXPECT_EQ(grid.ResizeColumnPlace(), 1);
  EXPECT_EQ(grid.ResizeMode(), 0);
  EXPECT_EQ(grid.ResizeLastPos(), 0);
  EXPECT_FALSE(grid.EditorShown());
  EXPECT_FALSE(grid.InColEnter());
  EXPECT_FALSE(grid.InColExit());
  EXPECT_FALSE(grid.InLayout());
  EXPECT_FALSE(grid.FullRepaintPending());
  EXPECT_FALSE(grid.MultiLineRows());
  EXPECT_EQ(grid.InplaceEditor(), nullptr);
  EXPECT_EQ(grid.RichEditHelper(), nullptr);
  EXPECT_EQ(grid.DataSource(), nullptr);
  ASSERT_NE(grid.DataLink(), nullptr);
  // The link must point back to the very grid that owns it, even while there is no data source.
  EXPECT_EQ(grid.DataLink()->Grid(), &grid);
  EXPECT_FALSE(grid.DataLink()->Active());
  EXPECT_TRUE(grid.LastIndexName().empty());
  EXPECT_TRUE(grid.LastIndexFieldNames().empty());
  ASSERT_NE(grid.OffscreenBitmap(), nullptr);
  EXPECT_TRUE(grid.OffscreenBitmap()->Empty());
  ASSERT_NE(grid.Canvas(), nullptr);
  EXPECT_EQ(grid.Canvas()->Control(), &grid);
  EXPECT_EQ(grid.ControlStyle(),
            (TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csFramed, csOpaque}));
  // Entry 0 holds the number of shown columns and the entries after it the column number at each
  // place, so all zeros mean that no column is laid out yet.
  for (uint16_t entry : grid.ColumnOrder())
    EXPECT_EQ(entry, 0);
  for (const TRect& r :
       {grid.HeaderRect(), grid.HeaderGapRect(), grid.TableRect(), grid.SelFieldGapRect(),
        grid.SelFieldRect(), grid.SelFieldInfoRect(), grid.SelFieldTextRect()})
    EXPECT_EQ(r, TRect());
  // The grid's own consistency check has to accept this state too, with no rows, places or
  // rectangles; an empty text means that it found nothing.
  EXPECT_EQ(grid.CheckInvariants(), "");
}

TEST(GridDefaults, ColumnsStartWithTheirDefaults) {
  TLumora grid(nullptr);
  for (int n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    const TLumoraColumn* c = grid.Column(n);
    EXPECT_EQ(c->Grid(), &grid);
    EXPECT_EQ(c->ColumnNumber(), n);
    // The first five columns share the width, 5 * 20 = 100 percent, and the other ten start at 0
    // and so are not shown.
    EXPECT_EQ(c->WidthValue(), n <= 5 ? 20.0L : 0.0L);
    EXPECT_EQ(c->WidthPercent(), n <= 5 ? "20.00" : "0.00");
    // A width still at its default is not marked for storing, and the same holds for the colour
    // and the delimiter below.
    EXPECT_FALSE(c->IsWidthPercentStored());
    EXPECT_EQ(c->Alignment(), taLeftJustify);
    EXPECT_EQ(c->HeaderAlignment(), taCenter);
    EXPECT_TRUE(c->CanEnter());
    EXPECT_EQ(c->Color(), clBtnFace);
    EXPECT_TRUE(c->ParentColor());
    EXPECT_FALSE(c->IsColorStored());
    EXPECT_EQ(c->DataFieldDelimiter(), std::string(",\n"));
    EXPECT_FALSE(c->IsDataFieldDelimiterStored());
    EXPECT_TRUE(c->DefaultDrawing());
    EXPECT_EQ(c->DisplayLength(), 1000);
    EXPECT_FALSE(c->OwnerDraw());
    EXPECT_FALSE(c->ReadOnly());
    EXPECT_EQ(c->Header(), "");
    EXPECT_EQ(c->DataFieldCount(), 0);
    EXPECT_FALSE(c->Sortable());
    EXPECT_EQ(c->SortIndexFields(), "");
    // A column has four data fields, numbered from 1; without a dataset their names are empty and
    // no field is bound.
    for (int f = 1; f <= 4; ++f) {
      EXPECT_EQ(c->GetDataField(f), "");
      EXPECT_EQ(c->BoundField(f), nullptr);
    }
    // The edges are joined by a bitwise or, which gives 0 only if all four are 0.
    EXPECT_EQ(c->CellLeft() | c->CellRight() | c->TextLeft() | c->TextRight(), 0);
  }
  // The named accessors must return the same objects as the numbered one, checked at both ends of
  // the range.
  EXPECT_EQ(grid.Column01(), grid.Column(1));
  EXPECT_EQ(grid.Column15(), grid.Column(15));
}

TEST(GridDefaults, BandSettingsStartWithTheirDefaults) {
  TLumora grid(nullptr);
  const TLumoraHeader* h = grid.Header();
  EXPECT_EQ(h->Grid(), &grid);
  EXPECT_EQ(h->Color(), clBtnFace);
  EXPECT_EQ(h->Height(), 23);
  EXPECT_EQ(h->ShownHeight(), 23);
  EXPECT_TRUE(h->IndexUnderline());
  EXPECT_TRUE(h->ParentColor());
  EXPECT_TRUE(h->Show());
  EXPECT_FALSE(h->SortOnLClick());
  EXPECT_TRUE(h->SortOnRClick());
  EXPECT_EQ(h->Font()->Color(), clNavy);
  EXPECT_EQ(h->Font()->Style(), TFontStyles());
  EXPECT_EQ(h->CurrIndexFont()->Color(), clMaroon);
  EXPECT_EQ(h->CurrIndexFont()->Style(), (TFontStyles{fsBold, fsUnderline}));
  // Name and height are compared with a newly made TFont, not with fixed values, so the check
  // holds whatever the platform's default font is. Only colour and style are the header's own.
  EXPECT_EQ(h->Font()->Name(), TFont().Name());
  EXPECT_EQ(h->Font()->Height(), TFont().Height());

  const TLumoraSelField* s = grid.SelField();
  EXPECT_EQ(s->Color(), clBtnFace);
  EXPECT_EQ(s->Delimiter(), ", ");
  EXPECT_EQ(s->Height(), 44);
  EXPECT_EQ(s->ShownHeight(), 44);
  EXPECT_EQ(s->InfoText(), "selec-\nted is:");
  // Six characters, a line break and seven more make 14, so the break is a single character; a
  // carriage return before it would give 15.
  EXPECT_EQ(s->InfoText().size(), 14u);
  EXPECT_TRUE(s->ParentColor());
  EXPECT_TRUE(s->Show());
  EXPECT_EQ(s->RecordText(), "");
  EXPECT_EQ(s->Font()->Color(), clMaroon);
  EXPECT_EQ(s->InfoFont()->Color(), clWindowText);

  EXPECT_EQ(grid.Distance()->HeaderTable(), 4);
  EXPECT_EQ(grid.Distance()->TableSelField(), 4);
  EXPECT_EQ(grid.Separation()->ColorLine1(), clBtnShadow);
  EXPECT_EQ(grid.Separation()->ColorLine2(), clBtnHighlight);

  const TLumoraSearchBox* b = grid.SearchBox();
  EXPECT_EQ(b->Caption(), "Looking for:");
  EXPECT_FALSE(b->FontLikeTable());
  EXPECT_EQ(b->Left(), 0);
  EXPECT_TRUE(b->OpenOnChar());
  EXPECT_FALSE(b->OpenOnCtrl_S());
  EXPECT_FALSE(b->OpenOnCtrl_Z());
  EXPECT_EQ(b->SearchOn(), lmrSearchOnIndex);
  EXPECT_EQ(b->Top(), -2);
}

using GridBeforeWindow = GridFixture;

TEST_F(GridBeforeWindow, SettingsAreStoredAndTheFirstLayoutTakesThemAll) {
  Grid->SetRowHeight(40);
  Grid->SetCellMarginVert(3);
  Grid->Header()->SetHeight(30);
  Grid->SelField()->SetShow(false);
  Grid->Distance()->SetHeaderTable(6);
  // The widths now add up to 40 + 4 * 20 = 120 percent, and they are left so until there is a
  // window.
  Grid->Column(2)->SetWidthValue(40);
  EXPECT_EQ(Grid->RowHeight(), 40);
  // 40 + 2 * 3 + 2 = 48: the pitch follows the new height and margin at once, while the rectangles
  // below stay empty until the layout.
  EXPECT_EQ(Grid->RowPitch(), 48);
  EXPECT_EQ(Grid->Column(2)->WidthValue(), 40) << "no normalisation before the window exists";
  EXPECT_EQ(Grid->Column(3)->WidthValue(), 20);
  EXPECT_EQ(Grid->TableRect(), TRect());
  EXPECT_EQ(Grid->ColumnOrder()[0], 0);

  // Showing the grid creates the window and runs the first layout, which takes the header of 30
  // with its gap of 6. The hidden selection field needs neither its 44 nor its gap of 4; with them
  // only 136 pixels would be left, enough for two rows.
  ShowGrid();
  ASSERT_TRUE(Grid->CanPaint());
  EXPECT_EQ(Grid->HeaderRect(), TRect(0, 0, 320, 30));
  EXPECT_EQ(Grid->HeaderGapRect(), TRect(0, 30, 320, 36));
  // 220 - 36 = 184 pixels hold 3 rows of 48.
  EXPECT_EQ(Grid->PageRowCount(), 3);
  EXPECT_EQ(Grid->TableRect(), TRect(0, 36, 320, 180));
  EXPECT_EQ(Grid->SelFieldRect(), TRect());
  // The window shrinks to whole rows: 36 + 3 * 48 = 180, and the 40 pixels left over from 220 are
  // given up.
  EXPECT_EQ(Grid->Height(), 180);
  // The five columns with a width are now counted as shown.
  EXPECT_EQ(Grid->ColumnOrder()[0], 5);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test
