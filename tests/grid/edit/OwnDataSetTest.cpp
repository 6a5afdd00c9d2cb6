// The guide's example of a data set of one's own (docs/examples/
// PlanetStore.h): the grid shows the program's vector in the data set's
// order, an edit reaches the vector, a change the store refuses keeps the
// edit; and the guide quotes the example as it is.
#include "docs/examples/PlanetStore.h"

#include "platform/ui/Dialogs.h"
#include "tests/grid/OrdersGridFixture.h"

#include <fstream>
#include <sstream>

namespace lumora::test {

namespace {

std::string FileText(const std::string& Path) {
  std::ifstream file(Path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class OwnDataSetTest : public OrdersGridFixture {
protected:
  void SetUp() override {
    OrdersGridFixture::SetUp();
    delete Grid; // the example makes a grid of its own
    Grid = ShowPlanets(Form.get(), Store);
    Form->SetActiveControl(Grid);
    ShowGrid();
    ClearRecordedDialogs();
  }
  std::vector<TPlanet> Planets{{"Mars", 3389.5, 2}, {"Earth", 6371, 1}, {"Venus", 6051.8, 0}};
  TPlanetStore Store{Planets};
};

TEST_F(OwnDataSetTest, GridShowsTheVectorAndEditsReachIt) {
  EXPECT_EQ(PaintedColumn(1), (std::vector<std::string>{"Earth", "Mars", "Venus"}));
  EXPECT_EQ(PaintedColumn(2), (std::vector<std::string>{"6371", "3389.5", "6051.8"}));
  Key(VK_DOWN); // Mars
  Grid->MoveToColumn(3);
  Key(VK_F2);
  ASSERT_TRUE(Grid->EditorShown());
  Type("0");
  Key(VK_UP); // posts
  EXPECT_EQ(Planets[0].Moons, 20);
  EXPECT_EQ(Grid->DataLink()->DataSet()->State(), dsBrowse);
  EXPECT_EQ(Grid->CheckInvariants(), "");
}

TEST_F(OwnDataSetTest, ChangeTheStoreRefusesIsShownAndKeptUntilEscape) {
  Grid->MoveToColumn(3);
  Key(VK_F2);
  Grid->InplaceEditor()->SelectAll();
  Type("-3");
  Key(VK_DOWN);
  ASSERT_EQ(RecordedDialogs().size(), 1u);
  EXPECT_EQ(RecordedDialogs()[0].Text, "A planet cannot have fewer than no moons.");
  TDataSet* planets = Grid->DataLink()->DataSet();
  EXPECT_EQ(planets->State(), dsEdit);
  EXPECT_EQ(Planets[1].Moons, 1) << "Earth as it was";
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  EXPECT_EQ(planets->State(), dsBrowse);
  EXPECT_EQ(planets->FieldByName("Moons")->AsInteger(), 1);
}

// The guide's pages show their programs as the tests build them.
TEST(Guide, PagesQuoteTheirExamplesAsTheyAre) {
  const std::string root = LUMORA_SOURCE_DIR "/";
  const struct {
    const char* Page;
    const char* Example;
  } quotes[] = {{"docs/own-data-set.md", "docs/examples/PlanetStore.h"},
                {"docs/getting-started.md", "docs/examples/GettingStarted.cpp"}};
  for (const auto& quote : quotes) {
    const std::string example = FileText(root + quote.Example);
    ASSERT_FALSE(example.empty()) << quote.Example;
    EXPECT_NE(FileText(root + quote.Page).find(example), std::string::npos)
        << quote.Page << " no longer shows " << quote.Example << " as it is";
  }
}

} // namespace

} // namespace lumora::test
