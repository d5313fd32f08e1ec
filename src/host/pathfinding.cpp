// The path-request queue on top of NavMesh. Requests wait in a FIFO queue tagged with the frame
// they were made in; Advance answers, in order, those made before the current frame until the
// frame's budget is spent. A request is taken off the queue before its callback runs, so a callback
// may request, cancel, rebuild or destroy freely.

#include "platform/pathfinding.h"

#include <chrono>
#include <deque>
#include <string>

#include "host/nav_mesh.h"
#include "platform/dev_log.h"
#include "platform/nav_obstacle.h"
#include "platform/nav_surface.h"

namespace garrison {
namespace {

// A requester counts as gone once it is freed or marked for destruction, or when its entity or
// any parent of it is (a destroyed parent takes its children along at the end of the frame).
bool RequesterGone(ObjectId id) {
  Object* object = ObjectRegistry::Instance().Resolve(id);
  if (object == nullptr) return true;
  const Entity* entity = nullptr;
  if (const auto* component = dynamic_cast<const Component*>(object)) {
    if (component->IsDestroyPending()) return true;
    entity = &component->GetEntity();
  } else {
    entity = dynamic_cast<const Entity*>(object);
  }
  for (; entity != nullptr; entity = entity->Parent()) {
    if (entity->IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

struct Pathfinding::Impl {
  struct Request {
    PathRequestId id = 0;
    std::uint64_t frame = 0;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    PathCallback callback;
    ObjectId requester;  // generation 0: nobody in particular
  };

  Engine& engine;
  PathfindingSettings settings;
  std::unique_ptr<NavMesh> mesh;
  std::deque<Request> queue;
  PathRequestId next_id = 1;
  bool dirty = true;  // nothing built yet

  Impl(Engine& e, PathfindingSettings s) : engine(e), settings(s) {}

  bool Build(const NavGeometry& geometry) {
    std::string error;
    mesh = NavMesh::Build(geometry, settings, error);
    dirty = false;
    if (!mesh) DevLog::Warning("Navigation mesh not built: " + error);
    return mesh != nullptr;
  }
};

Pathfinding::Pathfinding(Engine& engine) : Pathfinding(engine, PathfindingSettings{}) {}
Pathfinding::Pathfinding(Engine& engine, PathfindingSettings settings)
    : impl_(std::make_unique<Impl>(engine, settings)) {}
Pathfinding::~Pathfinding() = default;

const PathfindingSettings& Pathfinding::Settings() const {
  return impl_->settings;
}
void Pathfinding::SetSettings(const PathfindingSettings& settings) {
  const PathfindingSettings& old = impl_->settings;
  const bool mesh_changed = settings.agent_radius != old.agent_radius ||
                            settings.agent_height != old.agent_height ||
                            settings.max_climb != old.max_climb || settings.max_slope != old.max_slope ||
                            settings.cell_size != old.cell_size || settings.cell_height != old.cell_height;
  impl_->settings = settings;
  if (mesh_changed) impl_->dirty = true;
}

NavGeometry Pathfinding::CollectSceneGeometry(const Engine& engine) {
  NavGeometry geometry;
  for (const NavSurface* surface : engine.FindAll<NavSurface>()) {
    if (surface->IsActiveAndEnabled()) geometry.surfaces.push_back(surface->WorldBox());
  }
  for (const NavObstacle* obstacle : engine.FindAll<NavObstacle>()) {
    if (obstacle->IsActiveAndEnabled()) geometry.obstacles.push_back(obstacle->WorldBox());
  }
  return geometry;
}

bool Pathfinding::Rebuild() {
  return impl_->Build(CollectSceneGeometry(impl_->engine));
}
bool Pathfinding::Rebuild(const NavGeometry& geometry) {
  return impl_->Build(geometry);
}
void Pathfinding::MarkDirty() {
  impl_->dirty = true;
}
bool Pathfinding::EnsureMesh() {
  if (impl_->dirty && impl_->settings.auto_rebuild) Rebuild();
  return HasMesh();
}
bool Pathfinding::HasMesh() const {
  return impl_->mesh != nullptr;
}
int Pathfinding::PolygonCount() const {
  return impl_->mesh ? impl_->mesh->PolygonCount() : 0;
}

PathRequestId Pathfinding::RequestPath(glm::vec3 start, glm::vec3 end, PathCallback callback,
                                       Handle<Object> requester) {
  const PathRequestId id = impl_->next_id++;
  impl_->queue.push_back({id, impl_->engine.FrameCount(), start, end, std::move(callback), requester.Id()});
  return id;
}

bool Pathfinding::CancelRequest(PathRequestId id) {
  auto& queue = impl_->queue;
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->id == id) {
      queue.erase(it);
      return true;
    }
  }
  return false;
}

int Pathfinding::CancelRequests(Handle<Object> requester) {
  const ObjectId id = requester.Id();
  if (id.generation == 0) return 0;  // an empty handle names no requester
  auto& queue = impl_->queue;
  const auto before = queue.size();
  std::erase_if(queue, [id](const Impl::Request& request) { return request.requester == id; });
  return static_cast<int>(before - queue.size());
}

std::size_t Pathfinding::PendingRequestCount() const {
  return impl_->queue.size();
}

PathResult Pathfinding::FindPath(glm::vec3 start, glm::vec3 end) const {
  if (!impl_->mesh) return {};
  return impl_->mesh->FindPath(start, end, impl_->settings);
}

bool Pathfinding::SamplePosition(glm::vec3 point, float max_distance, glm::vec3& on_mesh) const {
  return impl_->mesh && impl_->mesh->SamplePosition(point, max_distance, on_mesh);
}

bool Pathfinding::IsReachable(glm::vec3 start, glm::vec3 end) const {
  return FindPath(start, end).status == PathStatus::Complete;
}

bool Pathfinding::IsStraightPathClear(glm::vec3 from, glm::vec3 to) const {
  return impl_->mesh && impl_->mesh->IsStraightPathClear(from, to, impl_->settings);
}

void Pathfinding::Advance(float /*scaled_delta*/, float /*unscaled_delta*/) {
  Impl& m = *impl_;
  if (m.queue.empty()) return;
  EnsureMesh();

  using Clock = std::chrono::steady_clock;
  const std::uint64_t frame = m.engine.FrameCount();
  const int max_count = std::max(m.settings.max_requests_per_frame, 1);
  const float max_us = m.settings.max_microseconds_per_frame;
  const Clock::time_point began = Clock::now();
  int answered = 0;
  while (!m.queue.empty() && answered < max_count) {
    // The queue is in request order, so once one is from this frame all the rest are too.
    if (m.queue.front().frame >= frame) break;
    if (max_us > 0.0f && answered > 0 &&
        std::chrono::duration<float, std::micro>(Clock::now() - began).count() >= max_us) {
      break;
    }
    Impl::Request request = std::move(m.queue.front());
    m.queue.pop_front();
    if (request.requester.generation != 0 && RequesterGone(request.requester)) continue;
    const PathResult result = FindPath(request.start, request.end);
    ++answered;
    if (request.callback) request.callback(result.waypoints, result.Error());
  }
}

void Pathfinding::SceneUnloading() {
  // The next scene brings its own surfaces; requests of the old scene's units are dropped with
  // their requesters, the others are answered on the next scene's mesh.
  impl_->dirty = true;
}

}  // namespace garrison
