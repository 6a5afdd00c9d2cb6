// Every class of the registry (window system, data, widgets and the grid)
// on a form that is written, read and written again gives the same file:
// a control keeps the bounds it was given, also one that sizes itself to
// its font or its text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/Lumora.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Registry.h"
#include "platform/streaming/Writer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/widgets/WidgetRegistration.h"

namespace lumora::test {

namespace {

TEST(EveryClassFormFile, WriteReadWriteGivesTheSameFile) {
  RegisterWidgetClasses();
  RegisterLumoraClasses();
  const TClassInfo* formClass = FindClass("TForm");
  int tried = 0;
  for (const TClassInfo* cls : TClassRegistry::Instance().Classes()) {
    // A form is the root of its file, and the root here is one.
    if (!cls->CanCreate() || cls->InheritsFrom(*formClass)) continue;
    SCOPED_TRACE(cls->Name());
    auto form = std::make_unique<TForm>(nullptr);
    form->SetName("Host");
    TComponent* probe = cls->Create(form.get());
    probe->SetName("Probe");
    if (auto* control = dynamic_cast<TControl*>(probe)) {
      control->SetParent(form.get());
      control->SetBounds(8, 8, 120, 24); // not the size it would give itself
    }
    if (auto* item = dynamic_cast<TMenuItem*>(probe)) { // an item lives in a menu
      auto* menu = new TPopupMenu(form.get());
      menu->SetName("Menu");
      menu->Items()->Add(item);
    }
    const std::string written = WriteComponent(*form);
    std::unique_ptr<TComponent> copy = ReadNewComponent(written);
    EXPECT_EQ(WriteComponent(*copy), written);
    ++tried;
  }
  EXPECT_GT(tried, 20) << "the registry holds the controls of every layer";
  Application()->ProcessMessages();
}

} // namespace

} // namespace lumora::test
