#include "progression/base_controller.h"

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "platform/build_settings.h"
#include "platform/dev_log.h"
#include "platform/engine.h"
#include "platform/save_store.h"

namespace garrison::progression {

namespace {
constexpr std::size_t ATTRIBUTION_TOKEN_LENGTH = 6;
}

std::string BaseController::AttributionTokenSettingKey(int base_level) {
  return "attribution.level_" + std::to_string(base_level) + "_token";
}

void BaseController::OnCreated() {
  ReadMissingAttributionTokens();
  LoadBaseLevel();
}

// A token that is not six characters is a mistake in the settings; it is still used (the
// attribution service refuses it and says so), but the controller says which key is wrong.
void BaseController::ReadMissingAttributionTokens() {
  const BuildSettings& build = GetEngine().Get<BuildSettings>();
  for (int level = FIRST_TRACKED_LEVEL; level <= LAST_TRACKED_LEVEL; ++level) {
    std::string& token = AttributionTokens[static_cast<std::size_t>(level - FIRST_TRACKED_LEVEL)];
    if (!token.empty()) continue;
    const std::string key = AttributionTokenSettingKey(level);
    token = build.GetString(key);
    if (token.size() != ATTRIBUTION_TOKEN_LENGTH) {
      DevLog::Warning("Build setting " + key + " is \"" + token + "\"; attribution tokens have " +
                      std::to_string(ATTRIBUTION_TOKEN_LENGTH) + " characters");
    }
  }
}

void BaseController::LoadBaseLevel() {
  if (CurrentBaseLevel == nullptr) return;
  // Written before OnEnabled subscribes: loading is not a level change.
  CurrentBaseLevel->SetValue(SavedBaseLevel(GetEngine().Get<SaveStore>()));
  _world = WorldOfBaseLevel(CurrentBaseLevel->Value());
  const int index = PositionInWorld(CurrentBaseLevel->Value());
  if (index >= static_cast<int>(PlayerSpawnPoints.size())) return;
  const Handle<Entity> spawn_point = PlayerSpawnPoints[static_cast<std::size_t>(index)];
  if (!spawn_point) return;
  if (PlayerTransform != nullptr) {
    if (Entity* player = PlayerTransform->Value().Get()) player->SetPosition(spawn_point->Position());
  }
  if (ActiveBaseWayPoint != nullptr) ActiveBaseWayPoint->SetValue(spawn_point);
}

void BaseController::OnEnabled() {
  if (CurrentBaseLevel) CurrentBaseLevel->OnValueChanged.Subscribe(this, &BaseController::OnBaseLevelChanged);
}

void BaseController::OnDisabled() {
  if (CurrentBaseLevel)
    CurrentBaseLevel->OnValueChanged.Unsubscribe(this, &BaseController::OnBaseLevelChanged);
}

void BaseController::OnFirstTick() {
  if (NewBaseUnlocked) NewBaseUnlocked->Raise();
  SaveStore& store = GetEngine().Get<SaveStore>();
  if (store.GetBool(FIRST_TIME_PLAYER_SAVE_KEY, true)) {
    store.SetBool(FIRST_TIME_PLAYER_SAVE_KEY, false);
    store.Save();
    if (CurrentBaseLevel) GetEngine().Get<Analytics>().LevelStarted(CurrentBaseLevel->Value());
  }
}

std::string BaseController::TokenOfLevel(int level) const {
  if (level < FIRST_TRACKED_LEVEL || level > LAST_TRACKED_LEVEL) return {};
  return AttributionTokens[static_cast<std::size_t>(level - FIRST_TRACKED_LEVEL)];
}

void BaseController::OnBaseLevelChanged() {
  if (CurrentBaseLevel == nullptr) return;
  Engine& engine = GetEngine();
  SaveStore& store = engine.Get<SaveStore>();
  const int level = CurrentBaseLevel->Value();
  if (level == 1) {
    store.SetInt(CURRENT_BASE_LEVEL_SAVE_KEY, 1);
    store.Save();
  } else {
    engine.Get<Analytics>().LevelCompleted(level - 1);
    if (level == 2) StartSequence(AndroidRequestReviewCo());
    engine.Get<Attribution>().TrackEvent(TokenOfLevel(level));
    // Saved at once, so that a restart resumes at the new base.
    store.SetInt(CURRENT_BASE_LEVEL_SAVE_KEY, level);
    store.Save();
  }
  // The level's place among this world's spawn points, counted from this world's first base (in
  // the second world level 7 is spawn point 1; counted from level 1 every base after the first
  // world would leave the way point at its first base). No wrap-around: a level of the next world
  // leaves the way point alone.
  const int index = level - 1 - BASES_PER_WORLD * _world;
  if (index >= 0 && index < static_cast<int>(PlayerSpawnPoints.size()) && ActiveBaseWayPoint != nullptr) {
    ActiveBaseWayPoint->SetValue(PlayerSpawnPoints[static_cast<std::size_t>(index)]);
  }
  if (NewBaseUnlocked) NewBaseUnlocked->Raise();
  engine.Get<Analytics>().LevelStarted(level);
}

Sequence BaseController::AndroidRequestReviewCo() {
  _reviewManager = &GetEngine().Get<ReviewService>();
  const std::shared_ptr<const ReviewOperation> request = _reviewManager->RequestReviewFlow();
  // The wait captures a plain pointer (`request` keeps the operation alive): g++ 12 destroys the
  // temporaries of a co_await expression twice, which would release a captured shared_ptr twice.
  const ReviewOperation* pending_request = request.get();
  co_await WaitUntil([pending_request] { return pending_request->IsDone(); });
  if (request->Error() != ReviewErrorCode::NoError || !request->Info()) {
    DevLog::Warning(std::string(REVIEW_ERROR_WARNING) + ReviewErrorName(request->Error()));
    co_return;
  }
  _playReviewInfo = request->Info();
  StartSequence(AndroidShowReviewCo());
}

Sequence BaseController::AndroidShowReviewCo() {
  if (_reviewManager == nullptr || !_playReviewInfo) co_return;
  const std::shared_ptr<const ReviewOperation> launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  const ReviewOperation* pending_launch = launch.get();
  co_await WaitUntil([pending_launch] { return pending_launch->IsDone(); });
  _playReviewInfo.reset();
  if (launch->Error() != ReviewErrorCode::NoError) {
    DevLog::Warning(std::string(REVIEW_ERROR_WARNING) + ReviewErrorName(launch->Error()));
  }
}

}  // namespace garrison::progression
