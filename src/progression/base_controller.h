#pragma once
// One per world scene: loads the saved base level when the world opens, places the player at the
// spawn point of that base, and answers every later change of the base level (saving it at once,
// reporting it to analytics and attribution, moving the active way point, asking for a review
// when the second base opens).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game_event.h"
#include "core/ref_value.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/entity.h"
#include "platform/object.h"
#include "platform/review_service.h"
#include "platform/sequence.h"
#include "progression/base_progression.h"

namespace garrison::progression {

class BaseController : public Component {
 public:
  static constexpr const char* CURRENT_BASE_LEVEL_SAVE_KEY = progression::CURRENT_BASE_LEVEL_SAVE_KEY;
  static constexpr const char* FIRST_TIME_PLAYER_SAVE_KEY = "FIRST_TIME_PLAYER";
  static constexpr const char* REVIEW_ERROR_WARNING = "ANDROID REVIEW ERROR: ";
  // Base levels that have an attribution event of their own.
  static constexpr int FIRST_TRACKED_LEVEL = 2;
  static constexpr int LAST_TRACKED_LEVEL = 5;

  // Configuration -------------------------------------------------------------------------------
  core::IntRef* CurrentBaseLevel = nullptr;
  core::GameEvent* NewBaseUnlocked = nullptr;        // raised when a base becomes the current one
  core::TransformRef* PlayerTransform = nullptr;     // the player's entity, filled by the player itself
  std::vector<Handle<Entity>> PlayerSpawnPoints;     // one per base of the world, in base order
  core::TransformRef* ActiveBaseWayPoint = nullptr;  // written with the spawn point of the current base
  // The six-character attribution event tokens of base levels 2, 3, 4 and 5, in that order. They
  // are identifiers of the build, not game data: content leaves them empty and each empty one is
  // read from the build settings when the controller is created (AttributionTokenSettingKey).
  std::array<std::string, LAST_TRACKED_LEVEL - FIRST_TRACKED_LEVEL + 1> AttributionTokens;

  void Describe(FieldVisitor& v) override {
    v.Field("CurrentBaseLevel", CurrentBaseLevel);
    v.Field("NewBaseUnlocked", NewBaseUnlocked);
    v.Field("PlayerTransform", PlayerTransform);
    v.Field("PlayerSpawnPoints", PlayerSpawnPoints);
    v.Field("ActiveBaseWayPoint", ActiveBaseWayPoint);
  }

  // The build setting holding the attribution token of a base level.
  static std::string AttributionTokenSettingKey(int base_level);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstTick() override;

  // Answers every write of CurrentBaseLevel while enabled.
  void OnBaseLevelChanged();
  // The attribution token of a base level; empty for levels without one.
  std::string TokenOfLevel(int level) const;

 private:
  void LoadBaseLevel();
  void ReadMissingAttributionTokens();
  Sequence AndroidRequestReviewCo();
  Sequence AndroidShowReviewCo();

  // The world this scene holds, counted from 0 (the world of the level loaded at start).
  int _world = 0;
  // Kept between the two review steps.
  ReviewService* _reviewManager = nullptr;
  std::optional<ReviewInfo> _playReviewInfo;
};

}  // namespace garrison::progression
