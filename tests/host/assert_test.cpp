/*
 * Checks GARRISON_ASSERT in whichever form the build gives it. With NDEBUG defined, the macro must
 * leave its condition unevaluated; otherwise a false condition must end the process with a
 * readable message. The death tests go on to trigger the engine's own guards on handles,
 * components and object ids.
 */
#include "platform/assert.h"

#include <gtest/gtest.h>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/entity.h"

namespace garrison {
namespace {

class Probe : public Component {};

#ifdef NDEBUG

TEST(Assert, CompilesToNothingInReleaseBuilds) {
  int evaluated = 0;
  GARRISON_ASSERT(++evaluated == 0, "never checked");
  GARRISON_ASSERT(false, "never stops a release build");
  EXPECT_EQ(evaluated, 0) << "the condition is not even evaluated";
}

#else

TEST(AssertDeathTest, StopsWithFileLineConditionAndMessage) {
  int holds = 1;
  GARRISON_ASSERT(holds == 1, "a kept promise passes");
  // EXPECT_DEATH runs its statement in a child process, so this test goes on afterwards. The text
  // is a regular expression, hence the escaped dot and the digit pattern for the line.
  EXPECT_DEATH(GARRISON_ASSERT(holds == 2, "the promise was broken"),
               "assert_test\\.cpp:[0-9]+: assertion failed: holds == 2: the promise was broken");
}

// The guards the engine keeps for its callers' mistakes, each stopping a development build.
TEST(AssertDeathTest, MisusedHandlesAndComponentsStopADevelopmentBuild) {
  Engine engine;
  Handle<Probe> gone = engine.CreateEntity("probe").AddComponent<Probe>();
  engine.Destroy(gone->GetEntity());
  // Destroy only marks the entity; the step carries it out and empties the handle.
  engine.Step(0.02f);
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.Get(), nullptr) << "Get stays the way to ask";
  EXPECT_DEATH(static_cast<void>(gone->Enabled()), "reached through an empty handle");
  EXPECT_DEATH(static_cast<void>((*gone).Enabled()), "dereferenced an empty handle");

  Probe loose;
  EXPECT_DEATH(static_cast<void>(loose.GetEntity()), "before it was added to one");
  EXPECT_DEATH(static_cast<void>(loose.GetEngine()), "before it was added to an entity");

  ObjectId freed;
  {
    Probe once;
    freed = once.Id();
  }
  EXPECT_DEATH(ObjectRegistry::Instance().Unregister(freed), "unregistered twice");
}

#endif

}  // namespace
}  // namespace garrison
