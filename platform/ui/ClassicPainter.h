// The classic grey three-dimensional look, drawn in one place.
//
// Every control that shares this look (buttons, edit and list borders, the
// scroll bar's arrows, tabs, check boxes, radio buttons, group frames) calls
// these functions; a control's own paint code only decides its state and its
// rectangles, so the look can be changed here for all of them. Colours are
// the system colours (COLOR_BTNFACE and friends), resolved when drawn.
//
// Edges, from outside in:
//   raised button  3DLIGHT / 3DDKSHADOW, then BTNHIGHLIGHT / BTNSHADOW
//   sunken border  BTNSHADOW / BTNHIGHLIGHT, then 3DDKSHADOW / 3DLIGHT
// (top-left colour / bottom-right colour of each one-pixel ring).
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/graphics/Gdi.h"

namespace lumora {

/// What a button face shows. Pressed: held down by the mouse or the space
/// bar; Down: latched (a speed button of a group); Hot: under the pointer
/// (only a flat button shows it); Default: the form's default button.
struct TButtonLook {
  /// Held down by the mouse or the space bar.
  bool Pressed = false;
  /// Latched (a speed button of a group).
  bool Down = false;
  /// The form's default button (a darker edge).
  bool Default = false;
  /// Drawn enabled (else embossed).
  bool Enabled = true;
  /// Flat: no edge unless Hot, Pressed or Down.
  bool Flat = false;
  /// Under the pointer.
  bool Hot = false;
};

/// Frames: one ring (fsSingle), two rings (fsDouble: the edit and list box
/// border when sunken, a button's edge when raised) or an etched line pair
/// (fsEtched: a group box's frame when sunken, a bump when raised).
enum TFrameShape { fsSingle, fsDouble, fsEtched };
/// Whether a frame stands out of the surface or is pressed into it.
enum TFrameShadow { fshRaised, fshSunken };

/// A check box's state: clear, ticked, or grey (neither).
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
/// Which way an arrow points.
enum TArrowDirection { adUp, adDown, adLeft, adRight };

/// Draws the classic look of the widgets: button faces, frames, tabs, check and radio
/// glyphs, arrows, the focus rectangle and disabled text.
namespace ClassicPainter {

/// The size of the check box and radio glyphs.
constexpr int32_t GlyphSize = 13;

/// Fills r with the face colour and draws the button's edge for its look.
/// Returns where its content goes, already moved by one pixel down and right
/// while it is pressed or down.
TRect PaintButton(HDC dc, const TRect& r, const TButtonLook& look);
/// Draws a frame on the outer pixels of r; returns the rectangle inside it.
TRect PaintFrame(HDC dc, const TRect& r, TFrameShape shape, TFrameShadow shadow);
/// How many pixels a frame takes on each side.
int32_t FrameWidth(TFrameShape shape);
/// A page control's tab: the active tab stands out (the caller gives it the
/// rectangle two pixels taller on each side); its bottom edge is left open.
/// Returns the area for its caption.
TRect PaintTabButton(HDC dc, const TRect& r, bool active);
/// A GlyphSize square check box at `topLeft`; Pressed shows the held-down
/// (face-coloured) box.
void PaintCheckBox(HDC dc, TPoint topLeft, TCheckBoxState state, bool enabled, bool pressed);
/// The 7 x 5 tick of a check box or a checked menu item, in a system colour.
void PaintTick(HDC dc, TPoint topLeft, int colorIndex);
/// A menu's separator: an etched line across the middle of r.
void PaintMenuSeparator(HDC dc, const TRect& r);
/// A GlyphSize round radio button at `topLeft`.
void PaintRadioButton(HDC dc, TPoint topLeft, bool checked, bool enabled, bool pressed);
/// The small filled triangle of an arrow button, centred in r (shifted by one
/// pixel when pressed; embossed when disabled).
void PaintArrow(HDC dc, const TRect& r, TArrowDirection direction, bool enabled, bool pressed);
/// A scroll bar's or spin edit's arrow button: its face (flat when pressed)
/// and its arrow.
void PaintArrowButton(HDC dc, const TRect& r, TArrowDirection direction, bool enabled,
                      bool pressed);
/// The dotted focus rectangle (inverted: painting it twice restores the pixels).
void PaintFocusRect(HDC dc, const TRect& r);
/// Text in the disabled (embossed) look: highlight one pixel down-right,
/// shadow on top; DrawText formatting with the DC's font, transparent.
void PaintDisabledText(HDC dc, const std::string& text, TRect r, uint32_t format);
/// A dithered fill: every other pixel the highlight colour over the face
/// colour (a latched button's face, a scroll bar's track).
void PaintDither(HDC dc, const TRect& r);

} // namespace ClassicPainter

} // namespace lumora
