// The rich-text reader: any bytes give valid UTF-8 without NULs, and the
// text is the same whether the document comes whole or in pieces (the
// piece sizes come from the input's first byte).
#include "fuzz/FuzzSupport.h"
#include "platform/base/TextUtils.h"
#include "platform/widgets/formats/RtfReader.h"

using namespace lumora;
using namespace lumora::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t piece = 1 + Data[0] % 61;
  const std::string_view rtf = InputText(Data + 1, Size - 1);

  TRtfReader whole;
  whole.Feed(rtf);
  whole.Finish();

  TRtfReader pieces;
  std::string text;
  for (size_t at = 0; at < rtf.size(); at += piece) {
    pieces.Feed(rtf.substr(at, piece));
    text += pieces.TakeText();
  }
  pieces.Finish();
  text += pieces.TakeText();

  if (text != whole.Text()) FuzzFailure("the text read in pieces differs from the whole");
  if (!IsValidUtf8(text)) FuzzFailure("the text is not valid UTF-8");
  if (text.find('\0') != std::string::npos) FuzzFailure("the text holds a NUL");
  return 0;
}
