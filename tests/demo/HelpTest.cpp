// "Read me": the help file the build puts beside the program, and the
// button opening it at its contents from beside the program or from the
// DOCU folder beside a six-letter program folder.
#include "DemoFixture.h"

#include "platform/widgets/HelpViewer.h"

#ifndef LUMORA_DEMO_PROGRAM
#define LUMORA_DEMO_PROGRAM "lumora-demo"
#endif

using namespace lumora::demo;

namespace lumora::test {

namespace {

class DemoHelp : public DemoTest {
protected:
  void SetUp() override {
    DemoTest::SetUp();
    InstallHelpViewer();
    FormerExeName = Application()->ExeName();
  }
  void TearDown() override {
    Application()->HelpCommand(HELP_QUIT, 0);
    Application()->ProcessMessages();
    Application()->SetExeName(FormerExeName);
    DemoTest::TearDown();
  }
  // The viewer's file after "Read me" with the program at that place.
  std::string ReadMeFrom(const std::filesystem::path& Program) {
    Application()->SetExeName(Program.string());
    Form->BitBtnReadMeClick(nullptr);
    Application()->ProcessMessages();
    THelpViewer* viewer = ActiveHelpViewer();
    return viewer ? viewer->FileName() : "";
  }
  std::string FormerExeName;
};

TEST_F(DemoHelp, TheBuildPutsAHelpFileOfEveryPageBesideTheProgram) {
  const std::filesystem::path program(LUMORA_DEMO_PROGRAM);
  const THelpFile help = THelpFile::Load((program.parent_path() / "LUMORA.HLP").string());
  EXPECT_EQ(help.Contents().Id, "contents");
  for (int page = 1; page <= 6; ++page) {
    const THelpTopic* topic = help.FindTopic("page" + std::to_string(page));
    ASSERT_NE(topic, nullptr) << "page " << page;
    EXPECT_EQ(topic->Title.rfind("Page " + std::to_string(page) + ":", 0), 0u) << topic->Title;
  }
}

TEST_F(DemoHelp, ReadMeOpensTheHelpFileBesideTheProgramElseInDocu) {
  StartWithOrders();
  const std::filesystem::path sample = Folder / "LUMORA" / "SAMPLE";
  const std::filesystem::path docu = Folder / "LUMORA" / "DOCU";
  std::filesystem::create_directories(sample);
  std::filesystem::create_directories(docu);
  const std::filesystem::path program = sample / "lumora-demo";

  // Neither there: the DOCU place is opened untested, and the viewer says so.
  EXPECT_EQ(ReadMeFrom(program), (docu / "LUMORA.HLP").string());
  ASSERT_NE(ActiveHelpViewer(), nullptr);
  EXPECT_EQ(ActiveHelpViewer()->File(), nullptr);

  std::ofstream(docu / "LUMORA.HLP") << "@topic contents In DOCU\nText.\n";
  EXPECT_EQ(ReadMeFrom(program), (docu / "LUMORA.HLP").string());
  ASSERT_NE(ActiveHelpViewer()->File(), nullptr);
  EXPECT_EQ(ActiveHelpViewer()->CurrentTopic(), "contents");

  std::ofstream(sample / "LUMORA.HLP") << "@topic contents Beside\nText.\n";
  EXPECT_EQ(ReadMeFrom(program), (sample / "LUMORA.HLP").string());
  EXPECT_EQ(ActiveHelpViewer()->File()->Contents().Title, "Beside");

  // A program folder too short to go up from: nothing opens.
  Application()->HelpCommand(HELP_QUIT, 0);
  Application()->ProcessMessages();
  EXPECT_EQ(ReadMeFrom("/ab/lumora-demo"), "");
}

} // namespace

} // namespace lumora::test
