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

/// The handler type of TDataSource::OnDataChange: Field is the changed field, or null for a whole
/// record.
using TDataChangeEvent = std::function<void(TObject* Sender, TField* Field)>;

/// Connects one data set to the data links of the controls that show it.
class TDataSource : public TComponent {
public:
  /// Makes a data source owned by AOwner.
  explicit TDataSource(TComponent* AOwner);
  ~TDataSource() override;

  /// The data set shown (not owned); null for none.
  ///@{
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  ///@}
  /// While disabled the links are inactive and hear nothing.
  ///@{
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  ///@}
  /// Whether a link may put the data set into edit mode by itself (on typing).
  ///@{
  bool AutoEdit() const { return FAutoEdit; }
  void SetAutoEdit(bool Value) { FAutoEdit = Value; }
  ///@}
  /// The data set's state; dsInactive without an open data set or when disabled.
  TDataSetState State() const;
  /// Puts the data set into edit mode when AutoEdit allows it and it is browsing.
  void Edit();
  /// The number of data links attached.
  int LinkCount() const { return static_cast<int>(FLinks.size()); }

  /// Fires when records or field values change or the cursor moves; Field names the changed field,
  /// or is null.
  TDataChangeEvent OnDataChange;
  /// Fires when the data set's state changes.
  TNotifyEvent OnStateChange;
  /// Fires before a record is written, so that controls can store their edits.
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
