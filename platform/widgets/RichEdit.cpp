// The rich edit control: its text messages, the chunked stream-in, the
// lines view of its text, and its painting.
#include "platform/widgets/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/graphics/Gdi.h"
#include "platform/widgets/formats/RtfReader.h"

namespace lumora {

namespace {

// The lines of a rich edit's text, worked out from the text on each call:
// the control holds one text, and the lines are a view of it.
class TRichEditLines : public TStrings {
public:
  explicit TRichEditLines(TRichEdit* owner) : FOwner(owner) {}

  int Count() const override { return int(SplitLines(FOwner->Text()).size()); }
  std::string Get(int index) const override {
    std::vector<std::string> lines = SplitLines(FOwner->Text());
    CheckIndex(index, int(lines.size()) - 1);
    return lines[size_t(index)];
  }
  void Put(int index, const std::string& s) override {
    Change(index, 1, [&](std::vector<std::string>& lines) { lines[size_t(index)] = s; });
  }
  void Insert(int index, const std::string& s) override {
    Change(index, 0,
           [&](std::vector<std::string>& lines) { lines.insert(lines.begin() + index, s); });
  }
  void Delete(int index) override {
    Change(index, 1, [&](std::vector<std::string>& lines) { lines.erase(lines.begin() + index); });
  }
  void Clear() override { FOwner->Clear(); }

private:
  static void CheckIndex(int index, int last) {
    if (index < 0 || index > last)
      throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  // `existing` is 1 when the index must name a line, 0 when it may be one past the last.
  template <typename F>
  void Change(int index, int existing, F edit) {
    std::vector<std::string> lines = SplitLines(FOwner->Text());
    CheckIndex(index, int(lines.size()) - existing);
    edit(lines);
    FOwner->SetText(JoinLines(lines));
  }

  TRichEdit* FOwner;
};

} // namespace

TRichEdit::TRichEdit(TComponent* AOwner)
    : TWinControl(AOwner), FLines(std::make_unique<TRichEditLines>(this)) {
  SetBounds(0, 0, 185, 89);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TRichEdit::~TRichEdit() {
  Destroying();
  DestroyHandle();
}

int32_t TRichEdit::GetTextBuf(char* Buffer, int32_t BufSize) const {
  if (!Buffer || BufSize <= 0) return 0;
  const std::string& text = Text();
  size_t n = std::min(text.size(), size_t(BufSize) - 1);
  // Cut before a character's continuation bytes, never through them.
  if (n < text.size())
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80)
      --n;
  std::memcpy(Buffer, text.data(), n);
  Buffer[n] = '\0';
  return int32_t(n);
}

int32_t TRichEdit::StreamIn(uint32_t Format, EDITSTREAM& Stream) {
  Stream.dwError = 0;
  if (!Stream.pfnCallback || !(Format & (SF_TEXT | SF_RTF))) return 0;
  FText.clear();
  try {
    ReadChunks((Format & SF_RTF) != 0, Stream);
  } catch (...) {
    Perform(CM_TEXTCHANGED, 0, 0);
    throw;
  }
  Perform(CM_TEXTCHANGED, 0, 0);
  return GetTextLen();
}

// Converts each chunk as it comes, so the text length is current whenever
// the callback asks for it.
void TRichEdit::ReadChunks(bool Rtf, EDITSTREAM& Stream) {
  TRtfReader reader;
  std::vector<uint8_t> buffer(StreamChunkSize);
  for (;;) {
    int32_t delivered = 0;
    DWORD result = Stream.pfnCallback(Stream.dwCookie, buffer.data(), StreamChunkSize, &delivered);
    if (result != 0) {
      Stream.dwError = result; // what a failing call delivered is not trusted
      break;
    }
    delivered = std::clamp(delivered, 0, StreamChunkSize);
    if (delivered == 0) break;
    if (!Rtf) {
      FText.append(reinterpret_cast<const char*>(buffer.data()), size_t(delivered));
      continue;
    }
    reader.Feed(buffer.data(), size_t(delivered));
    FText += reader.TakeText();
  }
  if (!Rtf) return;
  reader.Finish();
  FText += reader.TakeText();
}

void TRichEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SETTEXT:
    WMSetText(Message);
    return;
  case WM_GETTEXT:
    WMGetText(Message);
    return;
  case WM_GETTEXTLENGTH:
    WMGetTextLength(Message);
    return;
  case EM_STREAMIN:
    EMStreamIn(Message);
    return;
  default:
    TWinControl::Dispatch(Message);
    return;
  }
}

void TRichEdit::WMSetText(TMessage& Message) {
  const char* text = reinterpret_cast<const char*>(Message.LParam);
  SetText(text ? text : "");
  Message.Result = 1;
}

void TRichEdit::WMGetText(TMessage& Message) {
  Message.Result = GetTextBuf(reinterpret_cast<char*>(Message.LParam),
                              int32_t(std::min<WPARAM>(Message.WParam, INT32_MAX)));
}

void TRichEdit::WMGetTextLength(TMessage& Message) {
  Message.Result = GetTextLen();
}

void TRichEdit::EMStreamIn(TMessage& Message) {
  auto* stream = reinterpret_cast<EDITSTREAM*>(Message.LParam);
  Message.Result = stream ? StreamIn(uint32_t(Message.WParam), *stream) : 0;
}

void TRichEdit::PaintWindow(HDC DC) {
  if (Text().empty()) return;
  HFONT oldFont = SelectObject(DC, Font()->Handle());
  COLORREF oldColor = SetTextColor(DC, ColorToRGB(Font()->Color()));
  int oldMode = SetBkMode(DC, TRANSPARENT);
  TRect r = ClientRect();
  const std::string shown = WithoutSoftHyphens(Text());
  DrawText(DC, shown.c_str(), int(shown.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SetBkMode(DC, oldMode);
  SetTextColor(DC, oldColor);
  SelectObject(DC, oldFont);
}

} // namespace lumora
