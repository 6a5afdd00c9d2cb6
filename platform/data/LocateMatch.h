// TLocateMatcher: the one definition of "this record matches the key" that
// every Locate uses, whether it scans records itself or asks SQLite to call
// back. Text fields compare as texts (case folded with loCaseInsensitive, as
// a prefix with loPartialKey); other fields compare as values after the key
// was converted to the field's type.
#pragma once

#include "platform/data/DataSet.h"

#include <string>
#include <vector>

namespace lumora {

class TLocateMatcher {
public:
  // Throws EDatabaseError when a key does not convert to its field's type.
  TLocateMatcher(const std::vector<TField*>& Fields, const std::vector<TVariant>& Keys, TLocateOptions Options);
  int Count() const { return static_cast<int>(FFields.size()); }
  // Whether key Index compares as text.
  bool IsText(int Index) const { return FText[Index]; }
  // Whether Stored (the value of field Index) matches key Index.
  bool Matches(int Index, const TVariant& Stored) const;

private:
  std::vector<TField*> FFields;
  std::vector<TVariant> FKeys; // converted, and folded for case-insensitive text
  std::vector<bool> FText;
  TLocateOptions FOptions;
};

} // namespace lumora
