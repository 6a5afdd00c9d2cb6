// TLumoraInplaceEdit: the grid's in-place editor, a borderless data-aware
// edit box laid over the text box of the current cell and bound to the
// current column's first field. It reaches the grid through its parent,
// wants Tab, Enter and Escape for itself, and hands the keys that move the
// grid back to it after asking the form to give the grid the focus again.
#pragma once

#include "platform/base/HeaderPrologue.h"

#include "platform/widgets/DBEdit.h"

namespace lumora {

class TCustomLumora;

/// The grid's in-place editor: a data-aware edit box over the current cell, bound to the
/// current column's first field. Keys that move the current cell go back to the grid.
class TLumoraInplaceEdit : public TDBEdit {
public:
  /// Made by the grid on first use as its child; the grid owns it.
  explicit TLumoraInplaceEdit(TComponent* AOwner) : TDBEdit(AOwner) {}

  /// Posts the form a request to focus the grid; the editor writes its text
  /// and hides when the focus leaves it.
  virtual void ReturnFocusToGrid();

protected:
  /// Writes the text into the field and hides the editor; a refused text raises and it stays.
  void CMExit(TCMExit& Message) override;
  /// Asks for Tab and all other keys, so the grid's keys reach the editor first.
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  /// Escape restores the field's text and F2 ends editing; the arrow and page keys go to the grid.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  /// Tab goes to the grid; Enter writes the text and ends editing.
  void KeyPress(char32_t& Key) override;

private:
  TCustomLumora* Grid() const;
  /// Focus back to the grid, then the key handled there at once.
  void ForwardKey(uint16_t Key);
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
