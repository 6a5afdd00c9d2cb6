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

class TDataLink {
public:
  TDataLink() = default;
  virtual ~TDataLink();
  TDataLink(const TDataLink&) = delete;
  TDataLink& operator=(const TDataLink&) = delete;

  TDataSource* DataSource() const { return FDataSource; }
  void SetDataSource(TDataSource* Value);
  TDataSet* DataSet() const;
  bool Active() const { return FActive; }
  bool Editing() const { return FEditing; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);

  int BufferCount() const { return FBufferCount; }
  void SetBufferCount(int Value);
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
  void UpdateRecord();

protected:
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() {}
  virtual void DataSetScrolled(int Distance) { (void)Distance; }
  virtual void LayoutChanged() { DataSetChanged(); }
  virtual void RecordChanged(TField* Field) { (void)Field; }
  virtual void EditingChanged() {}
  virtual void CheckBrowseMode() {}
  virtual void FocusControl(TField** Field) { (void)Field; }
  virtual void UpdateData() {}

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
