// TForm1: the demo's main window. Its controls and their settings come from
// the form file Form1.lfm, read when the window is constructed: the grid
// Lumora1 on the left, the page control with the six option pages on the
// right, and the orders table Table1 with the data source DataSource1 it
// shows through. FormCreate, raised once the window is scaled, chooses the
// database alias, opens the table and sets the pages' controls from the grid.
//
// The handlers are split by concern: Form1.cpp (start-up, with the controls
// set from the grid), Form1Options.cpp (pages 2 and 4 and the page control),
// Form1Colors.cpp (page 3), Form1Extras.cpp (custom colouring, sorting, drag
// and drop, scrolling, search, focus), Form1Count.cpp (the number of
// orders), Form1Help.cpp ("Read me") and Form1Menu.cpp (the grid's context
// menu).
#pragma once

#include <string>

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Form.h"

namespace lumora {
class TBitBtn;
class TButton;
class TCheckBox;
class TDBNavigator;
class TGroupBox;
class TImage;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TSpinEdit;
class TTabSheet;
class TTimer;
} // namespace lumora

namespace lumora::demo {

class TForm1 : public TForm {
public:
  // Reads the form file; throws EReadError when it is broken.
  explicit TForm1(TComponent* AOwner);

  // Set by the form file reader; all are owned by the window.
  TLumora* Lumora1 = nullptr;
  TTable* Table1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TPageControl* PageControl1 = nullptr;
  // Page 1
  TSpeedButton* SpeedButtonBack = nullptr;
  TSpeedButton* SpeedButtonStop = nullptr;
  TSpeedButton* SpeedButtonGo = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  // Page 2
  TCheckBox* CheckBoxOnOff = nullptr;
  TCheckBox* CheckBoxFramed = nullptr;
  TCheckBox* CheckBoxColLines = nullptr;
  TCheckBox* CheckBoxRowLines = nullptr;
  TCheckBox* CheckBoxRowSelect = nullptr;
  TCheckBox* CheckBoxSort = nullptr;
  TCheckBox* CheckBoxShowHeader = nullptr;
  TCheckBox* CheckBoxShowSelField = nullptr;
  TCheckBox* CheckBoxScrollBar = nullptr;
  TCheckBox* CheckBoxRowAutoHeight = nullptr;
  TLabel* LabelLines = nullptr;
  TSpinEdit* SpinEditLinesPerRow = nullptr;
  // Page 3
  TListBox* ListBoxAreas = nullptr;
  TButton* ButtonColor = nullptr;
  TListBox* ListBoxColors = nullptr;
  // Page 4
  TSpinEdit* CMarginV = nullptr;
  TSpinEdit* CMarginL = nullptr;
  TSpinEdit* CMarginR = nullptr;
  TCheckBox* CheckBoxResizeCol = nullptr;
  TCheckBox* CheckBoxResizeRow = nullptr;
  TCheckBox* CheckBoxCustomized = nullptr;
  // Page 5
  TMemo* MemoField = nullptr;
  // Page 6
  TBitBtn* BitBtnReadMe = nullptr;
  // The grid's context menu
  TPopupMenu* PopupMenuGrid = nullptr;
  TMenuItem* MenuCopyCell = nullptr;
  TMenuItem* MenuSortColumn = nullptr;
  TMenuItem* MenuRowLines = nullptr;

  // Asks a table that still estimates its count to take a finished one over.
  TTimer* CountTimer = nullptr;

  bool ScrollingForward = false;  // the automatic forward scrolling runs
  bool ScrollingBackward = false; // the automatic backward scrolling runs
  bool FirstSearch = true;        // the search button has not been pressed yet

  // OnCreate. A table that cannot be opened raises here, after the controls
  // were set from the grid; the form's creation shows the error in the
  // standard error box and the window opens with the table closed.
  void FormCreate(TObject* Sender);
  void PageControl1Change(TObject* Sender);

  // Pages 2 and 4: each writes one grid setting.
  void CheckBoxOnOffClick(TObject* Sender);
  void CheckBoxFramedClick(TObject* Sender);
  void CheckBoxColLinesClick(TObject* Sender);
  void CheckBoxRowLinesClick(TObject* Sender);
  void CheckBoxRowSelectClick(TObject* Sender);
  void CheckBoxShowHeaderClick(TObject* Sender);
  void CheckBoxShowSelFieldClick(TObject* Sender);
  void CheckBoxScrollBarClick(TObject* Sender);
  void CheckBoxRowAutoHeightClick(TObject* Sender);
  void SpinEditLinesPerRowChange(TObject* Sender);
  void CMarginVChange(TObject* Sender);
  void CMarginLChange(TObject* Sender);
  void CMarginRChange(TObject* Sender);
  void CheckBoxResizeColClick(TObject* Sender);
  void CheckBoxResizeRowClick(TObject* Sender);

  // Page 3: the colour of the chosen area, from the list or the dialog.
  void ListBoxAreasClick(TObject* Sender);
  void ListBoxColorsClick(TObject* Sender);
  void ButtonColorClick(TObject* Sender);

  // Custom colouring: the orders below 500 red on yellow, their first column
  // marked "!! ... !!". The hooks are connected only while it is on.
  void CheckBoxCustomizedClick(TObject* Sender);
  void Lumora1CellSetColor(TObject* Sender, uint16_t ColIndex, TColor& TxtColor,
                           TColor& TxtColorSel, TColor& BgndColor);
  void Lumora1CellSetText(TObject* Sender, uint16_t ColIndex, std::string& Txt);
  // Sorting by title clicks on or off; on, it says how to use it.
  void CheckBoxSortClick(TObject* Sender);
  // Page 5: the chosen record's text dragged from the grid into the memo.
  void MemoFieldDragOver(TObject* Sender, TObject* Source, int32_t X, int32_t Y, TDragState State,
                         bool& Accept);
  void MemoFieldDragDrop(TObject* Sender, TObject* Source, int32_t X, int32_t Y);

  // Page 1: automatic scrolling through all records, which keeps handling
  // the window's messages between two records; and the search button.
  void SpeedButtonGoClick(TObject* Sender);
  void SpeedButtonBackClick(TObject* Sender);
  void SpeedButtonStopClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  // Gives the focus on to the grid (the lines-per-row spin edit's OnEnter).
  void DoNotFocus(TObject* Sender);
  // Page 6: the help file at its contents.
  void BitBtnReadMeClick(TObject* Sender);

  // The grid's context menu (Form1Menu.cpp): a right press makes the cell
  // under the pointer the current one; the commands act on the current cell.
  void Lumora1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                        int32_t Y);
  void PopupMenuGridPopup(TObject* Sender);
  void MenuCopyCellClick(TObject* Sender);
  void MenuInsertRecordClick(TObject* Sender);
  void MenuSortColumnClick(TObject* Sender);
  void MenuRowLinesClick(TObject* Sender);
  void MenuFirstRecordClick(TObject* Sender);
  void MenuLastRecordClick(TObject* Sender);
  // The selection field's information text with the number of orders,
  // "≈" before a count that is still an estimate (Form1Count.cpp).
  void ShowOrderCount();

private:
  // Names the buttons that show only a picture, for screen readers.
  void NamePictureButtons();
  // Connects the table's and the data source's notices to ShowOrderCount.
  void FollowOrderCount();
  // The end of FormCreate: every control set from the grid, running its handler.
  void SetControlsFromGrid();
  // The Go and Back loops: record by record to the end or the beginning,
  // handling the window's messages between two records.
  void ScrollAllRecords(bool Forward);
  // Turns one option on or off, leaving the others.
  void SetOption(TLumoraOption Option, bool On);
};

// The warning shown when the session knows neither database alias.
inline constexpr const char* NoAliasWarning =
    "Neither alias DBDEMOS nor alias BCDEMOS has been found. Check your BDE configuration!";
// The information shown when the sort switch is turned on.
inline constexpr const char* SortMessage =
    "Click into the Header of the Grid\n(one of the underlined columns)\nand take notice of the "
    "changed sort order.";
// The selection field's information text for a number of orders.
std::string OrderCountInfoText(int Count, bool Exact);
// The demo's help file.
inline constexpr const char* HelpFileName = "LUMORA.HLP";

// The help file for a program file: the one beside it when it exists, else
// the one in DOCU beside the program's six-letter folder, not tested; empty
// when the program's folder is too short for that.
std::string DemoHelpFile(const std::string& ProgramFile);

// Registers the grid's classes, the controls' and TForm1 with the form file
// reader; runs once.
void RegisterDemoClasses();

} // namespace lumora::demo
