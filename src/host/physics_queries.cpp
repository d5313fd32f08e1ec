// Physics internals: overlap, ray and sweep queries.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "host/physics_internal.h"

namespace garrison {

namespace {

// The rotation that turns +y onto `direction` (unit).
glm::quat FromUp(glm::vec3 direction) {
  // The axis for the turn is the cross product of +y and the target. It shrinks to nothing when
  // the two are parallel or opposite, so both cases return before the normalize below.
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float d = glm::dot(up, direction);
  if (d > 0.99999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Straight down leaves the axis undetermined, and any one perpendicular to y will do. A half
  // turn about x takes +y to -y.
  if (d < -0.99999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 axis = glm::normalize(glm::cross(up, direction));
  // For direction (1, 0, 0), d is 0 and the axis is (0, 0, -1), giving a quarter turn that takes
  // +y to +x. The clamp keeps rounding from pushing acos out of its domain.
  return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

// Projects the point on the line, then clamps to the segment's ends. With a = (0, 0, 0), b = (4,
// 0, 0) and point (6, 3, 0), t is 24 / 16 = 1.5, clamped to 1, and the result is 2 * 2 + 3 * 3 =
// 13. A segment of zero length acts as the single point a, which is how spheres use it.
float SegmentDistanceSq(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float len_sq = glm::dot(ab, ab);
  const float t = len_sq > 0.0f ? std::clamp(glm::dot(point - a, ab) / len_sq, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 d = point - (a + ab * t);
  return glm::dot(d, d);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------

bool Physics::Impl::HitTriggers(QueryTriggers triggers) const {
  // Only UseDefault consults the settings; of the explicit values, only Collide lets triggers
  // through.
  return triggers == QueryTriggers::UseDefault ? settings.queries_hit_triggers
                                               : triggers == QueryTriggers::Collide;
}

// The common filter of the overlap, ray and sweep callbacks. It reads applied_trigger, the flag
// stored when the shape was last built, rather than the collider's live field. The null test must
// come first because the layer is reached through the state.
bool Physics::Impl::Accept(const btCollisionObject* object, LayerMask mask, bool triggers) {
  const ColliderState* state = StateOf(object);
  if (state == nullptr) return false;
  if (!mask.Contains(state->collider->GetEntity().Layer())) return false;
  return triggers || !state->applied_trigger;
}

// Has to run before a query looks at any pose. With automatic syncing off, a query sees the world
// as it was last synchronised.
void Physics::Impl::BeforeQuery() {
  if (settings.auto_sync_transforms) Sync();
}

// Colliders whose exact shape touches `shape` at `pose`, in no particular order (deduplicated).
void Physics::Impl::Overlap(const btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                            bool triggers, std::vector<ColliderState*>& out) {
  struct Callback final : btCollisionWorld::ContactResultCallback {
    Callback(const btCollisionObject& query_object, LayerMask query_mask, bool query_triggers,
             std::uint64_t query_stamp, std::vector<ColliderState*>& results)
        : query(query_object), mask(query_mask), triggers(query_triggers), stamp(query_stamp), out(results) {}
    // Bullet asks this per broadphase proxy, so a rejected collider never reaches the costlier
    // exact shape test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // Bullet also reports near misses, as points with a positive distance; penetration is
      // negative. Only points up to kTouchDistance count as touching.
      if (point.getDistance() > kTouchDistance) return 0;
      // The query object may arrive as either of the two wrappers, so its address decides which
      // one is the found collider.
      const btCollisionObject* other =
          w0->getCollisionObject() == &query ? w1->getCollisionObject() : w0->getCollisionObject();
      ColliderState* state = StateOf(other);
      // One collider can produce several contact points. Marking it with this query's stamp lets
      // the first point add it and the others pass by, with no search through the results.
      if (state != nullptr && state->query_stamp != stamp) {
        state->query_stamp = stamp;
        out.push_back(state);
      }
      return 0;
    }
    const btCollisionObject& query;
    LayerMask mask;
    bool triggers;
    std::uint64_t stamp;
    std::vector<ColliderState*>& out;
  };
  // A temporary object that is never added to the world; it only lends contactTest a shape and a
  // pose. The const_cast is there because Bullet's setter takes a non-const pointer.
  btCollisionObject query;
  query.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  query.setWorldTransform(pose);
  // Each call takes a new stamp, so marks left by earlier queries don't count. SphereCastAll reads
  // query_stamp after its overlap to recognise the colliders found there.
  Callback callback(query, mask, triggers, ++query_stamp, out);
  world.contactTest(&query, callback);
}

// Sorted overlap (see the header): distance from the segment a..b to the collider's centre.
void Physics::Impl::SortedOverlap(const btCollisionShape& shape, const btTransform& pose, glm::vec3 a,
                                  glm::vec3 b, LayerMask mask, QueryTriggers triggers) {
  // The results stay in scratch_sorted for TakeAll or TakeInto, and the next sorted query
  // overwrites them, so they must be taken before that.
  BeforeQuery();
  scratch_states.clear();
  Overlap(shape, pose, mask, HitTriggers(triggers), scratch_states);
  scratch_sorted.clear();
  for (ColliderState* state : scratch_states) {
    const btCollisionObject* object = state->Object();
    if (object == nullptr) continue;  // found through the world, so never; keeps the compiler sure
    const glm::vec3 centre = ToGlm(object->getWorldTransform().getOrigin());
    scratch_sorted.emplace_back(SegmentDistanceSq(centre, a, b), state);
  }
  // Squared distances order the same way as distances. Ties go to the lower serial, which makes
  // the order independent of how Bullet walked the world.
  std::sort(scratch_sorted.begin(), scratch_sorted.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->Serial() < y.second->Serial();
  });
}

// Passing the centre as both segment ends makes the sort key the plain distance from the centre. A
// negative radius is treated as 0.
void Physics::Impl::SortedSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  const btSphereShape sphere(std::max(radius, 0.0f));
  SortedOverlap(sphere, MakeTransform(center, glm::quat(1, 0, 0, 0)), center, center, mask, triggers);
}

void Physics::Impl::SortedCapsule(glm::vec3 p0, glm::vec3 p1, float radius, LayerMask mask,
                                  QueryTriggers triggers) {
  const glm::vec3 axis = p1 - p0;
  const float length = glm::length(axis);
  const glm::vec3 mid = (p0 + p1) * 0.5f;
  // Dividing by so short a length would give a meaningless direction, so a capsule with coinciding
  // ends is queried as a sphere.
  if (length < 1e-6f) {
    SortedSphere(mid, radius, mask, triggers);
    return;
  }
  // Bullet's capsule stands along y and its height excludes the caps, so the distance between the
  // end points fits directly. From (0, 0, 0) to (0, 0, 3) with radius 0.5, the height is 3, the
  // whole capsule is 4 long, and its middle is (0, 0, 1.5).
  const btCapsuleShape capsule(std::max(radius, 0.0f), length);
  SortedOverlap(capsule, MakeTransform(mid, FromUp(axis / length)), p0, p1, mask, triggers);
}

std::vector<Collider*> Physics::Impl::TakeAll() const {
  std::vector<Collider*> out;
  out.reserve(scratch_sorted.size());
  for (const auto& [distance, state] : scratch_sorted) out.push_back(state->collider);
  return out;
}

int Physics::Impl::TakeInto(std::span<Collider*> results) const {
  // When the span is too small the nearest colliders win, because the list is already sorted.
  // Entries past the returned count are left untouched.
  const std::size_t count = std::min(results.size(), scratch_sorted.size());
  for (std::size_t i = 0; i < count; ++i) results[i] = scratch_sorted[i].second->collider;
  return static_cast<int>(count);
}

bool Physics::Impl::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit* hit, float max_distance,
                            LayerMask mask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused as well as zero and negative values.
  if (!(length > 1e-12f) || !(max_distance > 0.0f)) return false;
  BeforeQuery();
  const glm::vec3 unit = direction / length;
  // Bullet's hit fractions refer to this capped length, so they must be multiplied by it and not
  // by max_distance.
  const float distance = std::min(max_distance, kMaxQueryDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * distance);

  struct Callback final : btCollisionWorld::RayResultCallback {
    Callback(LayerMask query_mask, bool query_triggers) : mask(query_mask), triggers(query_triggers) {
      // Mesh triangles are hit only from their front side, and convex shapes are tested with
      // Bullet's GJK cast.
      m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
      if (result.m_hitFraction <= 0.0f) return m_closestHitFraction;  // started inside this shape
      // An equal fraction passes here on purpose, so that the next test can settle ties.
      if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
      const ColliderState* state = StateOf(result.m_collisionObject);
      // At exactly equal distance the lower serial is kept, whichever of the two Bullet reports
      // first.
      if (result.m_hitFraction == m_closestHitFraction && best != nullptr && state != nullptr &&
          state->Serial() > best->Serial()) {
        return m_closestHitFraction;
      }
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      best = state;
      // Bullet may give the normal in the object's own frame; the object's rotation then brings it
      // to world space.
      normal = normal_in_world
                   ? result.m_hitNormalLocal
                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      return result.m_hitFraction;
    }
    LayerMask mask;
    bool triggers;
    const ColliderState* best = nullptr;
    btVector3 normal{0, 0, 0};
  } callback(mask, HitTriggers(triggers));
  world.rayTest(from, to, callback);
  if (callback.best == nullptr) return false;
  if (hit != nullptr) {
    // A fraction of 0.25 on a ray of length 40 gives a distance of 10. A null hit is allowed for
    // callers that only need the yes or no.
    hit->distance = callback.m_closestHitFraction * distance;
    hit->point = origin + unit * hit->distance;
    const glm::vec3 n = ToGlm(callback.normal);
    hit->normal = glm::length(n) > 0.0f ? glm::normalize(n) : -unit;
    hit->collider = Handle<Collider>(callback.best->collider);
  }
  return true;
}

std::vector<RaycastHit> Physics::Impl::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                     float max_distance, LayerMask mask,
                                                     QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  // Unlike Raycast, a distance of 0 is accepted: it reports just the colliders touching the sphere
  // at its start.
  if (!(length > 1e-12f) || max_distance < 0.0f) return hits;
  BeforeQuery();
  const glm::vec3 unit = direction / length;
  const float distance = std::min(max_distance, kMaxQueryDistance);
  const bool hit_triggers = HitTriggers(triggers);
  const btSphereShape sphere(std::max(radius, kMinExtent));
  const btTransform start = MakeTransform(origin, glm::quat(1, 0, 0, 0));

  struct Entry {
    float distance;
    ColliderState* state;
    RaycastHit hit;
  };
  std::vector<Entry> entries;
  std::vector<ColliderState*> initial;
  // The cast has two parts. Colliders already touched at the start are gathered here with distance
  // 0, and the sweep below then adds those met along the way.
  Overlap(sphere, start, mask, hit_triggers, initial);
  for (ColliderState* state : initial) {
    RaycastHit hit;
    hit.distance = 0.0f;
    hit.point = state->collider->ClosestPoint(origin);
    // A touch at the start has no direction of impact, so the normal is taken to face back along
    // the cast.
    hit.normal = -unit;
    hit.collider = Handle<Collider>(state->collider);
    entries.push_back({0.0f, state, hit});
  }
  if (distance > 0.0f) {
    struct Callback final : btCollisionWorld::ConvexResultCallback {
      Callback(LayerMask query_mask, bool query_triggers, std::uint64_t initial_stamp)
          : mask(query_mask), triggers(query_triggers), skip_stamp(initial_stamp) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The overlap has just stamped the initial colliders, so they are left out here and not
        // reported twice. Accept must come first, since it establishes that the state is not null.
        return Accept(object, mask, triggers) && StateOf(object)->query_stamp != skip_stamp;
      }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
        ColliderState* state = StateOf(result.m_hitCollisionObject);
        if (state == nullptr) return m_closestHitFraction;
        const btVector3 normal =
            normal_in_world
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A collider can be reported more than once, for instance by several triangles of a mesh.
        // It keeps one entry, the one with the smallest fraction.
        for (auto& found : hits) {
          if (found.state == state) {
            if (result.m_hitFraction < found.fraction)
              found = {state, result.m_hitFraction, result.m_hitPointLocal, normal};
            return m_closestHitFraction;
          }
        }
        hits.push_back({state, result.m_hitFraction, result.m_hitPointLocal, normal});
        return m_closestHitFraction;  // stays 1: every collider along the way is wanted
      }
      struct Found {
        ColliderState* state;
        float fraction;
        btVector3 point;
        btVector3 normal;
      };
      LayerMask mask;
      bool triggers;
      std::uint64_t skip_stamp;
      std::vector<Found> hits;
    } callback(mask, hit_triggers, query_stamp);
    const btTransform end = MakeTransform(origin + unit * distance, glm::quat(1, 0, 0, 0));
    world.convexSweepTest(&sphere, start, end, callback);
    for (const auto& found : callback.hits) {
      RaycastHit hit;
      hit.distance = found.fraction * distance;
      hit.point = ToGlm(found.point);
      const glm::vec3 n = ToGlm(found.normal);
      hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -unit;
      hit.collider = Handle<Collider>(found.state->collider);
      entries.push_back({hit.distance, found.state, hit});
    }
  }
  // Initial touches sort first with their distance of 0; equal distances fall back to the serial
  // for a repeatable order.
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.state->Serial() < y.state->Serial();
  });
  hits.reserve(entries.size());
  for (const Entry& entry : entries) hits.push_back(entry.hit);
  return hits;
}

}  // namespace garrison
