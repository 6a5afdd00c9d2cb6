// TLumoraSearchForm: the grid's search pop-up, a small top-level window of
// its own below the grid, built in code: a one-line edit box whose every
// change searches, and a button that confirms. Enter, Escape, the arrows and
// page keys close it and give the grid the focus back (the moving keys are
// then handled by the grid); so does activating any other window.
//
// The pop-up searches the data set of the grid's present data source, so a
// data source destroyed or replaced after the pop-up was made is never used.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Form.h"

namespace lumora {

class TBitBtn;
class TCustomLumora;
class TDataSource;
class TEdit;
class TFont;

class TLumoraSearchForm : public TForm {
public:
  /// Font: the edit box's font, or none for the platform's default.
  TLumoraSearchForm(TCustomLumora* AGrid, const std::string& ACaption, const TFont* AFont,
                    int32_t ALeftOffset, int32_t ATopOffset);
  ~TLumoraSearchForm() override;

  TCustomLumora* SearchGrid() const { return FSearchGrid; }
  TDataSource* SearchDataSource() const;
  TEdit* SearchEdit() const { return FSearchEdit; }
  TBitBtn* AcceptButton() const { return FAcceptButton; }
  int32_t LeftOffset() const { return FLeftOffset; }
  int32_t TopOffset() const { return FTopOffset; }
  /// Both move the pop-up at once when it has a window.
  void SetLeftOffset(int32_t Value);
  void SetTopOffset(int32_t Value);
  /// The title, shown up to its first NUL.
  void SetCaptionText(const std::string& Value);

  virtual void Search(bool ReturnKey);
  /// Centred below the grid, shifted by the offsets, kept above the screen's
  /// bottom edge; only when the pop-up has a window.
  virtual void UpdatePosition();

  /// Handlers of the edit box, the button and the pop-up itself.
  void EditChange(TObject* Sender);
  void EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void EditKeyPress(TObject* Sender, char32_t& Key);
  void AcceptSearch(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

protected:
  void CreateWnd() override;
  void WMActivate(TWMActivate& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;

private:
  void MakeSearchEdit(const TFont* Font);
  void MakeAcceptButton();
  /// Hides the pop-up, empties the edit box and gives the grid the focus.
  void CloseToGrid();

  TCustomLumora* FSearchGrid;
  std::string FCaptionText;
  int32_t FLeftOffset;
  int32_t FTopOffset;
  TEdit* FSearchEdit;     ///< owned by the pop-up
  TBitBtn* FAcceptButton; ///< owned by the pop-up
};

} // namespace lumora
