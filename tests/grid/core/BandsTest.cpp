// The band settings objects: what each setter repaints or lays out, the
// header's underline switch, and how the selection field builds the
// record text through the grid's text hooks.
#include "GridFixture.h"

#include <string>
#include <vector>

namespace lumora::test {

namespace {

// Checks how the header, selection field, gaps and separation lines act on the grid that owns
// them. Each test starts from a shown grid 400 wide and 300 high with nothing left to repaint,
// changes a settings object and reads the result from the grid: its rectangles, its update region
// or the record text. Colour and font setters dirty a band, size setters run the layout again, and
// the record text is put together from the grid's text hooks.
class GridBands : public GridFixture {
protected:
  void SetUp() override {
    GridFixture::SetUp();
    Grid->SetWidth(400);
    ShowGrid();
    Grid->SetHeight(300);
    Flush();
  }
};

TEST_F(GridBands, SettersRepaintTheirBand) {
  const TRect header = Grid->HeaderRect(), band = Grid->SelFieldRect();
  const TRect recordText = Grid->SelFieldTextRect();
  struct Case {
    const char* What;
    std::function<void()> Change;
    TRegion Expected;
  };
  // The cases run in order on one grid: the second sets the yellow the first left, and so expects
  // no repaint. The delimiter comes before the info text, since a new info box can move the record
  // text box measured above.
  const Case cases[] = {
      {"header colour", [&] { Grid->Header()->SetColor(clYellow); }, TRegion(header)},
      {"header colour again", [&] { Grid->Header()->SetColor(clYellow); }, TRegion()},
      {"header font", [&] { Grid->Header()->Font()->SetColor(clRed); }, TRegion(header)},
      {"header sorting switch", [&] { Grid->Header()->SetSortOnLClick(true); }, TRegion()},
      {"sel field colour", [&] { Grid->SelField()->SetColor(clAqua); }, TRegion(band)},
      {"sel field delimiter", [&] { Grid->SelField()->SetDelimiter(" ; "); }, TRegion(recordText)},
      {"info text", [&] { Grid->SelField()->SetInfoText("Chosen:"); }, TRegion(band)},
      {"separation line", [&] { Grid->Separation()->SetColorLine2(clBlack); },
       RegionOfRects({header, Grid->TableRect()})},
  };
  for (const Case& c : cases) {
    Flush();
    c.Change();
    EXPECT_EQ(UpdateRegion(), c.Expected) << c.What;
  }
  EXPECT_TRUE(Grid->FullRepaintPending()) << "a separation colour repaints everything";
  EXPECT_FALSE(Grid->Header()->ParentColor());
  EXPECT_FALSE(Grid->SelField()->ParentColor());
  EXPECT_TRUE(Grid->Header()->IsColorStored());
}

TEST_F(GridBands, SizeSettersLayOutAgain) {
  // The header's relayout repaints everything.
  Grid->Header()->SetHeight(30);
  EXPECT_EQ(Grid->TableRect().Top, 34);
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->ClientRect()));

  // The selection field's relayout leaves the header alone.
  Flush();
  Grid->SelField()->SetHeight(50);
  EXPECT_EQ(Grid->SelFieldRect().Height(), 50);
  // ClientRect is read after the setter because fitting the rows again can change the window's
  // height.
  TRegion expected(Grid->ClientRect());
  expected.Subtract(Grid->HeaderRect());
  EXPECT_EQ(UpdateRegion(), expected);

  // A gap repaints everything while its band is shown, nothing otherwise.
  Flush();
  Grid->Distance()->SetTableSelField(10);
  EXPECT_EQ(Grid->SelFieldGapRect().Height(), 10);
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->ClientRect()));
  // Hiding the header takes its gap out of the layout too, so the 9 below is stored while the
  // table stays at 0.
  Grid->Header()->SetShow(false);
  Flush();
  Grid->Distance()->SetHeaderTable(9);
  EXPECT_TRUE(UpdateRegion().IsEmpty());
  EXPECT_EQ(Grid->Distance()->HeaderTable(), 9);
  EXPECT_EQ(Grid->TableRect().Top, 0);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(GridBands, GapsAreStoredWithoutFitCheckWhileLoading) {
  Grid->BeginLoading();
  // 500 is more than the whole grid's height of 300, yet the gap is taken as it is and Loaded
  // leaves it. The same number is refused for the header, which keeps 23.
  Grid->Distance()->SetHeaderTable(500);
  Grid->Header()->SetHeight(500); // the band heights are checked even while loading
  Grid->Loaded();
  EXPECT_EQ(Grid->Distance()->HeaderTable(), 500);
  EXPECT_EQ(Grid->Header()->Height(), 23);
}

TEST_F(GridBands, IndexUnderlineSwitchesOnlyTheUnderline) {
  Grid->Header()->SetIndexUnderline(false);
  // The font starts bold and underlined, so bold has to remain when the underline goes.
  EXPECT_EQ(Grid->Header()->CurrIndexFont()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->HeaderRect()));
  Grid->Header()->SetIndexUnderline(true);
  EXPECT_EQ(Grid->Header()->CurrIndexFont()->Style(), (TFontStyles{fsBold, fsUnderline}));
}

TEST_F(GridBands, InfoFontChangeMeasuresTheInfoBoxAgain) {
  const int32_t before = Grid->SelFieldInfoRect().Right;
  Flush();
  Grid->SelField()->InfoFont()->SetHeight(-22);
  EXPECT_GT(Grid->SelFieldInfoRect().Right, before);
  // The record text box begins 12 pixels after the info box, so a wider info text shifts it while
  // the table stays untouched.
  EXPECT_EQ(Grid->SelFieldTextRect().Left, Grid->SelFieldInfoRect().Right + 12);
  EXPECT_EQ(UpdateRegion(), TRegion(Grid->SelFieldRect()));
}

TEST_F(GridBands, RecordTextJoinsTheShownColumnsUnderRowSelect) {
  LoadWidths({{1, "20"}, {2, "20"}, {3, "20"}});
  const std::vector<std::string> texts = {"A", "", "C"};
  std::vector<uint16_t> asked;
  Grid->OnCellSetText = [&](TObject* Sender, uint16_t ColIndex, std::string& Txt) {
    EXPECT_EQ(Sender, Grid);
    asked.push_back(ColIndex);
    // Column indexes count from 1 and the vector from 0; at() throws for an index beyond the three
    // texts.
    Txt = texts.at(ColIndex - 1);
  };
  // This hook gets the finished line, after the joining, so the brackets appear once and not
  // around each column.
  Grid->OnSelFieldSetText = [&](TObject*, std::string& Txt) { Txt = "[" + Txt + "]"; };
  Grid->SetOptions(Grid->Options() + lmRowSelect);
  // Empty column texts leave adjacent delimiters.
  EXPECT_EQ(Grid->SelField()->RecordText(), "[A, , C]");
  // The exact list shows that one option change asks each shown column once, from left to right; a
  // second rebuild would add entries.
  EXPECT_EQ(asked, (std::vector<uint16_t>{1, 2, 3}));

  // Without row selection only the current column is shown.
  asked.clear();
  Grid->SetOptions(Grid->Options() - lmRowSelect);
  EXPECT_EQ(Grid->SelField()->RecordText(), "[A]");
  EXPECT_EQ(asked, std::vector<uint16_t>{1});
}

TEST_F(GridBands, RecordTextIsBuiltWhileHiddenOnlyWhenForced) {
  Grid->OnCellSetText = [](TObject*, uint16_t, std::string& Txt) { Txt = "text"; };
  Grid->SelField()->SetShow(false);
  Grid->SelField()->RefreshText(false);
  EXPECT_EQ(Grid->SelField()->RecordText(), "");
  Grid->SelField()->RefreshText(true);
  EXPECT_EQ(Grid->SelField()->RecordText(), "text");
  // An unforced refresh of a hidden field empties the text instead of leaving the forced one in
  // place.
  Grid->SelField()->RefreshText(false);
  EXPECT_EQ(Grid->SelField()->RecordText(), "");
}

} // namespace

} // namespace lumora::test
