#pragma once
// The data every action of one unit shares. A kind's brain holds two records: `Refs`, the unit's
// authored references, filled once; and a cache of its working data (target, path, flags), which
// actions of one state leave for the actions of the next.

namespace garrison {
class Entity;
class RigidBody;
}  // namespace garrison

namespace garrison::ai {

class StateManager;

class AIBrain {
 public:
  AIBrain() = default;
  AIBrain(const AIBrain&) = delete;
  AIBrain& operator=(const AIBrain&) = delete;
  virtual ~AIBrain() = default;

  // The references every unit kind has; each kind's record derives from it.
  struct AIReferenceData {
    AIReferenceData(StateManager* ai, Entity* entity, RigidBody* rb) : AI(ai), Self(entity), Rb(rb) {}
    StateManager* AI = nullptr;  // lets actions request changes of state
    Entity* Self = nullptr;      // the unit's own entity
    RigidBody* Rb = nullptr;     // the unit's body, or none
  };
};

}  // namespace garrison::ai
