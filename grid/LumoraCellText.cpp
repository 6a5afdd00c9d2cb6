// Cell texts: the text of a column for the data set's active record, joined
// from up to four fields with the column's delimiter. Memo fields are read
// through a blob stream and cut at DisplayLength and at a NUL; a memo that
// starts with "{\rtf" is rich text and is turned into plain text by a
// hidden rich-text control that the grid makes on first use.
#include "grid/Lumora.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/base/TextUtils.h"
#include "platform/data/BlobStream.h"
#include "platform/data/FieldTypes.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/formats/RtfReader.h"

namespace lumora {

// What the stream callback needs while the helper reads one memo.
struct TLumoraRichTextCookie {
  TBlobStream* Stream;
  TWinControl* Control;
  int64_t Limit; // plain characters wanted: the memo's share of DisplayLength
};

namespace {

void ReplaceAll(std::string& Text, char From, char To) {
  std::replace(Text.begin(), Text.end(), From, To);
}

bool StartsAsRichText(TBlobStream& Stream) {
  char head[6] = {};
  Stream.Read(head, 5);
  Stream.Seek(0, soBeginning);
  return strncasecmp(head, "{\\rtf", 5) == 0;
}

} // namespace

uint32_t TCustomLumora::RichTextStreamCallback(uintptr_t Cookie, uint8_t* Buffer, int32_t Wanted,
                                               int32_t* Delivered) {
  auto* cookie = reinterpret_cast<TLumoraRichTextCookie*>(Cookie);
  // Once the control holds more characters than are shown, the rest is not
  // read (its length in bytes is enough while it is below the limit).
  const auto* helper = static_cast<TRichEdit*>(cookie->Control);
  if (helper->GetTextLen() > cookie->Limit && Utf8Length(helper->PlainText()) > cookie->Limit) {
    *Delivered = 0;
    return 1;
  }
  *Delivered = int32_t(cookie->Stream->Read(Buffer, Wanted));
  return 0;
}

// The memo's text, cut to DisplayLength characters (never inside one) and
// at a NUL.
static std::string ReadMemoText(TCustomLumora* Grid, TWinControl*& Helper, TField* Field,
                                int32_t DisplayLength) {
  TBlobStream stream(Field, bmRead);
  // No memo, plain or rich, has more characters than bytes; a character
  // takes up to four bytes.
  const int64_t n = std::clamp<int64_t>(DisplayLength, 0, stream.Size());
  std::string buffer(size_t(n) * 4 + 1, '\0');
  if (StartsAsRichText(stream)) {
    if (!Helper) {
      auto* helper = new TRichEdit(Grid); // owned by the grid, freed with it
      helper->SetBounds(0, 0, 0, 0);
      helper->SetEnabled(false);
      helper->SetVisible(false);
      helper->SetParent(Grid);
      Helper = helper;
    }
    Helper->Perform(WM_SETTEXT, 0, LPARAM(""));
    TLumoraRichTextCookie cookie{&stream, Helper, n};
    EDITSTREAM edit;
    edit.dwCookie = DWORD_PTR(&cookie);
    edit.pfnCallback = &TCustomLumora::RichTextStreamCallback;
    Helper->Perform(EM_STREAMIN, SF_RTF, LPARAM(&edit));
    Helper->Perform(WM_GETTEXT, WPARAM(buffer.size()), LPARAM(buffer.data()));
    // A cell's lines break only at blanks, so its soft hyphens never show.
    buffer = WithoutSoftHyphens(buffer.c_str());
  } else {
    stream.Read(buffer.data(), std::min<int64_t>(n * 4, stream.Size()));
  }
  return std::string(Utf8Left(buffer.c_str(), size_t(n)));
}

std::string TCustomLumora::BuildCellText(uint16_t ColumnNumber, bool ForSelField) {
  const TLumoraColumn* column = Column(ColumnNumber);
  std::string delimiter = column->DataFieldDelimiter();
  if (ForSelField || !FMultiLineRows) ReplaceAll(delimiter, '\n', ' ');
  std::string text;
  for (int fieldNo = 1; fieldNo <= 4; ++fieldNo) {
    TField* field = column->BoundField(fieldNo);
    if (!field) continue;
    std::string fieldText;
    if (dynamic_cast<TMemoField*>(field)) {
      fieldText = ReadMemoText(this, FRichEditHelper, field, column->DisplayLength());
      if (!FMultiLineRows) {
        ReplaceAll(fieldText, '\n', ' ');
        ReplaceAll(fieldText, '\r', ' ');
      }
    } else {
      fieldText = field->DisplayText();
    }
    // An empty field adds nothing: no doubled and no leading delimiter.
    if (text.empty())
      text = std::move(fieldText);
    else if (!fieldText.empty())
      text += delimiter + fieldText;
  }
  return text;
}

} // namespace lumora
