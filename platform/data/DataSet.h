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
#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TDataSource;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields };

enum TDataEvent {
  deFieldChange,     // info: the TField*
  deRecordChange,    // info: 0
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
  deFocusControl     // info: a TField** that a control may clear
};

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

// A record's identity (TTable: the row id), valid across edits and index
// changes until the record is deleted.
struct TBookmarkData {
  int64_t RecordId = 0;
  int PositionHint = -1; // where the record was when the bookmark was taken
};
using TBookmark = std::shared_ptr<const TBookmarkData>;

class TDataSet : public TComponent {
public:
  explicit TDataSet(TComponent* AOwner);
  ~TDataSet() override;

  // --- opening and fields
  bool Active() const { return FState != dsInactive; }
  void SetActive(bool Value);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField* Fields(int Index) const;
  TField* FindField(const std::string& FieldName) const;
  // Throws EDatabaseError "<data set>: Field '<name>' not found".
  TField* FieldByName(const std::string& FieldName) const;
  // The fields of a list separated by ";" (blanks around names ignored);
  // a text that is itself a field's name is that one field.
  std::vector<TField*> GetFieldList(const std::string& FieldNames) const;

  // --- navigation
  int MoveBy(int Distance);
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Bof/Eof: the macro EOF of <cstdio> rules out the upper-case names.
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  bool IsEmpty() const { return RowCount() == 0; }
  virtual bool IsSequenced() const { return true; }
  // 1-based number of the current record; 0 when inactive or empty.
  int RecNo() const;
  void SetRecNo(int Value);
  // Records of the data set (a record being inserted is not counted yet).
  int RecordCount() const;
  // Whether RecordCount is exact. A large table counts its records in the
  // background and estimates the count until then; the count it finished
  // is taken over before the next move, or by UpdateRecordCount, which a
  // host that shows the count without moving calls now and then (a timer).
  // OnRecordCountExact is raised when the count turns exact.
  bool RecordCountExact() const { return !Active() || InternalRecordCountExact(); }
  void UpdateRecordCount();
  TNotifyEvent OnRecordCountExact;

  // --- editing
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  bool Modified() const { return FModified; }
  virtual bool CanModify() const;
  // Asks the controls to hand over pending input (their UpdateData).
  void UpdateRecord();
  // Posts a modified edit or drops an untouched one, so the data set browses.
  void CheckBrowseMode();
  void Refresh();

  // --- bookmarks and search
  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& Bookmark);
  // -1, 0 or 1 by the records' places in the present order; null sorts first.
  int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
  void FreeBookmark(TBookmark& Bookmark) { Bookmark.reset(); }
  bool BookmarkValid(const TBookmark& Bookmark) const;
  // KeyFields separated by ";", one value per field. Makes the first match
  // in the present order current; false (and no move) when none matches.
  bool Locate(const std::string& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options);
  bool Locate(const std::string& KeyFields, const TVariant& KeyValue, TLocateOptions Options) {
    return Locate(KeyFields, std::vector<TVariant>{KeyValue}, Options);
  }

  // --- controls
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // --- the record window's view of the data set (for data links)
  int RowCount() const;
  int CurrentPosition() const { return FCurrent; }
  int ActivePosition() const { return FActivePos; }
  // Makes the fields show the record at Position (clamped to the records)
  // without moving the cursor; any move or edit resets it to the current one.
  void SetActivePosition(int Position);
  // The largest buffer count a link of this data set asks for.
  int BufferCount() const { return FBufferCount; }

  // For tests, after every step: the first broken rule of the cursor and of
  // every link's window, or "" when all hold.
  std::string CheckInvariants() const;

  // --- for fields and sources
  const TVariant& GetFieldValue(const TField* Field) const;
  void SetFieldValue(TField* Field, const TVariant& Value);
  void DataEvent(TDataEvent Event, intptr_t Info = 0);
  void AddDataSource(TDataSource* Source);
  void RemoveDataSource(TDataSource* Source);
  void UpdateBufferCount();

protected:
  using TRecordValues = std::vector<TVariant>;

  // Opens the storage and creates the fields (AddField); throws on failure.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual int InternalRecordCount() const = 0;
  // Values of the stored record at Position, in field order.
  virtual const TRecordValues& InternalValues(int Position) = 0;
  virtual int64_t InternalRecordId(int Position) = 0;
  // The position of a record id, or -1 when the record is gone. Hint is a
  // position where the record was last seen.
  virtual int InternalPositionOf(int64_t RecordId, int Hint) = 0;
  // Writes the changed values (Changed[i] per field); Inserting adds a record.
  // Original holds the record as it was read when the edit began (empty when
  // inserting), so storage shared with others can refuse to overwrite a
  // change made meanwhile. Returns the record's position afterwards. Throws
  // EDatabaseError and leaves the storage unchanged on failure.
  virtual int InternalPost(const TRecordValues& Values, const std::vector<bool>& Changed,
                           const TRecordValues& Original, bool Inserting, int64_t RecordId) = 0;
  virtual void InternalDelete(int Position) = 0;
  // Re-reads the records; the position of the record formerly current is
  // found again by its id.
  virtual void InternalRefresh() = 0;
  // The first position, in the present order, whose fields match; -1 when none.
  virtual int InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                             TLocateOptions Options);
  // Called when the largest buffer count of the links changes.
  virtual void BufferCountChanged() {}
  // Called when browsing before every move and search: a subclass whose
  // positions were estimates may make them exact here, calling Reorder.
  virtual void InternalSettle() {}
  // Whether InternalRecordCount is exact rather than an estimate.
  virtual bool InternalRecordCountExact() const { return true; }

  TField* AddField(std::unique_ptr<TField> Field);
  void DestroyFields();
  // Moves to a stored position (clamped) and tells the links. Used by
  // subclasses for their own searches (FindNearest).
  void MoveToPosition(int Position);
  void CheckActive() const;
  // After the stored records were re-read or re-ordered: the record formerly
  // current (by its id) becomes current again where it still exists, and the
  // links hear of a change as a whole.
  void Reorder(int64_t CurrentId);
  [[noreturn]] void Error(const std::string& Message) const;

private:
  friend class TDataLink;
  void SetState(TDataSetState Value);
  void MoveTo(int Position);
  void AfterChange(int Position);
  void BeginEdit(bool Inserting, int InsertPos);
  void ResetFlags();
  // After an Open: each new field takes over the settings the program gave
  // the closed field of its name and type.
  void CarryOverDisplaySettings();
  bool Editing() const { return FState == dsEdit || FState == dsInsert; }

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
};

} // namespace lumora
