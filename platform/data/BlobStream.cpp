// TBlobStream over a field's stored bytes.
#include "platform/data/BlobStream.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <cstring>

namespace lumora {

TBlobStream::TBlobStream(TField* Field, TBlobStreamMode Mode) {
  if (Mode != bmRead) throw EDatabaseError("Field '" + Field->FieldName() + "': blob streams can only be read");
  TVariant value = Field->Value();
  // Text and blob values are taken as raw bytes; a value of another type is read as its text form.
  FBytes = value.Type() == varString || value.Type() == varBlob ? value.Bytes() : value.AsString();
}

int64_t TBlobStream::Read(void* Buffer, int64_t Count) {
  // A negative Count, or a position at the end, copies nothing. With 10 bytes, position 8 and
  // Count 5, two are copied.
  int64_t n = std::clamp<int64_t>(Size() - FPosition, 0, std::max<int64_t>(Count, 0));
  if (n > 0) std::memcpy(Buffer, FBytes.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TBlobStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t base = Origin == soBeginning ? 0 : (Origin == soCurrent ? FPosition : Size());
  // Out-of-range targets are clamped, not refused.
  FPosition = std::clamp<int64_t>(base + Offset, 0, Size());
  return FPosition;
}

} // namespace lumora
