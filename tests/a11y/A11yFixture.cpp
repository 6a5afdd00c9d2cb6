// The small program the accessibility tests read: a labelled edit box, a
// check box, a button that asks a question in a message box and a list,
// shown in a real window with the bridge started as the demo starts it. It
// prints whether the bridge runs, so a test without a bus can see it off.
//
//   lumora-a11y-fixture             runs until the window is closed
//   lumora-a11y-fixture --check     starts, prints, and stops
#include <cstdio>
#include <cstring>

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"

using namespace lumora;

namespace {

class TFixtureForm : public TForm {
public:
  explicit TFixtureForm(TComponent* owner) : TForm(owner) {
    SetCaption("Order entry");
    SetBounds(40, 40, 360, 220);
    auto* label = Add<TLabel>(12, 16, 80, 16);
    label->SetCaption("&Customer:");
    Customer = Add<TEdit>(100, 12, 200, 22);
    label->SetFocusControl(Customer);
    auto* box = Add<TCheckBox>(100, 44, 200, 20);
    box->SetCaption("&Rush order");
    auto* ask = Add<TButton>(100, 74, 90, 26);
    ask->SetCaption("&Save");
    ask->OnClick = [this](TObject*) {
      int answer = MessageDlg("Save the order for " + Customer->Text() + "?", mtConfirmation,
                              {mbYes, mbNo}, 0);
      SetCaption(answer == mrYes ? "Order saved" : "Order not saved");
    };
    auto* list = Add<TListBox>(100, 110, 200, 60);
    for (const char* item : {"Standard", "Express", "Overnight"})
      list->Items()->Add(item);
    list->SetItemIndex(1);
  }

  TEdit* Customer = nullptr;

private:
  template <class T>
  T* Add(int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* c = new T(this);
    c->SetBounds(x, y, w, h);
    c->SetParent(this);
    return c;
  }
};

} // namespace

int main(int argc, char** argv) {
  bool checkOnly = argc == 2 && std::strcmp(argv[1], "--check") == 0;
  Application()->SetTitle("Lumora accessibility check");
  auto* form = Application()->CreateForm<TFixtureForm>();
  if (CurrentBackend()->IsHeadless()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  bool on = StartAccessibility();
  std::printf("accessibility %s\n", on ? "on" : "off");
  std::fflush(stdout);
  if (checkOnly) return 0;
  form->SetActiveControl(form->Customer);
  Application()->Run();
  return 0;
}
