/*
 * Makes the boss package known to the kind registry in one call: its data asset, its five
 * components and the save key its health uses.
 */
#include "ai/boss/boss_kinds.h"

#include "ai/boss/boss_ai_controller.h"
#include "ai/boss/boss_animator.h"
#include "ai/boss/boss_data.h"
#include "ai/boss/boss_grenade_system.h"
#include "ai/boss/boss_health.h"
#include "ai/boss/on_boss_death_fx.h"

namespace garrison::ai {

void RegisterBossKinds(core::KindRegistry& kinds) {
  kinds.AddAsset<BossData>("boss_data");
  kinds.AddComponent<BossAIController>("BossAIController");
  kinds.AddComponent<BossAnimator>("BossAnimator");
  kinds.AddComponent<BossHealth>("BossHealth");
  kinds.AddComponent<BossGrenadeSystem>("BossGrenadeSystem");
  kinds.AddComponent<OnBossDeathFX>("OnBossDeathFX");
  // Registered as a prefix, so this one entry covers the key of each boss, such as Boss_1.
  kinds.AddSaveKey(BOSS_SAVE_KEY_START, core::SaveValueType::Float,
                   "a boss's remaining health as a fraction of its maximum (1 when missing)",
                   /*prefix=*/true);
}

}  // namespace garrison::ai
