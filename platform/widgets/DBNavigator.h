// TDBNavigator: a row of buttons that move through a data set and edit it.
//
// The buttons are first, prior, next, last, insert, delete, edit, post,
// cancel and refresh; VisibleButtons picks which are shown, laid out side by
// side across the control's width (the pixels left over go to the first
// ones). A button is enabled when the data set's state allows its action:
//
//   first, prior    open and not at the beginning (Bof)
//   next, last      open and not at the end (Eof)
//   insert          the data set can be modified
//   delete, edit    can be modified and holds a record (edit: not while editing)
//   post, cancel    editing or inserting
//   refresh         open and not editing
//
// Each button is a small windowless control with its own hint (the standard
// texts, or the lines of Hints), so the application's hint window shows it
// when ShowHint is on. Delete asks "Delete record?" (OK / Cancel) first while
// ConfirmDelete is set. BeforeAction runs before a button's action (an
// EAbort from it stops the action) and OnClick after it; errors of the data
// layer are not caught.
//
// With TabStop on, the navigator takes the focus like a tool bar: one of its
// buttons is the focused one and shows the dotted focus mark while the
// navigator has the focus; Left, Right, Home and End move it among the
// shown, enabled buttons, and Space or Enter press it as a click does. A
// click with the mouse makes its button the focused one but does not take
// the focus. A screen reader hears the focused button.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/base/Set.h"
#include "platform/base/Strings.h"
#include "platform/data/DataLink.h"
#include "platform/ui/CustomControl.h"

namespace lumora {

/// A navigator's button: first, prior, next, last, insert, delete, edit, post, cancel, refresh.
enum TNavigateBtn {
  nbFirst,
  nbPrior,
  nbNext,
  nbLast,
  nbInsert,
  nbDelete,
  nbEdit,
  nbPost,
  nbCancel,
  nbRefresh
};
/// A set of navigator buttons.
using TButtonSet = TSet<TNavigateBtn>;
/// How many buttons a navigator has.
constexpr int NavigateButtonCount = 10;
/// All ten buttons.
const TButtonSet AllNavigateButtons{nbFirst,  nbPrior, nbNext, nbLast,   nbInsert,
                                    nbDelete, nbEdit,  nbPost, nbCancel, nbRefresh};

/// A navigator button was clicked (Button says which).
using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator;
class TDataSource;

/// One button of a navigator.
class TNavButton : public TGraphicControl, public TAccessibleAction {
public:
  /// Makes button Index of Navigator, which owns it.
  TNavButton(TDBNavigator* Navigator, TNavigateBtn Index);
  /// Which button it is.
  TNavigateBtn Index() const { return FIndex; }
  /// Whether it is held down with the pointer on it, or by the space bar.
  bool Pressed() const { return (FPressed && FMouseInside) || FSpaceDown; }
  void Click() override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleAction* AccessibleAction() override { return this; }
  int ActionCount() override { return 1; }
  std::string ActionName(int Index) override;
  bool DoAction(int Index) override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
  TDBNavigator* FNavigator;
  TNavigateBtn FIndex;
  bool FPressed = false;     ///< the left button went down on it
  bool FMouseInside = false; ///< and the pointer is still over it

  friend class TDBNavigator;
  bool FSpaceDown = false; ///< held down by the space bar
};

/// A row of buttons that move through a data set and edit it; each is enabled when the
/// data set's state allows its action.
class TDBNavigator : public TCustomControl {
public:
  /// Makes a navigator with all buttons and no data source; AOwner frees it.
  explicit TDBNavigator(TComponent* AOwner);
  ~TDBNavigator() override;

  /// The data source whose data set the buttons work on, or nullptr.
  ///@{
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* v);
  ///@}
  /// Which buttons are shown, side by side across the width.
  ///@{
  TButtonSet VisibleButtons() const { return FVisibleButtons; }
  void SetVisibleButtons(TButtonSet v);
  ///@}
  /// Whether Delete asks "Delete record?" first.
  ///@{
  bool ConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool v) { FConfirmDelete = v; }
  ///@}
  /// Hint texts, one a line in button order; missing lines take the standard ones.
  TStrings* Hints() { return &FHints; }
  /// The control of a button; owned by the navigator.
  TNavButton* Buttons(TNavigateBtn Index) const { return FButtons[size_t(Index)]; }
  /// The button the keys press, marked while the navigator has the focus.
  TNavigateBtn FocusedButton() const { return FFocusedButton; }

  /// Does what a click on the button does.
  void BtnClick(TNavigateBtn Index);
  /// Enables the buttons for the data set's state now.
  void UpdateButtons();

  /// Raised before a button's action; an EAbort from it stops the action.
  TNavClickEvent BeforeAction;
  /// Raised after a button's action.
  TNavClickEvent OnClick;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;

protected:
  void Paint() override;
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;

private:
  class TNavDataLink;
  friend class TNavButton;
  void LayoutButtons();
  void UpdateHints();
  void DoAction(TNavigateBtn Index, TDataSet* DataSet);
  bool CanTakeFocus(TNavigateBtn Index) const;
  /// The first button past From, going by Step, that can take the focus; -1 if none.
  int UsableFrom(int From, int Step) const;
  void SetFocusedButton(TNavigateBtn Index);
  void KeepFocusedButtonUsable();
  void MoveFocus(uint16_t Key);
  void ReleaseSpace();

  std::unique_ptr<TNavDataLink> FDataLink;
  std::array<TNavButton*, NavigateButtonCount> FButtons{};
  TButtonSet FVisibleButtons = AllNavigateButtons;
  bool FConfirmDelete = true;
  TStringList FHints;
  TNavigateBtn FFocusedButton = nbFirst;
};

/// The standard hint of a button ("First record" ...).
const char* NavigateButtonHint(TNavigateBtn Index);

} // namespace lumora
