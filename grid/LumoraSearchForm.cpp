// The search pop-up: its construction in code, its window and place below
// the grid, and the handlers that search, confirm and hand keys back.
//
// Typing: EditChange -> Search(false). Enter or the button: AcceptSearch ->
// Search(true), close, one full repaint of the grid. Escape, the arrows,
// the page keys and activating another window close it as well.
#include "grid/LumoraSearchForm.h"

#include "grid/Lumora.h"
#include "grid/LumoraSearch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/Edit.h"

namespace lumora {

namespace {

constexpr int32_t Gap = 6; // around and between the edit box and the button
constexpr LPARAM AltKeyData = 0x20000000;

} // namespace

TLumoraSearchForm::TLumoraSearchForm(TCustomLumora* AGrid, const std::string& ACaption,
                                     const TFont* AFont, int32_t ALeftOffset, int32_t ATopOffset)
    : TForm(AGrid), FSearchGrid(AGrid), FCaptionText(ACaption), FLeftOffset(ALeftOffset),
      FTopOffset(ATopOffset) {
  // A fixed frame with a title and no box to close it: the keys close it.
  SetBorderStyle(bsSingle);
  SetBorderIcons({});
  SetPosition(poDesigned);
  SetColor(clBtnFace);
  OnKeyDown = [this](TObject* S, uint16_t& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); };
  MakeSearchEdit(AFont);
  MakeAcceptButton();
}

// 140 pixels wide, as high as its font makes it.
void TLumoraSearchForm::MakeSearchEdit(const TFont* Font) {
  FSearchEdit = new TEdit(this);
  FSearchEdit->SetParentFont(false);
  if (Font) FSearchEdit->SetFont(*Font);
  FSearchEdit->SetBounds(Gap, Gap, 140, FSearchEdit->Height());
  FSearchEdit->SetAccessibleCaption("Search"); // the pop-up shows no label
  FSearchEdit->OnChange = [this](TObject* S) { EditChange(S); };
  FSearchEdit->OnKeyDown = [this](TObject* S, uint16_t& Key, TShiftState Shift) {
    EditKeyDown(S, Key, Shift);
  };
  FSearchEdit->OnKeyPress = [this](TObject* S, char32_t& Key) { EditKeyPress(S, Key); };
  FSearchEdit->SetParent(this);
}

// The standard picture without its caption, beside the edit box and as high.
void TLumoraSearchForm::MakeAcceptButton() {
  FAcceptButton = new TBitBtn(this);
  FAcceptButton->SetKind(bkIgnore);
  FAcceptButton->SetCaption("");
  FAcceptButton->SetAccessibleCaption("Accept"); // a picture only
  FAcceptButton->SetMargin(5);
  FAcceptButton->SetSpacing(-1);
  FAcceptButton->SetDefault(false);
  FAcceptButton->SetBounds(FSearchEdit->Left() + FSearchEdit->Width() + Gap, FSearchEdit->Top(), 30,
                           FSearchEdit->Height());
  FAcceptButton->OnClick = [this](TObject* S) { AcceptSearch(S); };
  FAcceptButton->SetParent(this);
  FAcceptButton->SetTabOrder(1);
}

TLumoraSearchForm::~TLumoraSearchForm() {
  delete FSearchEdit;
  delete FAcceptButton;
}

TDataSource* TLumoraSearchForm::SearchDataSource() const {
  return FSearchGrid->DataSource();
}

void TLumoraSearchForm::SetLeftOffset(int32_t Value) {
  FLeftOffset = Value;
  UpdatePosition();
}

void TLumoraSearchForm::SetTopOffset(int32_t Value) {
  FTopOffset = Value;
  UpdatePosition();
}

void TLumoraSearchForm::SetCaptionText(const std::string& Value) {
  FCaptionText = Value;
  // A form file keeps an empty title as a lone NUL.
  SetCaption(FCaptionText.c_str());
}

void TLumoraSearchForm::CreateWnd() {
  TForm::CreateWnd();
  SetClientHeight(FSearchEdit->Top() + FSearchEdit->Height() + Gap);
  SetClientWidth(FAcceptButton->Left() + FAcceptButton->Width() + Gap);
  UpdatePosition();
  SetActiveControl(FSearchEdit);
  SetCaption(FCaptionText.c_str());
}

// Placed by its outer rectangle, title bar and border included; its bounds
// are those of the client area inside them.
void TLumoraSearchForm::UpdatePosition() {
  if (!HandleAllocated()) return;
  TRect outer, client;
  GetWindowOuterRect(Handle(), &outer);
  GetWindowRect(Handle(), &client);
  TCustomLumora* grid = FSearchGrid;
  TPoint p{grid->Left() + grid->Width() / 2 - outer.Width() / 2, grid->Top() + grid->Height()};
  // The grid's bounds are in its parent's client area, wherever that lies.
  if (TWinControl* parent = grid->Parent(); parent && parent->HandleAllocated())
    MapWindowPoints(parent->Handle(), nullptr, &p, 1);
  p.Y += FTopOffset;
  const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (p.Y + outer.Height() > screenHeight) p.Y = screenHeight - outer.Height();
  SetBounds(p.X + FLeftOffset + client.Left - outer.Left, p.Y + client.Top - outer.Top, Width(),
            Height());
}

void TLumoraSearchForm::Search(bool ReturnKey) {
  LumoraSearch(*FSearchGrid, SearchDataSource(), FSearchEdit->Text(), ReturnKey);
}

void TLumoraSearchForm::CloseToGrid() {
  Close();
  FSearchEdit->SetText("");
  FSearchGrid->SetFocus();
}

void TLumoraSearchForm::EditChange(TObject*) {
  Search(false);
}

void TLumoraSearchForm::EditKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
  if (Shift.Contains(ssAlt)) {
    // The title accelerators sort while the pop-up stays open.
    FSearchGrid->Perform(CM_DIALOGCHAR, Key, AltKeyData);
    Key = 0;
    return;
  }
  if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT) return;
  const uint16_t key = Key;
  Key = 0;
  CloseToGrid();
  FSearchGrid->Perform(WM_KEYDOWN, key, 0);
}

void TLumoraSearchForm::EditKeyPress(TObject*, char32_t& Key) {
  if (Key == 13) {
    Key = 0;
    AcceptSearch(this);
    return;
  }
  if (Key == 27) {
    Key = 0;
    CloseToGrid();
  }
}

void TLumoraSearchForm::AcceptSearch(TObject*) {
  Search(true);
  ValidateRect(FSearchGrid->Handle(), nullptr);
  CloseToGrid();
  FSearchGrid->InvalidateFull();
}

void TLumoraSearchForm::FormKeyDown(TObject*, uint16_t& Key, TShiftState) {
  FSearchGrid->Perform(WM_KEYDOWN, Key, 0);
}

void TLumoraSearchForm::WMActivate(TWMActivate& Message) {
  TForm::WMActivate(Message);
  if (Message.Active() != WA_INACTIVE) return;
  // Never left open behind another window.
  PostMessage(Handle(), WM_CLOSE, 0, 0);
  FSearchEdit->SetText("");
}

void TLumoraSearchForm::WMGetDlgCode(TWMGetDlgCode& Message) {
  TForm::WMGetDlgCode(Message);
  Message.Result |= DLGC_WANTARROWS;
}

} // namespace lumora
