// TLumoraDataLink: the grid's link to its data source. It passes the data
// set's notices on to the grid, which moves its rows and repaints (the
// editing state it leaves to the base link, which ignores it).
#pragma once

#include "platform/data/DataLink.h"

namespace lumora {

class TCustomLumora;

/// The grid's link to its data source: hands the data set's notices to the grid.
class TLumoraDataLink : public TDataLink {
public:
  /// Made by the grid, which owns it.
  explicit TLumoraDataLink(TCustomLumora* AGrid) : FGrid(AGrid) {}

  /// The grid the link reports to.
  TCustomLumora* Grid() const { return FGrid; }
  /// No data set, or an empty one.
  bool NoRecords() const;
  /// Drops a pending edit or insert of the current record.
  void CancelRecordEdit();
  /// The grid's editor, search pop-up or a drag holds back a re-read in place.
  bool Busy() const override;

protected:
  /// Tells the grid the data set opened or closed.
  void ActiveChanged() override;
  /// Tells the grid the records or fields changed.
  void DataSetChanged() override;
  /// Tells the grid the record window moved by Distance records.
  void DataSetScrolled(int Distance) override;
  /// Tells the grid the current record changed.
  void RecordChanged(TField* Field) override;
  /// Tells the grid the records are about to be, or were, re-read in place.
  ///@{
  void RecordsChanging() override;
  void RecordsRefreshed() override;
  ///@}

private:
  TCustomLumora* FGrid;
};

} // namespace lumora
