// Form files of the data layer: a table and a data source read from text
// get their settings and their link, write back only what was set, and the
// table opens afterwards through the alias it names.
#include "DataTestSupport.h"

#include "platform/data/DataRegistration.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

namespace lumora::test {

namespace {

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

TEST(DataFormFile, TableAndDataSourceReadWithTheirSettingsAndLink) {
  RegisterDataClasses();
  TTestDatabase db("CREATE TABLE ORDERS (OrderNo INTEGER PRIMARY KEY, CustNo INTEGER);"
                   "CREATE INDEX ByCust ON ORDERS (CustNo);"
                   "INSERT INTO ORDERS VALUES (1, 30), (2, 10), (3, 20);");
  const std::string text = "object Holder: TComponent\n"
                           "  object Orders: TTable\n"
                           "    DatabaseName = '" + db.Alias() + "'\n"
                           "    IndexName = 'ByCust'\n"
                           "    LiveInterval = 500\n"
                           "    LiveUpdates = True\n"
                           "    ReadOnly = True\n"
                           "    TableName = 'ORDERS.DB'\n"
                           "  end\n"
                           "  object Source: TDataSource\n"
                           "    AutoEdit = False\n"
                           "    DataSet = Orders\n"
                           "  end\n"
                           "end\n";
  auto root = std::make_unique<TComponent>(nullptr);
  ReadComponent(text, *root);
  auto* table = dynamic_cast<TTable*>(root->FindComponent("Orders"));
  auto* source = dynamic_cast<TDataSource*>(root->FindComponent("Source"));
  ASSERT_TRUE(table && source);
  EXPECT_EQ(source->DataSet(), table);
  EXPECT_FALSE(source->AutoEdit());
  EXPECT_TRUE(source->Enabled());
  EXPECT_TRUE(table->ReadOnly());
  EXPECT_TRUE(table->LiveUpdates());
  EXPECT_EQ(table->LiveInterval(), 500);
  EXPECT_FALSE(table->Active()) << "a form file does not open tables";
  EXPECT_EQ(WriteComponent(*root), text);

  table->Open();
  EXPECT_EQ(table->FieldByName("OrderNo")->AsInteger(), 2) << "in the order of the index";

  // Only what differs from a new component is recorded.
  TComponent plain(nullptr);
  plain.SetName("Plain");
  auto* bare = new TTable(&plain);
  bare->SetName("Bare");
  const std::string empty = WriteComponent(plain);
  EXPECT_TRUE(Contains(empty, "object Bare: TTable\n  end")) << empty;
}

} // namespace

} // namespace lumora::test
