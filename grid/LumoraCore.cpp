// The grid's life cycle: construction and destruction orders, window
// parameters and creation, completion of loading, removal notices, the
// refused column assignment, invalidation helpers, the event raisers, and
// the operations that the grid's later features fill in.
#include "grid/Lumora.h"

#include "platform/data/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace lumora {

// Builds the grid with its fifteen columns and helper parts, takes it through loading and window
// creation, and gives the other grid code its repaint and event helpers. The constructor makes the
// columns before it sets the colour, because that setter hands the colour on to them. Loaded
// settles row height and widths before the layout, and CreateWnd may then move the current cell
// off a blocked column. Repaint helpers do nothing until a window exists. Event raisers pass
// values by reference, so a handler can change what the caller goes on to use.
TCustomLumora::TCustomLumora(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csFramed, csOpaque});
  FCanvas = std::make_unique<TControlCanvas>(this);
  FDataLink = std::make_unique<TLumoraDataLink>(this);
  for (uint16_t n = 1; n <= LumoraColumnCount; ++n)
    FColumns[n - 1] = std::make_unique<TLumoraColumn>(this, n);
  // Entry 0 is the number of shown columns, and entries 1 up to that number hold their column
  // numbers. Zero means none is shown yet, so MoveToColumn returns at once.
  FColumnOrder.fill(0);
  // Through the setter, so that every column with ParentColor takes it.
  SetColor(clBtnFace);
  FColorSelFocus = clNone;
  FColorSel = clGray;
  FColorSelText = clWhite;
  FDistance = std::make_unique<TLumoraDistance>(this);
  FHeader = std::make_unique<TLumoraHeader>(this);
  FSearchBox = std::make_unique<TLumoraSearchBox>(this);
  FSelField = std::make_unique<TLumoraSelField>(this);
  FSeparation = std::make_unique<TLumoraSeparation>(this);
  FLastIndexName.clear();
  FLastIndexFieldNames.clear();
  FResizeColumnPlace = 1;
  FOffscreenBitmap = std::make_unique<TBitmap>();
  FResizeMode = 0;
  SetBounds(Left(), Top(), 320, 220);
  SetParentCtl3D(false);
  FOptions = LumoraDefaultOptions;
  FRequestedHeight = 20; // the size set above is no request from outside
  // The last 2 pixels are the space for lines between rows. With a row height of 16 and a margin
  // of 1 the pitch is 20, of which a row's inner box takes 18.
  FRowPitch = FRowHeight + 2 * FCellMarginVert + 2;
  // Both coordinates count from 1. X is a place in FColumnOrder, not a column number; Y is the
  // link's ActiveRecord + 1.
  FCurrentCell = {1, 1};
  SetTabStop(true);
}

// Releases the parts in a fixed order instead of the reverse of their declaration, so the data
// link and the canvas still exist while the columns and helper parts go.
TCustomLumora::~TCustomLumora() {
  FOffscreenBitmap.reset();
  for (auto& column : FColumns)
    column.reset();
  FDistance.reset();
  FHeader.reset();
  FSearchBox.reset();
  FSelField.reset();
  FSeparation.reset();
  FDataLink.reset();
  FCanvas.reset();
}

bool TCustomLumora::CanPaint() const {
  return HandleAllocated() && !ComponentState().Contains(csLoading);
}

// Number runs from 1 to 15. Anything else, 0 included, wraps or overshoots the index and makes
// at() throw std::out_of_range.
TLumoraColumn* TCustomLumora::Column(int Number) const {
  return FColumns.at(size_t(Number - 1)).get();
}

void TCustomLumora::SetColumn(int, TLumoraColumn*) {
  MessageBox(GetActiveWindow(), "You can not assign Columns a new Object!", "Error",
             MB_ICONERROR | MB_OK);
}

bool TCustomLumora::HeaderShown() const {
  return FHeader->ShownHeight() > 0;
}
bool TCustomLumora::SelFieldShown() const {
  return FSelField->ShownHeight() > 0;
}

// The property only attaches the link: a form file sets it after the
// columns' field names, which must survive (ConnectDataSource refills them).
void TCustomLumora::SetDataSource(TDataSource* Value) {
  if (Value == DataSource()) return;
  FDataLink->SetDataSource(Value);
}

void TCustomLumora::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  if (FOptions.Contains(lmScrollBarV)) Params.Style |= WS_VSCROLL;
}

void TCustomLumora::CreateWnd() {
  TWinControl::CreateWnd();
  const int32_t place = FCurrentCell.X;
  // With place 1 of 3 blocked, places 2 and 3 are tried in turn; if neither can be entered, the
  // cell stays at 1. The move raises the host's column events. Design mode skips it.
  if (!ComponentState().Contains(csDesigning) && FColumnOrder[0] >= 1 && place >= 1 &&
      place <= FColumnOrder[0] && !FColumns[FColumnOrder[size_t(place)] - 1]->CanEnter())
    MoveToColumn(place + 1);
  UpdateScrollBar();
  FSelField->RefreshText(false);
}

void TCustomLumora::Loaded() {
  TWinControl::Loaded();
  ApplyRowAutoHeight();
  NormalizeWidths(0);
  CalcLayout();
}

void TCustomLumora::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // The link is tested first because a notice can come while the grid has none, during
  // construction or destruction. The null test keeps a null component from matching an unset data
  // source.
  if (Operation == opRemove && FDataLink && AComponent != nullptr && AComponent == DataSource())
    SetDataSource(nullptr);
}

void TCustomLumora::BeforeWriteState() {
  // An empty text would be left out of the form file and read back as the
  // default; a lone NUL keeps it empty, as it is drawn up to the first NUL.
  if (FSelField->InfoText().empty()) FSelField->SetInfoText(std::string(1, '\0'));
  if (FSearchBox->Caption().empty()) FSearchBox->SetCaption(std::string(1, '\0'));
}

// ---- Messages -----------------------------------------------------------------

void TCustomLumora::InvalidateClientRect(const TRect* R, bool Erase) {
  // A null R marks the whole client area, as DataActiveChanged uses it.
  if (HandleAllocated()) InvalidateRect(Handle(), R, Erase);
}

void TCustomLumora::ValidateClientRect(const TRect* R) {
  if (HandleAllocated()) ValidateRect(Handle(), R);
}

void TCustomLumora::DesignerModified() {
  if (!ComponentState().Contains(csDesigning)) return;
  TForm* form = GetParentForm(this);
  if (form && form->Designer()) form->Designer()->Modified();
}

// ---- Event raisers ----------------------------------------------------------------

void TCustomLumora::DoColEnter(uint16_t LastCol, uint16_t& NewCol) {
  if (OnColEnter) OnColEnter(this, LastCol, NewCol);
}
void TCustomLumora::DoColArrived() {
  if (OnColArrived) OnColArrived(this);
}
void TCustomLumora::DoColExit(uint16_t LastCol, uint16_t& NewCol) {
  // Raised before DoColEnter. A handler that sets NewCol back to LastCol cancels the move, and
  // DoColEnter is then not raised.
  if (OnColExit) OnColExit(this, LastCol, NewCol);
}
void TCustomLumora::DoCellClick(int32_t X, int32_t Y) {
  if (OnCellClick) OnCellClick(X, Y);
}
void TCustomLumora::DoCellSetColor(uint16_t ColIndex, TColor& TxtColor, TColor& TxtColorSel,
                                   TColor& BgndColor) {
  if (OnCellSetColor) OnCellSetColor(this, ColIndex, TxtColor, TxtColorSel, BgndColor);
}
void TCustomLumora::DoCellSetText(uint16_t ColIndex, std::string& Txt) {
  if (OnCellSetText) OnCellSetText(this, ColIndex, Txt);
}
void TCustomLumora::DoDrawHeader(TLumoraColumn* Column, const TRect& InnerRect,
                                 const TRect& OuterRect, TLumoraIndexStatus IndexStatus) {
  // A handler replaces the default title drawing entirely; only the handler learns IndexStatus.
  if (OnDrawHeader) {
    OnDrawHeader(Column, this, InnerRect, OuterRect, IndexStatus);
    return;
  }
  DrawHeaderText(InnerRect, Column->HeaderAlignment(), Column->Header());
}
void TCustomLumora::DoHeaderClick(int32_t X, int32_t Y) {
  if (OnHeaderClick) OnHeaderClick(X, Y);
}
void TCustomLumora::DoSearch(bool ReturnKey, const std::string& SearchText, TDataSet* DataSet,
                             bool& AutoSearch) {
  if (OnSearch) OnSearch(this, ReturnKey, SearchText, DataSet, AutoSearch);
}
void TCustomLumora::DoSelFieldClick(int32_t X, int32_t Y) {
  if (OnSelFieldClick) OnSelFieldClick(X, Y);
}
void TCustomLumora::DoSelFieldSetText(std::string& Txt) {
  if (OnSelFieldSetText) OnSelFieldSetText(this, Txt);
}

// ---- Repaint helpers ------------------------------------------------------------------

void TCustomLumora::InvalidateColumn(uint16_t ColumnNumber, bool Erase) {
  const TLumoraColumn* column = Column(ColumnNumber);
  // The negated comparison also skips a width that is not a number, which a plain <= 0 test would
  // let through.
  if (!(column->WidthValue() > 0) || !CanPaint() || !Visible()) return;
  // One pixel wider on each side than the cell box, one pixel inside the table at top and bottom.
  // Cell edges 50 and 120 in a table from 30 to 200 give 49 to 121 across and 31 to 199 down.
  const TRect r{column->CellLeft() - 1, FTableRect.Top + 1, column->CellRight() + 1,
                FTableRect.Bottom - 1};
  InvalidateClientRect(&r, Erase);
  FSelField->RefreshText(false);
}

} // namespace lumora
