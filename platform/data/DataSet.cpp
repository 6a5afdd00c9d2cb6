// TDataSet: opening and closing, the cursor with BOF/EOF, the edit state
// machine and the fan-out of notices to data sources.
#include "platform/data/DataSet.h"

#include "platform/base/Exception.h"
#include "platform/base/TextUtils.h"
#include "platform/data/DataLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/LocateMatch.h"

#include <algorithm>

namespace lumora {

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

TDataSet::~TDataSet() {
  // Subclasses close their storage in their own destructor; here only the
  // sources are told that this data set is gone.
  std::vector<TDataSource*> sources = FDataSources;
  // The loop walks a copy, so a source that calls RemoveDataSource while it is being told does not
  // invalidate the iteration.
  for (TDataSource* source : sources) source->DataSetDestroyed();
}

void TDataSet::Error(const std::string& Message) const {
  throw EDatabaseError((Name().empty() ? ClassName() : Name()) + ": " + Message);
}

void TDataSet::CheckActive() const {
  if (!Active()) Error("Cannot perform this operation on a closed data set");
}

// ---------------------------------------------------------------- open, close

void TDataSet::SetActive(bool Value) {
  // Setting the present value again is a no-op, so opening an open data set does not read the
  // storage again.
  if (Value == Active()) return;
  if (Value) {
    try {
      InternalOpen();
    } catch (...) {
      // InternalOpen may have added some fields before it failed. The state is still dsInactive
      // here, so dropping them leaves a plain closed data set; FClosedFields is untouched and its
      // settings wait for the next open that succeeds.
      DestroyFields();
      throw;
    }
    // Settings, position and flags are all in place before SetState, because its deUpdateState
    // notice lets links read the fields at once.
    CarryOverDisplaySettings();
    FCurrent = FActivePos = 0;
    FBOF = true;
    FEOF = InternalRecordCount() == 0;
    SetState(dsBrowse);
    return;
  }
  CheckBrowseMode(); // a pending edit is written, not lost; a failure keeps the set open
  // The state turns inactive before the storage closes: links hear of it while the field objects
  // still exist, and GetFieldValue answers null from here on instead of reading records that are
  // going away.
  SetState(dsInactive);
  InternalClose();
  FClosedFields = std::move(FFields); // their settings go to the next Open's fields
  FFields.clear();
  FCurrent = FActivePos = 0;
  FBOF = FEOF = true;
}

TField* TDataSet::AddField(std::unique_ptr<TField> Field) {
  // The index doubles as the field's place in FEditValues and in each record's values, so
  // InternalOpen must add fields in the order in which InternalValues delivers them.
  Field->FIndex = static_cast<int>(FFields.size());
  FFields.push_back(std::move(Field));
  return FFields.back().get();
}

void TDataSet::DestroyFields() { FFields.clear(); }

void TDataSet::CarryOverDisplaySettings() {
  // A new field takes settings when both the exact name and the data type agree, so a column that
  // changed its type starts afresh. The old fields are destroyed afterwards, whether matched or
  // not.
  for (const auto& field : FFields)
    for (const auto& closed : FClosedFields)
      if (closed->FieldName() == field->FieldName() && closed->DataType() == field->DataType()) {
        field->AssignDisplaySettings(*closed);
        break;
      }
  FClosedFields.clear();
}

TField* TDataSet::Fields(int Index) const {
  if (Index < 0 || Index >= FieldCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  return FFields[Index].get();
}

// Two passes let names that differ just in case stay distinct: with fields "name" and "NAME",
// asking for "NAME" finds the second, while "Name" falls through to the first.
TField* TDataSet::FindField(const std::string& FieldName) const {
  for (const auto& field : FFields) // the exact spelling first: the common case, and cheap
    if (field->FieldName() == FieldName) return field.get();
  for (const auto& field : FFields)
    if (SameText(field->FieldName(), FieldName)) return field.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& FieldName) const {
  TField* field = FindField(FieldName);
  if (!field) Error("Field '" + FieldName + "' not found");
  return field;
}

std::vector<TField*> TDataSet::GetFieldList(const std::string& FieldNames) const {
  if (TField* whole = FindField(FieldNames)) return {whole}; // a name that itself holds a ";"
  std::vector<TField*> fields;
  size_t start = 0;
  // For "City; Name" the first pass takes characters 0 to 3 and sets start to 5; the second takes
  // " Name", trims it and sets start to 11, past the size of 10. The <= means that a trailing ";"
  // yields an empty last name, which is looked up like the others.
  while (start <= FieldNames.size()) {
    size_t end = FieldNames.find(';', start);
    if (end == std::string::npos) end = FieldNames.size();
    fields.push_back(FieldByName(Trim(FieldNames.substr(start, end - start))));
    start = end + 1;
  }
  return fields;
}

// ---------------------------------------------------------------- positions

int TDataSet::RowCount() const {
  if (!Active()) return 0;
  // With 5 stored records this is 6 during an insert, while RecordCount stays 5.
  return InternalRecordCount() + (FState == dsInsert ? 1 : 0);
}

int TDataSet::RecordCount() const { return Active() ? InternalRecordCount() : 0; }

int TDataSet::RecNo() const { return RowCount() > 0 ? FCurrent + 1 : 0; }

void TDataSet::SetActivePosition(int Position) {
  int rows = RowCount();
  FActivePos = rows == 0 ? 0 : std::clamp(Position, 0, rows - 1);
  FApartShown = false;
}

void TDataSet::ShowRecordApart(int Position) {
  SetActivePosition(Position);
  // The row being edited lives in FEditValues, not in storage. Leaving here also keeps the
  // position of an inserted row, which has no stored record, away from StoredPosition.
  if (RowCount() == 0 || (Editing() && FActivePos == FCurrent)) return;
  // Asking again for the same row reuses the values already read; DataEvent resets the position to
  // -1, which forces a new read.
  if (FApart.Position != FActivePos) {
    FApart.Position = -1; // none, should the read throw
    FApart.Values = InternalValuesApart(StoredPosition(FActivePos));
    FApart.Position = FActivePos;
  }
  FApartShown = true;
}

// The value comes from the edit buffer for the row being edited, then from the record read apart,
// then from the subclass's records. The result refers into that store, so a caller that goes on to
// move or edit should copy it first.
const TVariant& TDataSet::GetFieldValue(const TField* Field) const {
  if (!Active() || RowCount() == 0) return FNull;
  if (Editing() && FActivePos == FCurrent) return FEditValues[Field->Index()];
  if (FApartShown && FApart.Position == FActivePos) return FApart.Values[Field->Index()];
  // The cache behind InternalValues is logically constant: reading fills it.
  return const_cast<TDataSet*>(this)->InternalValues(StoredPosition(FActivePos))[Field->Index()];
}

void TDataSet::SetFieldValue(TField* Field, const TVariant& Value) {
  CheckActive();
  if (Field->ReadOnly()) Error("Field '" + Field->FieldName() + "' cannot be modified");
  if (!Editing()) Error("Data set not in edit or insert mode");
  // Conversion comes before the buffer is touched, so a value that makes it throw leaves the edit
  // as it was.
  TVariant converted = Field->ConvertValue(Value);
  // The fields may be showing another row for painting; OnChange and the links must read the row
  // that was just changed.
  FActivePos = FCurrent;
  FEditValues[Field->Index()] = std::move(converted);
  FEditChanged[Field->Index()] = true;
  FModified = true;
  if (Field->OnChange) Field->OnChange(Field);
  DataEvent(deFieldChange, reinterpret_cast<intptr_t>(Field));
}

// ---------------------------------------------------------------- navigation

void TDataSet::MoveTo(int Position) {
  int rows = RowCount();
  // The inner max keeps the upper bound at 0 for an empty data set, since std::clamp needs a range
  // whose low end is not above its high end.
  int target = std::clamp(Position, 0, std::max(rows - 1, 0));
  bool moved = target != FCurrent;
  FCurrent = FActivePos = target;
  if (moved) DataEvent(deDataSetScroll);
}

int TDataSet::MoveBy(int Distance) {
  CheckActive();
  // This may post an edit and so change both the current position and the row count; they are read
  // after it. It also runs for a distance of 0.
  CheckBrowseMode();
  if (Distance == 0) return 0;
  if (RowCount() == 0) {
    FBOF = FEOF = true;
    return 0;
  }
  int from = FCurrent;
  // The sum is taken in 64 bits, because a huge distance added to the position could overflow an
  // int.
  int64_t wanted = static_cast<int64_t>(from) + Distance;
  // The range reaches one step past either end, to tell running off the records from landing on
  // the last one. With 5 rows and position 3, MoveBy(4) gives 7, clamped to 5: FEOF is set, MoveTo
  // stops at 4 and the result is 1. MoveBy(1) lands on 4 with FEOF still false.
  int position = static_cast<int>(std::clamp<int64_t>(wanted, -1, RowCount()));
  // Flags first, so links reading them from their notice see the new ones.
  FBOF = FEOF = false;
  if (position < 0 || position >= RowCount()) (Distance < 0 ? FBOF : FEOF) = true;
  MoveTo(position);
  return FCurrent - from;
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  FBOF = true;
  FEOF = RowCount() == 0;
  MoveTo(0);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  FEOF = true;
  FBOF = RowCount() == 0;
  MoveTo(RowCount() - 1);
}

void TDataSet::SetRecNo(int Value) {
  CheckActive();
  CheckBrowseMode();
  if (RowCount() == 0) return;
  // A number outside the records is clamped by MoveTo and sets neither flag, unlike a MoveBy that
  // runs past an end.
  ResetFlags();
  MoveTo(Value - 1);
}

void TDataSet::MoveToPosition(int Position) {
  // No pending edit is settled here, so callers run CheckBrowseMode first, as Locate and
  // GotoBookmark do, and look up the position after it.
  ResetFlags();
  MoveTo(Position);
}

void TDataSet::ResetFlags() { FBOF = FEOF = RowCount() == 0; }

// ---------------------------------------------------------------- editing

bool TDataSet::CanModify() const { return Active(); }

void TDataSet::CheckCanModify() const {
  if (!CanModify()) Error("Cannot modify a read-only data set");
}

void TDataSet::BeginEdit(bool Inserting, int Position) {
  FEditValues.assign(FFields.size(), TVariant());
  FEditChanged.assign(FFields.size(), false);
  FEditRecordId = 0;
  FEditOriginal.clear();
  if (!Inserting) {
    // Two copies are kept: one takes the changes, the other lets InternalPost compare the stored
    // record with what was read. Both are read before the state changes, so a failing read leaves
    // the data set browsing.
    FEditValues = FEditOriginal = InternalValues(Position);
    FEditRecordId = InternalRecordId(Position);
  }
  // The position must be set before the state, since StoredPosition shifts rows by comparing them
  // with FCurrent once the state is dsInsert.
  FCurrent = FActivePos = Position;
  SetState(Inserting ? dsInsert : dsEdit);
}

void TDataSet::Edit() {
  CheckActive();
  if (Editing()) return;
  CheckCanModify();
  if (RowCount() == 0) {
    Insert(); // there is no record to change: start a new one
    return;
  }
  BeginEdit(false, FCurrent);
}

void TDataSet::Insert() {
  CheckActive();
  CheckBrowseMode();
  CheckCanModify();
  FBOF = FEOF = false;
  BeginEdit(true, RowCount() == 0 ? 0 : FCurrent);
  // SetState announced just the new state, but rows have moved too. Inserting at position 2 puts
  // the new record there and shows stored record 2 as row 3, which StoredPosition maps back to 2.
  DataEvent(deDataSetChange);
}

void TDataSet::Append() {
  CheckActive();
  CheckBrowseMode();
  CheckCanModify();
  FBOF = false;
  FEOF = true;
  // The count is one past the last stored position, so no stored record moves down.
  BeginEdit(true, InternalRecordCount());
  DataEvent(deDataSetChange);
}

void TDataSet::UpdateRecord() {
  if (!Editing()) return;
  DataEvent(deUpdateRecord);
}

void TDataSet::Post() {
  CheckActive();
  if (!Editing()) return;
  // Controls hand over their input here and may set FModified, so it must run before the test
  // below. An unmodified edit is not written, but an untouched insert is, unlike in
  // CheckBrowseMode.
  UpdateRecord();
  bool inserting = FState == dsInsert;
  int position = FCurrent;
  if (inserting || FModified)
    position = InternalPost(FEditValues, FEditChanged, FEditOriginal, inserting, FEditRecordId); // throws: state and values stay
  AfterChange(position);
}

void TDataSet::Cancel() {
  if (!Active() || !Editing()) return;
  InternalCancel();
  // When an inserted row goes, the record it pushed down takes its position. After an append to 5
  // records the position 5 becomes 4; with no records the -1 is raised to 0 by AfterChange.
  AfterChange(FState == dsInsert ? std::min(FCurrent, InternalRecordCount() - 1) : FCurrent);
}

// Back to browsing at Position after a post, a cancel or a delete.
void TDataSet::AfterChange(int Position) {
  FEditValues.clear();
  FEditChanged.clear();
  FEditOriginal.clear();
  FModified = false;
  // The state is assigned directly because SetState would send its notice at once, before the
  // position and flags below are right.
  FState = dsBrowse;
  FCurrent = FActivePos = std::max(Position, 0);
  ResetFlags();
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
}

void TDataSet::Delete() {
  CheckActive();
  if (FState == dsInsert) {
    Cancel();
    return;
  }
  if (RowCount() == 0) Error("Cannot perform this operation on an empty data set");
  CheckCanModify();
  // The storage goes first: if it throws, an edit in progress and the position are unchanged.
  // Pending edit values are dropped with the record, not posted.
  InternalDelete(FCurrent);
  // The following record moves up into the same position. Deleting the last of 5, at position 4,
  // leaves 4 records and gives 3.
  int position = std::min(FCurrent, InternalRecordCount() - 1);
  if (FState == dsEdit) {
    AfterChange(position);
    return;
  }
  FCurrent = FActivePos = std::max(position, 0);
  ResetFlags();
  DataEvent(deDataSetChange);
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  // Links are told even when no edit is open. A post that fails below throws out of this method,
  // which stops the caller's move, search or close before it starts.
  DataEvent(deCheckBrowseMode);
  if (Editing()) {
    UpdateRecord();
    if (FModified) AfterChange(InternalPost(FEditValues, FEditChanged, FEditOriginal, FState == dsInsert, FEditRecordId));
    else Cancel(); // nothing was changed: an untouched new record is dropped
  }
  UpdateRecordCount();
}

void TDataSet::UpdateRecordCount() {
  // Settling may call Reorder, which moves the cursor and would pull it off the record being
  // edited or inserted.
  if (FState != dsBrowse) return;
  const bool wasExact = InternalRecordCountExact();
  InternalSettle();
  if (!wasExact && InternalRecordCountExact() && OnRecordCountExact) OnRecordCountExact(this);
}

void TDataSet::Refresh() {
  CheckActive();
  if (Editing() && InternalEditInDoubt()) Cancel(); // a refresh shows whether it was saved
  CheckBrowseMode();
  // The id is taken before the re-read, since positions may mean other records afterwards; 0
  // stands for no current record.
  int64_t current = RowCount() > 0 ? InternalRecordId(FCurrent) : 0;
  InternalRefresh();
  Reorder(current);
}

void TDataSet::Reorder(int64_t CurrentId) {
  PlaceCurrent(CurrentId);
  DataEvent(deDataSetChange);
}

void TDataSet::PlaceCurrent(int64_t CurrentId) {
  int hint = FCurrent;
  int position = CurrentId != 0 ? InternalPositionOf(CurrentId, hint) : -1;
  // When the record is gone, the one now at its old position takes over, or the last one if the
  // data set became shorter. No notice is sent here, so Reorder and RefreshInPlace can each send
  // their own.
  if (position < 0) position = std::min(hint, InternalRecordCount() - 1);
  FCurrent = FActivePos = std::max(position, 0);
  ResetFlags();
}

bool TDataSet::RefreshInPlace(const std::function<void()>& Reread) {
  // Waiting leaves a user's edit alone, where Refresh would post it. With controls disabled, the
  // two notices would be held back and merged into one deDataSetChange, which defeats a repaint of
  // just the changes.
  if (FState != dsBrowse || FDisableCount > 0 || LinkIsBusy()) return false;
  int64_t current = RowCount() > 0 ? InternalRecordId(FCurrent) : 0;
  DataEvent(deRecordsChanging);
  try {
    Reread();
  } catch (...) {
    // The records stay as they were; the links let go of what they kept.
    DataEvent(deRecordsRefreshed);
    throw;
  }
  PlaceCurrent(current);
  DataEvent(deRecordsRefreshed);
  return true;
}

std::vector<int> TDataSet::ShownPositions() const {
  std::vector<int> positions;
  if (RowCount() > 0) positions.push_back(FCurrent);
  for (TDataSource* source : FDataSources)
    for (TDataLink* link : source->FLinks)
      if (link->Active())
        for (int i = 0; i < link->RecordCount(); ++i)
          positions.push_back(link->WindowTop() + i);
  // Windows of several links can overlap: rows 0 to 4 and 3 to 7 with the current row 4 come out
  // as 0 to 7, each once.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

bool TDataSet::LinkIsBusy() const {
  for (TDataSource* source : FDataSources)
    for (TDataLink* link : source->FLinks)
      if (link->Active() && link->Busy()) return true;
  return false;
}

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState);
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const {
  // A record being inserted has no id in storage yet, so there is nothing a bookmark could keep.
  if (!Active() || FState == dsInsert || RowCount() == 0) return nullptr;
  auto data = std::make_shared<TBookmarkData>();
  data->RecordId = const_cast<TDataSet*>(this)->InternalRecordId(FCurrent);
  data->PositionHint = FCurrent;
  return data;
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const {
  if (!Bookmark || !Active()) return false;
  return const_cast<TDataSet*>(this)->InternalPositionOf(Bookmark->RecordId, Bookmark->PositionHint) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& Bookmark) {
  CheckActive();
  // Posting an edit can move records, so the bookmark is looked up after it.
  CheckBrowseMode();
  int position = Bookmark ? InternalPositionOf(Bookmark->RecordId, Bookmark->PositionHint) : -1;
  if (position < 0) Error("Record not found");
  MoveToPosition(position);
}

int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const {
  // A null bookmark sorts before a set one, and two nulls are equal. Further down, a record that
  // is gone gets position -1 and so sorts before those that still exist.
  if (!A || !B) return A ? 1 : (B ? -1 : 0);
  if (A->RecordId == B->RecordId) return 0;
  auto* self = const_cast<TDataSet*>(this);
  int a = self->InternalPositionOf(A->RecordId, A->PositionHint);
  int b = self->InternalPositionOf(B->RecordId, B->PositionHint);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// ---------------------------------------------------------------- search

void TDataSet::CloseWithoutPosting() noexcept {
  if (!Active()) return;
  try {
    // Cancelling first leaves SetActive(false) no edit to post. A subclass must call this from its
    // own destructor, because its InternalClose can no longer be reached from the destructor of
    // TDataSet.
    Cancel();
    SetActive(false);
  } catch (...) {
    // A link's handler failed while closing; the subclass releases its storage.
  }
}

void TDataSet::CutKeyAtEmptyText(std::vector<TVariant>& Key, const std::vector<TVariant>& Typed) {
  // Typed values "Smith" and "" convert to "Smith" and NULL, and the key is cut to "Smith" alone.
  // A value passed as null rather than as empty text stays, so a search for NULL remains possible.
  for (size_t i = 0; i < Key.size() && i < Typed.size(); ++i)
    if (Key[i].IsNull() && Typed[i].Type() == varString && Typed[i].Bytes().empty()) {
      Key.resize(i);
      return;
    }
}

std::vector<TVariant> TDataSet::ConvertKey(const std::vector<TField*>& OrderFields,
                                           const std::vector<TVariant>& KeyValues) const {
  const int fields = static_cast<int>(OrderFields.size());
  if (fields == 0) Error("No index is in use");
  // Values belong to the leading fields of the order: with three order fields, one value searches
  // by the first field alone, and a fourth value would have no field to convert to.
  if (KeyValues.empty() || static_cast<int>(KeyValues.size()) > fields)
    Error("A key search needs 1 to " + IntToStr(fields) + " values");
  std::vector<TVariant> key;
  for (size_t i = 0; i < KeyValues.size(); ++i)
    key.push_back(OrderFields[i]->ConvertValue(KeyValues[i]));
  return key;
}

bool TDataSet::Locate(const std::string& KeyFields, const std::vector<TVariant>& KeyValues,
                      TLocateOptions Options) {
  CheckActive();
  CheckBrowseMode();
  std::vector<TField*> fields = GetFieldList(KeyFields);
  if (fields.size() != KeyValues.size())
    Error("Locate needs one value per key field (" + IntToStr(static_cast<int64_t>(fields.size())) + " fields, " +
          IntToStr(static_cast<int64_t>(KeyValues.size())) + " values)");
  int position = InternalLocate(fields, KeyValues, Options);
  // The cursor stays put, though an edit that was pending has been posted or dropped by now.
  if (position < 0) return false;
  MoveToPosition(position);
  return true;
}

int TDataSet::InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                             TLocateOptions Options) {
  TLocateMatcher matcher(Fields, Values, Options);
  // This reads record after record until one matches, so a miss costs a pass over the whole data
  // set; a subclass may override it with a faster search. The count is asked for on each round
  // because reading may change it.
  for (int position = 0; position < InternalRecordCount(); ++position) {
    const TRecordValues& values = InternalValues(position);
    bool all = true;
    for (int i = 0; i < matcher.Count() && all; ++i) all = matcher.Matches(i, values[Fields[i]->Index()]);
    if (all) return position;
  }
  return -1;
}

// ---------------------------------------------------------------- notices

void TDataSet::DisableControls() { ++FDisableCount; }

void TDataSet::EnableControls() {
  // A call without a matching DisableControls is ignored, and inner calls of a nested pair just
  // count down. Each flag below is cleared before its notice, so a handler that disables controls
  // again starts a fresh record of changes.
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  if (FStateChangedWhileDisabled) {
    FStateChangedWhileDisabled = false;
    DataEvent(deUpdateState);
  }
  if (FChangedWhileDisabled) {
    FChangedWhileDisabled = false;
    DataEvent(deDataSetChange);
  }
}

void TDataSet::DataEvent(TDataEvent Event, intptr_t Info) {
  // Every change of the records or the cursor is told here: a record read
  // apart may be stale after it.
  FApart.Position = -1;
  FApartShown = false;
  // These three ask the links for something instead of reporting a change. They pass even while
  // controls are disabled, or a post in between would miss input still held in a control, and they
  // leave the shown row alone.
  bool collects = Event == deUpdateRecord || Event == deCheckBrowseMode || Event == deFocusControl;
  // Held notices shrink to two flags: a state change, and one for everything else. A deFieldChange
  // or a scroll therefore arrives later as a single deDataSetChange, without its Info.
  if (FDisableCount > 0 && !collects) {
    (Event == deUpdateState ? FStateChangedWhileDisabled : FChangedWhileDisabled) = true;
    return;
  }
  if (!collects) FActivePos = FCurrent;
  // A handler may detach a source while we go through them.
  std::vector<TDataSource*> sources = FDataSources;
  // Each source is looked up in the live list before it is called, so one that an earlier handler
  // detached is skipped.
  for (TDataSource* source : sources)
    if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
      source->DataEvent(Event, Info);
}

void TDataSet::AddDataSource(TDataSource* Source) {
  if (std::find(FDataSources.begin(), FDataSources.end(), Source) == FDataSources.end())
    FDataSources.push_back(Source);
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
  UpdateBufferCount();
}

void TDataSet::UpdateBufferCount() {
  int largest = 0;
  for (TDataSource* source : FDataSources)
    for (TDataLink* link : source->FLinks) largest = std::max(largest, link->BufferCount());
  // The subclass hears just of real changes, so sources and links may call this freely.
  if (largest == FBufferCount) return;
  FBufferCount = largest;
  BufferCountChanged();
}

// ---------------------------------------------------------------- checks

static std::string LinkInvariant(const TDataLink& link, int rows, int current) {
  // A link that asks for no rows is still held to a window of one, which must sit on the current
  // record.
  int size = std::max(link.BufferCount(), 1);
  int top = link.WindowTop();
  if (top < 0 || (rows > 0 && (current < top || current >= top + size))) return "the window does not hold the record";
  if (link.RecordCount() != std::min(link.BufferCount(), std::max(rows - top, 0)))
    return "the window's record count is wrong";
  // With 8 rows and a size of 5, a top of 4 shows 4 rows where 5 would fit and fails; 3 is the
  // highest top allowed.
  if (rows > 0 && rows - top < std::min(size, rows)) return "the window has empty rows that records could fill";
  return "";
}

std::string TDataSet::CheckInvariants() const {
  int rows = RowCount();
  if (!Active()) return FCurrent == 0 ? "" : "a closed data set has a position";
  if (rows == 0 && (FCurrent != 0 || !FBOF || !FEOF)) return "an empty data set is not at BOF and EOF";
  if (rows > 0 && (FCurrent < 0 || FCurrent >= rows)) return "the current position is outside the records";
  if (Editing() && FEditValues.size() != FFields.size()) return "the edit buffer does not match the fields";
  int largest = 0;
  for (TDataSource* source : FDataSources)
    for (TDataLink* link : source->FLinks) {
      largest = std::max(largest, link->BufferCount());
      // Inactive links have no window to check, but their buffer counts are included above because
      // UpdateBufferCount includes them too.
      if (!link->Active()) continue;
      std::string broken = LinkInvariant(*link, rows, FCurrent);
      if (!broken.empty()) return broken;
    }
  return largest == FBufferCount ? "" : "the buffer count is not the largest a link asks for";
}

} // namespace lumora
