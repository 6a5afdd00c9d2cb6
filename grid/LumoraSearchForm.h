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

/// The search pop-up: a one-line edit box and a button below the grid. Every change of the
/// text searches; Enter or the button searches once more as confirmed, then closes it. Made
/// in code on first use and kept; the grid owns it.
class TLumoraSearchForm : public TForm {
public:
  /// Font: the edit box's font, or none for the platform's default.
  TLumoraSearchForm(TCustomLumora* AGrid, const std::string& ACaption, const TFont* AFont,
                    int32_t ALeftOffset, int32_t ATopOffset);
  ~TLumoraSearchForm() override;

  /// The grid that made the pop-up; keys it does not take go there.
  TCustomLumora* SearchGrid() const { return FSearchGrid; }
  /// The grid's data source when the pop-up was made; searches use its data set.
  TDataSource* SearchDataSource() const;
  /// The one-line edit box of the search text; owned by the pop-up.
  TEdit* SearchEdit() const { return FSearchEdit; }
  /// The button that confirms the search; owned by the pop-up.
  TBitBtn* AcceptButton() const { return FAcceptButton; }
  /// Horizontal shift in pixels from the place centred below the grid.
  int32_t LeftOffset() const { return FLeftOffset; }
  /// Vertical shift in pixels from the grid's bottom edge.
  int32_t TopOffset() const { return FTopOffset; }
  /// Both move the pop-up at once when it has a window.
  void SetLeftOffset(int32_t Value);
  /// Vertical counterpart of SetLeftOffset.
  void SetTopOffset(int32_t Value);
  /// The title, shown up to its first NUL.
  void SetCaptionText(const std::string& Value);

  /// Searches for the edit box's text; ReturnKey tells OnSearch the user confirmed it.
  virtual void Search(bool ReturnKey);
  /// Centred below the grid, shifted by the offsets, kept above the screen's
  /// bottom edge; only when the pop-up has a window.
  virtual void UpdatePosition();

  // Handlers of the edit box, the button and the pop-up itself.
  /// Searches for the new text at once.
  void EditChange(TObject* Sender);
  /// Alt keys go to the grid's titles; the arrow and page keys close the pop-up and move the grid.
  void EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  /// Enter confirms the search, Escape closes the pop-up; both return to the grid.
  void EditKeyPress(TObject* Sender, char32_t& Key);
  /// Searches as confirmed, closes the pop-up and repaints the grid.
  void AcceptSearch(TObject* Sender);
  /// Hands the key to the grid.
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

protected:
  /// Sizes the pop-up around its controls, places it and sets its title.
  void CreateWnd() override;
  /// Closes the pop-up when it is deactivated, so it never stays behind another window.
  void WMActivate(TWMActivate& Message) override;
  /// Asks for the arrow keys too.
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
