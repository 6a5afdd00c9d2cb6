// Form files: text that parses prints to text that parses to the same tree,
// and a form that reads writes to text that reads and writes to the same
// text again. So saving a form never produces a file the reader refuses.
#include "demo/Form1.h"
#include "fuzz/FuzzSupport.h"
#include "grid/LumoraStreaming.h"
#include "platform/graphics/FontEngine.h"
#include "platform/streaming/FormParser.h"
#include "platform/streaming/FormPrinter.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

#include <memory>

using namespace lumora;
using namespace lumora::fuzz;
using namespace lumora::demo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LUMORA_HEADLESS", "1", 1);
  RegisterLumoraClasses();
  RegisterDemoClasses();
  // The font engine and the screen are made once, on first use; made here,
  // their lasting allocations are not taken for leaks of the first input.
  TFontEngine::Instance();
  ReadNewComponent("object Form1: TForm\n  object Lumora1: TLumora\n  end\nend\n").reset();
  return 0;
}

namespace {

void CheckTreeRoundTrip(std::string_view Text) {
  std::string printed;
  try {
    printed = PrintForm(ParseForm(Text));
  } catch (const EReadError&) {
    return; // broken text may be refused, as long as it is refused cleanly
  }
  try {
    if (PrintForm(ParseForm(printed)) != printed)
      FuzzFailure("printing a parsed form again changes it");
  } catch (const EReadError& e) {
    FuzzFailure(std::string("a printed form does not parse: ") + e.what());
  }
}

std::string WriteOrEmpty(TComponent& Root) {
  try {
    return WriteComponent(Root);
  } catch (const EConvertError&) {
    return ""; // a value the format cannot hold is refused, not written
  } catch (const EInvalidOperation&) {
    return "";
  }
}

void CheckComponentRoundTrip(std::string_view Text) {
  std::unique_ptr<TComponent> root;
  try {
    root = ReadNewComponent(Text);
  } catch (const std::exception&) {
    return;
  }
  const std::string written = WriteOrEmpty(*root);
  root.reset();
  if (written.empty()) return;
  std::unique_ptr<TComponent> again;
  try {
    again = ReadNewComponent(written);
  } catch (const std::exception& e) {
    FuzzFailure(std::string("a written form does not read: ") + e.what() + "\n" + written);
  }
  if (WriteOrEmpty(*again) != written)
    FuzzFailure("a form read and written again changes:\n" + written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text = InputText(Data, Size);
  CheckTreeRoundTrip(text);
  CheckComponentRoundTrip(text);
  return 0;
}
