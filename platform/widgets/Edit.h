// TCustomEdit and TEdit: the one-line edit box.
//
// The text, caret and selection live in a TTextEditModel; this control turns
// keys, clicks and clipboard commands into calls on it and draws it: the
// border (through the window's client edge), the text scrolled sideways so
// the caret stays in view, the selection, and the caret, which blinks on a
// TTimer while the box has the focus. Typed characters come as WM_CHAR
// (SDL's text input under SDL2), one Unicode character each.
//
// Every change of the text, typed or set in code, raises OnChange. The
// edit messages work as in Win32: EM_SETSEL with start -1 drops the
// selection, and any other negative or too large place means the end of the
// text (so EM_SETSEL -2, -2 puts the caret after the last character).
//
// Derived controls hook in at three places: ValidateKey (a character before
// it changes anything), CanModifyText (before each change by the user) and
// Change. TCustomMemo builds on this class for several lines.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"
#include "platform/widgets/TextEditModel.h"

namespace lumora {

/// Edit-control messages (Win32 numbers).
enum : uint32_t {
  EM_GETSEL = 0x00B0,     ///< WParam, LParam: optional uint32_t* for start and end; result:
                          ///< MAKELONG(start, end)
  EM_SETSEL = 0x00B1,     ///< WParam: start (anchor), LParam: end (caret)
  EM_REPLACESEL = 0x00C2, ///< LParam: const char* UTF-8 text
  /// The clipboard commands: cut, copy, paste, and delete the selection.
  WM_CUT = 0x0300,
  WM_COPY = 0x0301,
  WM_PASTE = 0x0302,
  WM_CLEAR = 0x0303,
};

/// An edit box's border: bsNone or bsSingle of the form's border styles.
using TBorderStyle = TFormBorderStyle;

/// What the box shows, decided in one place (EditLook) and drawn by Paint.
struct TEditLook {
  /// Drawn enabled (else greyed).
  bool Enabled = true;
  /// The box has the focus.
  bool Focused = false;
  bool CaretShown = false;     ///< focused and in the visible half of its blink
  bool SelectionShown = false; ///< a selection, drawn highlighted
};

/// A one-line edit box: typing, selecting with keys and mouse, the clipboard, a password
/// mask and a length limit. TEdit publishes it; TMemo and TSpinEdit build on it.
class TCustomEdit : public TCustomControl, public TAccessibleText {
public:
  /// Makes an empty box with a border whose height follows the font; AOwner frees it.
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  /// Characters at most; 0 is no limit. Texts set in code are not cut.
  ///@{
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t v);
  ///@}
  /// Whether the user is kept from changing the text (code still can).
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  ///@}
  /// Select the whole text when the focus comes by the keyboard.
  ///@{
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool v) { FAutoSelect = v; }
  ///@}
  /// The height follows the font: it is fitted when the font, the border or
  /// AutoSize changes, not over a height set afterwards or read from a file.
  ///@{
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  ///@}
  /// The border: bsSingle or bsNone.
  ///@{
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  ///@}
  /// Shown in place of each character; 0 shows the text.
  ///@{
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t v);
  ///@}
  /// Hide the selection while the box does not have the focus.
  ///@{
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v);
  ///@}
  /// The user changed the text since it was last set in code.
  ///@{
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }
  ///@}

  /// Where the selection starts, in characters from the text's start (the caret when none).
  ///@{
  int32_t SelStart() const { return FModel.SelStart(); }
  void SetSelStart(int32_t v);
  ///@}
  /// The selection's length in characters.
  ///@{
  int32_t SelLength() const { return FModel.SelLength(); }
  void SetSelLength(int32_t v);
  ///@}
  /// The selected text; setting it replaces the selection.
  ///@{
  std::string SelText() const { return FModel.SelText(); }
  void SetSelText(const std::string& v);
  ///@}
  /// Selects the whole text.
  void SelectAll();
  /// Deletes the selected text, as the user would.
  void ClearSelection();
  /// Copies the selected text to the clipboard (nothing with a password mask).
  void CopyToClipboard();
  /// Moves the selected text to the clipboard (not with a password mask or read-only).
  void CutToClipboard();
  /// Replaces the selection with the clipboard's text, as typing would.
  void PasteFromClipboard();
  /// Empties the text.
  void Clear() { SetText(""); }

  /// The text, the selection and the caret the box edits.
  const TTextEditModel& Model() const { return FModel; }
  /// What the box shows now.
  TEditLook EditLook() const;
  /// The horizontal scroll of the text, in pixels.
  int32_t ScrollX() const { return FScrollX; }

  /// Raised when the text changed, by the user or by code.
  TNotifyEvent OnChange;

  void Dispatch(TMessage& Message) override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleText* AccessibleText() override { return this; }
  std::string TextContents() override;
  int CaretOffset() override;
  bool Selection(int& Start, int& End) override;
  bool SetCaretOffset(int Offset) override;
  bool SetSelection(int Start, int End) override;

protected:
  /// Raises OnChange.
  virtual void Change();
  /// May clear Key (or change it) after the host's OnKeyPress, before the
  /// character changes anything.
  virtual void ValidateKey(char32_t& Key) { (void)Key; }
  /// Whether the user may change the text now (not read-only).
  virtual bool CanModifyText();
  /// A text change by the user: replaces the selection, keeping MaxLength.
  bool UserReplace(const std::string& Text);
  /// The characters [Start, Start + Count) as drawn (password characters in
  /// place of the text).
  virtual std::string DisplayText(int32_t Start, int32_t Count) const;
  /// Client-coordinate place of a caret position and the position at a point.
  ///@{
  virtual TPoint CaretPoint(int32_t Pos);
  virtual int32_t PosAtPoint(TPoint P);
  ///@}
  /// The character under a point: the one whose cell holds it, or past the
  /// end of a row the row's last.
  int32_t CharAtPoint(TPoint P);
  /// Scrolls so that the caret can be seen.
  virtual void ScrollToCaret();
  /// Where the text goes inside the client area.
  virtual TRect TextRect() const;
  /// The text a typed character inserts ("" for control characters).
  virtual std::string KeyText(char32_t Key) const;
  /// Pastes take the clipboard text up to its first line break.
  virtual std::string PasteText(const std::string& Clip) const;
  /// Draws the characters [Start, Start + Count) at `Y`, scrolled left by
  /// `ScrollX`, with the selected part highlighted.
  void PaintRow(int32_t Start, int32_t Count, int32_t Y, int32_t ScrollX, const TEditLook& Look);
  /// Inverts the one-pixel caret at a client point, clipped to TextRect.
  void PaintCaret(const TPoint& At);
  /// The height in pixels of one text line in the box's font.
  int32_t LineHeight();
  /// The caret's x stops of displayed characters.
  std::vector<int32_t> RowStops(int32_t Start, int32_t Count);
  /// The selection or the caret moved: show the caret and scroll to it.
  void CaretMoved();
  /// Writes the model's text into the control's Text and raises the change.
  void ApplyTextChange();
  /// Fits the height to the font; not while a form file is read, so that the
  /// height the file gives is the one the box keeps.
  void AdjustHeight();

  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMSize(TWMSize& Message) override;
  void CMEnter(TCMEnter& Message) override;
  void CMTextChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;
  /// Navigation keys; true when the key moved the caret.
  virtual bool NavigateKey(uint16_t Key, TShiftState Shift);
  /// EM_SETSEL: selects from WParam to LParam (a start of -1 drops the selection).
  void WMSetSel(TMessage& Message);
  /// EM_GETSEL: the selection's start and end, through the parameters and in the result.
  void WMGetSel(TMessage& Message);

  /// The state behind the properties of the same names, for derived controls.
  ///@{
  TTextEditModel FModel;
  int32_t FScrollX = 0;
  int32_t FMaxLength = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
  char32_t FPasswordChar = 0;
  bool FHideSelection = true;
  bool FModified = false;
  bool FCaretOn = false;                // in the visible half of the blink
  bool FMouseSelecting = false;         // a left press is extending the selection
  bool FUnitSelecting = false;          // ... from a double-clicked word or triple-clicked line
  int32_t FUnitStart = 0, FUnitEnd = 0; // that word or line, kept whole while dragging
  bool FSettingText = false;            // the model writes the control's text
  std::unique_ptr<TTimer> FCaretTimer;
  ///@}
};

/// A one-line edit box for forms and form files.
class TEdit : public TCustomEdit {
public:
  /// Makes an empty box; AOwner frees it.
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

/// The caret's blink half-period in milliseconds.
constexpr uint32_t CaretBlinkTime = 530;

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
