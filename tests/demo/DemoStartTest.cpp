// The demo's start: which alias the orders table is opened through, the
// warning when there is none, a table that cannot be opened (reported in the
// standard error box, and the window opens all the same with an empty grid),
// the records moving when the grid's scroll bar is pressed, and the number
// of orders in the selection field, marked while it is an estimate.
#include "DemoFixture.h"

#include <chrono>
#include <thread>

#include "platform/data/cursor/KeysetCursor.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/SpinEdit.h"

using namespace lumora::demo;

namespace lumora::test {

namespace {

// Writes SQLite files and an alias file, starts the demo window over them, then reads the table,
// the grid's painted pixels and the dialogs recorded by the fixture's hook. A case sets the
// aliases and clears Dialogs before StartDemo, because the table is opened and any dialog shown
// during the start, and it destroys its window before the next case. Answer stays unset here, so a
// dialog gets its default result and the start goes on without waiting. The last test keeps one
// window and moves through the records by injected mouse presses.
const char* const ExpectedWarning =
    "Neither alias DBDEMOS nor alias BCDEMOS has been found. Check your BDE configuration!";

// The window is up with the grid focused, whatever happened to the table.
void ExpectWindowOpen(const TForm1& Form) {
  EXPECT_TRUE(Form.Showing());
  EXPECT_EQ(Form.ActiveControl(), Form.Lumora1);
  EXPECT_TRUE(Form.Lumora1->Focused());
  // CheckInvariants returns text, so comparing it with an empty string prints whatever the grid
  // reports when the check fails.
  EXPECT_EQ(Form.Lumora1->CheckInvariants(), "");
}

TEST_F(DemoTest, TableOpensThroughTheFirstKnownAlias) {
  struct Case {
    const char* What;
    const char* Aliases;
    const char* Database;
  };
  const Case cases[] = {
      {"DBDEMOS known", "DBDEMOS=orders-a.db\nBCDEMOS=orders-b.db\n", "DBDEMOS"},
      {"only BCDEMOS", "BCDEMOS=orders-b.db\n", "BCDEMOS"},
  };
  // Both files exist in both cases and their sizes differ, so a RecordCount of 40 or 30 tells
  // which file was really opened.
  WriteOrders("orders-a.db", 40);
  WriteOrders("orders-b.db", 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    UseAliases(c.Aliases);
    Dialogs.clear();
    StartDemo();
    // The text after << is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(Dialogs.empty()) << Dialogs.front().Text;
    EXPECT_EQ(Form->Table1->DatabaseName(), c.Database);
    ASSERT_TRUE(Form->Table1->Active());
    EXPECT_EQ(Form->Table1->RecordCount(), std::string(c.Database) == "DBDEMOS" ? 40 : 30);
    EXPECT_TRUE(Form->Lumora1->DataLink()->Active());
    EXPECT_FALSE(Form->ScrollingForward);
    EXPECT_FALSE(Form->ScrollingBackward);
    EXPECT_TRUE(Form->FirstSearch);
    ExpectWindowOpen(*Form);
    EXPECT_TRUE(TableShowsText());
    // The selection field shows the first record's order number from the start.
    EXPECT_EQ(Form->Lumora1->SelField()->RecordText(),
              Form->Table1->FieldByName("OrderNo")->DisplayText());
    // StartDemo would build the new window before its assignment to Form destroyed the old one, so
    // the old one has to go first, and before UseAliases resets the session.
    Form.reset();
  }
}

// Every table is walked by key and counted in the background while it lives.
class TKeysetEverywhere {
public:
  TKeysetEverywhere() {
    TKeysetCursor::SetTuning({0, 5, 7, 11});
    TKeysetCursor::HoldBackground(true);
  }
  ~TKeysetEverywhere() {
    TKeysetCursor::HoldBackground(false);
    TKeysetCursor::SetTuning({});
  }
};

// Order numbers 1001 to 1040 with 20 of them gone: the estimate from the
// range says 40 until the count is done; the mark goes by the demo's timer,
// although nobody moves.
TEST_F(DemoTest, TheOrderCountIsMarkedWhileItIsAnEstimate) {
  const std::string path = WriteOrders("orders.db", 40);
  ExecSql(path, "DELETE FROM ORDERS WHERE OrderNo BETWEEN 1011 AND 1030;");
  UseAliases("DBDEMOS=orders.db\n");
  TKeysetEverywhere keyset;
  StartDemo();
  const TLumoraSelField* selField = Form->Lumora1->SelField();
  EXPECT_EQ(selField->InfoText(), "\u2248"
                                  "40 orders\nselected:");
  const std::vector<TColor> estimated = GridPixels(Form->Lumora1->SelFieldInfoRect());

  TKeysetCursor::HoldBackground(false);
  for (int i = 0; i < 3000 && !Form->Table1->RecordCountExact(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    AdvanceTime(250);
  }
  Application()->ProcessMessages();
  EXPECT_EQ(selField->InfoText(), "20 orders\nselected:");
  EXPECT_NE(GridPixels(Form->Lumora1->SelFieldInfoRect()), estimated) << "the text was repainted";
  EXPECT_FALSE(Form->CountTimer->Enabled());

  Form->Table1->Close();
  EXPECT_EQ(selField->InfoText(), "selected\norder:");
}

TEST_F(DemoTest, NeitherAliasWarnsThenLooksInTheCurrentFolder) {
  UseAliases("ARCHIVE=old.db\n");
  for (bool ordersHere : {true, false}) {
    SCOPED_TRACE(ordersHere ? "ORDERS.DB in the current folder" : "no ORDERS.DB anywhere");
    // SetUp made Folder the current directory, which is where the table is looked for when
    // DatabaseName is empty.
    if (ordersHere)
      WriteOrders("ORDERS.DB");
    else
      std::filesystem::remove(Folder / "ORDERS.DB");
    Dialogs.clear();
    StartDemo();

    ASSERT_GE(Dialogs.size(), 1u);
    EXPECT_FALSE(Dialogs[0].IsMessageBox);
    EXPECT_EQ(Dialogs[0].DlgType, mtWarning);
    EXPECT_EQ(Dialogs[0].Text, ExpectedWarning);
    EXPECT_EQ(Dialogs[0].Buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(Form->Table1->DatabaseName(), "");
    if (ordersHere) {
      EXPECT_EQ(Dialogs.size(), 1u);
      EXPECT_TRUE(Form->Table1->Active());
      EXPECT_TRUE(TableShowsText());
    } else {
      ASSERT_EQ(Dialogs.size(), 2u) << "the error box follows the warning";
      EXPECT_TRUE(Dialogs[1].IsMessageBox);
      EXPECT_EQ(Dialogs[1].DlgType, mtError);
      EXPECT_NE(Dialogs[1].Text.find("ORDERS.DB"), std::string::npos) << Dialogs[1].Text;
      EXPECT_FALSE(Form->Table1->Active());
      EXPECT_FALSE(TableShowsText());
      // sqlite3_open creates a missing file by default, so an open without a check beforehand
      // could leave an empty ORDERS.DB behind.
      EXPECT_FALSE(std::filesystem::exists(Folder / "ORDERS.DB")) << "opening made no file";
    }
    ExpectWindowOpen(*Form);
    Form.reset();
  }
}

TEST_F(DemoTest, TableThatFailsToOpenIsReportedAndTheWindowOpensEmpty) {
  struct Case {
    const char* What;
    const char* File;
    bool Exists;
  };
  const Case cases[] = {
      {"database without the orders table", "other.db", true},
      {"alias naming a missing file", "missing.db", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::string path = (Folder / c.File).string();
    if (c.Exists) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      sqlite3_exec(db, "CREATE TABLE CUSTOMER (CustNo INTEGER)", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    UseAliases(std::string("DBDEMOS=") + c.File + "\n");
    Dialogs.clear();
    StartDemo();

    ASSERT_EQ(Dialogs.size(), 1u);
    const TDialogInfo& box = Dialogs[0];
    EXPECT_TRUE(box.IsMessageBox);
    EXPECT_EQ(box.DlgType, mtError);
    EXPECT_EQ(box.Caption, "Lumora");
    EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
    // The alias holds a bare file name while the box shows the full path under Folder, so this
    // also checks how the name was resolved.
    if (c.Exists)
      EXPECT_EQ(box.Text, "Table1: Table 'ORDERS.DB' not found in database '" + path + "'");
    else
      EXPECT_NE(box.Text.find(path), std::string::npos) << box.Text;
    EXPECT_EQ(std::filesystem::exists(path), c.Exists);

    // An alias is chosen because it is known, not because its database can be used, so the name
    // stays DBDEMOS and the error box comes without the alias warning.
    EXPECT_EQ(Form->Table1->DatabaseName(), "DBDEMOS");
    EXPECT_FALSE(Form->Table1->Active());
    EXPECT_FALSE(Form->Lumora1->DataLink()->Active());
    ExpectWindowOpen(*Form);
    EXPECT_FALSE(TableShowsText());
    EXPECT_EQ(Form->Lumora1->SelField()->RecordText(), "");
    // The controls were set from the grid all the same.
    EXPECT_FALSE(Form->CheckBoxOnOff->Checked());
    EXPECT_FALSE(Form->CheckBoxSort->Checked());
    EXPECT_EQ(Form->CMarginV->Value(), 2);
    Form.reset();
  }
}

// A press and release on a point of the grid's scroll bar (window coordinates).
void PressBar(TLumora* Grid, TPoint WindowPoint) {
  TRect window;
  GetWindowRect(Grid->Handle(), &window);
  // Layout points count from the window's corner but injected presses use screen coordinates, so
  // the corner is added: with Left at 100, X 5 becomes 105.
  const TPoint screen{window.Left + WindowPoint.X, window.Top + WindowPoint.Y};
  InjectScreenMouse(TInputEvent::ikMouseDown, screen);
  InjectScreenMouse(TInputEvent::ikMouseUp, screen);
  Application()->ProcessMessages();
}

TPoint Centre(const TRect& r) {
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TEST_F(DemoTest, ScrollBarPressesMoveTheRecords) {
  WriteOrders("orders.db", 40);
  UseAliases("DBDEMOS=orders.db\n");
  StartDemo();
  TLumora* grid = Form->Lumora1;
  const int pageRows = grid->PageRowCount();
  // With a single row per page, a page step could not be told from a step of one record.
  ASSERT_GT(pageRows, 1);
  ASSERT_EQ(Form->Table1->RecNo(), 1);
  const TScrollBarLayout bar = GetScrollBarLayout(grid->Handle());
  ASSERT_TRUE(bar.Enabled);
  const std::string firstText = grid->SelField()->RecordText();
  const std::vector<TColor> firstPage = GridPixels(grid->TableRect());

  // The down arrow goes to the record just below the page.
  PressBar(grid, Centre(bar.DownArrow));
  EXPECT_EQ(Form->Table1->RecNo(), 1 + pageRows);
  // Record 1 holds order 1001, so with 5 rows per page, for example, the press leads to record 6
  // and order 1006.
  EXPECT_EQ(Form->Table1->FieldByName("OrderNo")->AsString(), std::to_string(1001 + pageRows));
  EXPECT_NE(grid->SelField()->RecordText(), firstText);
  EXPECT_NE(GridPixels(grid->TableRect()), firstPage);
  EXPECT_EQ(grid->CheckInvariants(), "");

  // The track below the thumb pages down, above it pages up.
  const TScrollBarLayout moved = GetScrollBarLayout(grid->Handle());
  EXPECT_GT(moved.Thumb.Top, bar.Thumb.Top) << "the thumb follows the data set";
  const int before = Form->Table1->RecNo();
  // Presses halfway between the thumb's lower edge and the track's end. The layout must be read
  // again after each move, since a point taken from the old one could now lie on the thumb.
  PressBar(grid, {Centre(moved.Track).X, (moved.Thumb.Bottom + moved.Track.Bottom) / 2});
  // A full page step needs 1 + 2 * pageRows to stay within the 40 records, so the page may have at
  // most 19 rows.
  EXPECT_EQ(Form->Table1->RecNo(), before + pageRows);
  const TScrollBarLayout paged = GetScrollBarLayout(grid->Handle());
  PressBar(grid, {Centre(paged.Track).X, (paged.Track.Top + paged.Thumb.Top) / 2});
  EXPECT_EQ(Form->Table1->RecNo(), before);
  EXPECT_EQ(grid->CheckInvariants(), "");
}

} // namespace

} // namespace lumora::test
