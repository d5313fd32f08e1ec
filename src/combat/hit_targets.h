#pragma once
// Which health a shot on an entity damages: its enemy health, else its boss health, else none.

#include "combat/health_base.h"
#include "platform/entity.h"

namespace garrison::combat {

HealthBase* FindHitTarget(const Entity& entity);

}  // namespace garrison::combat
