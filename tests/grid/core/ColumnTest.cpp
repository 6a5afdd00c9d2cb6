// The column settings: field names and titles, colours, widths set as
// text with the error message for what is not a number, and the refused
// assignment of a column object.
#include "GridFixture.h"

#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace lumora::test {

namespace {

// Answers every dialog with its default button and keeps what it showed.
class DialogRecorder {
public:
  // The hook holds a pointer to this object, so the recorder must stay where it is while the hook
  // is set. The hook set before is kept, and no dialog waits for a person.
  DialogRecorder() {
    FPrevious = SetDialogHook([this](const TDialogInfo& Info) {
      Dialogs.push_back(Info);
      return Info.DefaultResult;
    });
  }
  // Puts back the earlier hook, so recorders that are nested must end in the reverse order of
  // their creation.
  ~DialogRecorder() { SetDialogHook(FPrevious); }
  // One entry for each dialog, in the order shown; an empty list proves that no message came up.
  std::vector<TDialogInfo> Dialogs;

private:
  TDialogHook FPrevious;
};

using GridColumns = GridFixture;

TEST_F(GridColumns, WidthTextsAreReadAsNumbersAndClamped) {
  DialogRecorder dialogs;
  struct Case {
    const char* Text;
    long double Width;
    const char* Shown;
  };
  // While the grid cannot paint, only the value is stored: no normalisation.
  const Case cases[] = {
      {"150", 100, "100.00"},       {"-3", 0, "0.00"},
      {"1e1", 10, "10.00"},         {" 12.5", 12.5L, "12.50"},
      {"12.745", 12.745L, "12.75"}, {".", 0, "0.00"},
  };
  // All cases write to column 1 while columns 2 to 5 keep their default 20. At 100 the sum is 180,
  // and it stays so because nothing is normalised before the grid can paint.
  for (const Case& c : cases) {
    Grid->Column(1)->SetWidthPercent(c.Text);
    // The value keeps its full precision and only the text is rounded: 12.745 is stored as such
    // and shown as 12.75. A lone point counts as 0, and a leading blank is skipped.
    EXPECT_EQ(Grid->Column(1)->WidthValue(), c.Width) << c.Text;
    EXPECT_EQ(Grid->Column(1)->WidthPercent(), c.Shown) << c.Text;
  }
  EXPECT_TRUE(dialogs.Dialogs.empty());
}

TEST_F(GridColumns, WidthTextThatIsNoNumberShowsTheErrorAndKeepsTheWidth) {
  DialogRecorder dialogs;
  Grid->Column(2)->SetWidthValue(12.5L);
  // A blank is accepted before the number but not after it, and the decimal sign must be a point,
  // not a comma. The empty text is an error too, not a 0.
  const char* rejected[] = {"abc", "", "12.5 ", "12,5"};
  for (const char* text : rejected)
    Grid->Column(2)->SetWidthPercent(text);
  // Each rejected text must give exactly one dialog; the loop relies on this to pair entry i with
  // text i.
  ASSERT_EQ(dialogs.Dialogs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const TDialogInfo& d = dialogs.Dialogs[i];
    EXPECT_FALSE(d.IsMessageBox);
    EXPECT_EQ(d.DlgType, mtError);
    // The message quotes the text exactly as given, with the trailing blank of the third one.
    EXPECT_EQ(d.Text, "\"" + std::string(rejected[i]) + "\" is not a valid number (like 20.25)!");
    EXPECT_EQ(d.Results, std::vector<int>{mrOk});
  }
  EXPECT_EQ(Grid->Column(2)->WidthValue(), 12.5L);
}

TEST_F(GridColumns, FirstFieldNameBecomesTheTitleUntilTheTitleIsSet) {
  TLumoraColumn* c = Grid->Column(1);
  c->SetHeader("Number");
  // Setting the first field name replaces even a title that was set before, so the order of the
  // two calls decides.
  c->SetDataField1("OrderNo");
  EXPECT_EQ(c->Header(), "OrderNo");
  // A form file sets DataField1 first and Header after it: the title wins.
  c->SetHeader("No.");
  EXPECT_EQ(c->DataField1(), "OrderNo");
  EXPECT_EQ(c->Header(), "No.");
  c->SetDataField(3, "Price");
  EXPECT_EQ(c->Header(), "No.") << "only the first field names the title";
  EXPECT_EQ(c->GetDataField(3), "Price");
  EXPECT_EQ(c->DataField3(), "Price");
  // The count is of names that are set, not of the highest one in use: fields 1 and 3 give 2.
  EXPECT_EQ(c->DataFieldCount(), 2);
  // Clearing the first name also clears the title, although "No." had been set by hand.
  c->SetDataField1("");
  EXPECT_EQ(c->Header(), "");
  EXPECT_EQ(c->DataFieldCount(), 1);
}

TEST_F(GridColumns, ColourStoredOnlyWhileItDoesNotFollowTheGrid) {
  TLumoraColumn* c = Grid->Column(4);
  c->SetColor(clYellow);
  EXPECT_FALSE(c->ParentColor());
  EXPECT_TRUE(c->IsColorStored());
  // Giving the column the grid's own colour makes it follow the grid again, so there is nothing to
  // store.
  c->SetColor(Grid->Color());
  EXPECT_TRUE(c->ParentColor());
  EXPECT_FALSE(c->IsColorStored());
}

TEST_F(GridColumns, ColumnFieldsByPlace) {
  Grid->SetWidth(400);
  ShowGrid();
  // Column 2 stands at place 1 and column 4 at place 2, so 0 and 3 are the places just outside.
  LoadWidths({{2, "50"}, {4, "50"}});
  EXPECT_EQ(Grid->GetColumnField(0, 1), nullptr);
  EXPECT_EQ(Grid->GetColumnField(3, 1), nullptr);
  EXPECT_EQ(Grid->GetColumnField(2, 1), nullptr) << "column 4 is shown but has no bound field";
  EXPECT_EQ(Grid->GetCurrentColumnField(1), nullptr);
}

TEST_F(GridColumns, ChangesRepaintTheColumnAndItsTitle) {
  Grid->SetWidth(400);
  ShowGrid();
  Grid->SetHeight(300);
  LoadWidths({{1, "25"}, {2, "25"}, {3, "50"}});
  Flush();
  TLumoraColumn* c = Grid->Column(2);
  ASSERT_EQ(c->CellLeft(), 101);
  ASSERT_EQ(c->CellRight(), 199);
  // The area is one pixel wider on each side than the cells' 101 to 199, so it takes in the
  // column's share of the lines, and it runs over all six rows, 28 to 242. The title areas below
  // keep to 101 and 199.
  const TRegion cells(TRect(100, 28, 200, 242));
  const TRegion recordText(Grid->SelFieldTextRect());
  struct Case {
    const char* What;
    std::function<void()> Change;
    TRegion Expected;
  };
  // Every value differs from the column's default; setting an equal one could leave the region
  // empty and prove nothing.
  const Case cases[] = {
      {"alignment", [&] { c->SetAlignment(taRightJustify); }, cells},
      {"delimiter", [&] { c->SetDataFieldDelimiter(" - "); }, cells},
      {"default drawing", [&] { c->SetDefaultDrawing(false); }, cells},
      {"owner draw", [&] { c->SetOwnerDraw(true); }, cells},
      {"display length", [&] { c->SetDisplayLength(20); }, cells},
      {"title", [&] { c->SetHeader("Customer"); }, TRegion(TRect(101, 0, 199, 23))},
      {"title alignment", [&] { c->SetHeaderAlignment(taLeftJustify); },
       TRegion(TRect(101, 0, 199, 23))},
      {"can enter", [&] { c->SetCanEnter(false); }, TRegion()},
      {"read only", [&] { c->SetReadOnly(true); }, TRegion()},
  };
  for (const Case& k : cases) {
    Flush();
    k.Change();
    // Repainting a column also rebuilds the selection field's text.
    TRegion expected = k.Expected;
    if (k.Expected == cells) expected.Union(recordText);
    EXPECT_EQ(UpdateRegion(), expected) << k.What;
  }
}

TEST_F(GridColumns, AssigningAColumnObjectIsRefusedWithAMessage) {
  ShowGrid();
  DialogRecorder dialogs;
  // A second grid supplies a column whose Grid() is not ours. Both the column pointer and its
  // Grid() are compared afterwards, so neither a swap nor a changed owner would pass.
  TLumora other(nullptr);
  TLumoraColumn* before = Grid->Column(3);
  Grid->SetColumn(3, other.Column(3));
  EXPECT_EQ(Grid->Column(3), before);
  EXPECT_EQ(Grid->Column(3)->Grid(), Grid);
  ASSERT_EQ(dialogs.Dialogs.size(), 1u);
  const TDialogInfo& d = dialogs.Dialogs[0];
  // This refusal comes as a message box with a caption and flags, unlike the width error, which is
  // a message dialog with a type and mrOk.
  EXPECT_TRUE(d.IsMessageBox);
  EXPECT_EQ(d.Text, "You can not assign Columns a new Object!");
  EXPECT_EQ(d.Caption, "Error");
  EXPECT_EQ(d.DlgType, mtError);
  EXPECT_EQ(d.Flags, uint32_t(MB_ICONERROR | MB_OK));
  EXPECT_EQ(d.Results, std::vector<int>{IDOK});
  EXPECT_EQ(d.Owner, GetActiveWindow());
}

} // namespace

} // namespace lumora::test
