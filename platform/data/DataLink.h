// TDataLink: an observer of a data source's data set with its own record
// window, as a grid, an edit box or a navigator holds one.
//
// The window is BufferCount consecutive positions of the data set starting
// at the link's top position. It always holds the current record; it moves
// only when the current record would leave it, and then just far enough that
// the record becomes its last (moving forward) or first (moving back) row.
// DataSetScrolled(Distance) reports how far this link's window moved
// (positive toward the end; 0 when only the current record moved inside it).
// After a change of the data set as a whole the window keeps the current
// record on the same row where the records allow it, and stays filled.
// Setting BufferCount sends no notice: the caller re-reads ActiveRecord. A
// buffer count of 0 (a grid before its first layout) shows no records but
// still keeps the current one as the window's place.
#pragma once

#include "platform/data/DataSet.h"

namespace lumora {

class TDataSource;

/// The observer a control keeps of a data source's data set, with its own window of BufferCount
/// records.
class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  /// The data source this link observes (not owned); null for none.
  ///@{
  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  ///@}
  /// The data set of the data source, or null.
  TDataSet* DataSet() const;
  /// Whether the link is connected to an open data set through an enabled source.
  bool Active() const { return FActive; }
  /// Whether the data set is in edit or insert mode for this link (active and not read-only).
  bool Editing() const { return FEditing; }
  /// A read-only link never puts the data set into edit mode.
  ///@{
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  ///@}

  /// How many records the control shows at once: the size of the link's window.
  ///@{
  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int Value);
  ///@}
  /// 0-based row of the record the fields show, inside this link's window.
  int ActiveRecord() const;
  /// Makes the fields show the record on that row, without moving the cursor.
  void SetActiveRecord(int Value);
  /// Records actually in the window (at most BufferCount).
  int RecordCount() const;
  /// Position of the window's first row in the data set (for checks and tests).
  int WindowTop() const { return FTop; }

  /// Puts the data set into edit mode when the source allows it; true when
  /// the link is editing afterwards.
  bool Edit();
  /// Asks the data set to take the controls' pending values into the record (each link's
  /// UpdateData).
  void UpdateRecord();

protected:
  /// The link became active or inactive.
  virtual void ActiveChanged() {}
  /// The data set's records changed as a whole (opened, refreshed, posted, deleted).
  virtual void DataSetChanged() {}
  /// The window moved by Distance records (positive toward the end; 0: only the current record
  /// moved inside it).
  virtual void DataSetScrolled(int Distance) { (void)Distance; }
  /// The data set's fields changed; by default as DataSetChanged.
  virtual void LayoutChanged() { DataSetChanged(); }
  /// A value changed: Field, or every field of the record when null.
  virtual void RecordChanged(TField* Field) { (void)Field; }
  /// Editing went on or off.
  virtual void EditingChanged() {}
  /// The data set is about to leave edit mode or move: a control writes back what it is editing.
  virtual void CheckBrowseMode() {}
  /// Asks the control showing *Field to take the focus; it sets *Field to null when it took it.
  virtual void FocusControl(TField** Field) { (void)Field; }
  /// The record is being written: a control puts its edited value into its field.
  virtual void UpdateData() {}
  /// The records are about to be re-read in place: a control keeps what it shows, to compare.
  virtual void RecordsChanging() {}
  /// They were re-read in place (the window already follows the current record); by default as
  /// DataSetChanged.
  virtual void RecordsRefreshed() { DataSetChanged(); }

public:
  /// Whether the control is in the middle of something (an editor, a pop-up, a drag) that a
  /// re-read in place would disturb: the data set waits until it is not.
  virtual bool Busy() const { return false; }

private:
  friend class TDataSource;
  void DataEvent(TDataEvent Event, intptr_t Info);
  void UpdateState();
  void UpdateEditing();
  int WindowSize() const { return FBufferCount < 1 ? 1 : FBufferCount; }
  int FitWindow();
  void ResyncWindow();
  void ClampWindow();
  void RememberRow();

  TDataSource* FDataSource = nullptr;
  bool FActive = false;
  bool FEditing = false;
  bool FReadOnly = false;
  int FBufferCount = 1;
  int FTop = 0;         // data-set position of the window's first row
  int FCurrentRow = 0;  // current record's row at the last notice
};

} // namespace lumora
