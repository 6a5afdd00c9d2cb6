// Lumora: the data-aware record grid.
//
// This chief header declares the grid (TCustomLumora holds all state and
// behaviour, TLumora publishes it). The option set, enumerations and event
// types are in LumoraTypes.h, the columns in LumoraColumn.h (their widths in
// LumoraWidths.h), the band settings in LumoraBands.h, the data link in
// LumoraDataLink.h, the line drawing in LumoraPaintLines.h, the form-file
// registration in LumoraStreaming.h, the in-place editor in
// LumoraInplaceEdit.h and the search pop-up in LumoraSearchForm.h, all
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
// LumoraKeyboard.cpp (keys, record commands, accelerators, focus);
// LumoraEditor.cpp (the in-place editor), LumoraSearch.cpp (the search and
// the search box), LumoraSearchForm.cpp (the search pop-up) and
// LumoraSort.cpp (switching the table's index).
#pragma once

#include "platform/base/HeaderPrologue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
  friend constexpr bool operator==(TLumoraCell, TLumoraCell) = default;
};

class TCustomLumora : public TWinControl {
public:
  explicit TCustomLumora(TComponent* AOwner);
  ~TCustomLumora() override;

  // ---- Life cycle ------------------------------------------------------------
  // The grid has a window and is not being loaded from a form file. Nothing
  // is laid out, invalidated or scrolled while this is false.
  bool CanPaint() const;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ChangeScale(int32_t M, int32_t D) override;
  /// Prepares the grid for a form file: empty texts that have defaults are
  /// recorded as the one-character string of code 0.
  void BeforeWriteState();

  // ---- Owned objects -----------------------------------------------------------
  TControlCanvas* Canvas() const { return FCanvas.get(); }
  TBitmap* OffscreenBitmap() const { return FOffscreenBitmap.get(); }
  TLumoraColumn* Column(int Number) const; ///< 1 to 15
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
  /// Refused: the grid keeps its own columns and says so in a message box.
  void SetColumn(int Number, TLumoraColumn* Value);
  TLumoraDistance* Distance() const { return FDistance.get(); }
  TLumoraHeader* Header() const { return FHeader.get(); }
  TLumoraSearchBox* SearchBox() const { return FSearchBox.get(); }
  TLumoraSelField* SelField() const { return FSelField.get(); }
  TLumoraSeparation* Separation() const { return FSeparation.get(); }
  TLumoraInplaceEdit* InplaceEditor() const { return FInplaceEditor; }
  TWinControl* RichEditHelper() const { return FRichEditHelper; }

  // ---- Data source -------------------------------------------------------------
  TLumoraDataLink* DataLink() const { return FDataLink.get(); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value);
  /// Reactions to the data set's notices that are not virtual.
  void DataChanged();
  void CurrentRecordChanged();
  /// One of the data set's fields has exactly this name (case-sensitive).
  bool DataSetHasField(const std::string& Name) const;

  // ---- Settings ------------------------------------------------------------------
  uint16_t CellMarginVert() const { return FCellMarginVert; }
  void SetCellMarginVert(uint16_t Value);
  uint16_t CellMarginLeft() const { return FCellMarginLeft; }
  void SetCellMarginLeft(uint16_t Value);
  uint16_t CellMarginRight() const { return FCellMarginRight; }
  void SetCellMarginRight(uint16_t Value);
  TColor ColorSelFocus() const { return FColorSelFocus; }
  void SetColorSelFocus(TColor Value);
  TColor ColorSel() const { return FColorSel; }
  void SetColorSel(TColor Value);
  TColor ColorSelText() const { return FColorSelText; }
  void SetColorSelText(TColor Value);
  bool Framed() const { return FFramed; }
  void SetFramed(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  TLumoraOptions Options() const { return FOptions; }
  void SetOptions(TLumoraOptions Value);
  uint16_t RowAutoHeight() const { return FRowAutoHeight; }
  void SetRowAutoHeight(uint16_t Value);
  uint16_t RowHeight() const { return FRowHeight; }
  void SetRowHeight(uint16_t Value);
  TLumoraShowFocusState ShowFocus() const { return FShowFocus; }
  void SetShowFocus(TLumoraShowFocusState Value);

  // ---- State ---------------------------------------------------------------------
  int32_t RowPitch() const { return FRowPitch; }
  uint16_t ResizeColumnPlace() const { return FResizeColumnPlace; }
  bool EditorShown() const { return FEditorShown; }
  const TLumoraColumnOrder& ColumnOrder() const { return FColumnOrder; }
  bool InColEnter() const { return FInColEnter; }
  bool InColExit() const { return FInColExit; }
  bool InLayout() const { return FInLayout; }
  int32_t RequestedHeight() const { return FRequestedHeight; }
  int32_t PageRowCount() const { return FPageRowCount; }
  uint8_t ResizeMode() const { return FResizeMode; }
  int32_t ResizeLastPos() const { return FResizeLastPos; }
  bool FullRepaintPending() const { return FFullRepaintPending; }
  bool MultiLineRows() const { return FMultiLineRows; }
  const TRect& HeaderRect() const { return FHeaderRect; }
  const TRect& HeaderGapRect() const { return FHeaderGapRect; }
  const TRect& TableRect() const { return FTableRect; }
  const TRect& SelFieldGapRect() const { return FSelFieldGapRect; }
  const TRect& SelFieldInfoRect() const { return FSelFieldInfoRect; }
  const TRect& SelFieldTextRect() const { return FSelFieldTextRect; }
  const TRect& SelFieldRect() const { return FSelFieldRect; }
  const std::string& LastIndexName() const { return FLastIndexName; }
  const std::string& LastIndexFieldNames() const { return FLastIndexFieldNames; }
  TLumoraCell CurrentCell() const { return FCurrentCell; }

  // ---- Layout and geometry -----------------------------------------------------
  void NormalizeWidths(uint16_t ChangedColumn);
  void LayoutSelField();
  int32_t TextLineHeight(TFont* Font);
  void ApplyRowAutoHeight();
  /// Cell box and text box of one cell; all zero for a cell off the page.
  void GetCellRects(TLumoraCell Cell, TRect& CellBox, TRect& TextBox) const;
  void GetRowsRect(uint16_t FirstRow, uint16_t LastRow, TRect& Box) const;
  void InvalidateCell(TLumoraCell Cell);
  /// The area, column place and row under a client point, and whether it is
  /// near an edge of its box (LumoraHitTest.cpp).
  TLumoraHitInfo HitTest(int32_t X, int32_t Y) const;
  /// The field bound as FieldNo (1 to 4) of the column at a place, or none.
  TField* GetColumnField(int32_t ColPlace, int FieldNo) const;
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
  void PaintHeaderGap(HDC DC);
  void PaintSelFieldGap(HDC DC);
  void PaintHeader();
  void PaintTableLines();
  void PaintRows(HRGN Region);
  void PaintCell(int32_t Place, int32_t Row, HRGN Region);
  void DrawFocusFrame(const TRect& Box, const TRect& Bound, int32_t Place);
  /// The focus is with the grid, its search pop-up or its in-place editor.
  bool HasFocusWithin();
  void PaintSelFieldFrame();
  void PaintSelFieldInfo();
  void PaintSelFieldText();
  /// Brings the scroll bar up to date with the data set: proportional for a
  /// sequenced data set, five steps otherwise, disabled without one.
  void UpdateScrollBar();
  /// The next paint draws everything through a temporary bitmap.
  void RequestFullRepaint() { FFullRepaintPending = true; }

  // ---- Events ----------------------------------------------------------------------
  TLumoraClickEvent OnCellClick;
  TLumoraCellSetColorEvent OnCellSetColor;
  TLumoraCellSetTextEvent OnCellSetText;
  TLumoraColEnterExitEvent OnColEnter;
  TNotifyEvent OnColArrived;
  TLumoraColEnterExitEvent OnColExit;
  TLumoraDrawCellEvent OnDrawDataCell;
  TLumoraDrawHeaderEvent OnDrawHeader;
  TLumoraClickEvent OnHeaderClick;
  TLumoraSearch OnSearch;
  TLumoraClickEvent OnSelFieldClick;
  TLumoraSelFieldSetText OnSelFieldSetText;
  TLumoraSwitchedIndex OnSwitchedIndex;

  // ---- Dynamic operations, in this order -------------------------------------------
  virtual void DoColEnter(uint16_t LastCol, uint16_t& NewCol);
  virtual void DoColArrived();
  virtual void DoColExit(uint16_t LastCol, uint16_t& NewCol);

  // ---- Virtual operations, in slot order -------------------------------------------
  virtual bool CanShowEditor();
  virtual void DoCellClick(int32_t X, int32_t Y);
  virtual void DoCellSetColor(uint16_t ColIndex, TColor& TxtColor, TColor& TxtColorSel,
                              TColor& BgndColor);
  virtual void DoCellSetText(uint16_t ColIndex, std::string& Txt);
  virtual bool InColResizeZone(const TLumoraHitInfo& Info, int32_t Y);
  virtual bool InRowResizeZone(const TLumoraHitInfo& Info, int32_t X);
  virtual void ClearColumnFields(bool OnlyInvalid);
  virtual void DoDrawDataCell(TLumoraColumn* Column, const TRect& TxtRect, const std::string& Txt,
                              uint16_t Row, uint16_t Col, bool Selected);
  virtual void DoDrawHeader(TLumoraColumn* Column, const TRect& InnerRect, const TRect& OuterRect,
                            TLumoraIndexStatus IndexStatus);
  virtual TLumoraInplaceEdit* GetEditor();
  virtual void GetCellAtMouse(TPoint& Point);
  virtual void DoHeaderClick(int32_t X, int32_t Y);
  virtual void HideEditor();
  virtual bool BrushIsDithered();
  virtual void DataActiveChanged(bool Active);
  virtual void MoveToColumn(int32_t Place);
  virtual void PaintGrid(HDC DC, HRGN UpdateRgn);
  virtual void RecordsScrolled(int32_t Distance);
  virtual void DoSearch(bool ReturnKey, const std::string& SearchText, TDataSet* DataSet,
                        bool& AutoSearch);
  virtual void MoveToCell(TLumoraCell Cell);
  virtual void DoSelFieldClick(int32_t X, int32_t Y);
  virtual void DoSelFieldSetText(std::string& Txt);
  virtual void SetEditorMode(bool Value);
  virtual bool ShowEditor();
  virtual void InvalidateColumn(uint16_t ColumnNumber, bool Erase);
  virtual void FillColumnFields(bool OnlyMissing);
  virtual void ConnectDataSource(TDataSource* Value);
  virtual void CalcLayout();
  virtual void DrawCellText(const TRect& TxtRect, uint16_t ColumnNumber, const std::string& Txt,
                            bool Selected);
  virtual void DrawHeaderText(const TRect& R, TAlignment Alignment, const std::string& Text);
  virtual void DisconnectDataSource();
  virtual void InvalidateFull();
  virtual void DrawCheckMark(const TRect& R, TColor FrontColor, TColor BackColor);
  virtual void OpenSearch(const std::string& StartText);
  virtual bool SwitchIndex(int32_t Place);

  // ---- Input (the platform's operations, each calling the platform's first) ------------
  void Dispatch(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  void Click() override;
  void DragCanceled() override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

  /// Message handlers, each after the platform's own handling.
  void WMSize(TWMSize& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void WMPaint(TWMPaint& Message) override;
  void WMEraseBkgnd(TWMEraseBkgnd& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMParentColorChanged(TMessage& Message) override;
  void WMSetCursor(TWMSetCursor& Message) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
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
  // A right click on a title that sorted keeps the context menu shut.
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

  /// Invalidation of a client rectangle (or all of it) of the grid's window.
  void InvalidateClientRect(const TRect* R, bool Erase);
  void ValidateClientRect(const TRect* R);
  bool HeaderShown() const;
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
  void SetLayoutRows();
  void SetFullRepaintPending(bool Value) { FFullRepaintPending = Value; }
  /// Data link and record window (LumoraDataLink.cpp, LumoraColumnMove.cpp).
  void BindColumnFields(bool Active);
  void ScrollTableRows(int32_t Distance, TLumoraCell OldCell);
  void RaiseColumnExitEnter(uint16_t Old, uint16_t& NewCol);
  std::string CheckRecordWindow() const;
  /// Scroll bar (LumoraScrolling.cpp).
  void ScrollByCode(const TWMScroll& Message);
  /// Mouse (LumoraHitTest.cpp, LumoraMouse.cpp).
  TPoint PointerClientPos() const;
  void DragColumnBorder(int32_t X);
  void DragRowBorder(int32_t Y);
  bool WheelRecords(int32_t Distance);
  /// Keys (LumoraKeyboard.cpp).
  void CtrlKey(uint16_t Key);
  void NavigationKey(uint16_t Key, TShiftState Shift);
  void TabKey(bool Backward);
  void AnyStateKey(uint16_t Key);
  void StepDown();
  void StepUp();
  bool AskDeleteConfirmation();
  int32_t PlaceOfColumn(uint16_t ColumnNumber) const; ///< 0 when not shown
  bool LookFollowsFocus() const;
  /// The in-place editor's text and the search pop-up's edit box
  /// (LumoraEditor.cpp, LumoraSearch.cpp).
  std::string EditorText() const;
  bool IsSearchEditWindow(HWND Wnd) const;

  /// Fields in declaration order.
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
  TLumoraCell FCurrentCell{1, 1};
  bool FRightPressSorted = false; // the last right press switched the index
};

/// The grid as hosts and form files see it: the settings published.
class TLumora : public TCustomLumora {
public:
  explicit TLumora(TComponent* AOwner) : TCustomLumora(AOwner) {}
};

} // namespace lumora

#include "platform/base/HeaderEpilogue.h"
