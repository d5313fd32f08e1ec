// Navigation mesh on Recast (building) and Detour (queries).
//
// Build, as one tile over the bounds of the walkable surfaces:
//   1. The top face of every NavSurface box is rasterised; faces steeper than max_slope are not
//      walkable. Obstacles are not rasterised: a closed box leaves an open pocket between its
//      bottom and top faces that Recast would take for floor (a walkable island inside every
//      building), so obstacles are stamped instead.
//   2. The usual span filters (steps up to max_climb, ledges, head room).
//   3. Each obstacle's footprint (the convex hull of its corners seen from above) is marked not
//      walkable for every floor from one agent height below its bottom to its top, so an agent
//      neither walks through it nor ducks under a low one.
//   4. Erosion by the agent radius, so corridors keep clear of walls and obstacles.
//   5. Regions (watershed), contours, polygons, height detail, Detour tile.
// Queries snap both ends with findNearestPoly inside the snap extents; a zero polygon reference is
// never accepted as a hit.

#include "host/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace garrison {
namespace {

// Every walkable polygon carries this flag; Detour's default filter skips polygons without flags.
constexpr unsigned short kWalkableFlag = 1;
// Small islands (fewer cells than this, squared) are dropped; regions below the merge size join
// their neighbours. Values of the Recast sample, in cells.
constexpr int kMinRegionCells = 8;
constexpr int kMergeRegionCells = 20;
constexpr int kMaxVertsPerPoly = 6;

// Forwards Recast's errors so a failed build says why.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string first_error;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR && first_error.empty())
      first_error.assign(message, static_cast<std::size_t>(length));
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

std::array<glm::vec3, 8> Corners(const NavBox& box) {
  const glm::vec3 half = glm::abs(box.size) * 0.5f;
  std::array<glm::vec3, 8> corners{};
  int i = 0;
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f})
        corners[i++] = box.center + box.rotation * (half * glm::vec3(sx, sy, sz));
    }
  }
  return corners;
}

// Convex hull in the xz plane (monotone chain); returns the hull's points in order.
std::vector<glm::vec2> FootprintHull(const std::array<glm::vec3, 8>& corners) {
  std::vector<glm::vec2> points;
  for (const glm::vec3& c : corners) points.emplace_back(c.x, c.z);
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

bool Finite(const NavBox& box) {
  auto ok = [](float v) { return std::isfinite(v); };
  return ok(box.center.x) && ok(box.center.y) && ok(box.center.z) && ok(box.size.x) && ok(box.size.y) &&
         ok(box.size.z) && ok(box.rotation.w) && ok(box.rotation.x) && ok(box.rotation.y) &&
         ok(box.rotation.z);
}

}  // namespace

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  int query_nodes = 0;
  int polygons = 0;
  // Scratch for queries, kept to avoid allocating per request.
  std::vector<dtPolyRef> corridor;
  std::vector<float> straight;

  // Re-initialises the query when the search-node setting changed since the last query.
  dtNavMeshQuery& Query(const PathfindingSettings& settings) {
    const int nodes = std::clamp(settings.max_search_nodes, 64, 65535);
    if (nodes != query_nodes) {
      query->init(mesh.get(), nodes);
      query_nodes = nodes;
    }
    return *query;
  }

  // Puts `point` on the mesh within `extents`; false (and ref 0) when no polygon is near.
  bool Snap(const dtNavMeshQuery& q, glm::vec3 point, glm::vec3 extents, dtPolyRef& ref,
            glm::vec3& on_mesh) const {
    ref = 0;
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    float nearest[3] = {point.x, point.y, point.z};
    const dtStatus status = q.findNearestPoly(center, half, &filter, &ref, nearest);
    if (dtStatusFailed(status) || ref == 0) return false;
    on_mesh = {nearest[0], nearest[1], nearest[2]};
    return true;
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

int NavMesh::PolygonCount() const {
  return impl_->polygons;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const PathfindingSettings& settings,
                                        std::string& error) {
  error.clear();
  const float cs = std::max(settings.cell_size, 0.01f);
  const float ch = std::max(settings.cell_height, 0.01f);

  // 1. Walkable faces: the top of each surface box, wound so that its normal points up.
  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavBox& box : geometry.surfaces) {
    if (!Finite(box)) continue;
    const glm::vec3 h = glm::abs(box.size) * 0.5f;
    const glm::vec3 top[4] = {
        box.center + box.rotation * glm::vec3(-h.x, h.y, -h.z),
        box.center + box.rotation * glm::vec3(-h.x, h.y, h.z),
        box.center + box.rotation * glm::vec3(h.x, h.y, h.z),
        box.center + box.rotation * glm::vec3(h.x, h.y, -h.z),
    };
    const int base = static_cast<int>(verts.size() / 3);
    for (const glm::vec3& v : top) verts.insert(verts.end(), {v.x, v.y, v.z});
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const int vert_count = static_cast<int>(verts.size() / 3);
  const int tri_count = static_cast<int>(tris.size() / 3);
  if (tri_count == 0) {
    error = "no walkable surface";
    return nullptr;
  }

  rcConfig config{};
  config.cs = cs;
  config.ch = ch;
  config.walkableSlopeAngle = std::clamp(settings.max_slope, 0.0f, 89.0f);
  config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agent_height / ch)));
  config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.max_climb / ch)));
  config.walkableRadius = std::clamp(static_cast<int>(std::ceil(settings.agent_radius / cs)), 0, 254);
  config.maxEdgeLen = static_cast<int>(12.0f / cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = kMinRegionCells * kMinRegionCells;
  config.mergeRegionArea = kMergeRegionCells * kMergeRegionCells;
  config.maxVertsPerPoly = kMaxVertsPerPoly;
  config.detailSampleDist = cs * 6.0f;
  config.detailSampleMaxError = ch;
  rcCalcBounds(verts.data(), vert_count, config.bmin, config.bmax);
  // Room above the highest floor for the head-room test, and a margin below.
  config.bmax[1] += settings.agent_height + ch;
  config.bmin[1] -= ch;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  if (config.width <= 0 || config.height <= 0 ||
      static_cast<long long>(config.width) * config.height > 16'000'000LL) {
    error = "walkable area of " + std::to_string(config.width) + " x " + std::to_string(config.height) +
            " cells is empty or too large for one tile (raise cell_size)";
    return nullptr;
  }

  BuildContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    error = "heightfield: " + ctx.first_error;
    return nullptr;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(tri_count), 0);
  rcMarkWalkableTriangles(&ctx, config.walkableSlopeAngle, verts.data(), vert_count, tris.data(), tri_count,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vert_count, tris.data(), areas.data(), tri_count, *solid,
                            config.walkableClimb)) {
    error = "rasterising: " + ctx.first_error;
    return nullptr;
  }

  // 2.
  rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb, *solid, *chf)) {
    error = "compact heightfield: " + ctx.first_error;
    return nullptr;
  }
  solid.reset();

  // 3.
  std::vector<float> hull_verts;
  for (const NavBox& box : geometry.obstacles) {
    if (!Finite(box)) continue;
    const auto corners = Corners(box);
    float low = corners[0].y;
    float high = corners[0].y;
    for (const glm::vec3& c : corners) {
      low = std::min(low, c.y);
      high = std::max(high, c.y);
    }
    const std::vector<glm::vec2> hull = FootprintHull(corners);
    if (hull.size() < 3) continue;  // a box with no footprint blocks nothing
    hull_verts.clear();
    for (glm::vec2 p : hull) hull_verts.insert(hull_verts.end(), {p.x, low, p.y});
    rcMarkConvexPolyArea(&ctx, hull_verts.data(), static_cast<int>(hull.size()), low - settings.agent_height,
                         high, RC_NULL_AREA, *chf);
  }

  // 4.
  if (config.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, config.walkableRadius, *chf)) {
    error = "erosion: " + ctx.first_error;
    return nullptr;
  }

  // 5.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, config.minRegionArea, config.mergeRegionArea)) {
    error = "regions: " + ctx.first_error;
    return nullptr;
  }
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    error = "contours: " + ctx.first_error;
    return nullptr;
  }
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *polys)) {
    error = "polygons: " + ctx.first_error;
    return nullptr;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    error = "height detail: " + ctx.first_error;
    return nullptr;
  }
  if (polys->npolys == 0) {
    error = "nothing walkable is left once obstacles and the agent radius are taken off";
    return nullptr;
  }
  if (polys->nverts >= 0xffff) {
    error = "too many mesh vertices for one tile (raise cell_size)";
    return nullptr;
  }
  for (int i = 0; i < polys->npolys; ++i) {
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agent_height;
  params.walkableRadius = settings.agent_radius;
  params.walkableClimb = settings.max_climb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int data_size = 0;
  if (!dtCreateNavMeshData(&params, &data, &data_size)) {
    error = "Detour tile data could not be created";
    return nullptr;
  }

  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, data_size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh took no ownership
    error = "Detour mesh could not be initialised";
    return nullptr;
  }
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->query) {
    error = "Detour query could not be allocated";
    return nullptr;
  }
  impl->Query(settings);
  impl->polygons = polys->npolys;
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

PathResult NavMesh::FindPath(glm::vec3 start, glm::vec3 end, const PathfindingSettings& settings) const {
  PathResult result;
  auto finite = [](glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  if (!finite(start) || !finite(end)) return result;  // off mesh: no point to snap
  Impl& m = *impl_;
  dtNavMeshQuery& q = m.Query(settings);
  dtPolyRef start_ref = 0;
  dtPolyRef end_ref = 0;
  glm::vec3 start_on{};
  glm::vec3 end_on{};
  if (!m.Snap(q, start, settings.snap_extents, start_ref, start_on) ||
      !m.Snap(q, end, settings.snap_extents, end_ref, end_on)) {
    return result;  // off mesh
  }

  const int max_polys = std::max(settings.max_path_polygons, 1);
  m.corridor.resize(static_cast<std::size_t>(max_polys));
  int corridor_size = 0;
  const dtStatus found = q.findPath(start_ref, end_ref, &start_on.x, &end_on.x, &m.filter, m.corridor.data(),
                                    &corridor_size, max_polys);
  if (dtStatusFailed(found) || corridor_size == 0) return result;

  const dtPolyRef last = m.corridor[static_cast<std::size_t>(corridor_size - 1)];
  bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || last != end_ref;
  glm::vec3 target = end_on;
  if (partial) {
    // Aim at the point of the last reached polygon nearest the wanted end.
    if (dtStatusFailed(q.closestPointOnPoly(last, &end_on.x, &target.x, nullptr))) return result;
  }

  const int max_points = std::max(settings.max_waypoints, 2);
  m.straight.resize(static_cast<std::size_t>(max_points) * 3);
  int point_count = 0;
  const dtStatus straightened =
      q.findStraightPath(&start_on.x, &target.x, m.corridor.data(), corridor_size, m.straight.data(), nullptr,
                         nullptr, &point_count, max_points);
  if (dtStatusFailed(straightened) || point_count == 0) return result;
  if (dtStatusDetail(straightened, DT_BUFFER_TOO_SMALL)) partial = true;

  result.waypoints.reserve(static_cast<std::size_t>(point_count));
  for (int i = 0; i < point_count; ++i) {
    const float* p = &m.straight[static_cast<std::size_t>(i) * 3];
    result.waypoints.emplace_back(p[0], p[1], p[2]);
  }
  result.status = partial ? PathStatus::Partial : PathStatus::Complete;
  return result;
}

bool NavMesh::SamplePosition(glm::vec3 point, float max_distance, glm::vec3& on_mesh) const {
  if (!(max_distance >= 0.0f) || !std::isfinite(point.x + point.y + point.z)) return false;
  dtPolyRef ref = 0;
  glm::vec3 found{};
  if (!impl_->Snap(*impl_->query, point, glm::vec3(max_distance), ref, found)) return false;
  if (glm::distance(point, found) > max_distance) return false;  // inside the box, outside the sphere
  on_mesh = found;
  return true;
}

bool NavMesh::IsStraightPathClear(glm::vec3 from, glm::vec3 to, const PathfindingSettings& settings) const {
  Impl& m = *impl_;
  dtNavMeshQuery& q = m.Query(settings);
  dtPolyRef ref = 0;
  glm::vec3 from_on{};
  if (!m.Snap(q, from, settings.snap_extents, ref, from_on)) return false;
  float t = 0.0f;
  float normal[3] = {};
  int visited = 0;
  const dtStatus status = q.raycast(ref, &from_on.x, &to.x, &m.filter, &t, normal, nullptr, &visited, 0);
  return dtStatusSucceed(status) && t == FLT_MAX;
}

}  // namespace garrison
