// TDataSource: the connector between one data set and the data links of the
// controls that show it. It forwards the data set's notices to its links and
// raises its own events: OnStateChange when the state changes, OnDataChange
// when records or field values change or the cursor moves (Field is the
// changed field, or null), and OnUpdateData before a record is written.
// While disabled (Enabled false) its links are inactive and hear nothing.
#pragma once

#include "platform/base/Component.h"
#include "platform/data/DataSet.h"

#include <functional>
#include <vector>

namespace lumora {

class TDataLink;

using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
public:
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  /// Whether a link may put the data set into edit mode by itself (on typing).
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  /// The data set's state; dsInactive without an open data set or when disabled.
  TDataSetState State() const;
  void Edit();
  int LinkCount() const { return static_cast<int>(FLinks.size()); }

  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;
  TNotifyEvent OnUpdateData;

private:
  friend class TDataSet;
  friend class TDataLink;
  void AddLink(TDataLink* Link);
  void RemoveLink(TDataLink* Link);
  void DataEvent(TDataEvent Event, intptr_t Info);
  void DataSetDestroyed();
  void UpdateLinks();

  TDataSet* FDataSet = nullptr;
  bool FEnabled = true;
  bool FAutoEdit = true;
  TDataSetState FLastState = dsInactive;
  std::vector<TDataLink*> FLinks;
};

} // namespace lumora
