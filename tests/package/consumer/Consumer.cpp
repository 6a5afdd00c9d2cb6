// A small program on the installed library: it reads the version header and
// the standard button pictures the build embedded into the widgets library,
// and paints a headless form with such a button. Exits 1 when a picture is
// missing.
#include <cstdio>
#include <exception>

#include "platform/base/Version.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/widgets/BitBtn.h"

using namespace lumora;

int main() {
  try {
    for (TBitBtnKind kind : {bkOK, bkCancel, bkHelp}) {
      if (BitBtnGlyph(kind).IsEmpty()) {
        std::fprintf(stderr, "the picture of \"%s\" is missing\n", BitBtnCaption(kind).c_str());
        return 1;
      }
    }
    TForm* form = Application()->CreateForm<TForm>();
    auto* button = new TBitBtn(form);
    button->SetParent(form);
    button->SetKind(bkOK);
    form->Show();
    Application()->ProcessMessages();
    std::printf("Lumora %s: a form with an \"%s\" button\n", LUMORA_VERSION,
                BitBtnCaption(bkOK).c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-consumer: %s\n", e.what());
    return 1;
  }
}
