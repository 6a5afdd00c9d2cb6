// The grid the paint benchmark measures: the demo's grid with its stored
// settings over the orders table of a database file, asked for 480 x 420
// pixels on a headless form (it keeps whole rows, so it shows 480 x 417),
// shown, focused and fully painted once.
#pragma once

#include <memory>
#include <string>

#include "grid/Lumora.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/Form.h"

namespace lumora::bench {

class TBenchGrid {
public:
  static constexpr int32_t GridWidth = 480;
  static constexpr int32_t GridHeight = 420;

  // Opens the table ORDERS of DatabaseFile; throws when the file is missing
  // or holds no such table. With Open false the table stays closed, the
  // columns only name their fields and the empty grid is painted.
  explicit TBenchGrid(const std::string& DatabaseFile, bool Open = true);
  ~TBenchGrid();
  TBenchGrid(const TBenchGrid&) = delete;
  TBenchGrid& operator=(const TBenchGrid&) = delete;

  TForm* Form() const { return FForm.get(); }
  TLumora* Grid() const { return FGrid; }
  TTable* Table() const { return FTable.get(); }

private:
  void LoadDemoSettings();
  void BindDemoFields();

  // Declared so that the form (and the grid it owns) goes before the data.
  std::unique_ptr<TTable> FTable;
  std::unique_ptr<TDataSource> FSource;
  std::unique_ptr<TForm> FForm;
  TLumora* FGrid = nullptr; // owned by the form
};

} // namespace lumora::bench
