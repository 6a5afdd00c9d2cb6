// Key matching for Locate.
#include "platform/data/LocateMatch.h"

#include "platform/base/TextUtils.h"

namespace lumora {

// Prepares the Locate keys once, at construction, and then tests stored values against them one
// field at a time. The constructor fills FKeys and FText in step with the fields, so one index
// serves all three in Matches.
static bool IsTextType(TFieldType type) {
  return type == ftString || type == ftMemo || type == ftFmtMemo || type == ftBlob;
}

TLocateMatcher::TLocateMatcher(const std::vector<TField*>& Fields, const std::vector<TVariant>& Keys,
                               TLocateOptions Options)
    : FFields(Fields), FOptions(Options) {
  for (size_t i = 0; i < Fields.size(); ++i) {
    bool text = IsTextType(Fields[i]->DataType());
    FText.push_back(text);
    if (Keys[i].IsNull()) {
      FKeys.emplace_back();
      continue;
    }
    if (!text) {
      FKeys.push_back(Fields[i]->ConvertValue(Keys[i]));
      continue;
    }
    std::string key = Keys[i].AsString();
    FKeys.emplace_back(Options.Contains(loCaseInsensitive) ? AnsiLowerCase(key) : key);
  }
}

bool TLocateMatcher::Matches(int Index, const TVariant& Stored) const {
  const TVariant& key = FKeys[Index];
  // A null key finds only null values, and a null value is found only by a null key; an empty text
  // is not null here.
  if (key.IsNull() || Stored.IsNull()) return key.IsNull() && Stored.IsNull();
  if (!FText[Index]) return Stored == key;
  std::string value = FOptions.Contains(loCaseInsensitive) ? AnsiLowerCase(Stored.AsString()) : Stored.AsString();
  // A value shorter than the key compares unequal: "Smith" matches the key "Smi", "Sm" does not.
  if (FOptions.Contains(loPartialKey)) return value.compare(0, key.Bytes().size(), key.Bytes()) == 0;
  return value == key.Bytes();
}

} // namespace lumora
