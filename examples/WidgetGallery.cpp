// The widget gallery: one form with every widget of the widget layer in its
// main states: labels, edit boxes and buttons; panels, a group box, a
// picture, a page control with check boxes and a spin edit, list boxes of
// one and of two columns; a data-aware edit box and a record navigator over
// a small table the program makes in the temporary folder; and buttons that
// open the colour dialog and the help viewer (on a help file it writes there).
// A right click anywhere (or the context-menu key) opens the form's context
// menu, which every control without one of its own shares.
//
//   lumora-widget-gallery                      a window to try them in
//   lumora-widget-gallery --screenshot F.png   paint headless, save, quit
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Session.h"
#include "platform/data/Table.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include <fstream>

#include "platform/graphics/Png.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinEdit.h"

using namespace lumora;

namespace {

// A one-table database for the data-aware box, made fresh at every start.
std::string MakeDatabase() {
  // The name is fixed, so each start uses the same path in the temporary folder instead of piling
  // up files.
  std::string path = (std::filesystem::temp_directory_path() / "lumora-gallery.db").string();
  // A file left by an earlier start already holds PARTS, and CREATE TABLE would fail on it. When
  // there is no such file, remove just returns false; a file it cannot delete raises an exception
  // that main reports.
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails, and that handle still has to be
    // closed. Closing a null one does nothing.
    sqlite3_close(db);
    throw std::runtime_error("Cannot make the gallery's database " + path);
  }
  // One call runs the three statements in order, so the table exists before its two rows go in.
  sqlite3_exec(db,
               "CREATE TABLE PARTS (PartNo INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
               "INSERT INTO PARTS VALUES (1, 'Hex bolt', 120);"
               "INSERT INTO PARTS VALUES (2, 'Wing nut', 45);",
               nullptr, nullptr, nullptr);
  // This connection is done before the form's table opens the file through its alias.
  sqlite3_close(db);
  return path;
}

// A small picture for the custom buttons: a blue diamond on the olive that
// buttons treat as transparent.
TSurface DiamondPicture() {
  // The surface starts as 16 by 16 pixels of olive; whatever the loop leaves alone stays the
  // background.
  TSurface s(16, 16, ColorToPixel(clOlive));
  for (int32_t y = 2; y < 14; ++y) {
    // The half width grows from 0 in row 2 to 5 in row 7, stays 5 in row 8 and shrinks to 0 in row
    // 13. Row 2 thus fills x from 7 up to 9, and row 7 from 2 up to 14, which leaves a margin of
    // two pixels on every side.
    int32_t half = y < 8 ? y - 2 : 13 - y;
    s.Fill({8 - half - 1, y, 8 + half + 1, y + 1}, ColorToPixel(clBlue));
  }
  return s;
}

// The help file the Help button opens, in the help viewer's format.
std::string MakeHelpFile() {
  std::string path = (std::filesystem::temp_directory_path() / "lumora-gallery.hlp").string();
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the path is returned. Opening it this way replaces the content of an earlier file.
  std::ofstream(path) << "@topic contents The widget gallery\n"
                         "Every widget of the library in its main states. See [[lists]].\n"
                         "@topic lists List boxes\n"
                         "The right-hand list fills *two columns* and scrolls sideways.\n";
  return path;
}

// Builds the whole gallery in its constructor, one Add method for each area, at fixed pixel
// positions. The form owns every component made here, so the raw pointers are never deleted by
// hand. Later steps lean on earlier ones through the fields: the first label waits for the first
// edit box, the navigator shares the data source of the data-aware box, and the context menu works
// on the first edit box.
class TGalleryForm : public TForm {
public:
  explicit TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption("Lumora widget gallery");
    SetBounds(80, 40, 520, 640);
    SetColor(clBtnFace);
    // The order matters: AddEdits uses the label that AddLabels keeps, and AddNavigatorAndDialogs
    // uses the data source that AddDataBox makes.
    AddLabels();
    AddEdits();
    AddButtons();
    AddDataBox();
    AddContainers();
    AddPages();
    AddLists();
    AddNavigatorAndDialogs();
    AddContextMenu();
  }

private:
  // Makes a control that the form both owns, and so frees, and shows as its parent. Controls
  // inside a group box or a tab sheet are made by hand instead, because their parent is not the
  // form.
  template <class T>
  T* Add(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* c = new T(this);
    c->SetBounds(x, y, w, h);
    c->SetParent(this);
    return c;
  }

  TLabel* Caption(int32_t x, int32_t y, const char* text) {
    auto* l = Add<TLabel>(x, y, 100, 13);
    l->SetCaption(text);
    return l;
  }

  void AddLabels() {
    Caption(10, 10, "Labels");
    auto* plain = Caption(10, 30, "A &plain label");
    auto* shown = Caption(10, 48, "ShowAccelChar off: &&");
    // With the accelerator sign off, both ampersands are drawn as they stand; with it on, the pair
    // would show as one.
    shown->SetShowAccelChar(false);
    auto* off = Caption(10, 66, "A disabled label");
    off->SetEnabled(false);
    auto* wrap = Add<TLabel>(10, 84, 140, 40);
    // Automatic sizing goes off so that the label keeps its 140 by 40 box, within which the text
    // wraps and is centred.
    wrap->SetAutoSize(false);
    wrap->SetWordWrap(true);
    wrap->SetColor(clWindow);
    wrap->SetCaption("A word-wrapped label on its own colour, centred");
    wrap->SetAlignment(taCenter);
    // The edit box this label leads to does not exist yet, so AddEdits makes the link.
    FocusFromLabel = plain;
  }

  void AddEdits() {
    Caption(170, 10, "Edit boxes");
    auto* edit = Add<TEdit>(170, 28, 160, 21);
    edit->SetText("Focused, text selected");
    // The label's accelerator, the P of "A &plain label", now moves the focus to this box.
    FocusFromLabel->SetFocusControl(edit);
    FirstEdit = edit;
    auto* password = Add<TEdit>(170, 54, 160, 21);
    password->SetText("secret");
    password->SetPasswordChar(U'*');
    auto* readOnly = Add<TEdit>(170, 80, 160, 21);
    readOnly->SetText("Read-only");
    readOnly->SetReadOnly(true);
    auto* disabled = Add<TEdit>(170, 106, 160, 21);
    disabled->SetText("Disabled");
    disabled->SetEnabled(false);
    auto* memo = Add<TMemo>(170, 136, 160, 90);
    memo->SetScrollBars(ssVertical);
    memo->Lines()->Add("A memo with a vertical");
    memo->Lines()->Add("scroll bar; its lines wrap");
    memo->Lines()->Add("at the box's width when they are long enough.");
    // With the three lines above, these make at least nine, more than a box 90 pixels high shows
    // at once, so the scroll bar has something to scroll.
    for (int i = 1; i <= 6; ++i)
      memo->Lines()->Add("Line " + std::to_string(i));
  }

  void AddButtons() {
    Caption(350, 10, "Buttons");
    auto* button = Add<TButton>(350, 28, 75, 25);
    button->SetCaption("&Default");
    button->SetDefault(true);
    auto* off = Add<TButton>(432, 28, 75, 25);
    off->SetCaption("Disabled");
    off->SetEnabled(false);
    const TBitBtnKind kinds[] = {bkOK,    bkCancel, bkYes,   bkNo,     bkHelp,
                                 bkClose, bkRetry,  bkAbort, bkIgnore, bkAll};
    // Two columns of five: the remainder picks the column, the quotient the row. For i = 5,
    // bkClose, that gives x = 350 + 82 = 432 and y = 60 + 2 * 30 = 120. The last row ends at 205,
    // just above the taller buttons at 212.
    for (int i = 0; i < 10; ++i) {
      auto* b = Add<TBitBtn>(350 + (i % 2) * 82, 60 + (i / 2) * 30, 75, 25);
      b->SetKind(kinds[i]);
      // This comes after SetKind, so that a default state the kind brings is cleared and Enter
      // stays with the button captioned Default.
      b->SetDefault(false);
    }
    auto* custom = Add<TBitBtn>(350, 212, 75, 40);
    custom->SetCaption("Top");
    custom->SetGlyph(DiamondPicture());
    custom->SetLayout(blGlyphTop);
    auto* disabled = Add<TBitBtn>(432, 212, 75, 40);
    disabled->SetKind(bkOK);
    // The caption follows SetKind, since a kind brings a caption of its own that would replace
    // this one.
    disabled->SetCaption("Off");
    disabled->SetEnabled(false);
    AddSpeedButtons();
  }

  void AddSpeedButtons() {
    Caption(10, 236, "Speed buttons");
    const char* const names[] = {"First choice", "Second choice", "Third choice"};
    for (int i = 0; i < 3; ++i) {
      auto* s = Add<TSpeedButton>(10 + i * 25, 254, 23, 22);
      s->SetGlyph(DiamondPicture());
      s->SetHint(names[i]); // a picture alone names nothing for a screen reader
      // A shared group index other than zero makes the three exclusive: pressing one releases the
      // others.
      s->SetGroupIndex(1);
      // The button must belong to a group before it can stay down, so this follows SetGroupIndex.
      if (i == 1) s->SetDown(true);
    }
    auto* flat = Add<TSpeedButton>(90, 254, 40, 22);
    flat->SetCaption("Flat");
    flat->SetFlat(true);
    auto* off = Add<TSpeedButton>(132, 254, 40, 22);
    off->SetCaption("Off");
    off->SetEnabled(false);
  }

  void AddDataBox() {
    Caption(170, 236, "Data-aware box (Name)");
    // The database is made first, as the argument, and the alias must be known before the table
    // opens by that name.
    Session().AddAlias("GALLERY", MakeDatabase());
    Table = new TTable(this);
    Table->SetDatabaseName("GALLERY");
    Table->SetTableName("PARTS");
    Source = new TDataSource(this);
    Source->SetDataSet(Table);
    auto* db = Add<TDBEdit>(170, 254, 160, 21);
    db->SetDataSource(Source);
    db->SetDataField("Name");
    // Opening comes last, when the box is already tied to its field through the source, so it
    // shows the first record at once.
    Table->Open();
  }

  void AddContainers() {
    Caption(10, 290, "Panels, group box, picture");
    auto* raised = Add<TPanel>(10, 308, 110, 50);
    raised->SetCaption("Raised");
    auto* lowered = Add<TPanel>(126, 308, 110, 50);
    lowered->SetCaption("Lowered, inner");
    lowered->SetBevelOuter(bvLowered);
    lowered->SetBevelInner(bvRaised);
    lowered->SetBevelWidth(2);
    auto* single = Add<TPanel>(242, 308, 90, 50);
    single->SetCaption("Single");
    single->SetBorderStyle(bsSingle);
    single->SetBevelOuter(bvNone);
    single->SetColor(clWindow);
    auto* picture = Add<TImage>(340, 310, 40, 40);
    // The picture travels as PNG bytes in a string. It is built from a pair of iterators because
    // the data holds zero bytes, at which a plain C string would end.
    std::vector<uint8_t> png = SaveSurfaceToPNGData(DiamondPicture());
    picture->SetPictureData(std::string(png.begin(), png.end()));
    // The 16 by 16 diamond is enlarged to fill the 40 by 40 control.
    picture->SetStretch(true);
    auto* group = Add<TGroupBox>(390, 290, 120, 70);
    group->SetCaption("Group box");
    auto* inside = new TCheckBox(this);
    inside->SetBounds(10, 20, 100, 17);
    // With the group box as parent, the bounds above count from the group's corner, not the
    // form's, and the check box moves and hides with it.
    inside->SetParent(group);
    inside->SetCaption("Inside");
    inside->SetChecked(true);
  }

  void AddPages() {
    Pages = Add<TPageControl>(10, 370, 240, 170);
    const char* captions[] = {"&Checks", "Spin", "Third"};
    std::vector<TTabSheet*> sheets;
    for (const char* caption : captions) {
      auto* sheet = new TTabSheet(this);
      sheet->SetCaption(caption);
      // This makes the sheet a page of the control, so the tabs follow the order of the captions.
      sheet->SetPageControl(Pages);
      sheets.push_back(sheet);
    }
    const char* boxes[] = {"Unchecked", "Checked", "Grayed", "Disabled"};
    for (int i = 0; i < 4; ++i) {
      auto* box = new TCheckBox(this);
      box->SetBounds(8, 6 + i * 22, 110, 17);
      box->SetParent(sheets[0]);
      box->SetCaption(boxes[i]);
      box->SetAllowGrayed(true);
      // Box 0 is unchecked, box 2 grayed, and boxes 1 and 3 are checked, so the disabled box also
      // shows how a check mark looks when it is off limits.
      box->SetState(i == 2 ? cbGrayed : i == 0 ? cbUnchecked : cbChecked);
      box->SetEnabled(i != 3);
    }
    auto* spin = new TSpinEdit(this);
    spin->SetBounds(126, 6, 80, 24);
    spin->SetParent(sheets[0]);
    // The limits are set before the value, and 2 lies within 1 to 20. The spin edit on the second
    // sheet keeps its default limits.
    spin->SetMinValue(1);
    spin->SetMaxValue(20);
    spin->SetValue(2);
    auto* other = new TSpinEdit(this);
    other->SetBounds(8, 8, 80, 24);
    other->SetParent(sheets[1]);
  }

  void AddLists() {
    Caption(260, 370, "List boxes");
    auto* list = Add<TListBox>(260, 388, 120, 152);
    for (const char* s :
         {"Header BG", "Header Text", "Table BG", "Table Text", "Selection BG", "Selection Text",
          "SelField BG", "SelField Text", "GridLine1", "GridLine2"})
      list->Items()->Add(s);
    // Indexes count from zero, so this selects "Table BG"; in the list beside it, index 4 is
    // "Navy".
    list->SetItemIndex(2);
    auto* columns = Add<TListBox>(390, 388, 120, 152);
    columns->SetColumns(2);
    for (const char* s :
         {"Black",     "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Gray",
          "Silver",    "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White",
          "Highlight", "Orange", "Pink",  "Brown",  "Gold", "Ivory",   "Khaki"})
      columns->Items()->Add(s);
    columns->SetItemIndex(4);
  }

  void AddNavigatorAndDialogs() {
    Caption(10, 550, "Record navigator");
    auto* nav = Add<TDBNavigator>(10, 568, 240, 25);
    // The source is the one the data-aware box uses, so moving to another record here changes the
    // name shown there.
    nav->SetDataSource(Source);
    nav->SetShowHint(true);
    auto* color = Add<TButton>(260, 568, 120, 25);
    color->SetCaption("C&olor dialog...");
    color->OnClick = [this](TObject*) {
      // The dialog lives on the stack without an owner and is gone when the handler returns. If
      // the user cancels, Execute gives false and the form keeps its colour.
      TColorDialog dialog(nullptr);
      if (dialog.Execute()) SetColor(dialog.Color());
    };
    auto* help = Add<TButton>(390, 568, 120, 25);
    help->SetCaption("&Help viewer...");
    help->OnClick = [](TObject*) {
      // The file is written anew at each click and named to the application before the command
      // that opens its contents.
      Application()->SetHelpFile(MakeHelpFile());
      Application()->HelpCommand(HELP_CONTENTS, 0);
    };
  }

  // Returns the new item so that the caller can attach a handler or disable it. The parent may be
  // the menu's root or another item, which then becomes a submenu.
  TMenuItem* AddItem(TMenuItem* parent, const char* caption, const char* shortCut = "") {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    parent->Add(item);
    return item;
  }

  // Cut is disabled (nothing to cut from here); Copy and Paste go between the
  // first edit box and the clipboard; the check mark and the colours act on
  // the form.
  void AddContextMenu() {
    auto* menu = new TPopupMenu(this);
    AddItem(menu->Items(), "Cu&t", "Ctrl+X")->SetEnabled(false);
    AddItem(menu->Items(), "&Copy", "Ctrl+C")->OnClick = [this](TObject*) {
      Clipboard()->SetAsText(FirstEdit->Text());
    };
    AddItem(menu->Items(), "&Paste", "Ctrl+V")->OnClick = [this](TObject*) {
      // Pasting replaces the whole text of the box, not just its selection.
      FirstEdit->SetText(Clipboard()->AsText());
    };
    AddItem(menu->Items(), "-");
    TMenuItem* hints = AddItem(menu->Items(), "Show &hints");
    hints->SetChecked(true);
    // The item is captured by pointer, which stays valid because the form owns it. The mark is
    // flipped first and then read back, so the first click clears it and turns the hints off.
    hints->OnClick = [this, hints](TObject*) {
      hints->SetChecked(!hints->Checked());
      SetShowHint(hints->Checked());
    };
    TMenuItem* colours = AddItem(menu->Items(), "&Background");
    AddItem(colours, "Button &face")->OnClick = [this](TObject*) { SetColor(clBtnFace); };
    AddItem(colours, "&Window")->OnClick = [this](TObject*) { SetColor(clWindow); };
    AddItem(colours, "&Teal")->OnClick = [this](TObject*) { SetColor(clTeal); };
    SetPopupMenu(menu);
  }

public:
  // These fields point to components the form owns, and each is null until the method that makes
  // its component has run. They are public because the functions outside the class need the first
  // edit box.
  TLabel* FocusFromLabel = nullptr;
  TPageControl* Pages = nullptr;
  TDataSource* Source = nullptr;
  TEdit* FirstEdit = nullptr;
  TTable* Table = nullptr;
};

// The order counts: the form is shown before the box takes the focus, the text is selected next,
// and the waiting messages are handled before the form is saved, so that the picture has the
// selection in it.
int Screenshot(TGalleryForm* form, const std::string& path) {
  form->Show();
  form->FirstEdit->SetFocus();
  form->FirstEdit->SelectAll();
  Application()->ProcessMessages();
  SaveFormToPNG(form, path);
  std::printf("wrote %s\n", path.c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    bool screenshot = argc == 3 && std::strcmp(argv[1], "--screenshot") == 0;
    // The headless backend must be in place before the form is made, so that a picture needs no
    // display.
    if (screenshot) SetBackend(CreateHeadlessBackend());
    Application()->SetTitle("Lumora widget gallery");
    Application()->SetExeName(argv[0]);
    InstallHelpViewer();
    auto* form = Application()->CreateForm<TGalleryForm>();
    if (screenshot) return Screenshot(form, argv[2]);
    // Without a display nobody could close the window, so the program ends with 1 instead of
    // entering the message loop.
    if (CurrentBackend()->IsHeadless()) {
      std::fprintf(stderr, "No display: run with --screenshot FILE.png for a picture\n");
      return 1;
    }
    StartAccessibility(); // screen readers see the gallery where the desktop's bus runs
    form->SetActiveControl(form->FirstEdit);
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    // Failures while the form is built, such as a database that cannot be opened, end here with
    // exit code 2, apart from the 1 for a missing display.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
