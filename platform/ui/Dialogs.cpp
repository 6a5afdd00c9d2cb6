// Message dialogs: building the dialog form, its picture, buttons and text,
// the hook and the headless record.
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <memory>

#include "platform/base/TextUtils.h"
#include "platform/graphics/GdiHandle.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/DialogIcons.h"
#include "platform/ui/Form.h"

namespace lumora {

namespace {

// While set, it answers each dialog run through RunDialogForm, ahead of both the headless backend
// and the screen.
TDialogHook GHook;
// Grows only for headless runs without a hook; dialogs that a hook answers are not added.
std::vector<TDialogInfo> GRecorded;

constexpr int32_t kMargin = 12;
constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 25;
constexpr int32_t kButtonGap = 6;
// Longer lines wrap at this width. Text that fills it beside a picture needs a client area 44 +
// 420 + 24 = 488 wide, unless the button row is wider still.
constexpr int32_t kMaxTextWidth = 420;

// The message box itself: a screen reader reads it as an alert, its text as
// the description.
class TDialogForm : public TForm {
public:
  // The form has no owner, so the unique_ptr from BuildDialog alone decides when it is freed.
  explicit TDialogForm(const std::string& text) : TForm(nullptr), FMessage(text) {}
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Alert; }
  std::string AccessibleDescription() const override { return FMessage; }

private:
  std::string FMessage;
};

// A push button of the dialog: closes it with its result.
class TDialogButton : public TCustomControl, public TAccessibleAction {
public:
  TDialogButton(TForm* form, const std::string& caption, int result, bool isDefault, bool isCancel)
      : TCustomControl(form), FResult(result), FDefault(isDefault), FCancel(isCancel) {
    SetText(caption);
    SetTabStop(true);
    FControlStyle.Exclude(csDoubleClicks);
  }

  // Space, the accelerator, Enter, Escape and the accessible action all end here, so the result is
  // set in one place.
  void Click() override {
    TCustomControl::Click();
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FResult);
  }

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PushButton; }
  TAccessibleStates AccessibleStates() const override {
    TAccessibleStates states = TCustomControl::AccessibleStates();
    if (FDefault) states.Include(TAccessibleState::Default);
    return states;
  }
  TAccessibleAction* AccessibleAction() override { return this; }
  std::string ActionName(int) override { return "click"; }
  bool DoAction(int) override {
    Click();
    return true;
  }

protected:
  // Draws the raised edge by filling ever smaller rectangles, each leaving a line of the one
  // before. On a plain 75 x 25 button the highlight stays at row 0 and column 0, the dark shadow
  // at x = 74 and y = 24, the lighter shadow at x = 73 and y = 23, and the face fills the rest. A
  // default or focused button first gets a frame, which moves all this in by one pixel.
  void Paint() override {
    TRect r = ClientRect();
    HDC dc = Canvas()->Handle();
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (FDefault || Focused()) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(r, -1, -1);
    }
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    TRect inner{r.Left + 1, r.Top + 1, r.Right, r.Bottom};
    FillRect(dc, &inner, GetSysColorBrush(COLOR_3DDKSHADOW));
    TRect face{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
    TRect face2{r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2};
    FillRect(dc, &face2, GetSysColorBrush(COLOR_BTNFACE));
    Canvas()->Font()->Assign(*Font());
    Canvas()->Brush()->SetStyle(bsClear);
    // Asks for the handle again now that the font and brush have changed, rather than drawing with
    // the one fetched before.
    dc = Canvas()->Handle();
    TRect text = ClientRect();
    // Without DT_NOPREFIX the "&" in a caption underlines its accelerator, unlike in the dialog's
    // text.
    DrawText(dc, Text().c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
      TRect focus = ClientRect();
      InflateRect(focus, -4, -4);
      DrawFocusRect(dc, &focus);
    }
  }

  // Claims neither arrows, Tab nor Enter for the button, which leaves those keys to the dialog's
  // navigation.
  void WMGetDlgCode(TWMGetDlgCode& Message) override { Message.Result = DLGC_BUTTON; }

  void KeyDown(uint16_t& Key, TShiftState Shift) override {
    // The base class runs first and gets Key by reference, so if it clears the key, no click
    // follows.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE) Click();
  }

  void WMSetFocus(TWMSetFocus& Message) override {
    TCustomControl::WMSetFocus(Message);
    // Paint draws the frame and the focus rectangle from Focused(), so a change of focus needs a
    // repaint here and in WMKillFocus.
    Invalidate();
  }

  void WMKillFocus(TWMKillFocus& Message) override {
    TCustomControl::WMKillFocus(Message);
    Invalidate();
  }

  void CMDialogChar(TCMDialogChar& Message) override {
    // "OK" and "Cancel" carry no "&" and so have no accelerator; they rely on the dialog keys
    // below.
    if (IsAccel(Message.CharCode(), Text()) && CanFocus()) {
      Click();
      Message.Result = 1;
    }
  }

  void CMDialogKey(TCMDialogKey& Message) override {
    // Enter works on a focused button as well as on the default one, Escape only on the button
    // built with the cancelling result.
    bool enter = Message.CharCode() == VK_RETURN && (FDefault || Focused());
    bool escape = Message.CharCode() == VK_ESCAPE && FCancel;
    if ((enter || escape) && Visible()) {
      Click();
      Message.Result = 1;
    }
  }

private:
  int FResult;
  bool FDefault;
  bool FCancel;
};

// The dialog's text, drawn with word breaks.
class TDialogText : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Label; }
  std::string AccessibleName() const override { return Text(); } // drawn without prefixes

protected:
  void Paint() override {
    Canvas()->Font()->Assign(*Font());
    Canvas()->Brush()->SetStyle(bsClear);
    TRect r = ClientRect();
    // These flags must match those in MeasureText, which sized the label; otherwise lines could
    // break elsewhere and be cut off.
    DrawText(Canvas()->Handle(), Text().c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
  }
};

// The picture of the dialog's kind, left of its text.
class TDialogIcon : public TGraphicControl {
public:
  TDialogIcon(TForm* form, TMsgDlgType kind)
      : TGraphicControl(form), FKind(kind), FPicture(DialogIcon(kind, form->Color())) {
    SetBounds(0, 0, FPicture.Width(), FPicture.Height());
  }

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Image; }
  std::string AccessibleName() const override {
    switch (FKind) {
    case mtWarning:
      return "Warning";
    case mtError:
      return "Error";
    case mtInformation:
      return "Information";
    case mtConfirmation:
      return "Confirmation";
    case mtCustom:
      break;
    }
    return {};
  }

protected:
  void Paint() override {
    HDC dc = Canvas()->Handle();
    for (int32_t y = 0; y < FPicture.Height(); ++y)
      for (int32_t x = 0; x < FPicture.Width(); ++x)
        SetPixel(dc, x, y, FPicture.PixelColor(x, y));
  }

private:
  TMsgDlgType FKind;
  TSurface FPicture;
};

// Returns the size the text takes when wrapped. DT_CALCRECT draws nothing and only adjusts the
// rectangle, so short text gives a width below kMaxTextWidth. The DC is declared before the
// selection so that the font is deselected before the DC goes.
TSize MeasureText(TFont* font, const std::string& text) {
  TDCHandle dc(CreateCompatibleDC(nullptr));
  TSelectObject<HFONT> select(dc, font->Handle());
  TRect r{0, 0, kMaxTextWidth, 0};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return {r.Width(), r.Height()};
}

// Lays out the form from the measured text. With a picture, two buttons and text of 200 x 16,
// iconWidth is 44, top 32 and buttonsWidth 156; the client area becomes 268 x 105, the text stands
// at (56, 20) and the buttons at x = 56 and 137, y = 68. The controls made with new belong to the
// form, which frees them.
std::unique_ptr<TForm> BuildDialog(TDialogInfo& info, int cancelResult) {
  std::unique_ptr<TForm> form = std::make_unique<TDialogForm>(info.Text);
  form->SetBorderStyle(bsDialog);
  form->SetBorderIcons({biSystemMenu});
  form->SetPosition(poScreenCenter);
  form->SetCaption(info.Caption);
  TSize text = MeasureText(form->Font(), info.Text);
  // The kind's picture stands left of the text, the text centred beside it.
  bool hasIcon = info.DlgType != mtCustom;
  int32_t iconWidth = hasIcon ? DialogIconSize + kMargin : 0;
  int32_t top = hasIcon ? std::max(text.cy, DialogIconSize) : text.cy;
  int32_t n = int32_t(info.Buttons.size());
  int32_t buttonsWidth = n * kButtonWidth + (n - 1) * kButtonGap;
  int32_t width = std::max({iconWidth + text.cx + 2 * kMargin, buttonsWidth + 2 * kMargin, 160});
  int32_t height = kMargin + top + 2 * kMargin + kButtonHeight + kMargin;
  form->SetClientWidth(width);
  form->SetClientHeight(height);
  if (hasIcon) {
    auto* icon = new TDialogIcon(form.get(), info.DlgType);
    icon->SetParent(form.get());
    icon->SetBounds(kMargin, kMargin + (top - DialogIconSize) / 2, DialogIconSize, DialogIconSize);
  }
  auto* label = new TDialogText(form.get());
  label->SetParent(form.get());
  label->SetText(info.Text);
  label->SetBounds(kMargin + iconWidth, kMargin + (top - text.cy) / 2, text.cx, text.cy);
  int32_t x = (width - buttonsWidth) / 2;
  for (int32_t i = 0; i < n; ++i) {
    int result = info.Results[i];
    auto* b = new TDialogButton(form.get(), info.Buttons[i], result, result == info.DefaultResult,
                                result == cancelResult);
    b->SetParent(form.get());
    b->SetBounds(x, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
    // Done after SetParent, when the button already belongs to the form, so that the default
    // answer starts with the focus.
    if (result == info.DefaultResult) form->SetActiveControl(b);
    x += kButtonWidth + kButtonGap;
  }
  return form;
}

int RunDialog(TDialogInfo& info, int cancelResult) {
  std::unique_ptr<TForm> form = BuildDialog(info, cancelResult);
  // Read before the dialog runs, since a hook may replace GHook while answering. Only a dialog
  // really shown has its result translated; an answer from a hook or the headless backend is
  // returned as given.
  bool modal = !GHook && !CurrentBackend()->IsHeadless();
  int result = RunDialogForm(info, *form);
  // Escape or closing the window gives the answer that stands for cancelling.
  return modal && result == mrCancel && cancelResult != mrCancel ? cancelResult : result;
}

} // namespace

TDialogHook SetDialogHook(TDialogHook Hook) {
  // The previous hook is handed back so that a caller can put it in place again afterwards.
  TDialogHook old = std::move(GHook);
  GHook = std::move(Hook);
  return old;
}

int RunDialogForm(TDialogInfo& Info, TForm& Form) {
  // Owner and Form are filled in before the hook is called, so it can inspect the built form.
  Info.Owner = GetActiveWindow();
  Info.Form = &Form;
  Application()->CancelHint(); // also for a dialog that a hook answers unseen
  if (GHook) return GHook(Info);
  if (CurrentBackend()->IsHeadless()) {
    TDialogInfo recorded = Info;
    // The record outlives the form, which its caller destroys after the run, so the pointer is not
    // kept.
    recorded.Form = nullptr;
    GRecorded.push_back(recorded);
    return Info.DefaultResult;
  }
  return Form.ShowModal();
}

const std::vector<TDialogInfo>& RecordedDialogs() {
  // This is the live list, not a copy: later headless dialogs add to it and ClearRecordedDialogs
  // empties it.
  return GRecorded;
}
void ClearRecordedDialogs() {
  GRecorded.clear();
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  struct TButtonKind {
    TMsgDlgBtn Button;
    const char* Caption;
    int Result;
  };
  // The order here is the order on screen, whatever the order in which the caller named the
  // buttons.
  static const TButtonKind kinds[] = {{mbYes, "&Yes", mrYes},
                                      {mbNo, "&No", mrNo},
                                      {mbOK, "OK", mrOk},
                                      {mbCancel, "Cancel", mrCancel},
                                      {mbAbort, "&Abort", mrAbort},
                                      {mbRetry, "&Retry", mrRetry},
                                      {mbIgnore, "&Ignore", mrIgnore},
                                      {mbAll, "&All", mrAll},
                                      {mbNoToAll, "N&o to All", mrNoToAll},
                                      {mbYesToAll, "Yes to &All", mrYesToAll},
                                      {mbHelp, "&Help", mrNone}};
  static const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
  TDialogInfo info;
  info.DlgType = DlgType;
  // Indexed by the enum's value, so captions must keep the order of TMsgDlgType.
  info.Caption = DlgType == mtCustom ? Application()->Title() : captions[DlgType];
  info.Text = Msg;
  info.HelpCtx = HelpCtx;
  for (const TButtonKind& k : kinds) {
    if (!Buttons.Contains(k.Button)) continue;
    info.Buttons.push_back(k.Caption);
    info.Results.push_back(k.Result);
  }
  info.DefaultResult = Buttons.Contains(mbOK) ? mrOk : Buttons.Contains(mbYes) ? mrYes : mrRetry;
  // Picks what Escape and closing stand for: Cancel if present, then No, else OK. Yes, No and
  // Cancel together give mrYes as default and mrCancel here.
  int cancel = Buttons.Contains(mbCancel) ? mrCancel : Buttons.Contains(mbNo) ? mrNo : mrOk;
  return RunDialog(info, cancel);
}

// The window passed in is ignored; RunDialogForm makes the active window the owner.
int MessageBox(HWND, const char* Text, const char* Caption, uint32_t Flags) {
  struct TButtonSet {
    std::vector<std::string> Captions;
    std::vector<int> Results;
  };
  static const TButtonSet sets[] = {{{"OK"}, {IDOK}},
                                    {{"OK", "Cancel"}, {IDOK, IDCANCEL}},
                                    {{"&Abort", "&Retry", "&Ignore"}, {IDABORT, IDRETRY, IDIGNORE}},
                                    {{"&Yes", "&No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
                                    {{"&Yes", "&No"}, {IDYES, IDNO}},
                                    {{"&Retry", "Cancel"}, {IDRETRY, IDCANCEL}}};
  // The low four bits index the table, whose rows follow the MB_ values: MB_YESNO is 4 and picks
  // Yes and No. Values above 5 use the last row.
  const TButtonSet& set = sets[std::min<uint32_t>(Flags & 0x0F, 5)];
  TDialogInfo info;
  info.IsMessageBox = true;
  info.Flags = Flags;
  // The icon bits are compared as one value, since MB_ICONWARNING (0x30) contains the bits of both
  // MB_ICONERROR and MB_ICONQUESTION. With no icon flag the dialog has no picture.
  switch (Flags & 0xF0) {
  case MB_ICONERROR:
    info.DlgType = mtError;
    break;
  case MB_ICONQUESTION:
    info.DlgType = mtConfirmation;
    break;
  case MB_ICONWARNING:
    info.DlgType = mtWarning;
    break;
  case MB_ICONINFORMATION:
    info.DlgType = mtInformation;
    break;
  default:
    info.DlgType = mtCustom;
    break;
  }
  // Null is replaced before the conversion, as a std::string must not be built from a null
  // pointer.
  info.Caption = Caption ? Caption : "Error";
  info.Text = Text ? Text : "";
  info.Buttons = set.Captions;
  info.Results = set.Results;
  // Limits the default to a button that exists: MB_YESNO with MB_DEFBUTTON3 gives min(2, 1) = 1,
  // so No is the default.
  size_t def = std::min<size_t>((Flags >> 8) & 0x0F, info.Results.size() - 1);
  info.DefaultResult = info.Results[def];
  bool hasCancel = std::find(set.Results.begin(), set.Results.end(), IDCANCEL) != set.Results.end();
  int cancel = hasCancel ? IDCANCEL : (set.Results.size() == 1 ? IDOK : 0);
  return RunDialog(info, cancel);
}

void ShowMessage(const std::string& Msg) {
  // Passes no icon flag, so the message appears without a picture and is recorded as a message
  // box.
  MessageBox(GetActiveWindow(), Msg.c_str(), Application()->Title().c_str(), MB_OK);
}

} // namespace lumora
