/*
 * Pins down two ways of keeping a single instance of a component. The plain kind is elected when
 * Instance(engine) is called: it takes the first one found, creates one if there is none, and
 * destroys the other components but not their entities. The persistent kind claims its place as
 * the scene is built, survives later loads, and a second copy takes its whole entity with it.
 * Duplicates are gone after the next frame, so the tests step the engine before checking.
 */
#include <gtest/gtest.h>

#include "core/korvane_singleton.h"
#include "core/korvane_singleton_persistent.h"
#include "frame_times.h"
#include "platform/dev_log.h"
#include "platform/engine.h"

namespace garrison::core {
namespace {

class Effects : public KorvaneSingleton<Effects> {
 public:
  int id = 0;
};

class Services : public KorvaneSingletonPersistent<Services> {
 public:
  int setups = 0;

 protected:
  // Counts on the instance itself, so a value still at 1 after a reload shows that the survivor
  // was not set up a second time.
  void OnSingletonCreated() override { ++setups; }
};

std::size_t ErrorCount() {
  std::size_t errors = 0;
  for (const LogLine& line : DevLog::Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
  return errors;
}

TEST(KorvaneSingletonTest, CreatedOnDemandWhenNoneExists) {
  Engine engine;
  Effects& effects = Effects::Instance(engine);
  EXPECT_EQ(effects.GetEntity().Name(), "Effects");
  EXPECT_EQ(&Effects::Instance(engine), &effects) << "the same instance afterwards";
}

TEST(KorvaneSingletonTest, ElectsTheFirstAndDestroysTheOthersWithOneError) {
  DevLog::Clear();
  Engine engine;
  Entity& holder = engine.CreateEntity("holder");
  Effects& first = holder.AddComponent<Effects>([](Effects& e) { e.id = 1; });
  Effects& second = engine.CreateEntity("other").AddComponent<Effects>([](Effects& e) { e.id = 2; });
  Handle<Effects> second_handle(second);
  EXPECT_EQ(&Effects::Instance(engine), &first);
  // Asking twice is deliberate: the error count of 1 below shows that the election and its message
  // are not repeated.
  EXPECT_EQ(&Effects::Instance(engine), &first);
  engine.Step(kEighthSecondFrame);
  EXPECT_FALSE(second_handle) << "the duplicate component is destroyed";
  EXPECT_NE(engine.FindEntity("other"), nullptr) << "its entity stays";
  if (DevLog::Enabled()) {
    EXPECT_TRUE(DevLog::Contains("There is more than one Effects in the scene."));
    EXPECT_EQ(ErrorCount(), 1u);
  }
}

TEST(KorvaneSingletonTest, NewEngineElectsAgain) {
  // The static instance of a previous run reads empty once its engine is gone.
  Engine engine;
  Effects& effects = Effects::Instance(engine);
  // The instance elected in the test above had id 1, so 0 means a new one was made for this
  // engine.
  EXPECT_EQ(effects.id, 0);
}

TEST(KorvaneSingletonPersistentTest, SecondCopyDestroysItsOwnEntity) {
  Engine engine;
  engine.RegisterScene(1, "world",
                       [](Engine& e, Scene&) { e.CreateEntity("services").AddComponent<Services>(); });
  engine.LoadScene(1);
  Services* first = Services::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetEntity().SurvivesSceneLoad());
  EXPECT_EQ(first->setups, 1);

  Handle<Services> first_handle(first);
  engine.LoadScene(1);  // the reloaded scene brings a second copy
  engine.Step(kEighthSecondFrame);
  EXPECT_TRUE(first_handle);
  EXPECT_EQ(Services::Instance(), first);
  EXPECT_EQ(first->setups, 1);
  EXPECT_EQ(engine.FindAll<Services>().size(), 1u);
  std::size_t named = 0;
  // Counting components is not enough: a copy that removed just its component would leave a second
  // root entity with this name.
  for (Entity* root : engine.RootEntities()) named += root->Name() == "services" ? 1 : 0;
  EXPECT_EQ(named, 1u) << "the copy's entity is gone";
}

}  // namespace
}  // namespace garrison::core
