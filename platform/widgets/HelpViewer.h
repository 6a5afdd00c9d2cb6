// THelpViewer: the window that shows a help file (HelpFile.h), and the
// application's help system built on it.
//
// The viewer opens a file at its contents page (the first topic), follows
// links, goes back along the topics it came through (the Back button,
// Backspace or Alt+Left), and returns to the contents with the Contents
// button; each button is disabled while it has nothing to do. A file that cannot be read leaves the
// viewer open, saying so in its page ("Cannot open the help file 'X'.").
//
// InstallHelpViewer makes it the application's help system:
// Application()->HelpCommand(HELP_CONTENTS, 0) opens Application()->HelpFile
// in the one viewer window (made on first use, read again at every call),
// HELP_QUIT closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/widgets/formats/HelpFile.h"

namespace lumora {

class THelpPage;
class TButton;

/// The window that shows a help file: its contents page, links, Back and Contents.
class THelpViewer : public TForm {
public:
  /// Makes the viewer window with its page and buttons; AOwner frees it.
  explicit THelpViewer(TComponent* AOwner);
  ~THelpViewer() override;

  /// Reads the file and shows its contents page, or the reason it cannot be read.
  void OpenFile(const std::string& Path);
  /// The path of the file opened last.
  const std::string& FileName() const { return FFileName; }
  /// The file read, or nullptr when it could not be read.
  const THelpFile* File() const { return FFile.get(); }
  /// Shows the topic, remembering the one shown before for Back; false for
  /// an id the file does not hold.
  bool ShowTopic(const std::string& Id);
  /// Shows the contents page (the first topic).
  void ShowContents();
  /// Whether Back has a topic to return to.
  bool CanGoBack() const { return !FHistory.empty(); }
  /// Returns to the topic shown before (nothing when there is none).
  void GoBack();
  /// The id of the topic shown, "" when none.
  std::string CurrentTopic() const;
  /// The reading area.
  THelpPage* Page() const { return FPage; }
  /// The Back button.
  TButton* BackButton() const { return FBack; }
  /// The Contents button.
  TButton* ContentsButton() const { return FContents; }

private:
  void Display(const THelpTopic* Topic);
  void UpdateButtons();

  std::string FFileName;
  std::unique_ptr<THelpFile> FFile;
  std::vector<std::string> FHistory; ///< topics to go back to, the latest last
  THelpPage* FPage = nullptr;
  TButton* FBack = nullptr;
  TButton* FContents = nullptr;
};

/// Makes the help viewer the application's help system (see above).
void InstallHelpViewer();
/// The viewer window the help system shows, or nullptr while none is open.
THelpViewer* ActiveHelpViewer();

} // namespace lumora
