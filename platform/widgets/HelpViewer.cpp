// The help viewer window: reading the file, the topic history, and the
// help system that Application()->HelpCommand reaches.
#include "platform/widgets/HelpViewer.h"

#include "platform/ui/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/HelpPage.h"
#include "platform/widgets/Panel.h"

namespace lumora {

namespace {

// Set by the help system's handler and cleared by the viewer's destructor, so it does not dangle
// when the window's owner frees it.
THelpViewer* GViewer = nullptr; // the help system's window while it is open

} // namespace

THelpViewer::THelpViewer(TComponent* AOwner) : TForm(AOwner) {
  SetCaption("Help");
  SetPosition(poScreenCenter);
  SetClientWidth(480);
  SetClientHeight(360);
  auto* bar = new TPanel(this);
  bar->SetParent(this);
  bar->SetHeight(33);
  bar->SetAlign(alTop);
  FContents = new TButton(this);
  FContents->SetParent(bar);
  FContents->SetBounds(4, 4, 75, 25);
  FContents->SetCaption("&Contents");
  FContents->OnClick = [this](TObject*) { ShowContents(); };
  FBack = new TButton(this);
  FBack->SetParent(bar);
  FBack->SetBounds(83, 4, 75, 25);
  FBack->SetCaption("&Back");
  FBack->OnClick = [this](TObject*) { GoBack(); };
  FPage = new THelpPage(this);
  FPage->SetParent(this);
  FPage->SetAlign(alClient);
  FPage->OnLinkClick = [this](const std::string& id) { ShowTopic(id); };
  FPage->OnBack = [this](TObject*) { GoBack(); };
  SetActiveControl(FPage);
}

THelpViewer::~THelpViewer() {
  // A viewer made elsewhere leaves the help system's window registered.
  if (GViewer == this) GViewer = nullptr;
}

void THelpViewer::OpenFile(const std::string& Path) {
  FFileName = Path;
  // The ids belong to the file opened before.
  FHistory.clear();
  try {
    FFile = std::make_unique<THelpFile>(THelpFile::Load(Path));
  } catch (const EHelpFileError& e) {
    // Dropping the file frees the topics that the page points into, so ShowMessage must replace
    // the page's topic before UpdateButtons reads it.
    FFile.reset();
    SetCaption("Help");
    FPage->ShowMessage(e.what());
    UpdateButtons();
    return;
  }
  SetCaption(FFile->Contents().Title);
  Display(&FFile->Contents());
}

std::string THelpViewer::CurrentTopic() const {
  return FPage->Topic() ? FPage->Topic()->Id : "";
}

bool THelpViewer::ShowTopic(const std::string& Id) {
  const THelpTopic* topic = FFile ? FFile->FindTopic(Id) : nullptr;
  if (!topic) return false;
  // The topic already shown counts as success but adds nothing to the history, so Back never
  // returns to the same page.
  if (topic == FPage->Topic()) return true;
  // Following a link from A to B stores A. Going to the contents passes through here too, so Back
  // can undo it.
  if (FPage->Topic()) FHistory.push_back(FPage->Topic()->Id);
  Display(topic);
  return true;
}

void THelpViewer::ShowContents() {
  if (FFile) ShowTopic(FFile->Contents().Id);
}

void THelpViewer::GoBack() {
  if (FHistory.empty() || !FFile) return;
  // Copied because pop_back destroys the string.
  std::string id = FHistory.back();
  FHistory.pop_back();
  // Display is used instead of ShowTopic, which would put the topic being left into the history
  // and make Back swing between two pages.
  Display(FFile->FindTopic(id));
}

void THelpViewer::Display(const THelpTopic* Topic) {
  FPage->ShowTopic(Topic);
  UpdateButtons();
}

void THelpViewer::UpdateButtons() {
  FBack->SetEnabled(CanGoBack());
  // Contents is enabled only when a file is loaded and another topic is shown.
  FContents->SetEnabled(FFile && CurrentTopic() != FFile->Contents().Id);
}

THelpViewer* ActiveHelpViewer() {
  return GViewer;
}

void InstallHelpViewer() {
  Application()->SetHelpSystem([](const std::string& file, uint16_t command, uintptr_t) {
    switch (command) {
    case HELP_CONTENTS:
      if (!GViewer) {
        GViewer = new THelpViewer(Application());
        // Called by hand once the constructor has finished, and only for a new window.
        GViewer->AfterConstruction();
      }
      // An open window is used again, but reading the file anew returns it to the contents and
      // empties its history.
      GViewer->OpenFile(file);
      GViewer->Show();
      GViewer->BringToFront();
      return true;
    case HELP_QUIT:
      // Deleting null does nothing, so quitting with no viewer open also reports success.
      delete GViewer; // the destructor forgets it
      return true;
    default:
      // Other commands are reported as not handled.
      return false;
    }
  });
}

} // namespace lumora
