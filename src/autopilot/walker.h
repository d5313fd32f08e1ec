#pragma once
// Walks the character to a point the way a thumb on the on-screen stick would: it asks the host's
// pathfinding for the way around walls and pushes the stick towards the next corner.

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine.h"

namespace garrison::autopilot {

class Walker {
 public:
  // Closer than this to the last corner counts as there.
  static constexpr float ARRIVE_DISTANCE = 0.35f;
  // A path is asked for again after this many seconds, in case the walls moved.
  static constexpr float REPATH_SECONDS = 1.0f;
  // Pushing the stick without getting this far in STUCK_SECONDS, something the ground does not
  // show stands in the way (an enemy in a gate); it steps aside for SIDESTEP_SECONDS, to the other
  // side each time, and then goes on.
  static constexpr float STUCK_DISTANCE = 0.1f;
  static constexpr float STUCK_SECONDS = 1.0f;
  static constexpr float SIDESTEP_SECONDS = 0.6f;

  // The stick to hold this frame to walk from `from` towards `target`; zero once there.
  // `delta_time` is the game time since the last call.
  glm::vec2 Steer(const Engine& engine, glm::vec3 from, glm::vec3 target, float delta_time);
  void Forget() { corners_.clear(); }
  bool SteppingAside() const { return sidestep_seconds_ > 0.0f; }
  bool Arrived(glm::vec3 from, glm::vec3 target) const;
  // Whether the ground leads from `from` to within `near` of `target` (a shut door or a closed
  // wall leaves only a partial way). True without a mesh: then nothing is known to be in the way.
  static bool CanReach(const Engine& engine, glm::vec3 from, glm::vec3 target, float near);
  // Whether nothing on the ground stands between two points (a wall would stop shots too).
  static bool ClearLine(const Engine& engine, glm::vec3 from, glm::vec3 to);
  // The way on the ground from `from` to `to` as a line of corners, both ends included (as near to
  // `to` as the ground leads); the straight line without a mesh or with nothing in the way.
  static std::vector<glm::vec3> Way(const Engine& engine, glm::vec3 from, glm::vec3 to);

 private:
  void PlanPath(const Engine& engine, glm::vec3 from, glm::vec3 target);
  // Appends the corners of the way round what stands between the two points (as near to `to` as
  // the ground leads); false, appending nothing, without a mesh or with nothing in the way.
  static bool CornersAround(const Engine& engine, glm::vec3 from, glm::vec3 to,
                            std::vector<glm::vec3>& corners);

  std::vector<glm::vec3> corners_;
  std::size_t next_corner_ = 0;
  glm::vec3 planned_target_{0.0f};
  float since_plan_ = 0.0f;
  // Where it last got on from, and for how long it has pushed since without getting anywhere.
  glm::vec3 progress_from_{0.0f};
  float pushing_seconds_ = 0.0f;
  float sidestep_seconds_ = 0.0f;
  float sidestep_side_ = 1.0f;
};

}  // namespace garrison::autopilot
