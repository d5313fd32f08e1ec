#pragma once
// A point enemies appear at. Authored responses bring it into its base's spawner, or take it
// out again, when the part of the base around it opens or closes.

#include "ai/enemy/enemy_spawner.h"
#include "platform/component.h"
#include "platform/describe.h"

namespace garrison::ai {

class EnemySpawnPoint : public Component {
 public:
  Handle<EnemySpawner> Spawner;  // the base's spawner, for the two operations below

  void Describe(FieldVisitor& v) override {
    v.Field("Spawner", Spawner);
    v.Operation("AddToList", &EnemySpawnPoint::AddToList);
    v.Operation("RemoveFromList", &EnemySpawnPoint::RemoveFromList);
  }
  void AddToList() {
    if (EnemySpawner* spawner = Spawner.Get()) spawner->AddToList(*this);
  }
  void RemoveFromList() {
    if (EnemySpawner* spawner = Spawner.Get()) spawner->RemoveFromList(*this);
  }
};

}  // namespace garrison::ai
