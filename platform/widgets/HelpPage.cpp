// The help page: word-wrapping a topic into runs, painting them, scrolling,
// and links under the pointer.
#include "platform/widgets/HelpPage.h"

#include <algorithm>

#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"
#include "platform/widgets/TextMeasure.h"

namespace lumora {

namespace {

constexpr int32_t kMargin = 8;
constexpr int32_t kParagraphGap = 6;
constexpr int32_t kLineStep = 16; // pixels one arrow press scrolls
// Measuring and drawing share these flags, so the widths agree; DT_NOPREFIX keeps an ampersand in
// a topic as a plain character.
constexpr uint32_t kRunFlags = DT_SINGLELINE | DT_NOPREFIX;

// Places words one after another, breaking lines before a word that would
// cross the right margin.
class TLineFiller {
public:
  // A width of 300 puts the right edge at 292. The lower bound of kMargin + 1 keeps a column even
  // in a very narrow page, where each word then gets its own line.
  TLineFiller(THelpLayout& out, int32_t width, THelpFonts& fonts, int32_t top)
      : FOut(out), FRight(std::max(width - kMargin, kMargin + 1)), FFonts(fonts), FY(top) {}

  void Add(const std::string& text, THelpRun::TKind kind, const std::string& link) {
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find(' ', pos);
      // "a bc" is split into "a " and "bc"; of two spaces in a row, the second becomes a word of
      // its own.
      end = end == std::string::npos ? text.size() : end + 1; // a word keeps its space
      AddWord(text.substr(pos, end - pos), kind, link, end == text.size());
      pos = end;
    }
  }
  // Ends the paragraph; returns the top of the next one.
  int32_t Finish(int32_t gap) {
    // FX beyond the margin means that the line holds something. An empty paragraph therefore adds
    // only its gap.
    if (FX > kMargin) NewLine();
    return FY + gap;
  }

private:
  // A link's words keep their spaces but the last one's, so its underline
  // runs through from its first word to its last.
  void AddWord(const std::string& word, THelpRun::TKind kind, const std::string& link, bool last) {
    TFont* font = FFonts.Of(kind);
    std::string shown = word;
    if (kind != THelpRun::hrLink || last)
      while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    TTextMeasure measure(font);
    // A word of nothing but a space makes no run, but still gives its line a height.
    TSize size = shown.empty() ? TSize{0, measure.LineHeight()} : measure.Extent(shown, kRunFlags);
    // A space cut from the word still moves FX on, but does not count when deciding whether the
    // word fits. A word carries at most one space.
    int32_t space = word.size() > shown.size() ? measure.Width(" ") : 0;
    // At FX 250 with the edge at 292, a word 50 wide moves to the next line. The first word of a
    // line stays there however wide it is, so no blank lines arise.
    if (FX > kMargin && FX + size.cx > FRight) NewLine();
    // Must follow the possible NewLine, which uses the height of the old line and resets it. The
    // tallest word sets how far the next line moves down.
    FLineHeight = std::max(FLineHeight, size.cy);
    if (!shown.empty())
      FOut.Runs.push_back({shown, kind, link, {FX, FY, FX + size.cx, FY + size.cy}});
    FX += size.cx + space;
  }
  void NewLine() {
    FY += FLineHeight;
    FX = kMargin;
    FLineHeight = 0;
  }

  THelpLayout& FOut;
  int32_t FRight;
  THelpFonts& FFonts;
  int32_t FX = kMargin;
  int32_t FY;
  int32_t FLineHeight = 0;
};

THelpRun::TKind KindOf(const THelpSpan& span) {
  if (!span.Link.empty()) return THelpRun::hrLink;
  return span.Bold ? THelpRun::hrBold : THelpRun::hrText;
}

} // namespace

THelpFonts::THelpFonts(const TFont& Base) {
  Text.Assign(Base);
  Bold.Assign(Base);
  Bold.SetStyle(Base.Style() + TFontStyles{fsBold});
  Link.Assign(Base);
  Link.SetStyle(Base.Style() + TFontStyles{fsUnderline});
  Link.SetColor(clBlue);
  // Copied from Bold, so Bold must be finished first.
  Title.Assign(Bold);
  // The ratio works for either sign of height: -12 becomes -18.
  Title.SetHeight(Base.Height() * 3 / 2);
}

TFont* THelpFonts::Of(THelpRun::TKind Kind) {
  switch (Kind) {
  case THelpRun::hrTitle:
    return &Title;
  case THelpRun::hrBold:
    return &Bold;
  case THelpRun::hrLink:
    return &Link;
  case THelpRun::hrText:
    break;
  }
  return &Text;
}

THelpLayout LayoutHelpTopic(const THelpTopic& Topic, int32_t Width, THelpFonts& Fonts) {
  THelpLayout out;
  // The title has its own filler, and the y it returns is where the first paragraph starts.
  TLineFiller title(out, Width, Fonts, kMargin);
  title.Add(Topic.Title, THelpRun::hrTitle, "");
  int32_t y = title.Finish(2 * kParagraphGap);
  for (const THelpParagraph& p : Topic.Paragraphs) {
    TLineFiller filler(out, Width, Fonts, y);
    // All spans of a paragraph go through one filler, so a change of style continues on the same
    // line.
    for (const THelpSpan& span : p.Spans)
      filler.Add(span.Text, KindOf(span), span.Link);
    y = filler.Finish(kParagraphGap);
  }
  out.Height = y + kMargin;
  return out;
}

THelpLayout LayoutHelpMessage(const std::string& Message, int32_t Width, THelpFonts& Fonts) {
  THelpLayout out;
  TLineFiller filler(out, Width, Fonts, kMargin);
  filler.Add(Message, THelpRun::hrText, "");
  out.Height = filler.Finish(0) + kMargin;
  return out;
}

// ---- THelpPage -----------------------------------------------------------------

THelpPage::THelpPage(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 300, 200);
  SetTabStop(true);
  // Turned off so that the page keeps the window colour set next instead of its parent's.
  SetParentColor(false);
  FColor = clWindow;
}

void THelpPage::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_VSCROLL;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void THelpPage::ShowTopic(const THelpTopic* Topic) {
  FTopic = Topic;
  FMessage.clear();
  ContentChanged();
}

void THelpPage::ShowMessage(const std::string& Message) {
  FTopic = nullptr;
  FMessage = Message;
  ContentChanged();
}

void THelpPage::ContentChanged() {
  // No client width equals -1, so the next Layout call builds the runs anew. This must come before
  // UpdateScrollBar, which already needs the new height.
  FLayoutWidth = -1;
  FScrollPos = 0;
  UpdateScrollBar();
  Invalidate();
  AccessibleNotify(*this, TAccessibleEvent::TextChanged);
}

const THelpLayout& THelpPage::Layout() {
  int32_t width = ClientWidth();
  // Only the width is compared, so whatever else affects the layout has to reset FLayoutWidth. The
  // returned reference shows the new content after a later rebuild, so don't hold on to its runs.
  if (width == FLayoutWidth) return FLayout;
  THelpFonts fonts(*Font());
  if (FTopic)
    FLayout = LayoutHelpTopic(*FTopic, width, fonts);
  else
    FLayout = LayoutHelpMessage(FMessage, width, fonts);
  FLayoutWidth = width;
  return FLayout;
}

void THelpPage::SetScrollPos(int32_t v) {
  // Content 500 high in a client area of 200 scrolls to 300 at most; content that fits stays at 0.
  int32_t top = std::max(Layout().Height - ClientHeight(), 0);
  v = std::clamp(v, 0, top);
  // An unchanged position updates neither bar nor window, which is why ContentChanged and Resize
  // do both themselves.
  if (v == FScrollPos) return;
  FScrollPos = v;
  UpdateScrollBar();
  Invalidate();
}

void THelpPage::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  // The bar's maximum is inclusive. For content of 500 and a page of 200, the last position is 499
  // - 200 + 1 = 300, the same limit as in SetScrollPos.
  si.nMax = std::max(Layout().Height - 1, 0);
  si.nPage = uint32_t(std::max(ClientHeight(), 0));
  si.nPos = FScrollPos;
  SetScrollInfo(Handle(), SB_VERT, &si, true);
}

void THelpPage::Resize() {
  TCustomControl::Resize();
  FLayoutWidth = -1;
  // Wrapping to a new width or a taller window can lower the limit, so the old position is clamped
  // again.
  SetScrollPos(FScrollPos);
  UpdateScrollBar();
  Invalidate();
}

void THelpPage::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // The width has not changed, so without this Layout would return runs measured in the old font.
  FLayoutWidth = -1;
  Invalidate();
}

std::string THelpPage::LinkAt(TPoint Pos) {
  // Runs lie in content coordinates: a click at y = 10 with 300 pixels scrolled off looks for y =
  // 310.
  TPoint p{Pos.X, Pos.Y + FScrollPos};
  for (const THelpRun& run : Layout().Runs)
    if (run.Kind == THelpRun::hrLink && PtInRect(run.Rect, p)) return run.Link;
  return "";
}

TRect THelpPage::LinkRect(const std::string& Id) {
  // A link of several words has a run for each, and only the first is returned. Its rectangle can
  // lie outside the client area when it is scrolled away.
  for (const THelpRun& run : Layout().Runs)
    if (run.Kind == THelpRun::hrLink && run.Link == Id)
      return {run.Rect.Left, run.Rect.Top - FScrollPos, run.Rect.Right,
              run.Rect.Bottom - FScrollPos};
  return {};
}

void THelpPage::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(ClientRect());
  c->Brush()->SetStyle(bsClear);
  THelpFonts fonts(*Font());
  TRect clip = c->ClipRect();
  for (const THelpRun& run : Layout().Runs) {
    TRect r{run.Rect.Left, run.Rect.Top - FScrollPos, run.Rect.Right, run.Rect.Bottom - FScrollPos};
    // Runs wholly above or below the update area are skipped; one that merely touches its edge has
    // no pixel in it.
    if (r.Bottom <= clip.Top || r.Top >= clip.Bottom) continue;
    c->Font()->Assign(*fonts.Of(run.Kind));
    DrawText(c->Handle(), run.Text.c_str(), -1, &r, kRunFlags);
  }
}

void THelpPage::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (CanFocus() && !Focused()) SetFocus();
  // The id is a copy, so it stays valid when the handler shows another topic and the layout's runs
  // are replaced.
  std::string link = LinkAt({X, Y});
  if (!link.empty() && OnLinkClick) OnLinkClick(link);
}

void THelpPage::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  SetCursor(LinkAt({X, Y}).empty() ? crDefault : crHandPoint);
}

void THelpPage::WMGetDlgCode(TWMGetDlgCode& Message) {
  // Asks for the arrow keys, which a dialog would otherwise use to move the focus.
  Message.Result = DLGC_WANTARROWS;
}

// The scroll keys act as the bar's parts do.
void THelpPage::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  static const struct {
    uint16_t Key, Code;
  } keys[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
              {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
  for (const auto& k : keys) {
    if (k.Key != Key) continue;
    ScrollBy(k.Code, 0);
    // Zero marks the key as used up.
    Key = 0;
    return;
  }
  // Left counts only together with Alt. Either key is used up below even when OnBack has no
  // handler.
  bool back = Key == VK_BACK || (Key == VK_LEFT && Shift.Contains(ssAlt));
  if (!back) return;
  if (OnBack) OnBack(this);
  Key = 0;
}

void THelpPage::ScrollBy(uint16_t Code, int32_t ThumbPos) {
  // A page step leaves one line step of the old view visible: 200 pixels scroll by 184. It never
  // falls below 16.
  int32_t page = std::max(ClientHeight() - kLineStep, kLineStep);
  // The new place need not be in range here, since SetScrollPos clamps it.
  SetScrollPos(ScrollPlace(Code, FScrollPos, kLineStep, page, ThumbPos));
}

void THelpPage::WMVScroll(TWMScroll& Message) {
  ScrollBy(Message.ScrollCode(), Message.Pos());
  Message.Result = 0;
}

void THelpPage::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_MOUSEWHEEL) {
    // The high word is signed: 120 for a notch away from the user scrolls up 48 pixels, and -240
    // scrolls down 96.
    int16_t delta = int16_t(HiWord(Message.WParam));
    SetScrollPos(FScrollPos - delta / 120 * 3 * kLineStep);
    Message.Result = 0;
    return;
  }
  TCustomControl::Dispatch(Message);
}

} // namespace lumora
