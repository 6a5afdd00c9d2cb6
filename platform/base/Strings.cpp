/*
 * Builds the shared list operations on a few virtual primitives, so that Add, Assign and SetText
 * all reach storage through Insert and Clear. The in-memory list checks the index, alters its
 * vector and then reports the text change through Changed. Outside a batch that fires OnChange at
 * once; inside one it only sets a flag, which SetUpdateState turns into a single notice when the
 * outermost EndUpdate runs.
 */
#include "platform/base/Strings.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"

namespace lumora {

// By default objects are not kept: a subclass that does not override both methods drops the
// pointer and reads back null.
void* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, void*) {}

int TStrings::Add(const std::string& s) {
  int index = Count();
  Insert(index, s);
  return index;
}

int TStrings::AddObject(const std::string& s, void* object) {
  int index = Add(s);
  PutObject(index, object);
  return index;
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (AnsiCompareText(Get(i), s) == 0) return i;
  return -1;
}

void TStrings::Assign(const TStrings& source) {
  // Clear would empty the source too if a list were assigned to itself.
  if (&source == this) return;
  BeginUpdate();
  Clear();
  for (int i = 0; i < source.Count(); ++i) AddObject(source.Get(i), source.GetObject(i));
  EndUpdate();
}

std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Get(i);
    text += '\n';
  }
  return text;
}

void TStrings::SetText(const std::string& text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  // A line feed at the very end leaves start at the size and adds no empty line: "a\r\n\nb\n"
  // gives "a", "" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    Add(text.substr(start, stop - start));
    start = end + 1;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes negative.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

TStringList::TStringList(std::initializer_list<std::string> lines) {
  for (const auto& line : lines) FItems.push_back({line});
}

// The limit is inclusive. Readers pass Count() - 1, which is -1 for an empty list and rejects
// every index; Insert passes Count() so that appending is allowed.
void TStringList::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit)
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count() - 1);
  return FItems[index].Text;
}

void TStringList::Put(int index, const std::string& s) {
  CheckIndex(index, Count() - 1);
  FItems[index].Text = s;
  Changed();
}

void TStringList::Insert(int index, const std::string& s) {
  CheckIndex(index, Count());
  FItems.insert(FItems.begin() + index, Item{s});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count() - 1);
  FItems.erase(FItems.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list changes nothing and sends no notice.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void* TStringList::GetObject(int index) const {
  CheckIndex(index, Count() - 1);
  return FItems[index].Object;
}

void TStringList::PutObject(int index, void* object) {
  CheckIndex(index, Count() - 1);
  FItems[index].Object = object;
}

void TStringList::SetUpdateState(bool updating) {
  if (updating) return;
  // A batch that changed no text ends silently.
  if (FChangedWhileUpdating && OnChange) OnChange();
  FChangedWhileUpdating = false;
}

void TStringList::Changed() {
  if (UpdateCount() > 0) {
    FChangedWhileUpdating = true;
    return;
  }
  if (OnChange) OnChange();
}

} // namespace lumora
