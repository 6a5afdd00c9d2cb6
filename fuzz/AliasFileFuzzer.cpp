// The alias file: any content is read into aliases or refused with
// EDatabaseError naming the file, never anything else.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/Strings.h"
#include "platform/data/Session.h"

using namespace lumora;
using namespace lumora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzFolder folder;
  const std::string file = folder.Write("aliases.ini", InputText(Data, Size));
  setenv("LUMORA_ALIASES", file.c_str(), 1);
  Session().Reset();
  try {
    TStringList names;
    Session().GetAliasNames(names);
    for (int i = 0; i < names.Count(); ++i)
      if (Session().AliasPath(names[i]).empty()) FuzzFailure("an alias names no file");
  } catch (const EDatabaseError& e) {
    if (std::string(e.what()).find(file) == std::string::npos)
      FuzzFailure(std::string("an alias file error does not name the file: ") + e.what());
  }
  Session().Reset();
  return 0;
}
