// TDataSet: records with a cursor, a state machine for editing, and the
// notices its data links hear.
//
// Positions. Records are numbered 0 .. RowCount()-1 in the data set's order.
// While a record is being inserted it occupies a position of its own (the
// current one) and the records from there on move one down; RowCount counts
// it. Each data link keeps its own window of positions over these records
// (DataLink.h); the data set only keeps the current position, the position
// whose values the fields show (ActivePosition: the current one, except
// while a painter switched a link's ActiveRecord), and the edit buffer.
//
// Storage is left to subclasses through the Internal… operations; TTable
// implements them over SQLite.
//
// Call flow of a move: MoveBy -> CheckBrowseMode (posts or drops an edit)
// -> MoveTo -> DataEvent(deDataSetScroll) -> each source -> each link fits
// its window and hears DataSetScrolled(its own distance).
#pragma once

#include "platform/base/Component.h"
#include "platform/base/Set.h"
#include "platform/data/Field.h"
#include "platform/data/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TDataSource;

/// What a data set is doing: closed, browsing, editing or inserting a record (dsSetKey and
/// dsCalcFields are not entered).
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

/// The notices a data set sends through its sources to their links.
enum TDataEvent {
  deFieldChange,     // info: the TField*
  deRecordChange,    // info: 0
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  deFocusControl,    // info: a TField** that a control may clear
  deRecordsChanging, // the records are about to be re-read in place (a live view)
  deRecordsRefreshed // they were: the window shows them as they are now
};

/// How Locate compares: ignoring case, and matching a field's leading part.
enum TLocateOption { loCaseInsensitive, loPartialKey };
/// A set of TLocateOption.
using TLocateOptions = TSet<TLocateOption>;

/// A record's identity (TTable: the row id), valid across edits and index
/// changes until the record is deleted.
struct TBookmarkData {
  /// The record's id.
  int64_t RecordId = 0;
  /// The position the record had when the bookmark was taken; a hint for finding it fast.
  int PositionHint = -1; // where the record was when the bookmark was taken
};
/// A record's bookmark, from GetBookmark; null means none.
using TBookmark = std::shared_ptr<const TBookmarkData>;

/// Records with a cursor, editing through a state machine, and notices to the data links that show
/// them; storage is a subclass's.
class TDataSet : public TComponent {
public:
  /// Makes a closed data set owned by AOwner.
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // --- opening and fields
  /// Whether the data set is open; opening reads the storage and makes the fields, and a failure
  /// throws and leaves it closed.
  ///@{
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  ///@}
  /// Open and close, as SetActive.
  ///@{
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  ///@}
  /// The present state (closed, browsing, editing, inserting).
  TDataSetState State() const { return FState; }
  /// The fields in storage order; Fields throws EListError for a bad index.
  ///@{
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField* Fields(int Index) const;
  ///@}
  /// The field of that name (exact spelling first, then ignoring case), or null.
  TField* FindField(const std::string& FieldName) const;
  /// The field of that name, as FindField; throws EDatabaseError "<data set>: Field '<name>' not
  /// found".
  TField* FieldByName(const std::string& FieldName) const;
  /// The fields of a list separated by ";" (blanks around names ignored);
  /// a text that is itself a field's name is that one field.
  std::vector<TField*> GetFieldList(const std::string& FieldNames) const;

  // --- navigation
  /// Moves the cursor by Distance records (posting or dropping an edit first) and returns how far
  /// it moved.
  int MoveBy(int Distance);
  /// To the first or the last record; Bof or Eof is set.
  ///@{
  void First();
  void Last();
  ///@}
  /// One record forward or back, as MoveBy(1) and MoveBy(-1).
  ///@{
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  ///@}
  /// Whether the last move ran into the start (Bof) or the end (Eof) of the records; the macro EOF
  /// of `<cstdio>` rules out the upper-case names.
  ///@{
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  ///@}
  /// Whether there are no records.
  bool IsEmpty() const { return RowCount() == 0; }
  /// Whether RecNo numbers the records (true for a data set in one fixed order).
  virtual bool IsSequenced() const { return true; }
  /// 1-based number of the current record; 0 when inactive or empty.
  ///@{
  int RecNo() const;
  void SetRecNo(int Value);
  ///@}
  /// Records of the data set (a record being inserted is not counted yet).
  int RecordCount() const;
  /// Whether RecordCount is exact. A large table counts its records in the
  /// background and estimates the count until then; the count it finished
  /// is taken over before the next move, or by UpdateRecordCount.
  bool RecordCountExact() const { return !Active() || InternalRecordCountExact(); }
  /// Takes over a finished background count now; a host that shows the
  /// count without moving calls it now and then (from a timer).
  void UpdateRecordCount();
  /// Raised once when the count turns exact.
  TNotifyEvent OnRecordCountExact;

  // --- editing
  /// Starts editing the current record (inserting one when there is none); throws EDatabaseError
  /// when the data set cannot be modified.
  void Edit();
  /// Starts a new record at the current position; throws EDatabaseError when the data set cannot be
  /// modified.
  void Insert();
  /// Starts a new record after the last one; throws EDatabaseError when the data set cannot be
  /// modified.
  void Append();
  /// Writes the edited or inserted record; a failure throws and leaves the edit in place.
  void Post();
  /// Drops the edit or the inserted record.
  void Cancel();
  /// Deletes the current record (drops it while inserting); throws EDatabaseError on an empty or
  /// read-only data set.
  void Delete();
  /// Whether a value of the record being edited was set.
  bool Modified() const { return FModified; }
  /// Whether records can be edited, inserted and deleted now.
  virtual bool CanModify() const;
  /// Throws EDatabaseError "Cannot modify a read-only data set" unless
  /// CanModify; a data set over a database says which and why.
  virtual void CheckCanModify() const;
  /// Asks the controls to hand over pending input (their UpdateData).
  void UpdateRecord();
  /// Posts a modified edit or drops an untouched one, so the data set browses.
  void CheckBrowseMode();
  /// Re-reads the records, keeping the current record current where it still exists.
  void Refresh();

  // --- bookmarks and search
  /// The current record's bookmark; null when closed, empty or inserting.
  TBookmark GetBookmark() const;
  /// Makes the bookmarked record current; throws EDatabaseError "Record not found" when it is gone.
  void GotoBookmark(const TBookmark& Bookmark);
  /// -1, 0 or 1 by the records' places in the present order; null sorts first.
  int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
  /// Releases a bookmark (it becomes null).
  void FreeBookmark(TBookmark& Bookmark) { Bookmark.reset(); }
  /// Whether the bookmarked record still exists.
  bool BookmarkValid(const TBookmark& Bookmark) const;
  /// KeyFields separated by ";", one value per field. Makes the first match
  /// in the present order current; false (and no move) when none matches.
  bool Locate(const std::string& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options);
  /// Locate with a single key field and value.
  bool Locate(const std::string& KeyFields, const TVariant& KeyValue, TLocateOptions Options) {
    return Locate(KeyFields, std::vector<TVariant>{KeyValue}, Options);
  }

  // --- controls
  /// Bracket changes during which the links hear nothing; the last EnableControls tells them once
  /// what changed. Calls nest.
  ///@{
  void DisableControls();
  void EnableControls();
  ///@}
  /// Whether a DisableControls is still open.
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // --- the record window's view of the data set (for data links)
  /// Records in the data set's order, a record being inserted included.
  int RowCount() const;
  /// The position of the current record, from 0.
  int CurrentPosition() const { return FCurrent; }
  /// The position whose values the fields show: the current one, unless a link switched it to paint
  /// another row.
  int ActivePosition() const { return FActivePos; }
  /// Makes the fields show the record at Position (clamped to the records)
  /// without moving the cursor; any move or edit resets it to the current one.
  void SetActivePosition(int Position);
  /// As SetActivePosition, for a record that may lie far from the current
  /// one (a screen reader asking for one cell): the record is read by itself,
  /// so what the data set keeps near the cursor (its window of row ids, its
  /// cache) stays as it is. Its values are kept until the next notice or
  /// another record is asked for, so reading its fields one by one reads
  /// the storage once.
  void ShowRecordApart(int Position);
  /// The largest buffer count a link of this data set asks for.
  int BufferCount() const { return FBufferCount; }

  /// For tests, after every step: the first broken rule of the cursor and of
  /// every link's window, or "" when all hold.
  std::string CheckInvariants() const;

  // --- for fields and sources
  /// The value of Field in the record the fields show (null when closed or empty).
  const TVariant& GetFieldValue(const TField* Field) const;
  /// Sets Field's value in the record being edited.
  void SetFieldValue(TField* Field, const TVariant& Value);
  /// Sends a notice to the sources and their links; held back between DisableControls and
  /// EnableControls.
  void DataEvent(TDataEvent Event, intptr_t Info = 0);
  /// Called by a data source when it attaches to or detaches from this data set.
  ///@{
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  ///@}
  /// Recomputes BufferCount from the links, after one of them changed its window.
  void UpdateBufferCount();

protected:
  /// The values of one stored record, in field order.
  using TRecordValues = std::vector<TVariant>;

  /// Cuts a converted search key at the first value typed as an empty text:
  /// a search box cleared asks for the start of what the values before it
  /// select, not for the NULL the empty text converts to.
  static void CutKeyAtEmptyText(std::vector<TVariant>& Key, const std::vector<TVariant>& Typed);
  /// For a subclass's destructor: drops an edit and closes, swallowing what a
  /// link's handler throws meanwhile (a destructor cannot report a failure).
  void CloseWithoutPosting() noexcept;
  /// The values of a key search converted to the types of the order's first
  /// fields; EDatabaseError without an order or with too many values.
  std::vector<TVariant> ConvertKey(const std::vector<TField*>& OrderFields,
                                   const std::vector<TVariant>& KeyValues) const;

  /// Opens the storage and creates the fields (AddField); throws on failure.
  virtual void InternalOpen() = 0;
  /// Closes the storage; the fields are destroyed afterwards.
  virtual void InternalClose() = 0;
  /// The number of stored records.
  virtual int InternalRecordCount() const = 0;
  /// Values of the stored record at Position, in field order.
  virtual const TRecordValues& InternalValues(int Position) = 0;
  /// The id of the stored record at Position (what a bookmark keeps).
  virtual int64_t InternalRecordId(int Position) = 0;
  /// The position of a record id, or -1 when the record is gone. Hint is a
  /// position where the record was last seen.
  virtual int InternalPositionOf(int64_t RecordId, int Hint) = 0;
  /// Writes the changed values (Changed[i] per field); Inserting adds a record.
  /// Original holds the record as it was read when the edit began (empty when
  /// inserting), so storage shared with others can refuse to overwrite a
  /// change made meanwhile. Returns the record's position afterwards. Throws
  /// EDatabaseError and leaves the storage unchanged on failure.
  virtual int InternalPost(const TRecordValues& Values, const std::vector<bool>& Changed,
                           const TRecordValues& Original, bool Inserting, int64_t RecordId) = 0;
  /// Deletes the stored record at Position; throws EDatabaseError and leaves the storage unchanged
  /// on failure.
  virtual void InternalDelete(int Position) = 0;
  /// Re-reads the records; the position of the record formerly current is
  /// found again by its id. On a failure the records stay as they were.
  virtual void InternalRefresh() = 0;
  /// Called when an edit is dropped.
  virtual void InternalCancel() {}
  /// Whether the edit's post may have been saved although it failed (the
  /// answer was lost): Refresh then drops the edit instead of posting it.
  virtual bool InternalEditInDoubt() const { return false; }
  /// The first position, in the present order, whose fields match; -1 when none.
  virtual int InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                             TLocateOptions Options);
  /// The values of the stored record at Position, read without disturbing
  /// what is kept near the current record; the default reads InternalValues.
  virtual TRecordValues InternalValuesApart(int Position) { return InternalValues(Position); }
  /// Called when the largest buffer count of the links changes.
  virtual void BufferCountChanged() {}
  /// Called when browsing before every move and search: a subclass whose
  /// positions were estimates may make them exact here, calling Reorder.
  virtual void InternalSettle() {}
  /// Whether InternalRecordCount is exact rather than an estimate.
  virtual bool InternalRecordCountExact() const { return true; }

  /// Adds a field, made by InternalOpen; the data set owns it and returns it.
  TField* AddField(std::unique_ptr<TField> Field);
  /// Destroys all fields.
  void DestroyFields();
  /// Moves to a stored position (clamped) and tells the links. Used by
  /// subclasses for their own searches (FindNearest).
  void MoveToPosition(int Position);
  /// Throws EDatabaseError when the data set is closed.
  void CheckActive() const;
  /// After the stored records were re-read or re-ordered: the record formerly
  /// current (by its id) becomes current again where it still exists, and the
  /// links hear of a change as a whole.
  void Reorder(int64_t CurrentId);
  /// Re-reads the records in place of a live view (Reread, which changes
  /// the stored records as InternalRefresh does) while browsing, when no
  /// link is busy and the controls are enabled: the current record stays
  /// current by its id (its neighbour when it is gone) and the links hear
  /// deRecordsChanging before and deRecordsRefreshed after, so a control
  /// repaints only what changed. False when it had to wait.
  bool RefreshInPlace(const std::function<void()>& Reread);
  /// The positions the active links' windows show and the current record's
  /// (what the program reads through the fields), in order, each once.
  std::vector<int> ShownPositions() const;
  /// Throws EDatabaseError with Message, after the data set's name.
  [[noreturn]] void Error(const std::string& Message) const;

private:
  friend class TDataLink;
  void SetState(TDataSetState Value);
  void MoveTo(int Position);
  void AfterChange(int Position);
  void BeginEdit(bool Inserting, int InsertPos);
  void ResetFlags();
  void PlaceCurrent(int64_t CurrentId);
  bool LinkIsBusy() const;
  // After an Open: each new field takes over the settings the program gave
  // the closed field of its name and type.
  void CarryOverDisplaySettings();
  bool Editing() const { return FState == dsEdit || FState == dsInsert; }
  // The stored position of a row position: a record being inserted has none.
  int StoredPosition(int Position) const {
    return FState == dsInsert && Position > FCurrent ? Position - 1 : Position;
  }

  std::vector<std::unique_ptr<TField>> FFields;
  std::vector<std::unique_ptr<TField>> FClosedFields; // the fields of the last Close
  std::vector<TDataSource*> FDataSources;
  TDataSetState FState = dsInactive;
  int FCurrent = 0;        // current position (a record being inserted has its own)
  int FActivePos = 0;      // position whose values the fields show
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  TRecordValues FEditValues;         // the record being edited or inserted
  std::vector<bool> FEditChanged;    // which of FEditValues the user set
  TRecordValues FEditOriginal;       // the record as read when the edit began
  int64_t FEditRecordId = 0;
  int FDisableCount = 0;
  bool FChangedWhileDisabled = false;
  bool FStateChangedWhileDisabled = false;
  int FBufferCount = 0;
  TVariant FNull;
  // The record ShowRecordApart read last, until the next notice.
  struct TApartRecord {
    int Position = -1; // its row position; -1 none
    TRecordValues Values;
  };
  TApartRecord FApart;
  bool FApartShown = false; // the fields show FApart while FActivePos is its position
};

} // namespace lumora
