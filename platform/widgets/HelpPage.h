// THelpPage: the help viewer's reading area. It lays out one help topic
// (its title, then its paragraphs word-wrapped to the width), draws bold
// text and links (blue, underlined), scrolls with its vertical bar, the
// wheel and the keys, and reports a click on a link. In place of a topic it
// can show a message, such as why a file could not be read.
//
// Layout: LayoutHelpTopic turns a topic into positioned runs of one style
// each; the page keeps the layout for its width and paints the runs that
// meet the update area, shifted by the scroll position.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CustomControl.h"
#include "platform/widgets/formats/HelpFile.h"

namespace lumora {

/// One piece of text of one style on one line, in content coordinates.
struct THelpRun {
  /// The run's text.
  std::string Text;
  /// The run's style: the title, plain text, bold text or a link.
  ///@{
  enum TKind { hrTitle, hrText, hrBold, hrLink } Kind = hrText;
  ///@}
  std::string Link; ///< hrLink: the target topic's id
  /// Where the run lies, in content coordinates.
  TRect Rect;
};

/// A laid-out help topic: its runs, and how high all of it is.
struct THelpLayout {
  /// The runs in reading order.
  std::vector<THelpRun> Runs;
  int32_t Height = 0; ///< of all content, margins included
};

/// The fonts a help page draws with, made from its base font.
struct THelpFonts {
  /// Makes the fonts from Base: plain, bold, link (blue, underlined) and the title (bold,
  /// half as high again).
  explicit THelpFonts(const TFont& Base);
  /// The font of a run style.
  TFont* Of(THelpRun::TKind Kind);
  /// The fonts of the styles.
  ///@{
  TFont Text, Bold, Link, Title;
  ///@}
};

/// Lays out a topic's title and paragraphs, word-wrapped to Width pixels.
THelpLayout LayoutHelpTopic(const THelpTopic& Topic, int32_t Width, THelpFonts& Fonts);
/// A message laid out like a topic's one paragraph, without a title.
THelpLayout LayoutHelpMessage(const std::string& Message, int32_t Width, THelpFonts& Fonts);

/// The help viewer's reading area: shows one topic (or a message), scrolls it, and reports
/// clicks on links.
class THelpPage : public TCustomControl, public TAccessibleText {
public:
  /// Makes an empty page with a vertical scroll bar; AOwner frees it.
  explicit THelpPage(TComponent* AOwner);

  /// The topic shown (not owned; it must outlive its showing), from the top.
  void ShowTopic(const THelpTopic* Topic);
  /// Shows a message in place of a topic (why a file could not be read), from the top.
  void ShowMessage(const std::string& Message);
  /// The topic shown, or nullptr.
  const THelpTopic* Topic() const { return FTopic; }
  /// The message shown in place of a topic, or "".
  const std::string& Message() const { return FMessage; }
  /// The layout for the page's width now, made again when it changed.
  const THelpLayout& Layout();
  /// How many content pixels are scrolled off the top (clamped to the content).
  ///@{
  int32_t ScrollPos() const { return FScrollPos; }
  void SetScrollPos(int32_t v);
  ///@}
  /// The link under a client point, or "".
  std::string LinkAt(TPoint Pos);
  /// The client rectangle of the first run linking to Id (empty if none shows).
  TRect LinkRect(const std::string& Id);

  /// Raised when a link is clicked, with its target topic's id.
  std::function<void(const std::string& Id)> OnLinkClick;
  TNotifyEvent OnBack; ///< Backspace or Alt+Left

  // What a screen reader is told: a document whose text is the topic's
  // title and paragraphs, one a line (or the message shown in its place).
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Document; }
  std::string AccessibleName() const override;
  TAccessibleStates AccessibleStates() const override;
  TAccessibleText* AccessibleText() override { return this; }
  std::string TextContents() override;
  int CaretOffset() override { return -1; }
  bool Selection(int&, int&) override { return false; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void WMGetDlgCode(TWMGetDlgCode& Message) override;
  void WMVScroll(TWMScroll& Message) override;
  void Dispatch(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

private:
  void ContentChanged();
  /// Scrolls as the bar's code asks (SB_LINEUP ...; ThumbPos for the thumb).
  void ScrollBy(uint16_t Code, int32_t ThumbPos);
  void UpdateScrollBar();

  const THelpTopic* FTopic = nullptr;
  std::string FMessage;
  THelpLayout FLayout;
  int32_t FLayoutWidth = -1; ///< the width FLayout was made for; -1: to be made
  int32_t FScrollPos = 0;    ///< content pixels scrolled off the top
};

} // namespace lumora
