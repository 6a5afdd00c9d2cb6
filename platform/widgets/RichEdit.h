// TRichEdit: a rich-text edit control that reads RTF (or plain text) and
// holds the plain text of the document.
//
// Its text comes in through messages, as with the window system's own rich
// edit control: WM_SETTEXT, and EM_STREAMIN, which calls the host's
// callback for one chunk after another and converts each chunk as it
// arrives, so WM_GETTEXTLENGTH is current while the callback runs (a host
// can stop reading once it has enough). WM_GETTEXT copies the text out.
// The text is UTF-8, and lengths and buffer sizes count its bytes; a copy
// cut short never ends in the middle of a character. Paragraph and line
// breaks are one line feed (LF) each; see RtfReader.h for the conversion.
//
// The control has no editing and no formatting: a visible one paints its
// plain text, word-wrapped, on its background.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Strings.h"
#include "platform/ui/WinControl.h"

namespace lumora {

// ---- Messages of the rich edit control ----------------------------------------
/// The messages of the rich edit control.
enum : uint32_t {
  WM_GETTEXT = 0x000D,        ///< WParam: buffer size, LParam: char* buffer; result: bytes copied
  WM_GETTEXTLENGTH = 0x000E,  ///< result: text length in bytes
  EM_STREAMIN = WM_USER + 73, ///< WParam: SF_TEXT or SF_RTF, LParam: EDITSTREAM*
};
/// EM_STREAMIN's formats: plain text or RTF.
enum : uint32_t { SF_TEXT = 0x0001, SF_RTF = 0x0002 };

/// A 32-bit unsigned value, as the rich edit's interface names it.
using DWORD = uint32_t;
/// An unsigned value as wide as a pointer.
using DWORD_PTR = uintptr_t;
/// Fills `buffer` with up to `wanted` bytes and sets `*delivered` to their
/// number; returns 0 to go on. A nonzero result, or 0 bytes delivered, ends
/// the reading.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, uint8_t* buffer, int32_t wanted,
                                     int32_t* delivered);
/// What EM_STREAMIN reads from: the host's callback and its cookie.
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0; ///< handed to the callback as it is
  DWORD dwError = 0;      ///< the callback's nonzero result, when it ended the reading
  /// Called for one chunk after another until it delivers nothing or returns nonzero.
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};

/// A rich-text control that reads RTF (or plain text) through the rich edit messages and
/// holds the document's plain text (UTF-8, a line feed per break); it paints that text
/// word-wrapped and cannot be edited.
class TRichEdit : public TWinControl {
public:
  static constexpr int32_t StreamChunkSize = 4096; ///< bytes asked of the callback at a time

  /// Makes an empty control; AOwner frees it.
  explicit TRichEdit(TComponent* AOwner);
  ~TRichEdit() override;

  /// The plain text; Text() and SetText() are the control's own.
  const std::string& PlainText() const { return Text(); }
  /// Empties the text.
  void Clear() { SetText(""); }
  /// The text as lines, split at line feeds; changing them changes the text.
  TStrings& Lines() { return *FLines; }

  /// Copies at most BufSize - 1 bytes and a NUL; returns the bytes copied.
  int32_t GetTextBuf(char* Buffer, int32_t BufSize) const;
  /// The text's length in bytes.
  int32_t GetTextLen() const { return int32_t(Text().size()); }
  /// Replaces the text with what the callback delivers, read as RTF (SF_RTF)
  /// or taken as it is (SF_TEXT); returns the new text length. The control
  /// keeps what was read when the callback stops early or throws.
  int32_t StreamIn(uint32_t Format, EDITSTREAM& Stream);

  void Dispatch(TMessage& Message) override;

protected:
  void PaintWindow(HDC DC) override;

  /// WM_SETTEXT: takes the text of LParam (a char*) as it is.
  virtual void WMSetText(TMessage& Message);
  /// WM_GETTEXT: copies the text into the caller's buffer.
  virtual void WMGetText(TMessage& Message);
  /// WM_GETTEXTLENGTH: the text's length in bytes.
  virtual void WMGetTextLength(TMessage& Message);
  /// EM_STREAMIN: reads a document through the caller's EDITSTREAM.
  virtual void EMStreamIn(TMessage& Message);

private:
  void ReadChunks(bool Rtf, EDITSTREAM& Stream);

  std::unique_ptr<TStrings> FLines;
};

} // namespace lumora
