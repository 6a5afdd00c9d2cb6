// The widget gallery: one form with every label, edit box and button of the
// widget layer, in their main states, and a data-aware edit box over a small
// table the program makes in the temporary folder.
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
#include "platform/ui/Form.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/SpeedButton.h"

namespace {

// A one-table database for the data-aware box, made fresh at every start.
std::string MakeDatabase() {
  std::string path = (std::filesystem::temp_directory_path() / "lumora-gallery.db").string();
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("Cannot make the gallery's database " + path);
  }
  sqlite3_exec(db,
               "CREATE TABLE PARTS (PartNo INTEGER PRIMARY KEY, Name VARCHAR(20), Qty INTEGER);"
               "INSERT INTO PARTS VALUES (1, 'Hex bolt', 120);"
               "INSERT INTO PARTS VALUES (2, 'Wing nut', 45);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return path;
}

// A small picture for the custom buttons: a blue diamond on the olive that
// buttons treat as transparent.
TSurface DiamondPicture() {
  TSurface s(16, 16, ColorToPixel(clOlive));
  for (int32_t y = 2; y < 14; ++y) {
    int32_t half = y < 8 ? y - 2 : 13 - y;
    s.Fill({8 - half - 1, y, 8 + half + 1, y + 1}, ColorToPixel(clBlue));
  }
  return s;
}

class TGalleryForm : public TForm {
public:
  explicit TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption("Lumora widget gallery");
    SetBounds(80, 60, 520, 360);
    SetColor(clBtnFace);
    AddLabels();
    AddEdits();
    AddButtons();
    AddDataBox();
  }

private:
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
    shown->SetShowAccelChar(false);
    auto* off = Caption(10, 66, "A disabled label");
    off->SetEnabled(false);
    auto* wrap = Add<TLabel>(10, 84, 140, 40);
    wrap->SetAutoSize(false);
    wrap->SetWordWrap(true);
    wrap->SetColor(clWindow);
    wrap->SetCaption("A word-wrapped label on its own colour, centred");
    wrap->SetAlignment(taCenter);
    FocusFromLabel = plain;
  }

  void AddEdits() {
    Caption(170, 10, "Edit boxes");
    auto* edit = Add<TEdit>(170, 28, 160, 21);
    edit->SetText("Focused, text selected");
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
    for (int i = 0; i < 10; ++i) {
      auto* b = Add<TBitBtn>(350 + (i % 2) * 82, 60 + (i / 2) * 30, 75, 25);
      b->SetKind(kinds[i]);
      b->SetDefault(false);
    }
    auto* custom = Add<TBitBtn>(350, 212, 75, 40);
    custom->SetCaption("Top");
    custom->SetGlyph(DiamondPicture());
    custom->SetLayout(blGlyphTop);
    auto* disabled = Add<TBitBtn>(432, 212, 75, 40);
    disabled->SetKind(bkOK);
    disabled->SetCaption("Off");
    disabled->SetEnabled(false);
    AddSpeedButtons();
  }

  void AddSpeedButtons() {
    Caption(10, 236, "Speed buttons");
    for (int i = 0; i < 3; ++i) {
      auto* s = Add<TSpeedButton>(10 + i * 25, 254, 23, 22);
      s->SetGlyph(DiamondPicture());
      s->SetGroupIndex(1);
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
    Session().AddAlias("GALLERY", MakeDatabase());
    Table = new TTable(this);
    Table->SetDatabaseName("GALLERY");
    Table->SetTableName("PARTS");
    auto* source = new TDataSource(this);
    source->SetDataSet(Table);
    auto* db = Add<TDBEdit>(170, 254, 160, 21);
    db->SetDataSource(source);
    db->SetDataField("Name");
    Table->Open();
  }

public:
  TLabel* FocusFromLabel = nullptr;
  TEdit* FirstEdit = nullptr;
  TTable* Table = nullptr;
};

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
    if (screenshot) SetBackend(CreateHeadlessBackend());
    Application()->SetTitle("Lumora widget gallery");
    Application()->SetExeName(argv[0]);
    auto* form = Application()->CreateForm<TGalleryForm>();
    if (screenshot) return Screenshot(form, argv[2]);
    if (CurrentBackend()->IsHeadless()) {
      std::fprintf(stderr, "No display: run with --screenshot FILE.png for a picture\n");
      return 1;
    }
    form->SetActiveControl(form->FirstEdit);
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
