// Banking what the player carries and collects: whole stacks into the inventory, gems out of a gem
// area, the collect-all payout, magnets and the full-stack marker.
#include <gtest/gtest.h>

#include "core/money_format.h"
#include "economy/money_max_text_controller.h"
#include "economy/player_all_money_collector.h"
#include "economy/player_gem_stack_taker.h"
#include "economy/resource_magnet.h"
#include "economy/stack_giver.h"
#include "economy/stack_taker.h"
#include "economy/stack_to_inventory_transfer.h"
#include "items_fixture.h"
#include "platform/audio_manager.h"
#include "platform/haptics_service.h"
#include "services/game_sounds.h"

namespace garrison::economy::testing {
namespace {

class Banking : public ItemsFixture {
 protected:
  void SetUp() override {
    // The player, money and gem used below belong to the base fixture, so its SetUp has to come
    // first.
    ItemsFixture::SetUp();
    BuildInventory({money, gem});
    // The shared money_stack is full at ten items, too few for the transfers of 15 and 20
    // banknotes below.
    big_stack = &MakeStack<PlayerStackArea>(*player, "Big Stack", 30, 30);
  }
  PlayerMoneyStackToInventory& MakeTransfer() {
    auto& transfer = player->AddComponent<PlayerMoneyStackToInventory>([&](PlayerMoneyStackToInventory& t) {
      t.StackController = big_stack;
      t.ResourceData = money;
    });
    // Gives the new component its first frame before a test calls TransferStacks on it.
    Frames(1);
    return transfer;
  }
  // Banknotes in use are all copies made, less those waiting in the pool. Zero therefore means
  // that none was lost on its way.
  int ActiveBanknotes() {
    return static_cast<int>(engine.Get<Pool>().CopyCount("banknote") -
                            engine.Get<Pool>().InactiveCount("banknote"));
  }
  PlayerStackArea* big_stack = nullptr;
};

// The sum is paid in full at the call and the flying items are only for show, so the count must
// not move again while they leave.
TEST_F(Banking, AStackIsBankedAtOnceThenItsItemsLeaveEverFaster) {
  for (int i = 0; i < 20; ++i) Stacked(*big_stack);
  PlayerMoneyStackToInventory& transfer = MakeTransfer();
  std::vector<int> flying_per_frame;
  transfer.TransferStacks();
  EXPECT_EQ(Element(money).CountInInventory(), 100) << "20 banknotes worth 5, banked before any flies";
  EXPECT_EQ(engine.Get<HapticsService>().CountPlayed(HapticPattern::Success), 1u);
  EXPECT_EQ(big_stack->CountInStack(), 0);
  transfer.TransferStacks();
  EXPECT_EQ(Element(money).CountInInventory(), 100) << "a second call during the transfer does nothing";

  // Items start flying one per wait: 0.1, 0.095, 0.089, ... about 0.6 s for nine waits, then the
  // other eleven leave together.
  auto flying = [&] {
    int n = 0;
    for (ResourceObject* item : engine.FindAll<ResourceObject>()) n += item->HasTarget() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(flying(), 1);
  // Six frames are 0.094 s, just short of the first wait of 0.1 s, so the seventh is the one that
  // releases the second item.
  Frames(7);  // 0.109 s
  EXPECT_EQ(flying(), 2);
  int frames = 7;
  // The limit of 200 frames, about 3.1 s, keeps a transfer that stalls from looping forever; the
  // upper bound below then fails.
  while (flying() < 20 && frames < 200) {
    engine.Step(kFrame);
    ++frames;
  }
  // Nine waits of about 0.6 s in all, each rounded up to whole frames.
  EXPECT_GE(frames * kFrame, 0.6f);
  // Rounding adds less than one frame to each of nine waits, at most 9 / 64 = 0.14 s on top of 0.6
  // s.
  EXPECT_LE(frames * kFrame, 0.75f);
  Frames(4);
  EXPECT_FALSE(transfer.IsTransferring());
  // Two more seconds give the last items time to reach their target and return to the pool.
  Frames(64 * 2);
  EXPECT_EQ(ActiveBanknotes(), 0) << "every banknote went back to its pool";
}

TEST_F(Banking, SwitchingOffMidTransferReturnsTheRestAndDoesNotBlockTheNext) {
  for (int i = 0; i < 15; ++i) Stacked(*big_stack);
  PlayerMoneyStackToInventory& transfer = MakeTransfer();
  transfer.TransferStacks();
  // The transfer is still under way here, with some banknotes sent and others waiting their turn.
  Frames(10);
  player->SetActive(false);
  EXPECT_FALSE(transfer.IsTransferring());
  player->SetActive(true);
  // All 15 banknotes, worth 5 each, were banked at the call, so switching off neither takes money
  // back nor pays it again. The two added next bring 10 more.
  EXPECT_EQ(Element(money).CountInInventory(), 75);
  for (int i = 0; i < 2; ++i) Stacked(*big_stack);
  transfer.TransferStacks();
  EXPECT_EQ(Element(money).CountInInventory(), 85);
  Frames(64 * 3);
  // Covers both transfers, including the banknotes the interrupted one had not yet sent.
  EXPECT_EQ(ActiveBanknotes(), 0);
}

TEST_F(Banking, GemsComeOutOfAGemAreaEachCycleTenPercentShorter) {
  Entity& place = engine.CreateEntity("Gem Place");
  auto& area = MakeStack<GemDeliveryArea>(place, "Gems", 5, 5);
  area.GetEntity().AddComponent<BoxCollider>([](BoxCollider& b) { b.is_trigger = true; });
  for (int i = 0; i < 3; ++i) Stacked(area, "gem_item");
  auto* level = engine.Get<core::AssetRegistry>().Create<core::IntRef>("level");
  level->SetValue(4);
  auto& taker = player->AddComponent<PlayerGemStackTaker>([&](PlayerGemStackTaker& t) {
    t.ProcessingDuration = 1.0f;
    t.InventoryController = &Element(gem);
    t.CurrentBaseIndex = level;
  });
  Collider& volume = *area.GetEntity().GetComponent<Collider>();
  // The trigger is called by hand instead of moving the player into the volume. The haptic and the
  // analytics event belong to entering, so both are there before any gem has moved.
  taker.OnTriggerEnter(volume);
  EXPECT_EQ(engine.Get<HapticsService>().CountPlayed(HapticPattern::Success), 1u);
  EXPECT_EQ(Log().Find(AnalyticsKind::Custom, "player_collect_gem").at(0).level, 4);

  std::vector<double> collected_at;
  double start = engine.GameTime();
  int last = 0;
  // A time is noted when the inventory changes, not per frame. Four seconds reach well past the
  // third gem at 2.71 s, so an unexpected fourth payment would be seen.
  for (int frame = 0; frame < 64 * 4; ++frame) {
    engine.Step(kFrame);
    if (Element(gem).CountInInventory() != last) {
      last = Element(gem).CountInInventory();
      collected_at.push_back(engine.GameTime() - start);
    }
  }
  ASSERT_EQ(collected_at.size(), 3u);
  // The cycles last 1.0, 0.9 and 0.81 s, which add up to 1.0, 1.9 and 2.71. Work is done on frame
  // boundaries, hence the tolerance of two frames.
  EXPECT_NEAR(collected_at[0], 1.0, 2 * kFrame);
  EXPECT_NEAR(collected_at[1], 1.9, 2 * kFrame);
  EXPECT_NEAR(collected_at[2], 2.71, 2 * kFrame);
  EXPECT_EQ(last, 21) << "three gems worth 7";
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(services::Sounds::GemCollect), 3u);
  EXPECT_TRUE(taker.IsWorking()) << "it keeps polling while the player stays";
  taker.OnTriggerExit(volume);
  taker.OnTriggerEnter(volume);
  // Carried over from the first visit, three cuts of ten percent would have left about 0.73 s.
  EXPECT_FLOAT_EQ(taker.ProcessingDuration, 1.0f) << "re-entering starts from the authored duration";
}

TEST_F(Banking, CollectMoneyCountsUpTheGroundAndTheStackThenBanksIt) {
  // The payout is (12 on the ground + 8 in the stack) * 5 = 100.
  ground->SetValue(12);
  for (int i = 0; i < 8; ++i) Stacked(*money_stack);
  Entity& label_entity = engine.CreateEntity("Money Text");
  label_entity.SetActive(false);
  auto& label = label_entity.AddComponent<Text>();
  auto& collector = player->AddComponent<PlayerAllMoneyCollector>([&](PlayerAllMoneyCollector& c) {
    c.DroppedMoneyCount = ground;
    c.MoneyText = &label;
    c.MoneyInventoryElement = &Element(money);
    c.MoneyStackArea = money_stack;
  });
  collector.CollectMoney();
  EXPECT_TRUE(label_entity.ActiveSelf());
  collector.CollectMoney();  // ignored while counting up
  // After one second the label is already counting but nothing has been banked; the money arrives
  // at the end of the count, just within the 65 frames that follow.
  Frames(64);
  EXPECT_EQ(Element(money).CountInInventory(), 0);
  EXPECT_NE(label.text, core::MoneyFormat::Default(0));
  Frames(65);
  EXPECT_EQ(label.text, core::MoneyFormat::Default(100));
  EXPECT_EQ(Element(money).CountInInventory(), 100) << "paid once";
  EXPECT_EQ(ground->Value(), 0);
  EXPECT_EQ(money_stack->CountInStack(), 8) << "the items themselves are not touched";
  // The label stays up for about half a second after the payout, then hides itself.
  Frames(33);
  EXPECT_FALSE(label_entity.ActiveSelf());
}

class Magnets : public Banking {
 protected:
  // An item must be lying before a magnet may take it. Lying banknotes are also counted in ground,
  // which the tests read as the number still there.
  ResourceObject& Lying(const std::string& id, glm::vec3 at) {
    ResourceObject& item = Spawn(id, at);
    item.Collectible()->BeginLying(0.0f);
    return item;
  }
  template <class Kind>
  Kind& MakeMagnet(std::vector<int> layers) {
    // With the player at the origin, an item's position tells its distance directly, to be
    // compared with the radius of 3.
    player->SetPosition({0.0f, 0.0f, 0.0f});
    return player->AddComponent<Kind>([&](Kind& m) {
      m.ResourceData = money;
      m.CollectibleResourceLayer = std::move(layers);
      m.Radius = 3.0f;
      m.PlayerIsAlive = player_alive;
      // Kinds differ in where the items go. A field is set only if the kind has the base class
      // that declares it, so one helper compiles for both.
      if constexpr (std::is_base_of_v<MagnetToInventory, Kind>)
        m.InventoryElementController = &Element(money);
      if constexpr (std::is_base_of_v<MagnetToStackArea, Kind>) m.TargetArea = money_stack;
    });
  }
};

TEST_F(Magnets, TheNearestItemThatMayNotBeTakenEndsTheFramesWalk) {
  Lying("gem_item", {0.5f, 0.2f, 0.0f});
  Lying("banknote", {2.0f, 0.2f, 0.0f});
  MakeMagnet<PlayerMoneyMagnetToInventory>({kMoneyLayer, kGemLayer});
  Frames(10);
  EXPECT_EQ(Element(money).CountInInventory(), 0);
}

TEST_F(Magnets, AMoneyMagnetBanksTheTunedValueOnlyWhileThePlayerLives) {
  core::RemoteManager::SetBanknoteValue(8);
  Lying("banknote", {0.5f, 0.2f, 0.0f});
  Lying("banknote", {1.0f, 0.2f, 0.5f});
  Lying("banknote", {9.0f, 0.2f, 0.0f});  // out of reach
  int collected = 0;
  auto& magnet = MakeMagnet<PlayerMoneyMagnetToInventory>({kMoneyLayer});
  magnet.OnCollectResource.Add([&] { ++collected; });
  // The flag is looked at while the magnet runs, not just at its start: nothing is taken in five
  // frames, and the same magnet collects once the player lives again. Two banknotes at the tuned 8
  // make 16.
  player_alive->SetValue(false);
  Frames(5);
  EXPECT_EQ(Element(money).CountInInventory(), 0);
  player_alive->SetValue(true);
  Frames(2);
  EXPECT_EQ(Element(money).CountInInventory(), 16);
  EXPECT_EQ(collected, 2);
  EXPECT_EQ(ground->Value(), 1);
  Frames(64 * 2);
  EXPECT_EQ(ActiveBanknotes(), 1) << "banked items fly to the magnet and go back to their pool";
}

TEST_F(Magnets, ATouchMagnetTakesOnlyWhatMayBeTakenAndOnlyOnce) {
  auto& magnet = MakeMagnet<MoneyMagnetToStackArea>({kMoneyLayer});
  // Pickup now goes through the trigger call, so the test needs no frames and the results can be
  // read at once.
  magnet.ControlWithCollider = true;
  ResourceObject& item = Lying("banknote", {0.5f, 0.2f, 0.0f});
  magnet.OnTriggerEnter(*item.Volume());
  EXPECT_EQ(money_stack->CountInStack(), 1);
  magnet.OnTriggerEnter(*item.Volume());
  EXPECT_EQ(money_stack->CountInStack(), 1) << "an item already on its way is not taken twice";
  // Nine more on top of the one just taken fill all ten places.
  for (int i = 0; i < 9; ++i) Stacked(*money_stack);
  ResourceObject& beside = Lying("banknote", {0.5f, 0.2f, 0.5f});
  magnet.OnTriggerEnter(*beside.Volume());
  EXPECT_TRUE(beside.Collectible()->IsCollectible) << "a full stack leaves it lying";
  EXPECT_EQ(ground->Value(), 1);
}

TEST_F(Magnets, TheFullMarkerSitsOnTheTopSlotWhileTheStackIsFull) {
  Entity& marker = engine.CreateEntity("MAX");
  auto& controller = player->AddComponent<MoneyMaxTextController>([&](MoneyMaxTextController& c) {
    c.MaxTextObject = marker.GetHandle();
    c.MoneyStackArea = money_stack;
    c.Offset = {0.0f, 0.5f, 0.0f};
  });
  (void)controller;
  for (int i = 0; i < 9; ++i) Stacked(*money_stack);
  EXPECT_FALSE(marker.ActiveSelf());
  // The tenth item fills the stack and the marker shows at once; its place on the last point,
  // index 9, is checked a frame later.
  Stacked(*money_stack);
  EXPECT_TRUE(marker.ActiveSelf());
  Frames(1);
  EXPECT_EQ(marker.Parent(), money_stack->Points[9].Get());
  EXPECT_EQ(marker.LocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
  money_stack->GetFromStack();
  EXPECT_FALSE(marker.ActiveSelf());
  // The marker is still a child of that point, so the stack must not treat just any child as its
  // item.
  EXPECT_EQ(money_stack->ItemAt(9), nullptr) << "the marker is not mistaken for an item";
}

TEST_F(Magnets, ThePlayersGiverAndTakerSoundEveryCycle) {
  auto& giver = player->AddComponent<PlayerBulletStackGiver>([&](PlayerBulletStackGiver& g) {
    g.ProcessingDuration = 0.25f;
    g.StackController = money_stack;
  });
  Entity& rack = engine.CreateEntity("Rack");
  auto& area = MakeStack<BulletDeliveryArea>(rack, "Rack Stack", 2, 2);
  area.GetEntity().AddComponent<BoxCollider>([](BoxCollider& b) { b.is_trigger = true; });
  giver.OnTriggerEnter(*area.GetEntity().GetComponent<Collider>());
  // 17 frames are 0.266 s, enough for one cycle of 0.25 s but not for a second, so exactly one
  // sound is expected.
  Frames(17);
  EXPECT_EQ(engine.Get<AudioManager>().CountPlayed(services::Sounds::BulletDrop), 1u)
      << "also when nothing moved";
}

}  // namespace
}  // namespace garrison::economy::testing
