// Lumora: the data-aware record grid.
//
// This chief header declares the grid (TCustomLumora holds all state and
// behaviour, TLumora publishes it). The option set, enumerations and event
// types are in LumoraTypes.h, the columns in LumoraColumn.h (their widths in
// LumoraWidths.h), the band settings in LumoraBands.h, the data link in
// LumoraDataLink.h, the line drawing in LumoraPaintLines.h, the form-file
// registration in LumoraStreaming.h, the in-place editor in
// LumoraInplaceEdit.h, the search pop-up in LumoraSearchForm.h and the
// table a screen reader reads in LumoraAccessible.h, all
// included here; hosts include only grid/Lumora.h. LumoraSearch.h (the
// search apart from its pop-up) is only for the grid's sources and tests.
//
// Sources, one concern each: LumoraCore.cpp (life cycle, window creation,
// loading, notices, event raisers), LumoraColumn.cpp, LumoraBands.cpp,
// LumoraDataLink.cpp (reactions to the data set, field binding),
// LumoraColumnMove.cpp (MoveToColumn and its events), LumoraScrolling.cpp
// (the vertical scroll bar), LumoraLayout.cpp (geometry engine),
// LumoraAppearance.cpp (look-and-feel setters, cell geometry),
// LumoraStreaming.cpp (published properties for form files) and
// LumoraWidths.cpp (width texts and normalisation); the painting in
// LumoraPaint.cpp (pipeline and background), LumoraPaintRows.cpp (cells),
// LumoraCellText.cpp (cell texts and memos), LumoraPaintHeader.cpp,
// LumoraPaintSelField.cpp and LumoraPaintLines.cpp (frames and lines); the
// input in LumoraHitTest.cpp (hit testing, cursors, dialog codes),
// LumoraMouse.cpp (presses, drags, clicks, wheel, automatic dragging) and
// LumoraKeyboard.cpp (keys, record commands, accelerators, focus),
// LumoraClipboard.cpp (copying cells);
// LumoraEditor.cpp (the in-place editor), LumoraSearch.cpp (the search and
// the search box), LumoraSearchForm.cpp (the search pop-up) and
// LumoraSort.cpp (switching the table's index); LumoraAccessible.cpp (the
// grid to a screen reader).
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/LumoraAccessible.h"
#include "grid/LumoraBands.h"
#include "grid/LumoraColumn.h"
#include "grid/LumoraDataLink.h"
#include "grid/LumoraInplaceEdit.h"
#include "grid/LumoraPaintLines.h"
#include "grid/LumoraSearchForm.h"
#include "grid/LumoraStreaming.h"
#include "grid/LumoraTypes.h"
#include "platform/base/Geometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/WinControl.h"

namespace lumora {

class TDataSource;
class TDataSet;
class TLumoraInplaceEdit;

/// The shown columns, left to right: entry 0 is the count n, entries 1 to n
/// the column numbers, the rest 0.
using TLumoraColumnOrder = std::array<uint16_t, 16>;

/// A place in ColumnOrder (1-based) and a row on the page (1-based).
struct TLumoraCell {
  int32_t X = 0; ///< column place
  int32_t Y = 0; ///< page row
  /// Equal when both the place and the row are.
  friend constexpr bool operator==(TLumoraCell, TLumoraCell) = default;
};

/// The record grid: shows up to 15 columns of a data set's records as a page of rows, with a
/// header band of titles and a selection field band that repeats the current record. It holds
/// all the state and behaviour; TLumora publishes it.
class TCustomLumora : public TWinControl {
public:
  /// Builds the grid with its owned columns, bands and canvas; AOwner frees it.
  explicit TCustomLumora(TComponent* AOwner);
  ~TCustomLumora() override;

  // ---- Life cycle ------------------------------------------------------------
  /// The grid has a window and is not being loaded from a form file. Nothing
  /// is laid out, invalidated or scrolled while this is false.
  bool CanPaint() const;
  /// After a form file has loaded: applies RowAutoHeight, normalises the widths and lays out.
  void Loaded() override;
  /// Clears DataSource when the data source component goes away.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  /// Scales the row height, the bands' fonts and heights and the gaps by M/D, then lays out.
  void ChangeScale(int32_t M, int32_t D) override;
  /// Prepares the grid for a form file: empty texts that have defaults are
  /// recorded as the one-character string of code 0.
  void BeforeWriteState();

  // ---- Owned objects -----------------------------------------------------------
  /// The canvas bound to the grid's window; all painting goes through it. Owned.
  TControlCanvas* Canvas() const { return FCanvas.get(); }
  /// The bitmap the selection field's record text is drawn into before it reaches the screen.
  TBitmap* OffscreenBitmap() const { return FOffscreenBitmap.get(); }
  /// The column of that number, owned by the grid.
  TLumoraColumn* Column(int Number) const; ///< 1 to 15
  /// The columns 1 to 15 by number, owned by the grid (their settings are changed in place).
  ///@{
  TLumoraColumn* Column01() const { return Column(1); }
  TLumoraColumn* Column02() const { return Column(2); }
  TLumoraColumn* Column03() const { return Column(3); }
  TLumoraColumn* Column04() const { return Column(4); }
  TLumoraColumn* Column05() const { return Column(5); }
  TLumoraColumn* Column06() const { return Column(6); }
  TLumoraColumn* Column07() const { return Column(7); }
  TLumoraColumn* Column08() const { return Column(8); }
  TLumoraColumn* Column09() const { return Column(9); }
  TLumoraColumn* Column10() const { return Column(10); }
  TLumoraColumn* Column11() const { return Column(11); }
  TLumoraColumn* Column12() const { return Column(12); }
  TLumoraColumn* Column13() const { return Column(13); }
  TLumoraColumn* Column14() const { return Column(14); }
  TLumoraColumn* Column15() const { return Column(15); }
  ///@}
  /// Refused: the grid keeps its own columns and says so in a message box.
  void SetColumn(int Number, TLumoraColumn* Value);
  /// The settings of the gap between header, table and selection field. Owned.
  TLumoraDistance* Distance() const { return FDistance.get(); }
  /// The settings of the header band (the column titles). Owned.
  TLumoraHeader* Header() const { return FHeader.get(); }
  /// The settings of the search box and its pop-up. Owned.
  TLumoraSearchBox* SearchBox() const { return FSearchBox.get(); }
  /// The settings of the selection field band under the table. Owned.
  TLumoraSelField* SelField() const { return FSelField.get(); }
  /// The settings of the lines, frames and separation between the bands. Owned.
  TLumoraSeparation* Separation() const { return FSeparation.get(); }
  /// The in-place editor, or nullptr until it is first needed; a child control.
  TLumoraInplaceEdit* InplaceEditor() const { return FInplaceEditor; }
  /// The hidden rich-text control that renders memo cells, or nullptr until first used.
  TWinControl* RichEditHelper() const { return FRichEditHelper; }

  // ---- Data source -------------------------------------------------------------
  /// The link that connects the grid to its data source. Owned.
  TLumoraDataLink* DataLink() const { return FDataLink.get(); }
  /// The data source whose data set the grid shows, or nullptr.
  ///@{
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  ///@}
  // Reactions to the data set's notices that are not virtual.
  /// Reacts to the data set's records or fields having changed: rebinds and repaints.
  void DataChanged();
  /// Reacts to the data set moving to another record: moves the current row and repaints.
  void CurrentRecordChanged();
  /// Before the records are re-read in place (a live table): keeps the texts the page shows.
  void KeepShownTexts();
  /// After they were: repaints only the cells whose text changed and the current cell's move,
  /// and lets the scroll bar and the selection field follow (LumoraLive.cpp).
  void RecordsRefreshed();
  /// Whether the user is in the middle of something a re-read in place would disturb: the
  /// in-place editor, the search pop-up, a drag, a resize.
  bool LiveRefreshWaits() const;
  /// The text a cell of the active record shows at a place, as painting makes it.
  std::string ShownCellText(uint16_t Place);
  /// One of the data set's fields has exactly this name (case-sensitive).
  bool DataSetHasField(const std::string& Name) const;

  // ---- Accessibility (LumoraAccessible.cpp) ------------------------------------
  /// A table, to a screen reader.
  TAccessibleRole AccessibleRole() const override;
  /// The records as rows, the shown columns as columns (TLumoraAccessibleTable). Owned.
  TAccessibleTable* AccessibleTable() override;
  /// The text the cell at a place shows for the record at a data-set
  /// position, as painting makes it; read apart, so neither the current
  /// record nor the page moves ("" outside the records).
  std::string RecordCellText(int Position, uint16_t Place);
  /// The data-set position of the current cell's record; -1 without records.
  int CurrentRecordPosition() const;

  // ---- Settings ------------------------------------------------------------------
  /// Space in pixels between a cell's top and bottom borders and its text.
  ///@{
  uint16_t CellMarginVert() const { return FCellMarginVert; }
  void SetCellMarginVert(uint16_t Value);
  ///@}
  /// Space in pixels between a cell's left border and its text (0 is stored as 1).
  ///@{
  uint16_t CellMarginLeft() const { return FCellMarginLeft; }
  void SetCellMarginLeft(uint16_t Value);
  ///@}
  /// Space in pixels between a cell's right border and its text (0 is stored as 1).
  ///@{
  uint16_t CellMarginRight() const { return FCellMarginRight; }
  void SetCellMarginRight(uint16_t Value);
  ///@}
  /// Background colour of the current cell while the grid has the focus (clNone: ColorSel).
  ///@{
  TColor ColorSelFocus() const { return FColorSelFocus; }
  void SetColorSelFocus(TColor Value);
  ///@}
  /// Background colour of the current cell or row.
  ///@{
  TColor ColorSel() const { return FColorSel; }
  void SetColorSel(TColor Value);
  ///@}
  /// Text colour of the current cell or row.
  ///@{
  TColor ColorSelText() const { return FColorSelText; }
  void SetColorSelText(TColor Value);
  ///@}
  /// Whether a 3-D frame surrounds the grid.
  ///@{
  bool Framed() const { return FFramed; }
  void SetFramed(bool Value);
  ///@}
  /// Whether erasing the background also fills the header, table and selection field
  /// with their colours.
  ///@{
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  ///@}
  /// Whether a cell's text that its box cuts ends in "…" where it is cut;
  /// off, the text is clipped at the box's edge.
  ///@{
  bool CellEllipsis() const { return FCellEllipsis; }
  void SetCellEllipsis(bool Value);
  ///@}
  /// The grid's behaviour switches (appending, deleting, lines, resizing, tabs, scroll bar...).
  ///@{
  TLumoraOptions Options() const { return FOptions; }
  void SetOptions(TLumoraOptions Value);
  ///@}
  /// Rows this many text lines of the grid's font high; 0 leaves RowHeight as set.
  ///@{
  uint16_t RowAutoHeight() const { return FRowAutoHeight; }
  void SetRowAutoHeight(uint16_t Value);
  ///@}
  /// Height in pixels of a row's text area.
  ///@{
  uint16_t RowHeight() const { return FRowHeight; }
  void SetRowHeight(uint16_t Value);
  ///@}
  /// Which focus frame marks the current cell.
  ///@{
  TLumoraShowFocusState ShowFocus() const { return FShowFocus; }
  void SetShowFocus(TLumoraShowFocusState Value);
  ///@}

  // ---- State ---------------------------------------------------------------------
  /// Vertical distance in pixels from one data row to the next:
  /// RowHeight + 2 * CellMarginVert + 2.
  int32_t RowPitch() const { return FRowPitch; }
  /// Place in ColumnOrder of the column whose width is being dragged.
  uint16_t ResizeColumnPlace() const { return FResizeColumnPlace; }
  /// Whether the in-place editor is shown.
  bool EditorShown() const { return FEditorShown; }
  /// The shown columns, left to right.
  const TLumoraColumnOrder& ColumnOrder() const { return FColumnOrder; }
  /// Whether OnColEnter is being raised (guards against re-entry).
  bool InColEnter() const { return FInColEnter; }
  /// Whether OnColExit is being raised (guards against re-entry).
  bool InColExit() const { return FInColExit; }
  /// Whether a layout is resizing the control.
  bool InLayout() const { return FInLayout; }
  /// The control height last requested from outside the layout, in pixels.
  int32_t RequestedHeight() const { return FRequestedHeight; }
  /// The number of data rows on the page.
  int32_t PageRowCount() const { return FPageRowCount; }
  /// The mouse resize in progress: 0 none, 1 row height, 2 column width.
  uint8_t ResizeMode() const { return FResizeMode; }
  /// The mouse coordinate at the start or last step of a resize drag.
  int32_t ResizeLastPos() const { return FResizeLastPos; }
  /// Whether the next paint draws everything through a temporary bitmap.
  bool FullRepaintPending() const { return FFullRepaintPending; }
  /// Whether rows are higher than one text line.
  bool MultiLineRows() const { return FMultiLineRows; }
  /// The header band's area, in client coordinates.
  const TRect& HeaderRect() const { return FHeaderRect; }
  /// The gap between the header band and the table, in client coordinates.
  const TRect& HeaderGapRect() const { return FHeaderGapRect; }
  /// The table of data rows, in client coordinates.
  const TRect& TableRect() const { return FTableRect; }
  /// The gap between the table and the selection field band, in client coordinates.
  const TRect& SelFieldGapRect() const { return FSelFieldGapRect; }
  /// The selection field's information box (its InfoText), in client coordinates.
  const TRect& SelFieldInfoRect() const { return FSelFieldInfoRect; }
  /// The selection field's record text area, in client coordinates.
  const TRect& SelFieldTextRect() const { return FSelFieldTextRect; }
  /// The whole selection field band, in client coordinates.
  const TRect& SelFieldRect() const { return FSelFieldRect; }
  /// The name of the table index seen at the last data change.
  const std::string& LastIndexName() const { return FLastIndexName; }
  /// The field names of the table index seen at the last data change.
  const std::string& LastIndexFieldNames() const { return FLastIndexFieldNames; }
  /// The current cell: its place in ColumnOrder and its row on the page.
  TLumoraCell CurrentCell() const { return FCurrentCell; }

  // ---- Layout and geometry -----------------------------------------------------
  /// Makes the fifteen widths consistent after column ChangedColumn (1 to 15) was set, or
  /// after loading (0).
  void NormalizeWidths(uint16_t ChangedColumn);
  /// Places the selection field's information box and text area inside its band.
  void LayoutSelField();
  /// The height in pixels of one text line in Font.
  int32_t TextLineHeight(TFont* Font);
  /// Sets RowHeight to RowAutoHeight text lines of the grid's font (when it is not 0).
  void ApplyRowAutoHeight();
  /// Cell box and text box of one cell; all zero for a cell off the page.
  void GetCellRects(TLumoraCell Cell, TRect& CellBox, TRect& TextBox) const;
  /// The area that page rows FirstRow to LastRow (1-based) cover.
  void GetRowsRect(uint16_t FirstRow, uint16_t LastRow, TRect& Box) const;
  /// Repaints one cell of the page.
  void InvalidateCell(TLumoraCell Cell);
  /// The area, column place and row under a client point, and whether it is
  /// near an edge of its box (LumoraHitTest.cpp).
  TLumoraHitInfo HitTest(int32_t X, int32_t Y) const;
  /// The field bound as FieldNo (1 to 4) of the column at a place, or none.
  TField* GetColumnField(int32_t ColPlace, int FieldNo) const;
  /// The field bound as FieldNo (1 to 4) of the current column, or nullptr.
  TField* GetCurrentColumnField(int FieldNo) const;
  /// Names the first broken invariant of the layout or of the record window
  /// (while the link is active over records); empty when all hold.
  std::string CheckInvariants() const;

  /// The text of a column for the active record (none without a data link).
  std::string BuildCellText(uint16_t ColumnNumber, bool ForSelField);
  /// Hands the rich-text helper one chunk of a memo; Cookie points at a
  /// TLumoraRichTextCookie (LumoraCellText.cpp).
  static uint32_t RichTextStreamCallback(uintptr_t Cookie, uint8_t* Buffer, int32_t Wanted,
                                         int32_t* Delivered);

  // ---- Painting ----------------------------------------------------------------------
  // Paint: PaintGrid -> PaintHeader, PaintHeaderGap, PaintTableLines, PaintRows ->
  // PaintCell, PaintSelFieldGap, PaintSelFieldFrame, PaintSelFieldInfo, PaintSelFieldText.
  /// Fills the gap between the header band and the table.
  void PaintHeaderGap(HDC DC);
  /// Fills the gap between the table and the selection field band.
  void PaintSelFieldGap(HDC DC);
  /// Draws the header band: each shown column's title and its frame.
  void PaintHeader();
  /// Draws the column and row lines of the table.
  void PaintTableLines();
  /// Draws the data rows that Region (or all of the table, for nullptr) touches.
  void PaintRows(HRGN Region);
  /// Draws the cell at a column place and page row, where it meets Region.
  void PaintCell(int32_t Place, int32_t Row, HRGN Region);
  /// Draws the current cell's focus frame around Box, clipped to Bound.
  void DrawFocusFrame(const TRect& Box, const TRect& Bound, int32_t Place);
  /// The focus is with the grid, its search pop-up or its in-place editor.
  bool HasFocusWithin();
  /// Draws the frame around the selection field's text area.
  void PaintSelFieldFrame();
  /// Draws the selection field's information box.
  void PaintSelFieldInfo();
  /// Draws the current record's text in the selection field.
  void PaintSelFieldText();
  /// Brings the scroll bar up to date with the data set: proportional for a
  /// sequenced data set, five steps otherwise, disabled without one.
  void UpdateScrollBar();
  /// The next paint draws everything through a temporary bitmap.
  void RequestFullRepaint() { FFullRepaintPending = true; }

  // ---- Events ----------------------------------------------------------------------
  /// Raised when a data cell is clicked, with the client point.
  TLumoraClickEvent OnCellClick;
  /// Raised before a data cell is painted, to change its text and background colours.
  TLumoraCellSetColorEvent OnCellSetColor;
  /// Raised before a cell's text is painted, to change the text.
  TLumoraCellSetTextEvent OnCellSetText;
  /// Raised when a column is about to become current; the handler may pick another place.
  TLumoraColEnterExitEvent OnColEnter;
  /// Raised once the current column has changed.
  TNotifyEvent OnColArrived;
  /// Raised when the current column is about to be left; the handler may pick another place.
  TLumoraColEnterExitEvent OnColExit;
  /// Raised to paint an owner-drawn cell.
  TLumoraDrawCellEvent OnDrawDataCell;
  /// Raised to paint a column title (the grid draws the text when no handler is set).
  TLumoraDrawHeaderEvent OnDrawHeader;
  /// Raised when a column title is clicked, with the client point.
  TLumoraClickEvent OnHeaderClick;
  /// Raised when the search box asks for a record; the handler may find it itself.
  TLumoraSearch OnSearch;
  /// Raised when the selection field is clicked, with the client point.
  TLumoraClickEvent OnSelFieldClick;
  /// Raised before the selection field's record text is shown, to change it.
  TLumoraSelFieldSetText OnSelFieldSetText;
  /// Raised after a title click switched the table to another index.
  TLumoraSwitchedIndex OnSwitchedIndex;

  // ---- Dynamic operations, in this order -------------------------------------------
  /// Raises OnColEnter (LastCol, NewCol: places in ColumnOrder).
  virtual void DoColEnter(uint16_t LastCol, uint16_t& NewCol);
  /// Raises OnColArrived.
  virtual void DoColArrived();
  /// Raises OnColExit (LastCol, NewCol: places in ColumnOrder).
  virtual void DoColExit(uint16_t LastCol, uint16_t& NewCol);

  // ---- Virtual operations, in slot order -------------------------------------------
  /// Whether the in-place editor may be shown on the current cell.
  virtual bool CanShowEditor();
  /// Raises OnCellClick.
  virtual void DoCellClick(int32_t X, int32_t Y);
  /// Raises OnCellSetColor.
  virtual void DoCellSetColor(uint16_t ColIndex, TColor& TxtColor, TColor& TxtColorSel,
                              TColor& BgndColor);
  /// Raises OnCellSetText.
  virtual void DoCellSetText(uint16_t ColIndex, std::string& Txt);
  /// Whether a column border can be dragged at this hit and client y.
  virtual bool InColResizeZone(const TLumoraHitInfo& Info, int32_t Y);
  /// Whether the row height can be dragged at this hit and client x.
  virtual bool InRowResizeZone(const TLumoraHitInfo& Info, int32_t X);
  /// Clears the columns' field names (all, or only those naming no field) and their titles.
  virtual void ClearColumnFields(bool OnlyInvalid);
  /// Raises OnDrawDataCell for an owner-drawn cell.
  virtual void DoDrawDataCell(TLumoraColumn* Column, const TRect& TxtRect, const std::string& Txt,
                              uint16_t Row, uint16_t Col, bool Selected);
  /// Raises OnDrawHeader, or draws the title text when no handler is set.
  virtual void DoDrawHeader(TLumoraColumn* Column, const TRect& InnerRect, const TRect& OuterRect,
                            TLumoraIndexStatus IndexStatus);
  /// The in-place editor, created on first use.
  virtual TLumoraInplaceEdit* GetEditor();
  /// Sets Point to the column place and page row under the mouse pointer.
  virtual void GetCellAtMouse(TPoint& Point);
  /// Raises OnHeaderClick.
  virtual void DoHeaderClick(int32_t X, int32_t Y);
  /// Hides the in-place editor and unbinds its field.
  virtual void HideEditor();
  /// Whether the canvas brush colour would be dithered on the device.
  virtual bool BrushIsDithered();
  /// Reacts to the data set opening (true) or closing.
  virtual void DataActiveChanged(bool Active);
  /// Makes the column at Place current, raising OnColExit, OnColEnter and OnColArrived;
  /// a place whose column cannot be entered moves on to the nearest one that can.
  virtual void MoveToColumn(int32_t Place);
  /// Paints the grid into DC; UpdateRgn limits it (nullptr: everything).
  virtual void PaintGrid(HDC DC, HRGN UpdateRgn);
  /// Reacts to the record window having moved by Distance records.
  virtual void RecordsScrolled(int32_t Distance);
  /// Raises OnSearch.
  virtual void DoSearch(bool ReturnKey, const std::string& SearchText, TDataSet* DataSet,
                        bool& AutoSearch);
  /// Makes a cell (place, page row) current, moving the data set as needed.
  virtual void MoveToCell(TLumoraCell Cell);
  /// Raises OnSelFieldClick.
  virtual void DoSelFieldClick(int32_t X, int32_t Y);
  /// Raises OnSelFieldSetText.
  virtual void DoSelFieldSetText(std::string& Txt);
  /// Opens (true) or ends (false) in-place editing.
  virtual void SetEditorMode(bool Value);
  /// Places, binds, shows and focuses the in-place editor; false when it may not be shown.
  virtual bool ShowEditor();
  /// Repaints one column's cells and refreshes the selection field's text.
  virtual void InvalidateColumn(uint16_t ColumnNumber, bool Erase);
  /// Ctrl+C and Ctrl+Insert: the current cell, or the current row under
  /// lmRowSelect, as tab-separated text with a line of titles above it.
  void CopyToClipboard();
  /// Puts the data set's fields into the shown columns (only into empty ones,
  /// or all). Works before the first layout too: the shown columns are those
  /// of width 1 or more. Asked while the data set is closed, it fills them
  /// when the data set opens.
  virtual void FillColumnFields(bool OnlyMissing);
  /// Binds the grid to a data source (or none) and fills its columns.
  virtual void ConnectDataSource(TDataSource* Value);
  /// Computes the areas, column edges, PageRowCount and ColumnOrder.
  virtual void CalcLayout();
  /// Draws a cell's text with the column's alignment.
  virtual void DrawCellText(const TRect& TxtRect, uint16_t ColumnNumber, const std::string& Txt,
                            bool Selected);
  /// Draws a title's text.
  virtual void DrawHeaderText(const TRect& R, TAlignment Alignment, const std::string& Text);
  /// Unbinds the data source and clears the columns' field names.
  virtual void DisconnectDataSource();
  /// Sets FullRepaintPending and invalidates the whole window.
  virtual void InvalidateFull();
  /// Draws a check mark in R; for hosts (the grid itself never calls it).
  virtual void DrawCheckMark(const TRect& R, TColor FrontColor, TColor BackColor);
  /// Opens the search pop-up with StartText in its edit box.
  virtual void OpenSearch(const std::string& StartText);
  /// Switches the table to the index of the column at Place; raises OnSwitchedIndex.
  /// False when the column is not sortable or the data set is not a table.
  virtual bool SwitchIndex(int32_t Place);

  // ---- Input (the platform's operations, each calling the platform's first) ------------
  void Dispatch(TMessage& Message) override;
  /// With DragMode dmAutomatic, a left press on a column or row border resizes instead of
  /// starting a drag; everything else goes to the platform's handling.
  void WndProc(TMessage& Message) override;
  /// Takes the click for the cell, title or selection field under the pointer.
  void Click() override;
  void DragCanceled() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

  // Message handlers, each after the platform's own handling.
  void WMSize(TWMSize& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMPaint(TWMPaint& Message) override;
  void WMEraseBkgnd(TWMEraseBkgnd& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMParentColorChanged(TMessage& Message) override;
  void WMSetCursor(TWMSetCursor& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  /// Tells a form designer whether the point is one the grid handles itself.
  virtual void CMDesignHitTest(TCMDesignHitTest& Message);
  void WMLButtonDown(TWMMouse& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;
  void CMDialogChar(TCMDialogChar& Message) override;

  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  /// A right click on a title that sorted keeps the context menu shut.
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

  /// Invalidation of a client rectangle (or all of it) of the grid's window.
  void InvalidateClientRect(const TRect* R, bool Erase);
  /// Marks a client rectangle (or all of it, for nullptr) as painted.
  void ValidateClientRect(const TRect* R);
  /// Whether the header band takes any height.
  bool HeaderShown() const;
  /// Whether the selection field band takes any height.
  bool SelFieldShown() const;
  /// Lays out and repaints after CellMarginLeft or CellMarginRight changed.
  void SideMarginChanged();
  /// Tells the hosting form's designer that the form changed (design mode).
  void DesignerModified();

private:
  friend class TLumoraColumn;
  friend class TLumoraHeader;
  friend class TLumoraSelField;
  friend class TLumoraDistance;
  friend class TLumoraSeparation;
  friend class TLumoraSearchBox;

  void SetColumnEdges();
  void SetColumnOrder();
  TLumoraColumnOrder ShownColumns() const; // what SetColumnOrder stores
  void SetLayoutRows();
  void SetFullRepaintPending(bool Value) { FFullRepaintPending = Value; }
  // Data link and record window (LumoraDataLink.cpp, LumoraColumnMove.cpp).
  void BindColumnFields(bool Active);
  void ScrollTableRows(int32_t Distance, TLumoraCell OldCell);
  void RaiseColumnExitEnter(uint16_t Old, uint16_t& NewCol);
  std::string CheckRecordWindow() const;
  // Scroll bar (LumoraScrolling.cpp).
  void ScrollByCode(const TWMScroll& Message);
  // Mouse (LumoraHitTest.cpp, LumoraMouse.cpp).
  TPoint PointerClientPos() const;
  void DragColumnBorder(int32_t X);
  void DragRowBorder(int32_t Y);
  bool WheelRecords(int32_t Distance);
  // Keys (LumoraKeyboard.cpp).
  void CtrlKey(uint16_t Key);
  void NavigationKey(uint16_t Key, TShiftState Shift);
  void TabKey(bool Backward);
  void AnyStateKey(uint16_t Key);
  void StepDown();
  void StepUp();
  bool AskDeleteConfirmation();
  int32_t PlaceOfColumn(uint16_t ColumnNumber) const; ///< 0 when not shown
  bool LookFollowsFocus() const;
  // The in-place editor's text and the search pop-up's edit box
  // (LumoraEditor.cpp, LumoraSearch.cpp).
  std::string EditorText() const;
  bool IsSearchEditWindow(HWND Wnd) const;
  // Reports to a screen reader, nothing while none listens (LumoraAccessible.cpp).
  void NotifyCurrentCellMoved();
  void NotifyCellChanged(int32_t PageRow, int32_t Place);

  // Fields in declaration order.
  int32_t FRowPitch;
  uint16_t FResizeColumnPlace = 1;
  std::unique_ptr<TBitmap> FOffscreenBitmap;
  std::unique_ptr<TControlCanvas> FCanvas;
  uint16_t FCellMarginVert = 2;
  uint16_t FCellMarginLeft = 3;
  uint16_t FCellMarginRight = 3;
  TColor FColorSelFocus = clNone;
  TColor FColorSel = clGray;
  TColor FColorSelText = clWhite;
  std::array<std::unique_ptr<TLumoraColumn>, LumoraColumnCount> FColumns;
  std::unique_ptr<TLumoraDataLink> FDataLink;
  std::unique_ptr<TLumoraDistance> FDistance;
  bool FEditorShown = false;
  bool FFramed = false;
  bool FFullRepaint = false;
  bool FCellEllipsis = false;
  TLumoraColumnOrder FColumnOrder{};
  std::unique_ptr<TLumoraHeader> FHeader;
  bool FInColEnter = false;
  bool FInColExit = false;
  TLumoraInplaceEdit* FInplaceEditor = nullptr; ///< a child control, made on first use
  bool FInLayout = false;
  int32_t FRequestedHeight = 20; ///< control height last requested from outside the layout
  TLumoraOptions FOptions;
  uint16_t FRowAutoHeight = 0;
  int32_t FPageRowCount = 0;
  uint16_t FRowHeight = 30;
  std::unique_ptr<TLumoraSearchBox> FSearchBox;
  std::unique_ptr<TLumoraSelField> FSelField;
  std::unique_ptr<TLumoraSeparation> FSeparation;
  TLumoraShowFocusState FShowFocus = lmrFocusYes;
  uint8_t FResizeMode = 0;    ///< 0 none, 1 row height, 2 column width
  int32_t FResizeLastPos = 0; ///< mouse coordinate at the start or last step of a resize drag
  bool FFullRepaintPending = false;
  TWinControl* FRichEditHelper = nullptr; ///< a hidden child control, made on first use
  bool FMultiLineRows = false;
  TRect FHeaderRect, FHeaderGapRect, FTableRect, FSelFieldGapRect, FSelFieldInfoRect,
      FSelFieldTextRect, FSelFieldRect;
  std::string FLastIndexName, FLastIndexFieldNames;
  std::optional<bool> FFillFieldsOnOpen; // a FillColumnFields(OnlyMissing) asked while closed
  TLumoraCell FCurrentCell{1, 1};
  // The page's cell texts by row and place, kept from KeepShownTexts until RecordsRefreshed.
  std::vector<std::vector<std::string>> FShownTexts;
  TLumoraCell FShownCurrentCell{1, 1};
  bool FRightPressSorted = false; // the last right press switched the index
  std::unique_ptr<TLumoraAccessibleTable> FAccessibleTable; // made when a screen reader asks
};

/// The grid as hosts and form files see it: the settings published.
class TLumora : public TCustomLumora {
public:
  /// Builds the grid with its owned columns, bands and canvas; AOwner frees it.
  explicit TLumora(TComponent* AOwner) : TCustomLumora(AOwner) {}
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
