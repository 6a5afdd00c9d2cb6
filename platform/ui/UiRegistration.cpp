// Registration of the window system's published properties. The defaults
// are those a new control has, so a form file records only what was
// changed; a colour is recorded only when the control does not follow its
// parent's, a font only when it has one of its own, ShowHint only when it
// is not taken from the parent. Forms record their client size instead of
// their outer size, since the frame depends on the border style.
#include "platform/ui/UiRegistration.h"

#include "platform/base/Exception.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace lumora {

namespace {

// Describes fonts, controls, forms and menus to the streaming layer by name, so that their state
// can pass between form files and live objects. Each class is registered with its base, and a
// property ties a name to its accessors and, where needed, to a default or a condition that
// decides whether it is recorded. Parent links say where a nested control or menu item belongs,
// and refuse a place that cannot hold it. RegisterUiClasses runs all the steps once; the colour
// and cursor tables are shared by the properties that use them.
void RegisterEnums() {
  // These calls pass names without values, so a name's place in its list is what ties it to an
  // enumerator. An enumerator inserted or moved in one of these types needs the same change here.
  RegisterEnum<TAlign>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  RegisterEnum<TDragMode>({"dmManual", "dmAutomatic"});
  RegisterEnum<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  RegisterEnum<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
  RegisterEnum<TFormBorderStyle>(
      {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
  RegisterEnum<TBorderIcon>({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
  RegisterEnum<TPosition>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                           "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                           "poOwnerFormCenter"});
}

// Every attribute is recorded: a font property stands for the whole font.
void RegisterFont() {
  // Color goes through the table of ColorIdents, the same one the Color of a control uses, so both
  // know the same names. Style is a set whose members are named by the TFontStyle list in
  // RegisterEnums.
  RegisterClass<TFont, TPersistent>("TFont")
      .IdentInt("Color", &TFont::Color, &TFont::SetColor, ColorIdents())
      .Int("Height", &TFont::Height, &TFont::SetHeight)
      .Str("Name", &TFont::Name, &TFont::SetName)
      .Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, Default(fpDefault))
      .Set("Style", &TFont::Style, &TFont::SetStyle);
}

// Font is registered without a setter, so a control's font is reached through the pointer returned
// here and changed in place, not replaced. The cast is needed because the getter receives a const
// control while the font must be writable; it holds only for controls that were not themselves
// created const.
TFont* MutableFont(const TControl& Control) {
  return const_cast<TControl&>(Control).Font();
}

// Takes the registration by reference, as RegisterControlEvents does, so that RegisterControls can
// build the single TControl entry in several steps.
void RegisterControlSettings(TClassRegistration<TControl>& R) {
  using C = TControl;
  // Position and size carry no default, so they have no value at which they are left out. Color
  // and ParentColor work as a pair: with ParentColor true neither is recorded, with false both
  // are, because false differs from the default. Font with ParentFont and ShowHint with
  // ParentShowHint follow the same pattern. A change to one of a pair must keep the other in step,
  // or a file could lose the control's own value.
  R.Int("Left", &C::Left, &C::SetLeft)
      .Int("Top", &C::Top, &C::SetTop)
      .Int("Width", &C::Width, &C::SetWidth)
      .Int("Height", &C::Height, &C::SetHeight)
      .Enum("Align", &C::Align, &C::SetAlign, Default(alNone))
      .Str("Caption", &C::Caption, &C::SetCaption, Default(""))
      .IdentInt("Color", &C::Color, &C::SetColor, ColorIdents(),
                Stored([](const C& c) { return !c.ParentColor(); }))
      .IdentInt("Cursor", &C::Cursor, &C::SetCursor, CursorIdents(), Default(crDefault))
      .IdentInt("DragCursor", &C::DragCursor, &C::SetDragCursor, CursorIdents(), Default(crDrag))
      .Enum("DragMode", &C::DragMode, &C::SetDragMode, Default(dmManual))
      .Bool("Enabled", &C::Enabled, &C::SetEnabled, Default(true))
      .Object("Font", &MutableFont, Stored([](const C& c) { return !c.ParentFont(); }))
      .Str("Hint", &C::Hint, &C::SetHint, Default(""))
      .Bool("ParentColor", &C::ParentColor, &C::SetParentColor, Default(true))
      .Bool("ParentFont", &C::ParentFont, &C::SetParentFont, Default(true))
      .Bool("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, Default(true))
      .Ref("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)
      .Bool("ShowHint", &C::ShowHint, &C::SetShowHint,
            Stored([](const C& c) { return !c.ParentShowHint(); }))
      .Bool("Visible", &C::Visible, &C::SetVisible, Default(true));
}

void RegisterControlEvents(TClassRegistration<TControl>& R) {
  using C = TControl;
  // An event is given as one member pointer instead of a getter and a setter, and has no default
  // or condition.
  R.Event("OnClick", &C::OnClick)
      .Event("OnDblClick", &C::OnDblClick)
      .Event("OnDragDrop", &C::OnDragDrop)
      .Event("OnDragOver", &C::OnDragOver)
      .Event("OnEndDrag", &C::OnEndDrag)
      .Event("OnMouseDown", &C::OnMouseDown)
      .Event("OnMouseMove", &C::OnMouseMove)
      .Event("OnMouseUp", &C::OnMouseUp)
      .Event("OnResize", &C::OnResize);
}

// A control read inside another one becomes its child; only windowed
// controls can hold children.
void SetParentFromFile(TControl& Control, TComponent& Parent) {
  // The cast gives null when the enclosing component is not a windowed control, for example a
  // plain TControl. The error is then raised before the control is touched, and names both
  // components so that the faulty place in the form file can be found.
  auto* container = dynamic_cast<TWinControl*>(&Parent);
  if (!container)
    throw EReadError("Control " + Control.Name() + " cannot be placed in " + Parent.Name() +
                     ": it holds no controls");
  Control.SetParent(container);
}

void RegisterControls() {
  TClassRegistration<TControl> control = RegisterClass<TControl, TComponent>("TControl");
  RegisterControlSettings(control);
  RegisterControlEvents(control);
  // The first function reports the present parent, null for a control that has none; the second
  // puts a control into the parent it was read in. The link is declared once, on TControl, and the
  // windowed classes and the form below add none of their own.
  control.ParentLink([](const TControl& c) -> TComponent* { return c.Parent(); },
                     &SetParentFromFile);

  using W = TWinControl;
  // A TabOrder of -1 is left out of the file, while a real position is recorded, 0 included.
  // TabStop counts as off unless recorded, so a control that can be reached by Tab records it as
  // true.
  RegisterClass<W, TControl>("TWinControl")
      .Int("TabOrder", &W::TabOrder, &W::SetTabOrder, Default(-1))
      .Bool("TabStop", &W::TabStop, &W::SetTabStop, Default(false))
      .Event("OnEnter", &W::OnEnter)
      .Event("OnExit", &W::OnExit)
      .Event("OnKeyDown", &W::OnKeyDown)
      .Event("OnKeyPress", &W::OnKeyPress)
      .Event("OnKeyUp", &W::OnKeyUp);

  // Adds no properties of its own; the entry makes the class known by name, with TWinControl as
  // its base.
  RegisterClass<TCustomControl, TWinControl>("TCustomControl");
}

void RegisterForm() {
  using F = TForm;
  // The set is compared as a whole: a form without biMaximize differs from it and records its two
  // remaining icons. Likewise biHelp, which is not in the default, causes the full set to be
  // recorded when it is added.
  const TBorderIcons defaultIcons{biSystemMenu, biMinimize, biMaximize};
  // Width and Height are declared again for the form with this condition, which keeps them out of
  // the file where a plain control would record them. They remain known by name, with working
  // accessors.
  auto never = [](const F&) { return false; };
  // Two defaults are the reverse of those in TControl. A form starts hidden, so a visible form
  // records Visible where a visible control does not. ParentFont is false by default, so a form
  // with its own font records Font alone, and one that follows a parent's font records ParentFont
  // as true. ClientWidth, ClientHeight and PixelsPerInch have no default, so no value of theirs is
  // left out.
  RegisterClass<F, TWinControl>("TForm")
      // The outer size follows from the client size and the border.
      .Int("Width", &F::Width, &F::SetWidth, Stored(never))
      .Int("Height", &F::Height, &F::SetHeight, Stored(never))
      .Bool("ParentFont", &F::ParentFont, &F::SetParentFont, Default(false))
      .Bool("Visible", &F::Visible, &F::SetVisible, Default(false))
      .Ref("ActiveControl", &F::ActiveControl, &F::SetActiveControl)
      .Set("BorderIcons", &F::BorderIcons, &F::SetBorderIcons, Default(defaultIcons))
      .Enum("BorderStyle", &F::BorderStyle, &F::SetBorderStyle, Default(bsSizeable))
      .Int("ClientHeight", &F::ClientHeight, &F::SetClientHeight)
      .Int("ClientWidth", &F::ClientWidth, &F::SetClientWidth)
      .Bool("KeyPreview", &F::KeyPreview, &F::SetKeyPreview, Default(false))
      .Int("PixelsPerInch", &F::PixelsPerInch, &F::SetPixelsPerInch)
      .Enum("Position", &F::Position, &F::SetPosition, Default(poDesigned))
      .Bool("Scaled", &F::Scaled, &F::SetScaled, Default(true))
      .Event("OnActivate", &F::OnActivate)
      .Event("OnClose", &F::OnClose)
      .Event("OnCloseQuery", &F::OnCloseQuery)
      .Event("OnCreate", &F::OnCreate)
      .Event("OnDeactivate", &F::OnDeactivate)
      .Event("OnHide", &F::OnHide)
      .Event("OnPaint", &F::OnPaint)
      .Event("OnShow", &F::OnShow);
}

} // namespace

// The table is built on the first call and the same object is returned from then on, so callers
// may keep the reference. A colour constant needs an entry here to have a name in form files.
const TIdentMap& ColorIdents() {
  static const TIdentMap map{{
                                 {"clBlack", clBlack},
                                 {"clMaroon", clMaroon},
                                 {"clGreen", clGreen},
                                 {"clOlive", clOlive},
                                 {"clNavy", clNavy},
                                 {"clPurple", clPurple},
                                 {"clTeal", clTeal},
                                 {"clGray", clGray},
                                 {"clSilver", clSilver},
                                 {"clRed", clRed},
                                 {"clLime", clLime},
                                 {"clYellow", clYellow},
                                 {"clBlue", clBlue},
                                 {"clFuchsia", clFuchsia},
                                 {"clAqua", clAqua},
                                 {"clWhite", clWhite},
                                 {"clNone", clNone},
                                 {"clDefault", clDefault},
                                 {"clScrollBar", clScrollBar},
                                 {"clBackground", clBackground},
                                 {"clActiveCaption", clActiveCaption},
                                 {"clInactiveCaption", clInactiveCaption},
                                 {"clMenu", clMenu},
                                 {"clWindow", clWindow},
                                 {"clWindowFrame", clWindowFrame},
                                 {"clMenuText", clMenuText},
                                 {"clWindowText", clWindowText},
                                 {"clCaptionText", clCaptionText},
                                 {"clActiveBorder", clActiveBorder},
                                 {"clInactiveBorder", clInactiveBorder},
                                 {"clAppWorkSpace", clAppWorkSpace},
                                 {"clHighlight", clHighlight},
                                 {"clHighlightText", clHighlightText},
                                 {"clBtnFace", clBtnFace},
                                 {"clBtnShadow", clBtnShadow},
                                 {"clGrayText", clGrayText},
                                 {"clBtnText", clBtnText},
                                 {"clInactiveCaptionText", clInactiveCaptionText},
                                 {"clBtnHighlight", clBtnHighlight},
                                 {"cl3DDkShadow", cl3DDkShadow},
                                 {"cl3DLight", cl3DLight},
                                 {"clInfoText", clInfoText},
                                 {"clInfoBk", clInfoBk},
                             },
                             true};
  return map;
}

// Built once and shared like the colour table; both Cursor and DragCursor use it. Their defaults
// differ, so crDrag is left out as a DragCursor but recorded as a Cursor.
const TIdentMap& CursorIdents() {
  static const TIdentMap map{{
      {"crDefault", crDefault},     {"crNone", crNone},         {"crArrow", crArrow},
      {"crCross", crCross},         {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
      {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
      {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
      {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},     {"crVSplit", crVSplit},
      {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},   {"crNo", crNo},
      {"crAppStart", crAppStart},   {"crHelp", crHelp},         {"crHandPoint", crHandPoint},
  }};
  return map;
}

namespace {

// The items of a menu's first level are read and written inside the menu,
// deeper ones inside their item.
TComponent* MenuItemParent(const TMenuItem& Item) {
  TMenuItem* parent = Item.Parent();
  // A menu holds its first level under a root item that has a menu but no parent. With Edit at the
  // first level and Copy below it, the parent of Edit is that root, so the menu is returned; the
  // parent of Copy is Edit, which has a parent itself, so Edit is returned. An item without a
  // parent gives null.
  if (parent && !parent->Parent() && parent->Menu()) return parent->Menu();
  return parent;
}

void SetMenuItemParentFromFile(TMenuItem& Item, TComponent& Parent) {
  // The reverse of MenuItemParent: an item read directly inside a menu goes under the menu's root
  // item, so the root itself does not appear in the file. Any other component that is not a menu
  // item ends in the error below, with the item not added anywhere.
  if (auto* menu = dynamic_cast<TPopupMenu*>(&Parent)) return menu->Items()->Add(&Item);
  if (auto* item = dynamic_cast<TMenuItem*>(&Parent)) return item->Add(&Item);
  throw EReadError("Menu item " + Item.Name() + " cannot be placed in " + Parent.Name() +
                   ": only a menu or a menu item holds items");
}

void RegisterMenus() {
  using I = TMenuItem;
  RegisterClass<I, TComponent>("TMenuItem")
      .Str("Caption", &I::Caption, &I::SetCaption, Default(""))
      .Bool("Checked", &I::Checked, &I::SetChecked, Default(false))
      .Bool("Enabled", &I::Enabled, &I::SetEnabled, Default(true))
      .Str("ShortCut", &I::ShortCut, &I::SetShortCut, Default(""))
      .Event("OnClick", &I::OnClick)
      .ParentLink(&MenuItemParent, &SetMenuItemParentFromFile);
  using P = TPopupMenu;
  // The items are not a property of the menu. They reach it through the parent link registered for
  // TMenuItem above.
  RegisterClass<P, TComponent>("TPopupMenu")
      .Bool("AutoPopup", &P::AutoPopup, &P::SetAutoPopup, Default(true))
      .Event("OnPopup", &P::OnPopup);
}

} // namespace

void RegisterUiClasses() {
  // Makes repeated calls harmless, so several users can each ask for the registration without
  // entering a class twice. The flag is a plain bool with no lock, so first calls must not run at
  // the same time on different threads.
  static bool done = false;
  if (done) return;
  done = true;
  // The enums come first, so their names are known before properties of those types are declared.
  // TFont precedes the controls that have a Font property, and the controls precede the form,
  // whose base is TWinControl.
  RegisterEnums();
  RegisterFont();
  RegisterControls();
  RegisterForm();
  RegisterMenus();
}

} // namespace lumora
