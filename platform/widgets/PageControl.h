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
// ActivePageIndex in code raises neither. Tabs are TabWidth wide, or as wide
// as their captions when TabWidth is 0; the active tab stands 2 pixels
// higher and wider than the others and joins the page below it.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/CustomControl.h"

namespace lumora {

class TPageControl;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TTabSheet : public TCustomControl {
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* v);
  /// The page's place among its page control's pages, -1 without one.
  int PageIndex() const;
  void SetPageIndex(int v);
  void SetParent(TWinControl* AParent) override;

protected:
  void Paint() override;
  void CMTextChanged(TMessage& Message) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
};

/// Where a page control's parts lie, in its client coordinates.
struct TPageControlLayout {
  int32_t TabHeight = 0;
  std::vector<TRect> Tabs; ///< each page's tab, the active one raised and widened
  TRect Frame;             ///< the raised frame around the pages
  TRect Display;           ///< where the pages lie
};

class TPageControl : public TCustomControl {
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return int(FPages.size()); }
  TTabSheet* Pages(int Index) const { return FPages.at(size_t(Index)); }
  TTabSheet* ActivePage() const { return FActivePage; }
  /// Shows the page in code: no OnChanging, no OnChange.
  void SetActivePage(TTabSheet* Page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Index);
  int32_t TabWidth() const { return FTabWidth; }
  void SetTabWidth(int32_t v);

  /// The next (or previous) page after Current, wrapping around.
  TTabSheet* FindNextPage(TTabSheet* Current, bool GoForward) const;
  /// A switch by the user: OnChanging may refuse it, OnChange follows it.
  /// True when the page shown is Page afterwards.
  bool SelectPageByUser(TTabSheet* Page);
  /// The page whose tab holds the client point, or nullptr.
  TTabSheet* PageAtPos(TPoint Pos);
  TPageControlLayout Layout();
  TRect DisplayRect() { return Layout().Display; }

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

protected:
  virtual bool CanChange();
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
