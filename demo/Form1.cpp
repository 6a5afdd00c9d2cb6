// The main window's start: reading its form file and FormCreate, which
// picks the first database alias the session knows, opens the orders table
// through it and sets the option pages' controls from the grid.
#include "demo/Form1.h"

#include <exception>

#include "demo/Form1Text.h"
#include "platform/data/Session.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/widgets/BitBtn.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/WidgetRegistration.h"

namespace lumora::demo {

namespace {

// The aliases the orders table may be reached through, in the order tried.
const char* const DatabaseAliases[] = {"DBDEMOS", "BCDEMOS"};

} // namespace

// Every TForm1 constructor calls this, so the static flag lets each call after the first return at
// once. The flag is set before the registrations run, which also turns a nested call away. It is a
// plain bool without a lock, so the first call must not overlap with another on a second thread.
void RegisterDemoClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLumoraClasses();
  RegisterWidgetClasses();
  // The strings are the names the form file uses, and the compiler does not compare them with the
  // members beside them. Renaming a member therefore leaves its string as it is, while a new
  // control or handler in the form file needs a line here. CountTimer, Lumora1CellSetColor and
  // Lumora1CellSetText are not in the list, so this registration gives the reader no name for
  // them.
  RegisterClass<TForm1, TForm>("TForm1")
      .Field("Lumora1", &TForm1::Lumora1)
      .Field("Table1", &TForm1::Table1)
      .Field("DataSource1", &TForm1::DataSource1)
      .Field("PageControl1", &TForm1::PageControl1)
      .Field("SpeedButtonBack", &TForm1::SpeedButtonBack)
      .Field("SpeedButtonStop", &TForm1::SpeedButtonStop)
      .Field("SpeedButtonGo", &TForm1::SpeedButtonGo)
      .Field("SpeedButton1", &TForm1::SpeedButton1)
      .Field("CheckBoxOnOff", &TForm1::CheckBoxOnOff)
      .Field("CheckBoxFramed", &TForm1::CheckBoxFramed)
      .Field("CheckBoxColLines", &TForm1::CheckBoxColLines)
      .Field("CheckBoxRowLines", &TForm1::CheckBoxRowLines)
      .Field("CheckBoxRowSelect", &TForm1::CheckBoxRowSelect)
      .Field("CheckBoxSort", &TForm1::CheckBoxSort)
      .Field("CheckBoxShowHeader", &TForm1::CheckBoxShowHeader)
      .Field("CheckBoxShowSelField", &TForm1::CheckBoxShowSelField)
      .Field("CheckBoxScrollBar", &TForm1::CheckBoxScrollBar)
      .Field("CheckBoxRowAutoHeight", &TForm1::CheckBoxRowAutoHeight)
      .Field("LabelLines", &TForm1::LabelLines)
      .Field("SpinEditLinesPerRow", &TForm1::SpinEditLinesPerRow)
      .Field("ListBoxAreas", &TForm1::ListBoxAreas)
      .Field("ButtonColor", &TForm1::ButtonColor)
      .Field("ListBoxColors", &TForm1::ListBoxColors)
      .Field("CMarginV", &TForm1::CMarginV)
      .Field("CMarginL", &TForm1::CMarginL)
      .Field("CMarginR", &TForm1::CMarginR)
      .Field("CheckBoxResizeCol", &TForm1::CheckBoxResizeCol)
      .Field("CheckBoxResizeRow", &TForm1::CheckBoxResizeRow)
      .Field("CheckBoxCustomized", &TForm1::CheckBoxCustomized)
      .Field("MemoField", &TForm1::MemoField)
      .Field("BitBtnReadMe", &TForm1::BitBtnReadMe)
      .Field("PopupMenuGrid", &TForm1::PopupMenuGrid)
      .Field("MenuCopyCell", &TForm1::MenuCopyCell)
      .Field("MenuSortColumn", &TForm1::MenuSortColumn)
      .Field("MenuRowLines", &TForm1::MenuRowLines)
      .Method("FormCreate", &TForm1::FormCreate)
      .Method("PageControl1Change", &TForm1::PageControl1Change)
      .Method("SpeedButton1Click", &TForm1::SpeedButton1Click)
      .Method("SpeedButtonBackClick", &TForm1::SpeedButtonBackClick)
      .Method("SpeedButtonStopClick", &TForm1::SpeedButtonStopClick)
      .Method("SpeedButtonGoClick", &TForm1::SpeedButtonGoClick)
      .Method("CheckBoxOnOffClick", &TForm1::CheckBoxOnOffClick)
      .Method("CheckBoxFramedClick", &TForm1::CheckBoxFramedClick)
      .Method("CheckBoxColLinesClick", &TForm1::CheckBoxColLinesClick)
      .Method("CheckBoxRowLinesClick", &TForm1::CheckBoxRowLinesClick)
      .Method("CheckBoxRowSelectClick", &TForm1::CheckBoxRowSelectClick)
      .Method("CheckBoxSortClick", &TForm1::CheckBoxSortClick)
      .Method("CheckBoxShowHeaderClick", &TForm1::CheckBoxShowHeaderClick)
      .Method("CheckBoxShowSelFieldClick", &TForm1::CheckBoxShowSelFieldClick)
      .Method("CheckBoxScrollBarClick", &TForm1::CheckBoxScrollBarClick)
      .Method("CheckBoxRowAutoHeightClick", &TForm1::CheckBoxRowAutoHeightClick)
      .Method("CheckBoxResizeColClick", &TForm1::CheckBoxResizeColClick)
      .Method("CheckBoxResizeRowClick", &TForm1::CheckBoxResizeRowClick)
      .Method("CheckBoxCustomizedClick", &TForm1::CheckBoxCustomizedClick)
      .Method("SpinEditLinesPerRowChange", &TForm1::SpinEditLinesPerRowChange)
      .Method("DoNotFocus", &TForm1::DoNotFocus)
      .Method("CMarginVChange", &TForm1::CMarginVChange)
      .Method("CMarginLChange", &TForm1::CMarginLChange)
      .Method("CMarginRChange", &TForm1::CMarginRChange)
      .Method("ListBoxAreasClick", &TForm1::ListBoxAreasClick)
      .Method("ListBoxColorsClick", &TForm1::ListBoxColorsClick)
      .Method("ButtonColorClick", &TForm1::ButtonColorClick)
      .Method("MemoFieldDragOver", &TForm1::MemoFieldDragOver)
      .Method("MemoFieldDragDrop", &TForm1::MemoFieldDragDrop)
      .Method("BitBtnReadMeClick", &TForm1::BitBtnReadMeClick)
      .Method("Lumora1MouseDown", &TForm1::Lumora1MouseDown)
      .Method("PopupMenuGridPopup", &TForm1::PopupMenuGridPopup)
      .Method("MenuCopyCellClick", &TForm1::MenuCopyCellClick)
      .Method("MenuInsertRecordClick", &TForm1::MenuInsertRecordClick)
      .Method("MenuSortColumnClick", &TForm1::MenuSortColumnClick)
      .Method("MenuRowLinesClick", &TForm1::MenuRowLinesClick)
      .Method("MenuFirstRecordClick", &TForm1::MenuFirstRecordClick)
      .Method("MenuLastRecordClick", &TForm1::MenuLastRecordClick);
}

// The component pointers are still null when the body starts. Registration comes first because the
// reader needs the class, field and method names to fill them in. An exception from the reader
// leaves the constructor, so no window object remains.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  RegisterDemoClasses();
  ReadComponent(Form1FormText(), *this);
}

// Uses the form file's components without null checks, so each one touched here must have been set
// by the reader. The steps depend on their order: database name, notices, opening, controls, and
// last the error held back from opening.
void TForm1::FormCreate(TObject*) {
  ScrollingForward = false;
  ScrollingBackward = false;
  FirstSearch = true;
  NamePictureButtons();

  // Without a known alias the table is looked for in the current folder.
  std::string database;
  // The first known alias wins. With both known the loop stops at DBDEMOS; with only BCDEMOS known
  // the first pass continues and the second sets the name. With neither, the name stays empty.
  for (const char* alias : DatabaseAliases) {
    if (!Session().IsAlias(alias)) continue;
    database = alias;
    break;
  }
  // The warning does not end the start: once the box is closed, the table is still given the empty
  // name and opened.
  if (database.empty()) MessageDlg(NoAliasWarning, mtWarning, {mbOK}, 0);
  // Must come before Open, which uses the name to find the table.
  Table1->SetDatabaseName(database);

  // Connected before the table opens, so that a notice raised during opening already reaches
  // ShowOrderCount.
  FollowOrderCount();
  // A failure to open is reported once the controls are set.
  std::exception_ptr failure;
  // Everything thrown is caught, not only std::exception, so no kind of failure can skip the
  // setting of the controls.
  try {
    Table1->Open();
  } catch (...) {
    // Keeps the exception object itself, so the later rethrow carries its original type and text.
    failure = std::current_exception();
  }
  // Runs after the attempt to open, because CheckBoxOnOff shows whether the data source is active.
  SetControlsFromGrid();
  // The test is needed because the pointer is null after a successful opening, and rethrowing a
  // null one is not allowed.
  if (failure) std::rethrow_exception(failure);
}

// The buttons that show only a picture get the names a screen reader speaks.
void TForm1::NamePictureButtons() {
  SpeedButtonGo->SetAccessibleCaption("Go");
  SpeedButtonBack->SetAccessibleCaption("Back");
  SpeedButtonStop->SetAccessibleCaption("Stop");
  SpeedButton1->SetAccessibleCaption("Search");
}

// Setting a control to another state or value runs its handler, as when the
// user does it.
void TForm1::SetControlsFromGrid() {
  TLumora* grid = Lumora1;
  // One copy serves all the option boxes below. A handler that runs in between and changes the
  // grid's options does not alter what the later boxes are set from.
  const TLumoraOptions options = grid->Options();
  CMarginV->SetValue(grid->CellMarginVert());
  CMarginL->SetValue(grid->CellMarginLeft());
  CMarginR->SetValue(grid->CellMarginRight());
  // Only dsInactive clears the box; every other state, such as browsing or editing, checks it.
  CheckBoxOnOff->SetChecked(DataSource1->State() != dsInactive);
  CheckBoxFramed->SetChecked(grid->Framed());
  CheckBoxColLines->SetChecked(options.Contains(lmColLines));
  CheckBoxRowLines->SetChecked(options.Contains(lmRowLines));
  CheckBoxRowSelect->SetChecked(options.Contains(lmRowSelect));
  // One box stands for two settings, and either is enough: sorting on the right click alone still
  // checks it.
  CheckBoxSort->SetChecked(grid->Header()->SortOnLClick() || grid->Header()->SortOnRClick());
  CheckBoxShowHeader->SetChecked(grid->Header()->Show());
  CheckBoxShowSelField->SetChecked(grid->SelField()->Show());
  CheckBoxScrollBar->SetChecked(options.Contains(lmScrollBarV));
  // Zero means automatic height is off, and a positive value is the number of lines. With 2 the
  // box is checked and the spin edit and its label show; with 0 the box is cleared and both are
  // hidden.
  const bool autoHeight = grid->RowAutoHeight() > 0;
  CheckBoxRowAutoHeight->SetChecked(autoHeight);
  // Set here directly, since a box that already has the right state does not run its handler.
  SpinEditLinesPerRow->SetVisible(autoHeight);
  LabelLines->SetVisible(autoHeight);
  // Read from the grid again, after the box's handler may have run, so the spin edit shows the
  // value the grid holds now.
  SpinEditLinesPerRow->SetValue(grid->RowAutoHeight());
  CheckBoxResizeCol->SetChecked(options.Contains(lmColResize));
  CheckBoxResizeRow->SetChecked(options.Contains(lmRowResize));
}

} // namespace lumora::demo
