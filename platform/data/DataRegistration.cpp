// Registration of TDataSource and TTable with the form-file reader and
// writer. Texts default to empty and switches to their constructor values,
// so a form file records only what was set.
#include "platform/data/DataRegistration.h"

#include "platform/data/Alignment.h"
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/streaming/Registration.h"

namespace lumora {

void RegisterDataClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // The data layer's alignment, shared by every control that shows a field.
  RegisterEnum<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});

  using S = TDataSource;
  RegisterClass<S, TComponent>("TDataSource")
      .Bool("AutoEdit", &S::AutoEdit, &S::SetAutoEdit, Default(true))
      .Ref("DataSet", &S::DataSet, &S::SetDataSet)
      .Bool("Enabled", &S::Enabled, &S::SetEnabled, Default(true));

  RegisterClass<TDataSet, TComponent>("TDataSet");
  using T = TTable;
  RegisterClass<T, TDataSet>("TTable")
      .Str("DatabaseName", &T::DatabaseName, &T::SetDatabaseName, Default(""))
      .Str("IndexFieldNames", &T::IndexFieldNames, &T::SetIndexFieldNames, Default(""))
      .Str("IndexName", &T::IndexName, &T::SetIndexName, Default(""))
      .Int("LiveInterval", &T::LiveInterval, &T::SetLiveInterval, Default(200))
      .Bool("LiveUpdates", &T::LiveUpdates, &T::SetLiveUpdates, Default(false))
      .Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, Default(false))
      .Str("TableName", &T::TableName, &T::SetTableName, Default(""));
}

} // namespace lumora
