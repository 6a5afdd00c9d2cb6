// The table's double lines and the bands' 3-D frames, read from the painted surface.
#include "PaintFixture.h"

namespace lumora::test {

namespace {

// Reads single pixels at computed places to check the two-pixel lines between cells and the
// one-pixel frames around the bands. The expected rows rest on the table starting at 27 with a
// pitch of 36, which the first test asserts before it uses them. Pixel reads the last captured
// surface, so a test that changes an option, colour or frame has to capture again before it looks.
class LinesTest : public PaintFixture {};

// System colours are resolved to RGB here, because captured pixels hold plain RGB values.
const TColor Shadow = ColorToRGB(clBtnShadow);
const TColor Highlight = ColorToRGB(clBtnHighlight);
const TColor Face = ColorToRGB(clBtnFace);

TEST_F(LinesTest, RowLinesLieOnTheTwoPixelRowsBetweenRows) {
  ShowThreeRows({{1, "50"}, {2, "50"}});
  ASSERT_EQ(Grid->PageRowCount(), 3);
  ASSERT_EQ(Grid->TableRect().Top, 27);
  Capture();
  const int32_t x = 20; // inside the first column
  // The frame takes row 27 and the first cell rows 28 to 61, so its line lies on 62 and 63; one
  // pitch of 36 further, the next lies on 98 and 99.
  for (int32_t y : {62, 98}) {
    EXPECT_EQ(Pixel(x, y), Shadow) << "y " << y;
    EXPECT_EQ(Pixel(x, y + 1), Highlight) << "y " << y + 1;
  }
  // These are the cell pixels directly above and below each line, so a line that is shifted or too
  // thick fails here.
  for (int32_t y : {61, 64, 97, 100})
    EXPECT_EQ(Pixel(x, y), Face) << "cell pixel " << y;
  // The column line between the two columns runs unbroken over the row lines.
  const int32_t lineX = Grid->Column(2)->CellLeft() - 2;
  // Rows 40 and 120 lie inside cells, while 62, 63 and 99 lie on row lines, where the column line
  // has to win the crossing.
  for (int32_t y : {40, 62, 63, 99, 120}) {
    EXPECT_EQ(Pixel(lineX, y), Shadow) << "y " << y;
    EXPECT_EQ(Pixel(lineX + 1, y), Highlight) << "y " << y;
  }
}

TEST_F(LinesTest, SwitchedOffLinesLeaveCellsThatMeet) {
  ShowThreeRows({{1, "50"}, {2, "50"}});
  // The set is copied, changed and handed back whole, so the other options keep their values.
  TLumoraOptions options = Grid->Options();
  options.Exclude(lmRowLines);
  Grid->SetOptions(options);
  Capture();
  EXPECT_EQ(Pixel(20, 62), Face);
  EXPECT_EQ(Pixel(20, 63), Face);
  const int32_t lineX = Grid->Column(2)->CellLeft() - 2;
  // Only the row lines were excluded; the column line still runs through the row where one used to
  // be.
  EXPECT_EQ(Pixel(lineX, 62), Shadow);
}

TEST_F(LinesTest, FrameCornersTakeTheirEdgeColours) {
  struct TCase {
    bool Framed;
    TColor BandTopLeft, BandBottom;
  };
  const TCase cases[] = {{false, Shadow, Highlight}, {true, Highlight, Shadow}};
  ShowThreeRows({{1, "100"}});
  for (const TCase& c : cases) {
    Grid->SetFramed(c.Framed);
    Grid->Invalidate();
    Capture();
    for (const TRect& band : {Grid->HeaderRect(), Grid->SelFieldRect()}) {
      EXPECT_EQ(Pixel(band.Left, band.Top), c.BandTopLeft) << "framed " << c.Framed;
      // The right and bottom edges own the corners they touch, so three corners share one colour
      // and only the top left takes the other.
      EXPECT_EQ(Pixel(band.Right - 1, band.Top), c.BandBottom);
      EXPECT_EQ(Pixel(band.Left, band.Bottom - 1), c.BandBottom);
      EXPECT_EQ(Pixel(band.Right - 1, band.Bottom - 1), c.BandBottom);
    }
    // The table's frame does not follow Framed.
    const TRect& t = Grid->TableRect();
    EXPECT_EQ(Pixel(t.Left, t.Top), Highlight);
    EXPECT_EQ(Pixel(t.Right - 1, t.Top), Shadow);
    EXPECT_EQ(Pixel(t.Left, t.Bottom - 1), Shadow);
    EXPECT_EQ(Pixel(t.Right - 1, t.Bottom - 1), Shadow);
  }
}

TEST_F(LinesTest, ScrollBarSideOfTheTableTakesTheGridColour) {
  ShowThreeRows({{1, "100"}});
  Grid->SetColor(clAqua);
  TLumoraOptions options = Grid->Options();
  options.Include(lmScrollBarV);
  Grid->SetOptions(options);
  Capture();
  const TRect& t = Grid->TableRect();
  // 320 is the width ShowThreeRows gives the grid.
  ASSERT_LT(t.Right, 320) << "the scroll bar takes its share of the width";
  // Stops at Bottom - 2 because the last row belongs to the bottom edge, which keeps its shadow
  // colour up to the scroll bar side.
  for (int32_t y : {t.Top, t.Top + 10, t.Bottom - 2})
    EXPECT_EQ(Pixel(t.Right - 1, y), ColorToRGB(clAqua)) << "y " << y;
  EXPECT_EQ(Pixel(t.Left, t.Bottom - 1), Shadow);
  EXPECT_EQ(Pixel(t.Right - 2, t.Bottom - 1), Shadow);
}

TEST_F(LinesTest, SwappedSeparationColoursSwapInTheTableAndFollowFramedInTheHeader) {
  ShowThreeRows({{1, "50"}, {2, "50"}});
  Grid->Separation()->SetColorLine1(clRed);
  Grid->Separation()->SetColorLine2(clBlue);
  const int32_t x = Grid->Column(2)->CellLeft() - 2;
  for (bool framed : {false, true}) {
    Grid->SetFramed(framed);
    Grid->Invalidate();
    Capture();
    // In the table Line1 comes first and Line2 second, whatever Framed says.
    EXPECT_EQ(Pixel(20, 62), ColorToRGB(clRed));
    EXPECT_EQ(Pixel(20, 63), ColorToRGB(clBlue));
    // Row 10 lies in the header, where the unframed look reverses the pair: blue then red, and red
    // then blue once framed.
    EXPECT_EQ(Pixel(x, 10), ColorToRGB(framed ? clRed : clBlue)) << "framed " << framed;
    EXPECT_EQ(Pixel(x + 1, 10), ColorToRGB(framed ? clBlue : clRed)) << "framed " << framed;
  }
}

} // namespace

} // namespace lumora::test
