// The base's turret lists: filled from the start (locked turrets included), moved by every enable
// and disable, never duplicated, and never empty-handed while the base has a turret.

#include "combat/base_turret_holder.h"

#include <vector>

#include "combat/turret_fixture.h"
#include "platform/random.h"

namespace garrison::combat::testing {
namespace {

class BaseTurretHolderTest : public TurretFixture {
 protected:
  // A holder over `count` turrets; those with `locked` true start with their entity switched off.
  BaseTurretHolder& PlaceHolder(const std::vector<bool>& locked) {
    // The base starts switched off and is switched on last, so the turrets and the holder under it
    // come up together with their fields already filled in.
    Entity& base = world.engine.CreateEntity("Base", nullptr, false);
    std::vector<Handle<Turret>> turrets;
    for (std::size_t i = 0; i < locked.size(); ++i) {
      Turret& turret = PlaceTurret("turret", {static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
      turret.GetEntity().SetParent(&base);
      // A locked turret has its own entity switched off, so switching the base on later does not
      // enable it.
      if (locked[i]) turret.GetEntity().SetActive(false);
      turrets.emplace_back(&turret);
    }
    Entity& holder_entity = world.engine.CreateEntity("Holder", &base, false);
    BaseTurretHolder& holder =
        holder_entity.AddComponent<BaseTurretHolder>([&](BaseTurretHolder& h) { h.Turrets = turrets; });
    holder_entity.SetActive(true);
    base.SetActive(true);
    return holder;
  }
  // Active count first, inactive count second.
  static std::pair<int, int> Counts(const BaseTurretHolder& holder) {
    return {static_cast<int>(holder.ActiveTurrets().size()),
            static_cast<int>(holder.InactiveTurrets().size())};
  }
};

TEST_F(BaseTurretHolderTest, LockedTurretsAreListedFromTheStartAndEnablingMovesThemAtOnce) {
  BaseTurretHolder& holder = PlaceHolder({true, true, false});
  Step();
  EXPECT_EQ(Counts(holder), std::make_pair(1, 2))
      << "the two locked turrets never reported, yet they are listed";
  EXPECT_EQ(holder.ActiveTurretCountWithTotalTurretCount(), std::make_pair(1, 3));

  // Index 0 is one of the two locked turrets, so enabling it must shift the counts from (1, 2) to
  // (2, 1) while the total stays 3.
  Turret& first = *holder.Turrets[0];
  first.GetEntity().SetActive(true);  // unlocked
  EXPECT_EQ(Counts(holder), std::make_pair(2, 1)) << "at once, before any frame";
  Step();  // its first tick reports true a second time
  EXPECT_EQ(Counts(holder), std::make_pair(2, 1)) << "no duplicate";
  first.GetEntity().SetActive(false);
  EXPECT_EQ(Counts(holder), std::make_pair(1, 2));
  EXPECT_EQ(holder.ActiveTurretCountWithTotalTurretCount(), std::make_pair(1, 3));
}

TEST_F(BaseTurretHolderTest, AskingForAnEmptyListFallsBackToTheOtherThenToAllTurrets) {
  Random& random = world.engine.Get<Random>();
  BaseTurretHolder& all_locked = PlaceHolder({true, true});
  Step();
  // The pick is random, so one draw could be right by luck; twenty draws make a wrong candidate
  // likely to show.
  for (int i = 0; i < 20; ++i) {
    Turret* picked = all_locked.RandomTurret(/*active=*/true, random);
    ASSERT_NE(picked, nullptr) << "no enabled turret: one of the locked ones";
    EXPECT_FALSE(picked->IsActiveAndEnabled());
  }
  // The opposite fallback: the inactive list is empty. With a single turret the pick has only one
  // valid answer, so it can be compared exactly.
  BaseTurretHolder& all_open = PlaceHolder({false});
  Step();
  EXPECT_EQ(all_open.RandomTurret(/*active=*/false, random), all_open.Turrets[0].Get());

  BaseTurretHolder& empty = PlaceHolder({});
  EXPECT_EQ(empty.RandomTurret(true, random), nullptr) << "a base without turrets yields none, no crash";
}

TEST_F(BaseTurretHolderTest, InitializeTurretsFindsEveryTurretBelowTheParentLockedOnesIncluded) {
  BaseTurretHolder& holder = PlaceHolder({true, false, true});
  // Emptying the list first means the 3 can only come from the search. The turrets are siblings of
  // the holder entity, not its children, so the search has to start at the parent.
  holder.Turrets.clear();
  holder.InitializeTurrets();
  EXPECT_EQ(holder.Turrets.size(), 3u);
}

}  // namespace
}  // namespace garrison::combat::testing
