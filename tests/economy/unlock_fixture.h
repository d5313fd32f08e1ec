#pragma once
// Floor areas on a small economy: the player's body (a kinematic sphere with the player's mark)
// that tests put on and off an area, the player's speed, and a stand-in for the ad handler that
// keeps the rewards it was asked for until the test pays them.

#include <functional>
#include <vector>

#include "core/player_contact.h"
#include "core/ref_value.h"
#include "core/rewarded_videos.h"
#include "economy/economy_fixture.h"
#include "economy/unlockable_so.h"
#include "platform/physics.h"
#include "platform/pool.h"
#include "platform/ui.h"
#include "presentation/progress_bar.h"

namespace garrison::economy::testing {

// Keeps every requested reward; PayReward runs the oldest one, as a finished video would.
class VideoStandIn : public Component {
 public:
  std::vector<core::RewardedVideos::Reward> requested;
  int requests = 0;
  void Open() {
    core::RewardedVideos::Open(*this, [this](core::RewardedVideos::Reward reward) {
      ++requests;
      requested.push_back(std::move(reward));
    });
  }
  void PayReward() {
    ASSERT_FALSE(requested.empty()) << "no video was asked for";
    auto reward = std::move(requested.front());
    requested.erase(requested.begin());
    reward();
  }
};

// The parts of a floor area that tests look at: its sign, label, bar and what it shows.
struct AreaParts {
  Entity* root = nullptr;
  Text* label = nullptr;
  Entity* sign = nullptr;
  presentation::ProgressBar* bar = nullptr;
  Entity* locked = nullptr;
  Entity* unlocked = nullptr;
  BoxCollider* volume = nullptr;
};

class UnlockFixture : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    auto& assets = engine.Get<core::AssetRegistry>();
    speed = assets.Create<core::FloatRef>("player_speed");
    level = assets.Create<core::IntRef>("current_base_level");
    level->SetValue(1);
    money->Object = kBanknote;
    engine.RegisterTemplate(kBanknote, [](Entity&) {});
    BuildInventory({money, gem});
    Entity& body_entity = engine.CreateEntity("Player", nullptr, false);
    body_entity.SetPosition(kAway);
    body_entity.AddComponent<core::PlayerContact>();
    body_entity.AddComponent<SphereCollider>().radius = 0.3f;
    RigidBody& body = body_entity.AddComponent<RigidBody>();
    body.is_kinematic = true;
    body.use_gravity = false;
    body_entity.SetActive(true);
    player = &body_entity;
    videos = &engine.CreateEntity("Videos").AddComponent<VideoStandIn>();
    videos->Open();
  }

  UnlockableSo* Record(const std::string& key, int cost, ResourceSo* currency) {
    UnlockableSo* record = engine.Get<core::AssetRegistry>().Create<UnlockableSo>(key);
    record->SaveKey = key;
    record->UnlockCost = cost;
    record->ResourceType = currency;
    record->BaseLevel = level;
    return record;
  }

  // An inactive area entity with a trigger box and the usual parts; the caller adds the area
  // component, sets it up with `parts`, then activates the root.
  AreaParts BuildParts(const std::string& name, glm::vec3 position) {
    AreaParts parts;
    Entity& root = engine.CreateEntity(name, nullptr, false);
    root.SetPosition(position);
    parts.root = &root;
    parts.volume = &root.AddComponent<BoxCollider>();
    parts.volume->is_trigger = true;
    parts.volume->size = glm::vec3(2.0f, 1.0f, 2.0f);
    parts.sign = &engine.CreateEntity("Sign", &root);
    parts.label = &engine.CreateEntity("Price", parts.sign).AddComponent<Text>();
    parts.bar = &engine.CreateEntity("Bar", &root).AddComponent<presentation::ProgressBar>();
    parts.bar->GetEntity().SetActive(false);
    parts.locked = &engine.CreateEntity("Locked", &root);
    parts.unlocked = &engine.CreateEntity("Unlocked", &root, false);
    return parts;
  }

  void StepOn(const AreaParts& area) { player->SetPosition(area.root->Position()); }
  void StepOff() { player->SetPosition(kAway); }
  void SetMoney(int amount) { Element(money).SetResource(amount); }
  int Money() { return Element(money).CountInInventory(); }

  // Banknote models in flight.
  std::size_t FlyingModels() {
    Pool& pool = engine.Get<Pool>();
    return pool.CopyCount(kBanknote) - pool.InactiveCount(kBanknote);
  }

  static constexpr const char* kBanknote = "banknote";
  static constexpr glm::vec3 kAway{0.0f, 0.0f, -30.0f};
  Entity* player = nullptr;
  core::FloatRef* speed = nullptr;
  core::IntRef* level = nullptr;
  VideoStandIn* videos = nullptr;
};

// 0.01 s frames make a 300 price drain exactly one unit per frame.
inline constexpr float kPaymentFrame = 0.01f;

}  // namespace garrison::economy::testing
