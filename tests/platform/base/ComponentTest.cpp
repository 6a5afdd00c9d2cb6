// Ownership, names and removal notices of components.
#include "platform/base/Component.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace lumora::test {

namespace {
// Records the notices it hears and forgets a watched component on removal,
// as a grid forgets its data source.
class TWatcher : public TComponent {
public:
  using TComponent::TComponent;
  // Not owned; it must be cleared before the component is gone, or it would dangle.
  TComponent* Watched = nullptr;
  std::vector<std::pair<std::string, TOperation>> Heard;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    Heard.emplace_back(AComponent->Name(), Operation);
    // Compared by address, so the removal of some other component leaves the watched one alone.
    if (Operation == opRemove && AComponent == Watched) Watched = nullptr;
  }
};

// Counts its living instances in an integer of the test, which shows whether a destructor ran.
class TCounted : public TComponent {
public:
  TCounted(TComponent* owner, int& alive) : TComponent(owner), Alive(alive) { ++Alive; }
  ~TCounted() override { --Alive; }
  // A reference shared by the instances of one test; the integer must outlive them.
  int& Alive;
};
} // namespace

TEST(Component, OwnerDeletesWhatItOwns) {
  int alive = 0;
  auto* owner = new TComponent(nullptr);
  auto* a = new TCounted(owner, alive);
  // Owned by a, not by owner, so it goes when a goes.
  new TCounted(a, alive);
  new TCounted(owner, alive);
  EXPECT_EQ(alive, 3);
  // Only direct children count: two here, though three objects are alive.
  EXPECT_EQ(owner->ComponentCount(), 2);
  delete a; // removes itself from its owner
  // Deleting a took its own child along, from 3 to 1. Since a also left its owner's list, deleting
  // the owner does not delete it again.
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(owner->ComponentCount(), 1);
  delete owner;
  EXPECT_EQ(alive, 0);
}

TEST(Component, NamesAreIdentifiersUniqueInTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Table1");
  // Names that differ only in case clash; the next two fail for a leading digit and for a blank.
  EXPECT_THROW(b->SetName("table1"), EComponentError);
  EXPECT_THROW(b->SetName("1Table"), EComponentError);
  EXPECT_THROW(b->SetName("a b"), EComponentError);
  b->SetName("DataSource1");
  // Lookup ignores case as the uniqueness check does.
  EXPECT_EQ(owner.FindComponent("DATASOURCE1"), b);
  EXPECT_EQ(b->ClassName(), "TComponent");
  try {
    b->SetName("Table1");
  } catch (const EComponentError& e) {
    EXPECT_STREQ(e.what(), "A component named Table1 already exists");
  }
}

TEST(Component, RemovalReachesSiblingsAndFreeNotificationSubscribers) {
  TComponent form(nullptr);
  auto* grid = new TWatcher(&form);
  auto* source = new TComponent(&form);
  source->SetName("DataSource1");
  grid->Watched = source;
  // The grid never subscribed to this source; having the same owner is enough to hear of its
  // removal.
  delete source;
  EXPECT_EQ(grid->Watched, nullptr);

  // A component with another owner reaches the grid only by subscription.
  TComponent other(nullptr);
  auto* foreign = new TComponent(&other);
  foreign->SetName("Foreign");
  grid->Watched = foreign;
  // Must come before the delete, as the notice is sent while the component is being destroyed.
  grid->FreeNotification(foreign);
  delete foreign;
  EXPECT_EQ(grid->Watched, nullptr);
}

TEST(Component, LoadingAndDesigningState) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);
  owner.BeginLoading();
  EXPECT_TRUE(owner.ComponentState().Contains(csLoading));
  owner.Loaded();
  EXPECT_FALSE(owner.ComponentState().Contains(csLoading));
  owner.SetDesigning(true);
  // The child was created before the call, so setting the state on an owner also reaches
  // components it already has.
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
}

TEST(Persistent, DefaultAssignRefuses) {
  TComponent a(nullptr), b(nullptr);
  // TComponent brings no copying of its own, so even two objects of the same class refuse.
  EXPECT_THROW(a.Assign(b), EConvertError);
}

} // namespace lumora::test
