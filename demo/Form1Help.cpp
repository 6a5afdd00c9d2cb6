// "Read me": the demo's help file, looked for beside the program and else in
// the folder DOCU beside the program's folder, shown by the application's
// help system (the help viewer, installed by the program's start).
#include <filesystem>

#include "demo/Form1.h"
#include "platform/ui/Application.h"

namespace lumora::demo {

std::string DemoHelpFile(const std::string& ProgramFile) {
  // The folder of the program's file with its trailing separator.
  const size_t slash = ProgramFile.rfind('/');
  if (slash == std::string::npos) return {};
  std::string folder = ProgramFile.substr(0, slash + 1);
  const std::string beside = folder + HelpFileName;
  if (std::filesystem::exists(beside)) return beside;
  // Up from a program folder of six letters: its name and the separator before it.
  constexpr size_t UpOneFolder = 7;
  if (folder.size() <= UpOneFolder) return {};
  folder.erase(folder.size() - 1 - UpOneFolder, UpOneFolder);
  return folder + "DOCU/" + HelpFileName;
}

void TForm1::BitBtnReadMeClick(TObject*) {
  const std::string file = DemoHelpFile(Application()->ExeName());
  if (file.empty()) return;
  // A missing file is the viewer's to report, in its window.
  Application()->SetHelpFile(file);
  Application()->HelpCommand(HELP_CONTENTS, 0);
}

} // namespace lumora::demo
