// TBlobStream: reads the bytes of a memo or blob field of the record the
// field shows, NUL bytes included, with Read, Seek and Size as a stream does.
// The bytes are taken when the stream is made; later moves of the data set
// do not change what the stream reads.
#pragma once

#include "platform/data/Field.h"

#include <cstdint>
#include <string>

namespace lumora {

/// How a TBlobStream is opened; only bmRead is offered.
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };
/// What a Seek offset counts from: the start, the present position or the end.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };

/// Reads the bytes of a memo or blob field's value as a stream.
class TBlobStream {
public:
  /// A stream over the bytes Field holds in the record shown. Only bmRead is offered; other modes
  /// throw EDatabaseError.
  TBlobStream(TField* Field, TBlobStreamMode Mode);

  /// Copies up to Count bytes to Buffer; returns how many were copied.
  int64_t Read(void* Buffer, int64_t Count);
  /// Moves the read position by Offset from Origin; returns the new position, kept within
  /// 0 .. Size.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin);
  /// The number of bytes, and the read position from 0.
  ///@{
  int64_t Size() const { return static_cast<int64_t>(FBytes.size()); }
  int64_t Position() const { return FPosition; }
  ///@}

private:
  std::string FBytes;
  int64_t FPosition = 0;
};

} // namespace lumora
