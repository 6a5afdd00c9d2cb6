// The help system: HelpCommand(HELP_CONTENTS) opens Application's HelpFile
// at its contents page in the viewer window; a click on a link follows it,
// Backspace goes back; a long topic scrolls; a file that cannot be read is
// named in the window; HELP_QUIT closes it. Also the words' wrapping.
#include "platform/widgets/HelpViewer.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "WidgetTestSupport.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/HelpPage.h"

namespace lumora::test {

namespace {

class HelpViewerTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InstallHelpViewer();
    // One file per process: ctest runs the cases side by side, and one
    // case's tear-down must not take the file another case is reading.
    Path = testing::TempDir() + "viewer_help_" + std::to_string(::getpid()) + ".txt";
    std::ofstream out(Path);
    out << "@topic contents Lumora help\n"
           "Read about [[pages|the option pages]] or *nothing*.\n"
           "@topic pages The option pages\n";
    for (int i = 0; i < 40; ++i)
      out << "Paragraph " << i << " of a long topic.\n\n";
  }
  void TearDown() override {
    Application()->HelpCommand(HELP_QUIT, 0);
    std::remove(Path.c_str());
    WidgetTest::TearDown();
  }
  // A pixel of the viewer's page (the viewer is a window of its own).
  TColor PagePixel(THelpViewer* viewer, int32_t x, int32_t y) {
    Pump();
    TPoint p = viewer->ScreenToClient(viewer->Page()->ClientToScreen({x, y}));
    return WindowSurface(viewer->Handle())->PixelColor(p.X, p.Y);
  }
  std::string Path;
};

TEST_F(HelpViewerTest, ContentsLinkAndBack) {
  EXPECT_EQ(ActiveHelpViewer(), nullptr);
  Application()->SetHelpFile(Path);
  ASSERT_TRUE(Application()->HelpCommand(HELP_CONTENTS, 0));
  THelpViewer* viewer = ActiveHelpViewer();
  ASSERT_NE(viewer, nullptr);
  Pump();
  EXPECT_TRUE(viewer->Showing());
  EXPECT_EQ(viewer->Caption(), "Lumora help");
  EXPECT_EQ(viewer->CurrentTopic(), "contents");
  EXPECT_FALSE(viewer->CanGoBack());

  THelpPage* page = viewer->Page();
  TRect link = page->LinkRect("pages");
  ASSERT_FALSE(link.IsEmpty());
  // The pixel lies near the bottom of the link, where the underline runs, so it does not depend on
  // the shape of a letter.
  EXPECT_EQ(PagePixel(viewer, link.Left + 1, link.Bottom - 2), clBlue)
      << "links are blue, underlined";
  Click(page, {link.Left + 2, (link.Top + link.Bottom) / 2});
  EXPECT_EQ(viewer->CurrentTopic(), "pages");
  EXPECT_TRUE(viewer->CanGoBack());

  Run({K(VK_NEXT)});
  EXPECT_GT(page->ScrollPos(), 0) << "a long topic scrolls";
  Run({K(VK_END)});
  // The furthest scroll position puts the last line of the layout at the bottom of the page.
  EXPECT_EQ(page->ScrollPos(), page->Layout().Height - page->ClientHeight());

  Run({K(VK_BACK)});
  EXPECT_EQ(viewer->CurrentTopic(), "contents");
  // Going back shows the topic from its top, although the page was scrolled to the end.
  EXPECT_EQ(page->ScrollPos(), 0);
  EXPECT_FALSE(viewer->CanGoBack());
  EXPECT_FALSE(viewer->BackButton()->Enabled());
  EXPECT_FALSE(viewer->ContentsButton()->Enabled());

  // Once more with the buttons: the link, Back, the link, Contents.
  Click(page, {link.Left + 2, (link.Top + link.Bottom) / 2});
  // The link's rectangle from before still holds, because the contents page is back at scroll
  // position 0.
  ASSERT_TRUE(viewer->BackButton()->Enabled());
  Click(viewer->BackButton(), {10, 10});
  EXPECT_EQ(viewer->CurrentTopic(), "contents");
  Click(page, {link.Left + 2, (link.Top + link.Bottom) / 2});
  Click(viewer->ContentsButton(), {10, 10});
  EXPECT_EQ(viewer->CurrentTopic(), "contents");
  EXPECT_TRUE(viewer->CanGoBack()) << "Contents is a step that Back can undo";
  EXPECT_FALSE(viewer->ShowTopic("nowhere"));

  ASSERT_TRUE(Application()->HelpCommand(HELP_QUIT, 0));
  EXPECT_EQ(ActiveHelpViewer(), nullptr);
}

TEST_F(HelpViewerTest, AFileThatCannotBeReadIsNamedInTheWindow) {
  Application()->SetHelpFile("/no/such/LUMORA.HLP");
  ASSERT_TRUE(Application()->HelpCommand(HELP_CONTENTS, 0));
  THelpViewer* viewer = ActiveHelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Page()->Message(), "Cannot open the help file '/no/such/LUMORA.HLP'.");
  EXPECT_EQ(viewer->File(), nullptr);
  bool text = false;
  // A row of pixels through the first line is searched, since a single one could fall between two
  // letters.
  for (int32_t x = 8; x < 100; ++x)
    text |= PagePixel(viewer, x, 14) != Rgb(clWindow);
  EXPECT_TRUE(text) << "the message is painted";
  EXPECT_FALSE(Application()->HelpCommand(7, 0)) << "an unknown command";
}

TEST_F(HelpViewerTest, WordsWrapAtTheWidthAndParagraphsStack) {
  THelpFile file = THelpFile::Parse("@topic a Title\none two three four five six seven\n\nnext\n");
  TFont font;
  THelpFonts fonts(font);
  THelpLayout wide = LayoutHelpTopic(file.Contents(), 1000, fonts);
  THelpLayout narrow = LayoutHelpTopic(file.Contents(), 80, fonts);
  // One run for the title, seven for the words and one for "next": runs 1 to 7 are the first
  // paragraph and run 8 is the second.
  ASSERT_EQ(wide.Runs.size(), 9u) << "the title and one run per word";
  EXPECT_EQ(wide.Runs[1].Rect.Top, wide.Runs[7].Rect.Top) << "one line when wide";
  EXPECT_LT(wide.Runs[7].Rect.Bottom, wide.Runs[8].Rect.Top) << "a gap between paragraphs";
  EXPECT_GT(narrow.Runs[7].Rect.Top, narrow.Runs[1].Rect.Top) << "wrapped when narrow";
  for (const THelpRun& r : narrow.Runs)
    EXPECT_TRUE(r.Rect.Right <= 72 || r.Rect.Left == 8) << r.Text << " crosses the margin";
  EXPECT_GT(narrow.Height, wide.Height);
}

} // namespace

} // namespace lumora::test
