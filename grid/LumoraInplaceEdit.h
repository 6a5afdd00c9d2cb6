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

class TLumoraInplaceEdit : public TDBEdit {
public:
  explicit TLumoraInplaceEdit(TComponent* AOwner) : TDBEdit(AOwner) {}

  /// Posts the form a request to focus the grid; the editor writes its text
  /// and hides when the focus leaves it.
  virtual void ReturnFocusToGrid();

protected:
  void CMExit(TCMExit& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;

private:
  TCustomLumora* Grid() const;
  /// Focus back to the grid, then the key handled there at once.
  void ForwardKey(uint16_t Key);
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
