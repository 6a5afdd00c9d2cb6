// Registration of the widgets' published properties. A control whose look
// does not follow its parent's colour (list, panel, page control) registers
// ParentColor with its own default, and a control that is a tab stop from
// the start registers TabStop with true; their other settings record only
// what differs from a new control. Tab sheets take their place from the
// page control and their visibility from its active page, so neither is
// recorded. A check box reads Checked as well as State, and an image keeps
// its PNG file's bytes.
#include "platform/widgets/WidgetRegistration.h"

#include "platform/data/DataRegistration.h"
#include "platform/data/DataSource.h"
#include "platform/streaming/Registration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpinEdit.h"

namespace {

template <class T>
bool Never(const T&) {
  return false;
}

void RegisterEnums() {
  RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
  RegisterEnum<TCheckBoxState>({"cbUnchecked", "cbChecked", "cbGrayed"});
  RegisterEnum<TPanelBevel>({"bvNone", "bvLowered", "bvRaised"});
  RegisterEnum<TNavigateBtn>({"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert", "nbDelete",
                              "nbEdit", "nbPost", "nbCancel", "nbRefresh"});
}

void RegisterChoices() {
  using L = TListBox;
  RegisterClass<L, TCustomControl>("TListBox")
      .Enum("BorderStyle", &L::BorderStyle, &L::SetBorderStyle, Default(bsSingle))
      .Int("Columns", &L::Columns, &L::SetColumns, Default(0))
      .Int("ItemHeight", &L::ItemHeight, &L::SetItemHeight, Default(16))
      .Strings("Items", [](const L& l) { return const_cast<L&>(l).Items(); })
      .Bool("ParentColor", &L::ParentColor, &L::SetParentColor, Default(false))
      .Bool("Sorted", &L::Sorted, &L::SetSorted, Default(false))
      .Bool("TabStop", &L::TabStop, &L::SetTabStop, Default(true));

  using C = TCheckBox;
  RegisterClass<C, TCustomControl>("TCheckBox")
      .Enum("Alignment", &C::Alignment, &C::SetAlignment, Default(taRightJustify))
      .Bool("AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed, Default(false))
      .Bool("Checked", &C::Checked, &C::SetChecked, Stored(&Never<C>))
      .Enum("State", &C::State, &C::SetState, Default(cbUnchecked))
      .Bool("TabStop", &C::TabStop, &C::SetTabStop, Default(true));

  // The text is the value: recorded once, as Value.
  using S = TSpinEdit;
  RegisterClass<S, TCustomControl>("TSpinEdit")
      .Bool("AutoSelect", &S::AutoSelect, &S::SetAutoSelect, Default(true))
      .Str("Caption", &S::Caption, &S::SetCaption, Stored(&Never<S>))
      .Bool("EditorEnabled", &S::EditorEnabled, &S::SetEditorEnabled, Default(true))
      .Int("Increment", &S::Increment, &S::SetIncrement, Default(1))
      .Int("MaxValue", &S::MaxValue, &S::SetMaxValue, Default(0))
      .Int("MinValue", &S::MinValue, &S::SetMinValue, Default(0))
      .Bool("ParentColor", &S::ParentColor, &S::SetParentColor, Default(false))
      .Bool("TabStop", &S::TabStop, &S::SetTabStop, Default(true))
      .Int("Value", &S::Value, &S::SetValue, Default(0))
      .Event("OnChange", &S::OnChange);
}

void RegisterContainers() {
  using T = TTabSheet;
  RegisterClass<T, TCustomControl>("TTabSheet")
      .Int("Left", &T::Left, &T::SetLeft, Stored(&Never<T>))
      .Int("Top", &T::Top, &T::SetTop, Stored(&Never<T>))
      .Int("Width", &T::Width, &T::SetWidth, Stored(&Never<T>))
      .Int("Height", &T::Height, &T::SetHeight, Stored(&Never<T>))
      .Bool("Visible", &T::Visible, &T::SetVisible, Stored(&Never<T>));

  using P = TPageControl;
  RegisterClass<P, TCustomControl>("TPageControl")
      .Ref("ActivePage", &P::ActivePage, &P::SetActivePage)
      .Bool("ParentColor", &P::ParentColor, &P::SetParentColor, Default(false))
      .Int("TabWidth", &P::TabWidth, &P::SetTabWidth, Default(0))
      .Bool("TabStop", &P::TabStop, &P::SetTabStop, Default(true))
      .Event("OnChange", &P::OnChange)
      .Event("OnChanging", &P::OnChanging);

  using N = TPanel;
  RegisterClass<N, TCustomControl>("TPanel")
      .Enum("Alignment", &N::Alignment, &N::SetAlignment, Default(taCenter))
      .Enum("BevelInner", &N::BevelInner, &N::SetBevelInner, Default(bvNone))
      .Enum("BevelOuter", &N::BevelOuter, &N::SetBevelOuter, Default(bvRaised))
      .Int("BevelWidth", &N::BevelWidth, &N::SetBevelWidth, Default(1))
      .Int("BorderWidth", &N::BorderWidth, &N::SetBorderWidth, Default(0))
      .Enum("BorderStyle", &N::BorderStyle, &N::SetBorderStyle, Default(bsNone))
      .Bool("ParentColor", &N::ParentColor, &N::SetParentColor, Default(false));

  RegisterClass<TGroupBox, TCustomControl>("TGroupBox");

  using I = TImage;
  RegisterClass<I, TControl>("TImage")
      .Bool("Center", &I::Center, &I::SetCenter, Default(false))
      .Binary("Picture", &I::PictureData, &I::SetPictureData)
      .Bool("Stretch", &I::Stretch, &I::SetStretch, Default(false))
      .Bool("Transparent", &I::Transparent, &I::SetTransparent, Default(false));
}

// The colour dialog records its colour; custom colours live as long as the component.
void RegisterColorDialog() {
  using D = TColorDialog;
  RegisterClass<D, TComponent>("TColorDialog")
      .IdentInt("Color", &D::Color, &D::SetColor, ColorIdents(), Default(clBlack));
}

void RegisterNavigator() {
  using D = TDBNavigator;
  RegisterClass<D, TCustomControl>("TDBNavigator")
      .Bool("ConfirmDelete", &D::ConfirmDelete, &D::SetConfirmDelete, Default(true))
      .Ref("DataSource", &D::DataSource, &D::SetDataSource)
      .Strings("Hints", [](const D& d) { return const_cast<D&>(d).Hints(); })
      .Bool("ParentColor", &D::ParentColor, &D::SetParentColor, Default(false))
      .Set("VisibleButtons", &D::VisibleButtons, &D::SetVisibleButtons, Default(AllNavigateButtons))
      .Event("BeforeAction", &D::BeforeAction)
      .Event("OnClick", &D::OnClick);
}

} // namespace

void RegisterWidgetClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUiClasses();
  RegisterDataClasses();
  RegisterEnums();
  RegisterChoices();
  RegisterContainers();
  RegisterNavigator();
  RegisterColorDialog();
  InstallHelpViewer();
}
