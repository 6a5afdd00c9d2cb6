// TTable: a data set over one table of a database: an SQLite file or a
// PostgreSQL server (Database.h), with the same behaviour on both.
//
// DatabaseName is an alias of the session (Session.h); else a name that is
// no alias and names an existing SQLite file, or a "file:" URI (SQLite's
// query parameters such as mode=ro apply); or empty: then the database is
// the file named TableName in the current folder. TableName may
// carry a file extension ("ORDERS.DB" names the table ORDERS) unless the
// database has a table of exactly that name.
//
// A post changes the row only if it still holds what this table read: a
// row another user changed or deleted meanwhile fails the post with an
// error, and the edit stays for the user to refresh and do again.
//
// A lost server connection is opened again once, by the operation that met
// it or by the next one, and the records are read anew with the current
// record kept by its id. A write whose commit went out but whose answer was
// lost is never sent again, nor one whose connection was lost after the
// commit: its edit stays, refused, until a refresh (which drops it and
// shows what the server holds) or a cancel.
//
// Scale: a large table in an order one of its indexes holds is walked by key
// (TKeysetCursor: every move, jump, index change and key search is an index
// seek); a small one, or an order no index holds, keeps a TTableCursor (row
// ids in the current order, 8 bytes a record, completed in the background
// when large). Field values are fetched on demand, a record and its
// neighbours per prepared statement, through a TRecordCache a few pages
// large.
//
// Live updates (TableLive.cpp): with LiveUpdates on, an open table asks
// every LiveInterval milliseconds whether another connection committed
// (SQLite: PRAGMA data_version; a server: a notice from the trigger
// InstallChangeNotifier puts on the table, else a poll, on a thread of its
// own) and then re-reads its records in place while browsing, so its
// controls show what others changed without a refresh. An edit in progress,
// or a control in the middle of something, holds the re-read back until the
// table browses again.
//
// The order: IndexName names an index of IndexDefs ("" the primary key);
// IndexFieldNames lists fields ("CustNo;OrderNo") and takes the direction and
// collation of an index with exactly these fields, else ascending. Setting
// one clears the other. Equal keys keep the row-id order.
#pragma once

#include "platform/base/Exception.h"
#include "platform/base/Ticker.h"
#include "platform/data/DataSet.h"
#include "platform/data/IndexDefs.h"
#include "platform/data/cursor/KeysetCursor.h"
#include "platform/data/cursor/RecordCache.h"
#include "platform/data/engines/Database.h"
#include "platform/data/cursor/TableCursor.h"

#include <memory>
#include <string>
#include <vector>

namespace lumora {

class TLocateMatcher;

/// A data set over one table of an SQLite file or a PostgreSQL database, ordered by an index or by
/// fields.
class TTable : public TDataSet {
public:
  /// Makes a closed table owned by AOwner.
  explicit TTable(TComponent* AOwner);
  ~TTable() override;

  /// The alias of the database (Session.h); empty: TableName is a file in the current folder.
  /// Throws EDatabaseError when set on an open table.
  ///@{
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);
  ///@}
  /// The table's name, possibly with a file extension; throws EDatabaseError when set on an open
  /// table.
  ///@{
  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  ///@}
  /// A read-only table refuses edits; throws EDatabaseError when set on an open table.
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  ///@}
  /// The database this table opens, resolved from the alias: a file, or a
  /// server connection string.
  /// The database this table opens, resolved from the alias: a file, or a
  /// server connection string; the DatabaseName itself when it names a file.
  std::string DatabaseFile() const;
  /// The table's name inside the database, once open.
  const std::string& StoredTableName() const { return FStoredName; }

  /// The table's index definitions (owned by the table).
  TIndexDefs* IndexDefs() { return &FIndexDefs; }
  /// The index the records are ordered by ("" the primary key); setting it clears IndexFieldNames
  /// and reorders an open table, keeping the current record.
  ///@{
  const std::string& IndexName() const { return FIndexName; }
  void SetIndexName(const std::string& Value);
  ///@}
  /// The fields the records are ordered by, separated by ";"; setting it clears IndexName and
  /// reorders an open table.
  ///@{
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const std::string& Value);
  ///@}
  /// The fields of the present order; IndexFields throws EListError for a bad index.
  ///@{
  int IndexFieldCount() const { return static_cast<int>(FOrderFields.size()); }
  TField* IndexFields(int Index) const;
  ///@}

  /// Moves to the first record whose key (the first KeyValues.size() fields
  /// of the current index) is equal to or follows KeyValues in the index's
  /// order; to the last record when every key is smaller. Each value is
  /// converted to its key field's type first (EDatabaseError when it cannot).
  void FindNearest(const std::vector<TVariant>& KeyValues);
  /// Moves to the record with exactly these key values; false (no move) if none.
  bool FindKey(const std::vector<TVariant>& KeyValues);

  /// Whether the open table follows other connections' changes by itself (off by default).
  ///@{
  bool LiveUpdates() const { return FLiveUpdates; }
  void SetLiveUpdates(bool Value);
  ///@}
  /// Milliseconds between two looks for other connections' changes (at least 10; 200 by default).
  ///@{
  int LiveInterval() const { return FLiveInterval; }
  void SetLiveInterval(int Value);
  ///@}
  /// Re-reads the records in place when another connection committed since
  /// the last look, or a re-read waits from before, or takes over in place
  /// the background count or samples a re-read started; true when it did.
  /// The live-update timer calls it; a program without a user interface
  /// calls it itself.
  bool CheckLiveChanges();
  /// Whether a large table's background count or sample build runs, or
  /// waits to be taken over (by the next move, UpdateRecordCount or, live,
  /// the next tick); until then RecNo may be an estimate.
  bool BackgroundPending() const { return FKeyset && FKeyset->Pending(); }
  /// Puts on the open table the trigger through which a server tells live
  /// views of every change at once, instead of their polling (nothing to do
  /// on SQLite). Changes the database's schema: run it on request only.
  void InstallChangeNotifier();

  bool CanModify() const override;
  void CheckCanModify() const override;
  /// The index definitions (used by IndexDefs.Update): an open table's as it
  /// read them at opening or Refresh, read again only when the database's
  /// schema changed since; a closed table's as the database has them now.
  std::vector<TIndexDef> ReadIndexDefinitions();

protected:
  void InternalOpen() override;
  void InternalClose() override;
  int InternalRecordCount() const override { return FKeyset ? FKeyset->Count() : FCursor.Count(); }
  const TRecordValues& InternalValues(int Position) override;
  TRecordValues InternalValuesApart(int Position) override;
  int64_t InternalRecordId(int Position) override {
    return FKeyset ? FKeyset->RowId(Position) : FCursor.RowId(Position);
  }
  int InternalPositionOf(int64_t RecordId, int Hint) override {
    return FKeyset ? FKeyset->Find(RecordId) : FCursor.Find(RecordId, Hint);
  }
  int InternalPost(const TRecordValues& Values, const std::vector<bool>& Changed, const TRecordValues& Original,
                   bool Inserting, int64_t RecordId) override;
  void InternalDelete(int Position) override;
  void InternalRefresh() override;
  void InternalCancel() override { FEditInDoubt = false; }
  bool InternalEditInDoubt() const override { return FEditInDoubt; }
  int InternalLocate(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values,
                     TLocateOptions Options) override;
  void BufferCountChanged() override;
  void InternalSettle() override;
  bool InternalRecordCountExact() const override { return !FKeyset || FKeyset->Exact(); }

private:
  void CheckInactive(const char* Property) const;
  std::string ResolveTableName(TDatabase& Db, bool& IsView) const;
  std::string FieldList() const;
  std::vector<std::string> QuotedFieldNames() const;
  void CreateFields();
  int PostChanges(const TRecordValues& Values, const std::vector<bool>& Changed,
                  const TRecordValues& Original, bool Inserting, int64_t RecordId);
  void CheckColumns();
  int64_t PostRow(const TRecordValues& Values, const std::vector<int>& Columns, const TRecordValues& Original,
                  bool Inserting, int64_t RecordId);
  [[noreturn]] void FailChangedByAnother(int64_t RowId);
  int LocateOnce(const std::vector<TField*>& Fields, const std::vector<TVariant>& Values, TLocateOptions Options);
  int LocateBySql(const TLocateMatcher& Matcher, const std::vector<TField*>& Fields,
                  const std::vector<TVariant>& Values, TLocateOptions Options);
  std::unique_ptr<TField> MakeField(const std::string& Name, const std::string& DeclaredType);
  std::vector<TOrderColumn> OrderFromIndexName(const std::string& Name);
  std::vector<TOrderColumn> OrderFromFieldNames(const std::string& Names);
  void ApplyOrder(std::vector<TOrderColumn> Order);
  std::unique_ptr<TStatement> PrepareFetch(TDatabase& Db) const;
  std::unique_ptr<TStatement> PrepareFetchKey(TDatabase& Db,
                                              const std::vector<TOrderColumn>& Order) const;
  void BuildCursor(TDatabase& Db, const std::vector<TOrderColumn>& Order);
  void DeleteRow(int64_t RowId, int Hint);
  void Commit(TTransaction& Transaction);
  void Reconnect();
  // Runs Act; where it met a lost connection (or the connection was lost
  // already), connects again once and runs it again, unless what was lost
  // was the answer to a commit, or came after it (the write is saved).
  template <class TAct>
  decltype(auto) Retried(TAct&& Act) {
    FCommitLost = false;
    FCommitDone = false;
    if (!FDb->ConnectionLost()) {
      try {
        return Act();
      } catch (const EDatabaseError&) {
        if (!FDb->ConnectionLost() || FCommitLost || FCommitDone) throw;
      }
    }
    Reconnect();
    return Act();
  }
  bool IndexHolds(const std::vector<TOrderColumn>& Order) const;
  std::vector<int64_t> NeighbourIds(int Position, int64_t RowId);
  TKeyRow KeyRowOf(int64_t RowId);
  std::unique_lock<std::recursive_mutex> HoldKeysetBuild();
  std::vector<TVariant> FetchKey(int64_t RowId);
  int PlaceOf(int64_t RowId);
  int KeyPosition(const std::vector<TVariant>& Key);
  void RegisterLocateFunction();
  void ReadOpenIndexDefs();
  void StartLiveUpdates();
  void StopLiveUpdates();
  void RenewChangeWatch();
  void ShowRowsToWatch();
  void RereadLive();
  bool SettleLive();

  std::string FDatabaseName;
  std::string FTableName;
  bool FReadOnly = false;
  std::string FIndexName;
  std::string FIndexFieldNames;
  TIndexDefs FIndexDefs{this};

  // While open:
  std::unique_ptr<TDatabase> FDb;
  std::string FStoredName;
  bool FIsView = false;
  int64_t FIndexDefsVersion = 0;              // the schema's version FIndexDefs were read at
  std::vector<std::string> FColumnCollations; // per field, the column's own collation
  std::vector<bool> FGenerated;               // per field: computed by the database, never written
  int FRowIdField = -1;                       // the field that is the row id itself
  std::vector<TField*> FOrderFields;
  std::vector<TOrderColumn> FOrder;           // the order in use (none: the row ids')
  TTableCursor FCursor;                       // unless FKeyset is in use
  std::unique_ptr<TKeysetCursor> FKeyset;
  TRecordCache FCache;
  TRecordValues FNoRecord;                    // all null, one per field
  static constexpr int kBatch = 16;           // records fetched by one statement
  std::unique_ptr<TStatement> FFetch;   // row id and all columns of up to kBatch rows
  std::unique_ptr<TStatement> FFetchKey;
  const TLocateMatcher* FMatcher = nullptr;   // the Locate being run, for the SQL callback
  bool FCommitLost = false;  // the last commit's answer was lost: it may have been saved
  bool FCommitDone = false;  // the last commit was answered: saved, never to be sent again
  bool FEditInDoubt = false; // the edit being posted may have been saved: not sent again
  bool FEditSaved = false;   // with FEditInDoubt: it was saved
  bool FLiveUpdates = false;
  int FLiveInterval = 200;
  std::unique_ptr<TChangeWatch> FChangeWatch; // while open and live
  std::unique_ptr<TTicker> FLiveTicker;
  bool FLivePending = false; // a change was seen, the re-read waits for the table to browse
  std::vector<int64_t> FLiveShown; // the row ids the watch was last told the links show
};

} // namespace lumora
