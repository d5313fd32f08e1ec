// Stacks and the givers and takers that move items between them: counts, notifications, the
// capacity rules, and that no item is ever taken off one stack and lost.
#include <gtest/gtest.h>

#include "economy/pickup_area.h"
#include "economy/stack_area_info_text.h"
#include "economy/stack_giver.h"
#include "economy/stack_taker.h"
#include "items_fixture.h"

namespace garrison::economy::testing {
namespace {

class Stacks : public ItemsFixture {
 protected:
  // A floor area with a trigger volume, so a giver or taker can be told it entered.
  template <class Kind>
  Kind& MakeArea(const std::string& name, int slots, int capacity) {
    Entity& place = engine.CreateEntity(name + " Place");
    Kind& area = MakeStack<Kind>(place, name, slots, capacity);
    // The volume goes on the area's own entity, where VolumeOf looks for it, not on the place
    // above it. The template keyword is required because the type of area depends on Kind.
    area.GetEntity().template AddComponent<BoxCollider>([](BoxCollider& box) { box.is_trigger = true; });
    return area;
  }
  Collider& VolumeOf(Component& area) { return *area.GetEntity().GetComponent<Collider>(); }
};

TEST_F(Stacks, CountsCapacityAndSlotsDecideWhatFits) {
  // A capacity of -1 makes MakeStack leave out the provider. Such a stack refuses items even
  // though its four slots are free.
  auto& no_provider = MakeStack<DeliveryArea>(*player, "Nowhere", 4, -1);
  EXPECT_EQ(no_provider.Capacity(), StackArea::NO_CAPACITY);
  EXPECT_FALSE(no_provider.AddToStack(Spawn("banknote")));

  // Capacity 5 but only 3 slots: the fourth item has nowhere to sit and is refused.
  auto& short_of_slots = MakeStack<DeliveryArea>(*player, "Short", 3, 5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(short_of_slots.AddToStack(Spawn("banknote")));
  ResourceObject& extra = Spawn("banknote", {7.0f, 0.2f, 7.0f});
  EXPECT_FALSE(short_of_slots.AddResource(extra));
  EXPECT_EQ(short_of_slots.CountInStack(), 3);
  EXPECT_EQ(extra.GetEntity().Parent(), nullptr) << "a refused item is left as it was";
  EXPECT_FALSE(extra.HasTarget());

  auto& worker_back = MakeStack<CarryWorkerStackArea>(*player, "Worker", 3, 3);
  // The flag alone decides here: with three free slots and a capacity of 3, the same stack refuses
  // an item and then accepts one.
  worker_back.CanInteractAreas = false;
  EXPECT_FALSE(worker_back.AddToStack(Spawn("banknote")));
  worker_back.CanInteractAreas = true;
  EXPECT_TRUE(worker_back.AddToStack(Spawn("banknote")));
}

TEST_F(Stacks, ItemsSitInTheirSlotsAndLeaveFromTheTopEachWithOneTrueNotification) {
  std::vector<int> seen;
  // Reading the count inside the callback shows that the item has already left the stack when the
  // notification comes.
  money_stack->OnStackRemoved.Add([&] { seen.push_back(money_stack->CountInStack()); });
  ResourceObject& bottom = Stacked(*money_stack);
  Stacked(*money_stack);
  ResourceObject& top = Stacked(*money_stack);
  EXPECT_EQ(bottom.GetEntity().Parent(), money_stack->Points[0].Get());
  EXPECT_EQ(money_stack->GetLastResourceInStack(), &top);
  EXPECT_EQ(money_stack->FirstEmptyPoint(), money_stack->Points[3].Get());

  EXPECT_EQ(money_stack->GetFromStack(), &top);
  EXPECT_EQ(top.GetEntity().Parent(), nullptr) << "taken items are detached";
  // Despite its name this call empties the stack. It returns the items from the bottom up and
  // notifies once for each, which adds the 1 and the 0 to the 2 seen for the top item.
  const std::vector<ResourceObject*> rest = money_stack->GetAllResourcesInStack();
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0], &bottom);
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(money_stack->CountInStack(), 0);
}

TEST_F(Stacks, TheInfoTextShowsTheCounts) {
  // Created inactive so that the area and the format are set before the component starts.
  Entity& label = engine.CreateEntity("Label", nullptr, /*active=*/false);
  label.AddComponent<Text>();
  auto& info = label.AddComponent<StackAreaInfoText>();
  info.Area = money_stack;
  info.Format = "[countInStack]/[capacity] ([emptySpace] free)";
  label.SetActive(true);
  for (int i = 0; i < 3; ++i) Stacked(*money_stack);
  // No frame is stepped between the change and the check, so the text has to follow the stack at
  // once. Free space is the capacity less the count: 10 - 3 = 7.
  EXPECT_EQ(label.GetComponent<Text>()->text, "3/10 (7 free)");
  money_stack->GetFromStack();
  EXPECT_EQ(label.GetComponent<Text>()->text, "2/10 (8 free)");
}

// Gives the player a giver that draws from the money stack, which starts empty; each test fills it
// as needed.
class Giving : public Stacks {
 protected:
  void SetUp() override {
    Stacks::SetUp();
    giver = &player->AddComponent<StackGiver>([&](StackGiver& g) {
      g.ProcessingDuration = 0.25f;
      g.StackController = money_stack;
    });
  }
  StackGiver* giver = nullptr;
};

TEST_F(Giving, AnEmptyGiverRunsOneCycleMovesNothingAndStaysIdle) {
  auto& area = MakeArea<DeliveryArea>("Delivery", 5, 5);
  giver->OnTriggerEnter(VolumeOf(area));
  EXPECT_TRUE(giver->IsWorking());
  Frames(17);
  EXPECT_FALSE(giver->IsWorking());
  // Running out of items ends the work for good, whereas a full area leaves the giver waiting to
  // retry.
  EXPECT_FALSE(giver->IsWaitingToRetry());
  EXPECT_EQ(area.CountInStack(), 0);
  Stacked(*money_stack);
  Frames(64);
  EXPECT_EQ(area.CountInStack(), 0) << "idle until it enters an area again";
}

TEST_F(Giving, OneItemPerCycleUntilTheAreaIsFullThenRetriesEveryQuarterSecond) {
  for (int i = 0; i < 4; ++i) Stacked(*money_stack);
  // Five slots but a capacity of 2, so it is the capacity that stops the giver here.
  auto& area = MakeArea<DeliveryArea>("Delivery", 5, 2);
  giver->OnTriggerEnter(VolumeOf(area));
  Frames(16);
  EXPECT_EQ(area.CountInStack(), 1);
  Frames(16);
  EXPECT_EQ(area.CountInStack(), 2);
  EXPECT_EQ(money_stack->CountInStack(), 2);
  EXPECT_TRUE(giver->IsWaitingToRetry());
  Frames(64);
  EXPECT_EQ(area.CountInStack(), 2);
  // A turret takes a box: the giver resumes at its next look.
  area.GetFromStack()->Despawn();
  // Up to 16 frames until the next look and 16 for the cycle that follows. Three of the four
  // banknotes have then left the giver, one remains, and the area is back at 2.
  Frames(16 + 16);
  EXPECT_EQ(area.CountInStack(), 2);
  EXPECT_EQ(money_stack->CountInStack(), 1);
}

TEST_F(Giving, AnAreaThatFillsDuringTheCycleLosesNoItem) {
  for (int i = 0; i < 2; ++i) Stacked(*money_stack);
  auto& area = MakeArea<DeliveryArea>("Delivery", 1, 1);
  giver->OnTriggerEnter(VolumeOf(area));
  // Half a cycle: the area had room when the cycle began and has none when it ends at frame 16, so
  // the giver must check again before it takes the item off its stack.
  Frames(8);
  Stacked(area);  // someone else fills it mid-cycle
  Frames(12);
  EXPECT_EQ(money_stack->CountInStack(), 2) << "the item stays on the giver";
  EXPECT_EQ(area.CountInStack(), 1);
  // An item that was taken and then despawned would show up here, even if the counts of both
  // stacks looked right.
  EXPECT_EQ(engine.Get<Pool>().InactiveCount("banknote"), 0u);
  EXPECT_TRUE(giver->IsWaitingToRetry());
}

TEST_F(Giving, LeavingTheAreaStopsTheCycleAndTheRetry) {
  for (int i = 0; i < 2; ++i) Stacked(*money_stack);
  // With a capacity of 0 the area is full from the start, so the giver waits to retry as soon as
  // it enters, before any frame has run.
  auto& full = MakeArea<DeliveryArea>("Full", 1, 0);
  auto& other = MakeArea<DeliveryArea>("Other", 1, 1);
  giver->OnTriggerEnter(VolumeOf(full));
  EXPECT_TRUE(giver->IsWaitingToRetry());
  giver->OnTriggerExit(VolumeOf(other));
  EXPECT_EQ(giver->CurrentArea(), &full) << "leaving another area changes nothing";
  giver->OnTriggerExit(VolumeOf(full));
  EXPECT_EQ(giver->CurrentArea(), nullptr);
  EXPECT_FALSE(giver->IsWaitingToRetry());
  // The retry wait has to be stopped along with the area, or it would keep running and look at an
  // area the player has left.
  EXPECT_EQ(engine.RunningSequenceCount(), 0u);
}

TEST_F(Giving, ABulletGiverOnlyServesAmmunitionAreas) {
  Stacked(*money_stack);
  // A second giver on the same player and stack. Only this one is told about the areas, so the
  // plain giver stays idle.
  auto& bullets = player->AddComponent<BulletStackGiver>([&](BulletStackGiver& g) {
    g.ProcessingDuration = 0.25f;
    g.StackController = money_stack;
  });
  auto& plain = MakeArea<DeliveryArea>("Plain", 2, 2);
  bullets.OnTriggerEnter(VolumeOf(plain));
  EXPECT_EQ(bullets.CurrentArea(), nullptr);
  auto& rack = MakeArea<BulletDeliveryArea>("Rack", 2, 2);
  bullets.OnTriggerEnter(VolumeOf(rack));
  Frames(17);
  EXPECT_EQ(rack.CountInStack(), 1);
}

// Sets up a pickup that spawns banknotes without end and a taker that carries them to the money
// stack. The pickup is built inactive, so its template id and the listener that counts into given
// are in place before it starts.
class Taking : public Stacks {
 protected:
  void SetUp() override {
    Stacks::SetUp();
    Entity& place = engine.CreateEntity("Pickup", nullptr, /*active=*/false);
    place.SetPosition({0.0f, 0.0f, -15.0f});
    place.AddComponent<BoxCollider>([](BoxCollider& box) { box.is_trigger = true; });
    pickup = &place.AddComponent<EndlessPickupArea>();
    pickup->ObjectToSpawn = "banknote";
    pickup->OnGiveStack.Add([this] { ++given; });
    place.SetActive(true);
    taker = &player->AddComponent<StackTaker>([&](StackTaker& t) {
      t.ProcessingDuration = 0.25f;
      t.StackController = money_stack;
    });
  }
  EndlessPickupArea* pickup = nullptr;
  StackTaker* taker = nullptr;
  int given = 0;
};

TEST_F(Taking, AFullStackTakesNothingAndStaysIdleUntilItEntersAgain) {
  for (int i = 0; i < 8; ++i) Stacked(*money_stack);
  taker->OnTriggerEnter(*pickup->GetEntity().GetComponent<Collider>());
  // Time for four cycles, but the stack goes from 8 to its capacity of 10 after two, and the
  // pickup must not be asked for more.
  Frames(16 * 4);
  EXPECT_EQ(money_stack->CountInStack(), 10);
  EXPECT_EQ(given, 2);
  EXPECT_FALSE(taker->IsWorking());
  money_stack->GetFromStack()->Despawn();
  Frames(64);
  EXPECT_EQ(money_stack->CountInStack(), 9) << "no retry";
  // Leaving and entering again is what restarts the taker; unlike a giver, it does not look again
  // by itself.
  taker->OnTriggerExit(*pickup->GetEntity().GetComponent<Collider>());
  taker->OnTriggerEnter(*pickup->GetEntity().GetComponent<Collider>());
  Frames(17);
  EXPECT_EQ(money_stack->CountInStack(), 10);
  // Every copy handed out sits in the stack: none was spawned and dropped.
  EXPECT_EQ(engine.Get<Pool>().CopyCount("banknote") - engine.Get<Pool>().InactiveCount("banknote"), 10u);
}

TEST_F(Taking, ItemsFlyFromTheAreaIntoTheirSlots) {
  taker->OnTriggerEnter(*pickup->GetEntity().GetComponent<Collider>());
  Frames(17);
  // The item counts as stacked as soon as the cycle ends, while it is still flying from the pickup
  // 5 m away; HasTarget below shows that it has not arrived.
  ASSERT_EQ(money_stack->CountInStack(), 1);
  ResourceObject* item = money_stack->ItemAt(0);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->HasTarget());
  Frames(64 * 2);
  EXPECT_LT(glm::length(item->GetEntity().Position() - money_stack->Points[0]->Position()), 0.5f);
}

}  // namespace
}  // namespace garrison::economy::testing
