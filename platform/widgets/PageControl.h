// TPageControl and TTabSheet: pages of controls, one shown at a time, chosen
// by tabs along the top.
//
// A tab sheet belongs to the page control it is placed in (SetParent or
// SetPageControl); the page control lays its pages over its display area
// and keeps all but the active one hidden, so a page's controls are hidden
// with it. When the page that held the focus is hidden, the focus moves to
// the first control of the new page, or to the page control itself.
//
// The user switches pages by clicking a tab, with Ctrl+Tab and
// Ctrl+Shift+Tab while the focus is in the page control, or with Alt and a
// tab's accelerator letter. Such a switch asks OnChanging first (which may
// refuse it) and raises OnChange after it; setting ActivePage or
// ActivePageIndex in code raises neither. Tabs are TabWidth wide (scaled
// with the form like the bounds), or as wide as their captions when
// TabWidth is 0; the active tab stands 2 pixels higher and wider than the
// others and joins the page below it.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/CustomControl.h"

namespace lumora {

class TPageControl;

/// Asked before the user switches pages: set AllowChange false to stay.
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

/// One page of a page control: a control that holds the page's controls; its Caption is
/// its tab's text.
class TTabSheet : public TCustomControl {
public:
  /// Makes a page that belongs to no page control yet; AOwner frees it.
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  /// The page control that shows the page; setting it moves the page there (nullptr: none).
  ///@{
  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* v);
  ///@}
  /// The page's place among its page control's pages, -1 without one.
  int PageIndex() const;
  /// Moves the page to another place among its page control's pages.
  void SetPageIndex(int v);
  void SetParent(TWinControl* AParent) override;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;

protected:
  void Paint() override;
  void CMTextChanged(TMessage& Message) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
};

/// Where a page control's parts lie, in its client coordinates.
struct TPageControlLayout {
  /// The height of the tab row in pixels.
  int32_t TabHeight = 0;
  std::vector<TRect> Tabs; ///< each page's tab, the active one raised and widened
  TRect Frame;             ///< the raised frame around the pages
  TRect Display;           ///< where the pages lie
};

/// Pages with tabs along the top: a click on a tab, Ctrl+Tab or the arrow keys switch
/// the page shown.
class TPageControl : public TCustomControl {
public:
  /// Makes a page control without pages; AOwner frees it.
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  /// The number of pages.
  int PageCount() const { return int(FPages.size()); }
  /// The page at Index (std::out_of_range past the end).
  TTabSheet* Pages(int Index) const { return FPages.at(size_t(Index)); }
  /// The page shown, or nullptr.
  TTabSheet* ActivePage() const { return FActivePage; }
  /// Shows the page in code: no OnChanging, no OnChange.
  void SetActivePage(TTabSheet* Page);
  /// The place of the page shown (-1: none); setting it shows that page in code.
  ///@{
  int ActivePageIndex() const;
  void SetActivePageIndex(int Index);
  ///@}
  /// The width of each tab in pixels; 0 makes each as wide as its caption.
  ///@{
  int32_t TabWidth() const { return FTabWidth; }
  void SetTabWidth(int32_t v);
  ///@}

  /// The next (or previous) page after Current, wrapping around.
  TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
  /// A switch by the user: OnChanging may refuse it, OnChange follows it.
  /// True when the page shown is Page afterwards.
  bool SelectPageByUser(TTabSheet* Page);
  /// The page whose tab holds the client point, or nullptr.
  TTabSheet* PageAtPos(TPoint Pos);
  /// Where the tabs, the frame and the pages lie now.
  TPageControlLayout Layout();
  /// Where the pages lie, in client coordinates.
  TRect DisplayRect() { return Layout().Display; }

  /// Raised before the user switches pages; the handler may refuse.
  TTabChangingEvent OnChanging;
  /// Raised after the user switched pages.
  TNotifyEvent OnChange;

  // What a screen reader is told (WidgetAccessible.cpp).
  TAccessibleRole AccessibleRole() const override;

protected:
  /// Raises OnChanging; false when the switch is refused.
  virtual bool CanChange();
  /// Raises OnChange.
  virtual void Change();
  void Paint() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void CMDialogKey(TCMDialogKey& Message) override;
  void CMDialogChar(TCMDialogChar& Message) override;
  void WMSetFocus(TWMSetFocus& Message) override;
  void WMKillFocus(TWMKillFocus& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void ScaleSelf(int32_t M, int32_t D) override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int Index);
  void ShowActivePage(TTabSheet* Previous);
  int32_t TabTextWidth(TTabSheet* Page);
  void PaintTab(HDC DC, const TRect& R, TTabSheet* Page, bool Active);

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  int32_t FTabWidth = 0;
};

} // namespace lumora
