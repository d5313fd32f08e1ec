/*
 * Runs BaseController inside a real engine and checks what it loads, saves, reports and moves as
 * the shared level value changes. A test first puts saved values into the store, then calls
 * AddController, steps one frame and only then writes the level. That order matters: the saved
 * level is read while the entity becomes active, and the first reports and the event come with the
 * first step. Later writes to the level take effect inside SetValue itself, so most checks need no
 * frame in between.
 */
#include "progression/base_controller.h"

#include "platform/review_service.h"
#include "progression_fixture.h"

namespace garrison::progression::testing {
namespace {

using Lines = std::vector<std::string>;

class BaseControllerTest : public ProgressionFixture {
 protected:
  // The entity is created inactive so that every reference is set before SetActive(true) lets the
  // component run. On return the saved level is already loaded and the player placed, without a
  // frame.
  BaseController& AddController() {
    Entity& entity = engine.CreateEntity("Base Controller", nullptr, false);
    BaseController& controller = entity.AddComponent<BaseController>([&](BaseController& c) {
      c.CurrentBaseLevel = level;
      c.NewBaseUnlocked = new_base_unlocked;
      c.PlayerTransform = player_transform;
      c.PlayerSpawnPoints = spawn_points;
      c.ActiveBaseWayPoint = way_point;
      // The first entry belongs to base 2: reaching it reports tok002. Base 1 has no token.
      c.AttributionTokens = {"tok002", "tok003", "tok004", "tok005"};
    });
    entity.SetActive(true);
    return controller;
  }
};

TEST_F(BaseControllerTest, AFreshInstallStartsOnTheFirstBaseAndReportsItOnce) {
  AddController();
  EXPECT_EQ(level->Value(), 1);
  EXPECT_EQ(Player().Position(), spawn_points[0]->Position());
  EXPECT_EQ(way_point->Value(), spawn_points[0]);
  EXPECT_EQ(unlocked_raised, 0) << "loading the level is not a level change";
  engine.Step(kFrame);
  EXPECT_EQ(unlocked_raised, 1);
  EXPECT_EQ(Reports(), Lines{"started 1"});
  // Read with a default of true, so the check passes only if false was really stored.
  EXPECT_FALSE(Store().GetBool(BaseController::FIRST_TIME_PLAYER_SAVE_KEY, true));
  engine.StepFrames(10, kFrame);
  EXPECT_EQ(Reports(), Lines{"started 1"}) << "nothing more without a level change";
}

TEST_F(BaseControllerTest, ALaterStartReportsNothingAndPlacesThePlayerByTheSavedLevel) {
  Store().SetBool(BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
  // (7 - 1) mod 5 is 1, which picks spawn_points[1].
  Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 7);
  AddController();
  engine.Step(kFrame);
  EXPECT_EQ(level->Value(), 7);
  EXPECT_EQ(Player().Position(), spawn_points[1]->Position()) << "level 7 is the second base of its world";
  EXPECT_EQ(way_point->Value(), spawn_points[1]);
  EXPECT_EQ(unlocked_raised, 1);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(BaseControllerTest, ADamagedSavedLevelBelowOneStartsOnTheFirstBase) {
  Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, -4);
  AddController();
  EXPECT_EQ(level->Value(), 1);
  EXPECT_EQ(Player().Position(), spawn_points[0]->Position()) << "not spawn point 4, where -4 would wrap to";
  EXPECT_TRUE(DevLog::Contains("Saved Current_Base_Level is -4, below the first base"));
}

TEST_F(BaseControllerTest, ReachingTheSecondBaseReportsSavesMovesTheWayPointAndAsksForAReview) {
  AddController();
  engine.Step(kFrame);
  // Drops the first start's report and event, so the expectations below see the level change
  // alone.
  Log().Clear();
  unlocked_raised = 0;

  level->SetValue(2);
  EXPECT_EQ(Reports(), (Lines{"completed 1", "token tok002", "started 2"}));
  EXPECT_EQ(Store().GetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY), 2);
  EXPECT_EQ(way_point->Value(), spawn_points[1]);
  EXPECT_NE(Player().Position(), spawn_points[1]->Position()) << "a level change does not move the player";
  EXPECT_EQ(unlocked_raised, 1);

  ReviewService& review = engine.Get<ReviewService>();
  EXPECT_EQ(review.RequestCount(), 1) << "the review sequence started with the change";
  // Twenty frames are a third of a second, enough for the request to finish and the launch to
  // follow it.
  engine.StepFrames(20, kFrame);
  EXPECT_EQ(review.LaunchCount(), 1);
  EXPECT_EQ(review.ShownCount(), 1);
  EXPECT_FALSE(DevLog::Contains(BaseController::REVIEW_ERROR_WARNING));
}

TEST_F(BaseControllerTest, TheFirstBaseOfTheNextWorldHasNoTokenAndNoSpawnPointHere) {
  AddController();
  engine.Step(kFrame);
  // Only sets the scene: base 5 puts the way point on spawn_points[4], where the check below must
  // still find it. What this jump reports is cleared.
  level->SetValue(5);
  Log().Clear();
  unlocked_raised = 0;

  level->SetValue(6);
  EXPECT_EQ(Reports(), (Lines{"completed 5", "started 6"}))
      << "an empty token is refused by the attribution service";
  EXPECT_EQ(Store().GetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY), 6);
  EXPECT_EQ(way_point->Value(), spawn_points[4]) << "no sixth spawn point: the way point stays";
  EXPECT_EQ(unlocked_raised, 1);
  EXPECT_EQ(engine.Get<ReviewService>().RequestCount(), 0) << "only the second base asks for a review";
}

// In the second world its five spawn points are those of bases 6 to 10: reaching base 7 moves the
// way point to spawn point 1, and the first base of the third world leaves it alone.
TEST_F(BaseControllerTest, InTheSecondWorldTheWayPointFollowsTheBasesOfThatWorld) {
  Store().SetBool(BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
  Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 6);
  AddController();
  engine.Step(kFrame);
  EXPECT_EQ(way_point->Value(), spawn_points[0]);
  level->SetValue(7);
  EXPECT_EQ(way_point->Value(), spawn_points[1]);
  // Skips 8 and 9 to show that the way point follows from the level alone: (10 - 1) mod 5 is 4.
  level->SetValue(10);
  EXPECT_EQ(way_point->Value(), spawn_points[4]);
  level->SetValue(11);
  EXPECT_EQ(way_point->Value(), spawn_points[4]) << "base 11 is the next world's";
}

TEST_F(BaseControllerTest, WritingLevelOneSavesItWithoutReports) {
  Store().SetBool(BaseController::FIRST_TIME_PLAYER_SAVE_KEY, false);
  // With 3 in the store, the 1 found there at the end can only come from the write below.
  Store().SetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 3);
  AddController();
  engine.Step(kFrame);
  level->SetValue(1);
  EXPECT_EQ(Reports(), Lines{"started 1"}) << "no completion and no token for level 1";
  EXPECT_EQ(Store().GetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY), 1);
  EXPECT_EQ(way_point->Value(), spawn_points[0]);
}

TEST_F(BaseControllerTest, ReviewErrorsAreOnlyLogged) {
  struct Case {
    const char* why;
    ReviewErrorCode request_error, launch_error;
    const char* expected_warning;  // empty: none
    int launches;
  };
  const std::vector<Case> cases = {
      {"the request fails: no launch", ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError,
       "ANDROID REVIEW ERROR: ErrorRequestingFlow", 0},
      {"the launch fails", ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound,
       "ANDROID REVIEW ERROR: PlayStoreNotFound", 1},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the request and launch counts apart. DevLog is shared by
    // all engines, so it has to be cleared by hand or the first warning would still be there in
    // the second case.
    Engine local;
    DevLog::Clear();
    auto* local_level = local.Get<core::AssetRegistry>().Create<core::IntRef>("level");
    local.Get<ReviewService>().Simulation().request_error = c.request_error;
    local.Get<ReviewService>().Simulation().launch_error = c.launch_error;
    // Only the level is wired, so these cases also run the controller without spawn points, way
    // point, event or tokens.
    local.CreateEntity("c").AddComponent<BaseController>(
        [&](BaseController& b) { b.CurrentBaseLevel = local_level; });
    local.Step(kFrame);
    // Level 2 is the one that starts the review sequence.
    local_level->SetValue(2);
    local.StepFrames(20, kFrame);
    EXPECT_TRUE(DevLog::Contains(c.expected_warning)) << c.why;
    EXPECT_EQ(local.Get<ReviewService>().LaunchCount(), c.launches) << c.why;
    EXPECT_EQ(local_level->Value(), 2) << c.why;
  }
}

TEST_F(BaseControllerTest, ADisabledControllerIgnoresWrites) {
  BaseController& controller = AddController();
  engine.Step(kFrame);
  controller.SetEnabled(false);
  Log().Clear();
  level->SetValue(2);
  EXPECT_TRUE(Reports().empty());
  // The default of 1 accepts a missing key as well as a stored 1; only a saved 2 would fail.
  EXPECT_EQ(Store().GetInt(BaseController::CURRENT_BASE_LEVEL_SAVE_KEY, 1), 1);
}

}  // namespace
}  // namespace garrison::progression::testing
