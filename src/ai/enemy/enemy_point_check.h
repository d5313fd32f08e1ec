#pragma once
// Whether enemies can get where a base sends them: every turret of the base's holder names an
// enemy point (an entity carrying BaseEnemyPoint), and each of those points can be reached on the
// navigation mesh from every spawn point of the base's spawner. An enemy sent to a point it cannot
// reach ignores the failed path and stands at its spawn point for ever, holding a place under the
// alive cap, so such content must be caught when the base starts, not noticed in play.
//
// The spawner runs this when it starts; a content validation of a whole world can run it for
// each spawner too. Only immediate mesh queries are used: nothing is queued or answered later.

#include <string>
#include <vector>

namespace garrison {
class Pathfinding;
}  // namespace garrison

namespace garrison::ai {

class EnemySpawner;

struct EnemyPointFault {
  // Paths of the entities concerned, from the scene root ("World 1/Base 1/Turrets/Turret 1"); an
  // entry that does not apply to the fault is empty.
  std::string base{};
  std::string turret{};
  std::string enemy_point{};
  std::string spawn_point{};
  std::string problem{};  // what is wrong, in words

  // One line naming the base, the spawn point and the enemy point.
  std::string Message() const;
};

// Everything that keeps the spawner's enemies from their turrets' points. Brings the mesh up to
// date first (Pathfinding::EnsureMesh). Empty when every point is reachable from every spawn point.
std::vector<EnemyPointFault> FindEnemyPointFaults(Pathfinding& paths, const EnemySpawner& spawner);

}  // namespace garrison::ai
