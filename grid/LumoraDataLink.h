// TLumoraDataLink: the grid's link to its data source. It passes the data
// set's notices on to the grid, which moves its rows and repaints (the
// editing state it leaves to the base link, which ignores it).
#pragma once

#include "platform/data/DataLink.h"

namespace lumora {

class TCustomLumora;

class TLumoraDataLink : public TDataLink {
public:
  explicit TLumoraDataLink(TCustomLumora* AGrid) : FGrid(AGrid) {}

  TCustomLumora* Grid() const { return FGrid; }
  /// No data set, or an empty one.
  bool NoRecords() const;
  /// Drops a pending edit or insert of the current record.
  void CancelRecordEdit();

protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled(int Distance) override;
  void RecordChanged(TField* Field) override;

private:
  TCustomLumora* FGrid;
};

} // namespace lumora
