// Registration of the grid's published properties with the form-file
// reader and writer: names, kinds, defaults and stored rules, in the order
// a form file records them. The inherited control settings (bounds, colour,
// font, hints, tab order, the mouse and key events) and the parent link come
// with TWinControl's registration. Writing first records an empty info text
// or search caption as a lone NUL, so that reading keeps it empty.
#include "grid/LumoraStreaming.h"

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/widgets/WidgetRegistration.h"

namespace lumora {

namespace {

// Runs before the class registrations, since SearchOn, ShowFocus and Options are declared there
// with these types. The strings are the spellings a form file holds, so renaming one here makes
// existing files unreadable at that value.
void RegisterEnums() {
  RegisterEnum<TLumoraOption>({"lmAllowAppend", "lmAllowDelete", "lmAllowInsert",
                               "lmAlwaysShowSelection", "lmConfirmDelete", "lmColLines",
                               "lmColResize", "lmRowLines", "lmRowResize", "lmRowSelect",
                               "lmScrollBarV", "lmTabs"});
  RegisterEnum<TLumoraShowFocusState>({"lmrFocusYes", "lmrFocusNo", "lmrFocusSingleCell"});
  RegisterEnum<TLumoraSearchOn>({"lmrSearchOnIndex", "lmrSearchOnColumn"});
}

// Each Default here has to match what a newly built column starts with: a form file that lacks the
// entry leaves the column at its starting value. Color, DataFieldDelimiter and WidthPercent name
// no fixed value; a member function of the column decides for each column whether the entry is
// stored.
void RegisterColumn() {
  using C = TLumoraColumn;
  RegisterClass<C, TPersistent>("TLumoraColumn")
      .Enum("Alignment", &C::Alignment, &C::SetAlignment, Default(taLeftJustify))
      .Bool("CanEnter", &C::CanEnter, &C::SetCanEnter, Default(true))
      .IdentInt("Color", &C::Color, &C::SetColor, ColorIdents(), Stored(&C::IsColorStored))
      .Str("DataField1", &C::DataField1, &C::SetDataField1)
      .Str("DataField2", &C::DataField2, &C::SetDataField2)
      .Str("DataField3", &C::DataField3, &C::SetDataField3)
      .Str("DataField4", &C::DataField4, &C::SetDataField4)
      .Str("DataFieldDelimiter", &C::DataFieldDelimiter, &C::SetDataFieldDelimiter,
           Stored(&C::IsDataFieldDelimiterStored))
      .Bool("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing, Default(true))
      .Int("DisplayLength", &C::DisplayLength, &C::SetDisplayLength, Default(1000))
      .Str("Header", &C::Header, &C::SetHeader)
      .Enum("HeaderAlignment", &C::HeaderAlignment, &C::SetHeaderAlignment, Default(taCenter))
      .Bool("OwnerDraw", &C::OwnerDraw, &C::SetOwnerDraw, Default(false))
      .Bool("ParentColor", &C::ParentColor, &C::SetParentColor, Default(true))
      .Bool("ReadOnly", &C::ReadOnly, &C::SetReadOnly, Default(false))
      .Str("WidthPercent", &C::WidthPercent, &C::SetWidthPercent, Stored(&C::IsWidthPercentStored));
}

// The five classes registered here are the grid's sub-objects. RegisterGridSettings links each to
// the grid by an Object entry, so a form file reaches them through the grid and not as components
// of their own.
void RegisterBands() {
  using H = TLumoraHeader;
  // The two fonts are given by a getter alone: their settings are read into the font object the
  // header already has, and no font is ever swapped for another. Color sits beside ParentColor, so
  // IsColorStored takes the place of a fixed default.
  RegisterClass<H, TPersistent>("TLumoraHeader")
      .IdentInt("Color", &H::Color, &H::SetColor, ColorIdents(), Stored(&H::IsColorStored))
      .Object("CurrIndexFont", &H::CurrIndexFont)
      .Object("Font", &H::Font)
      .Int("Height", &H::Height, &H::SetHeight, Default(23))
      .Bool("IndexUnderline", &H::IndexUnderline, &H::SetIndexUnderline, Default(true))
      .Bool("ParentColor", &H::ParentColor, &H::SetParentColor, Default(true))
      .Bool("Show", &H::Show, &H::SetShow, Default(true))
      .Bool("SortOnLClick", &H::SortOnLClick, &H::SetSortOnLClick, Default(false))
      .Bool("SortOnRClick", &H::SortOnRClick, &H::SetSortOnRClick, Default(true));

  using S = TLumoraSelField;
  // A lone NUL as InfoText does no harm on screen: PaintSelFieldInfo hands c_str() with length -1
  // to DrawText, which stops at the first NUL and so draws nothing.
  RegisterClass<S, TPersistent>("TLumoraSelField")
      .IdentInt("Color", &S::Color, &S::SetColor, ColorIdents(), Stored(&S::IsColorStored))
      .Str("Delimiter", &S::Delimiter, &S::SetDelimiter)
      .Object("Font", &S::Font)
      .Int("Height", &S::Height, &S::SetHeight, Default(44))
      .Str("InfoText", &S::InfoText, &S::SetInfoText)
      .Object("InfoFont", &S::InfoFont)
      .Bool("ParentColor", &S::ParentColor, &S::SetParentColor, Default(true))
      .Bool("Show", &S::Show, &S::SetShow, Default(true));

  using D = TLumoraDistance;
  RegisterClass<D, TPersistent>("TLumoraDistance")
      .Int("HeaderTable", &D::HeaderTable, &D::SetHeaderTable, Default(4))
      .Int("TableSelField", &D::TableSelField, &D::SetTableSelField, Default(4));

  using P = TLumoraSeparation;
  // Unlike the header and the selection field, this class has no ParentColor, so its two line
  // colours can be compared with plain fixed defaults.
  RegisterClass<P, TPersistent>("TLumoraSeparation")
      .IdentInt("ColorLine1", &P::ColorLine1, &P::SetColorLine1, ColorIdents(),
                Default(clBtnShadow))
      .IdentInt("ColorLine2", &P::ColorLine2, &P::SetColorLine2, ColorIdents(),
                Default(clBtnHighlight));

  using B = TLumoraSearchBox;
  // Left and Top go through setters that also move a pop-up already made. Top counts from the
  // grid's bottom edge: with the default of -2 and that edge at screen row 600, UpdatePosition
  // aims the pop-up's outer frame at row 598, two pixels over the grid.
  RegisterClass<B, TPersistent>("TLumoraSearchBox")
      .Str("Caption", &B::Caption, &B::SetCaption)
      .Bool("FontLikeTable", &B::FontLikeTable, &B::SetFontLikeTable, Default(false))
      .Int("Left", &B::Left, &B::SetLeft, Default(0))
      .Bool("OpenOnChar", &B::OpenOnChar, &B::SetOpenOnChar, Default(true))
      .Bool("OpenOnCtrl_S", &B::OpenOnCtrl_S, &B::SetOpenOnCtrl_S, Default(false))
      .Bool("OpenOnCtrl_Z", &B::OpenOnCtrl_Z, &B::SetOpenOnCtrl_Z, Default(false))
      .Enum("SearchOn", &B::SearchOn, &B::SetSearchOn, Default(lmrSearchOnIndex))
      .Int("Top", &B::Top, &B::SetTop, Default(-2));
}

// An inherited setting whose default differs for the grid: it takes the tab stop.
void RegisterControlDefaults(TClassRegistration<TLumora>& R) {
  using G = TLumora;
  R.Bool("TabStop", &G::TabStop, &G::SetTabStop, Default(true));
}

// Appends to the registration the caller holds, hence the reference. The order of the calls below
// is the order of the entries, so a new property belongs where a form file should show it.
void RegisterGridSettings(TClassRegistration<TLumora>& R) {
  using G = TLumora;
  R.Int("CellMarginVert", &G::CellMarginVert, &G::SetCellMarginVert, Default(2))
      .Int("CellMarginLeft", &G::CellMarginLeft, &G::SetCellMarginLeft, Default(3))
      .Int("CellMarginRight", &G::CellMarginRight, &G::SetCellMarginRight, Default(3))
      .IdentInt("ColorSelFocus", &G::ColorSelFocus, &G::SetColorSelFocus, ColorIdents(),
                Default(clNone))
      .IdentInt("ColorSel", &G::ColorSel, &G::SetColorSel, ColorIdents(), Default(clGray))
      .IdentInt("ColorSelText", &G::ColorSelText, &G::SetColorSelText, ColorIdents(),
                Default(clWhite));
  // Indexed by column number less one: column 1 is "Column01", column 15 "Column15".
  // LumoraColumnCount may not exceed the number of names here, and raising it means adding names.
  static const char* const columnNames[] = {"Column01", "Column02", "Column03", "Column04",
                                            "Column05", "Column06", "Column07", "Column08",
                                            "Column09", "Column10", "Column11", "Column12",
                                            "Column13", "Column14", "Column15"};
  // The lambda must capture n by value, because it is called long after the loop variable is gone.
  // Here n is a column's fixed number, not its place on screen: when FColumnOrder puts column 3 at
  // place 1, its settings are still recorded as Column03.
  for (int n = 1; n <= LumoraColumnCount; ++n)
    R.Object(columnNames[n - 1], [n](const G& g) { return g.Column(n); });
  // Ref takes a setter because the data source is a separate component the grid merely points to.
  // The Object entries have a getter alone, as the grid already holds those parts and reading
  // fills them in.
  R.Ref("DataSource", &G::DataSource, &G::SetDataSource)
      .Object("Distance", &G::Distance)
      .Bool("Framed", &G::Framed, &G::SetFramed, Default(false))
      .Bool("FullRepaint", &G::FullRepaint, &G::SetFullRepaint, Default(false))
      .Bool("CellEllipsis", &G::CellEllipsis, &G::SetCellEllipsis, Default(false))
      .Object("Header", &G::Header)
      .Set("Options", &G::Options, &G::SetOptions)
      .Int("RowAutoHeight", &G::RowAutoHeight, &G::SetRowAutoHeight, Default(0))
      .Int("RowHeight", &G::RowHeight, &G::SetRowHeight, Default(30))
      .Object("SearchBox", &G::SearchBox)
      .Object("SelField", &G::SelField)
      .Object("Separation", &G::Separation)
      .Enum("ShowFocus", &G::ShowFocus, &G::SetShowFocus, Default(lmrFocusYes));
}

// Events are registered as pointers to data members, so assigning a handler runs no setter. One
// that a form file does not mention stays empty, which is why SwitchIndex tests OnSwitchedIndex
// before calling it.
void RegisterGridEvents(TClassRegistration<TLumora>& R) {
  using G = TLumora;
  R.Event("OnCellClick", &G::OnCellClick)
      .Event("OnCellSetColor", &G::OnCellSetColor)
      .Event("OnCellSetText", &G::OnCellSetText)
      .Event("OnColEnter", &G::OnColEnter)
      .Event("OnColArrived", &G::OnColArrived)
      .Event("OnColExit", &G::OnColExit)
      .Event("OnDrawDataCell", &G::OnDrawDataCell)
      .Event("OnDrawHeader", &G::OnDrawHeader)
      .Event("OnHeaderClick", &G::OnHeaderClick)
      .Event("OnSearch", &G::OnSearch)
      .Event("OnSelFieldClick", &G::OnSelFieldClick)
      .Event("OnSelFieldSetText", &G::OnSelFieldSetText)
      .Event("OnSwitchedIndex", &G::OnSwitchedIndex);
}

} // namespace

void RegisterLumoraClasses() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that came back here during registration would return at
  // once and register nothing twice.
  done = true;
  RegisterWidgetClasses(); // a grid's form holds panels, edits, buttons and tables too
  RegisterEnums();
  RegisterColumn();
  RegisterBands();
  // Kept in a variable so that the three helpers below add to one and the same registration.
  TClassRegistration<TLumora> grid = RegisterClass<TLumora, TWinControl>("TLumora");
  RegisterControlDefaults(grid);
  RegisterGridSettings(grid);
  RegisterGridEvents(grid);
  // The hook gets a grid it may change, since the empty texts have to be marked before the getters
  // are read. It is set on the grid alone: the selection field and the search box are written as
  // parts of it.
  grid.BeforeWrite([](TLumora& g) { g.BeforeWriteState(); });
}

} // namespace lumora
