// lumora-demo: the demo program. It creates the main window TForm1 from its
// form file, scaled from the 120 pixels per inch it was designed at to the
// screen's, lets FormCreate open the orders table, shows the window with the
// grid focused and runs until the window is closed.
//
//   lumora-demo                          a real window where a display is there
//   lumora-demo --headless               the same start without a display
//   lumora-demo --screenshot FILE.png    starts, writes the shown window to
//                                        FILE.png and exits (with or without
//                                        --headless)
//   lumora-demo --page N ...             shows page N (1 to 6) of the option
//                                        pages first, as a click on its tab
//   lumora-demo --no-accessibility ...   keeps the windows from screen
//                                        readers, which otherwise read them
//                                        where the desktop's accessibility
//                                        bus runs
//
// Without a display no one sees the message boxes: their text goes to
// standard error, and an error among them (the table would not open) makes
// the exit status 1 and no picture is written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "demo/Form1.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/accessibility/Accessible.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/PageControl.h"

using namespace lumora;
using namespace lumora::demo;

namespace {

struct TOptions {
  bool Headless = false;
  bool Accessibility = true;
  std::string Screenshot; // empty: run until the window closes
  int Page = 1;
};

constexpr int PageCount = 6;

// False for arguments the program does not know.
bool ParseOptions(int argc, char** argv, TOptions& Options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      Options.Headless = true;
    } else if (std::strcmp(argv[i], "--no-accessibility") == 0) {
      Options.Accessibility = false;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      Options.Screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--page") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long page = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || page < 1 || page > PageCount) return false;
      Options.Page = int(page);
    } else {
      return false;
    }
  }
  return true;
}

// Writes every message box to standard error and answers it as its default
// button would; true once one of them was an error.
class TDialogsToStandardError {
public:
  TDialogsToStandardError() {
    SetDialogHook([this](const TDialogInfo& Info) {
      FError |= Info.DlgType == mtError;
      std::fprintf(stderr, "lumora-demo: %s%s\n", Info.DlgType == mtWarning ? "warning: " : "",
                   Info.Text.c_str());
      return Info.DefaultResult;
    });
  }
  ~TDialogsToStandardError() { SetDialogHook(nullptr); }
  TDialogsToStandardError(const TDialogsToStandardError&) = delete;
  TDialogsToStandardError& operator=(const TDialogsToStandardError&) = delete;
  bool Error() const { return FError; }

private:
  bool FError = false;
};

void SaveScreenshot(TForm1& Form, const std::string& Path) {
  Form.Show();
  Application()->ProcessMessages();
  SaveFormToPNG(&Form, Path);
}

} // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: %s [--headless] [--page 1-6] [--screenshot FILE.png] "
                 "[--no-accessibility]\n",
                 argv[0]);
    return 2;
  }
  try {
    if (options.Headless) SetBackend(CreateHeadlessBackend());
    const bool headless = CurrentBackend()->IsHeadless();
    if (!options.Headless && !DisplayProblem().empty())
      std::fprintf(stderr, "lumora-demo: %s.\n", DisplayProblem().c_str());
    std::unique_ptr<TDialogsToStandardError> dialogs;
    if (headless) dialogs = std::make_unique<TDialogsToStandardError>();
    Application()->SetTitle("Lumora");
    InstallHelpViewer();
    TForm1* form = Application()->CreateForm<TForm1>();
    if (dialogs && dialogs->Error()) return 1;
    if (options.Page != 1) {
      form->PageControl1->SetActivePageIndex(options.Page - 1);
      form->PageControl1Change(form->PageControl1);
    }
    if (!options.Screenshot.empty()) {
      SaveScreenshot(*form, options.Screenshot);
      return 0;
    }
    if (headless) {
      // Nothing would ever reach a window no one can see: say so and stop.
      if (!DisplayProblem().empty()) return 1;
      std::fprintf(stderr,
                   "lumora-demo: no display, so the window was made without one and the program "
                   "stops.\nRun it where a display is, or write a picture of the window with "
                   "--screenshot FILE.png.\n");
      return 0;
    }
    if (options.Accessibility) StartAccessibility(); // nothing happens without a bus
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-demo: %s\n", e.what());
    return 1;
  }
}
