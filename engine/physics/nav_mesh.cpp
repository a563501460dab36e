/*
 * Turns box geometry into a Detour mesh through Recast and answers nearest-point queries on it.
 * Both builds reduce their input to oriented boxes, then triangles, and meet in BuildTriangles,
 * which voxelises them, filters and shrinks the floor, and packs the polygons. SamplePosition
 * drives the automatic mode: it compares the physics world's static generation with
 * `builtGeneration` and rebuilds before answering, so a query can cost a whole build. `automatic`
 * decides whether that happens; Build turns it off, SetLayerMask and BuildFromColliders turn it
 * on.
 */
#include "engine/physics/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxSpanHeight = 8000;  // Recast keeps span heights in 13 bits
constexpr float kMaxCells = 250000;   // columns of the height field
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;

// Appends the 12 triangles of an oriented box.
void AddBox(const NavBox& box, std::vector<float>& vertices, std::vector<int>& triangles) {
  // Taken before the corners go in, so the face indices point at this box's own eight vertices:
  // the second box starts at 24 / 3 = 8.
  const int base = static_cast<int>(vertices.size() / 3);
  for (int i = 0; i < 8; ++i) {
    // The bits of `i` choose the side on x, y and z. Corner 6 (binary 110) is at -x, +y, +z; the
    // face table below relies on this numbering.
    const glm::vec3 corner((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    const glm::vec3 p = box.center + box.rotation * (corner * box.halfExtents);
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
  }
  // Counter-clockwise seen from outside, as Recast expects for its slope test (top face: 2,3,7,6).
  static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                                       {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : kFaces)
    triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

// Recast and Detour objects must go back through their own free functions. With the function as a
// template argument the deleter holds no state, and every early return in the build still releases
// what was allocated.
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
}  // namespace

// The query keeps a pointer to the mesh. Members are destroyed in reverse order, so the query must
// stay declared after the mesh to go first.
struct NavMesh::Detour {
  std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>> mesh;
  std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>> query;
};

// Defined here because destroying `detour` needs the complete Detour type, which the header only
// declares.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Get() {
  Runtime& runtime = Runtime::Current();
  if (auto* mesh = runtime.FindModule<NavMesh>()) return *mesh;
  return runtime.AddModule(std::make_unique<NavMesh>());
}

// Also ends the explicit mode: after Build from boxes, the box mesh stays only until a
// SamplePosition call finds the generation different and rebuilds from colliders.
void NavMesh::SetLayerMask(LayerMask mask) {
  layerMask = mask;
  automatic = true;
  builtGeneration = 0;
}

bool NavMesh::IsBuilt() const {
  return detour && detour->query;
}

void NavMesh::OnSceneUnloaded(Scene&) {
  // A mesh built from boxes does not depend on the scene's colliders, so it outlives the unload.
  if (automatic) builtGeneration = 0;
}

bool NavMesh::Build(const std::vector<NavBox>& boxes) {
  automatic = false;
  std::vector<float> vertices;
  std::vector<int> triangles;
  for (const NavBox& box : boxes) AddBox(box, vertices, triangles);
  return BuildTriangles(vertices, triangles);
}

bool NavMesh::BuildFromColliders() {
  automatic = true;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncTransforms();
  // Recorded before the build and kept even if it fails, so a scene without walkable floor is not
  // rebuilt on every query, only after its static geometry changes.
  builtGeneration = world.StaticGeneration();
  std::vector<float> vertices;
  std::vector<int> triangles;
  for (const Collider* collider : world.StaticColliders(layerMask)) {
    const ColliderShape shape = collider->Shape();
    const Transform& transform = collider->GetTransform();
    // Mirrored objects have negative scale, which would give negative extents and turn the box's
    // faces inside out.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    NavBox box;
    box.center = transform.TransformPoint(shape.center);
    box.rotation = transform.Rotation();
    // Round shapes stand in as their bounding boxes: good enough for "nearest walkable point".
    switch (shape.kind) {
      case ColliderShape::Kind::Box:
        box.halfExtents = shape.halfExtents * scale;
        break;
      case ColliderShape::Kind::Sphere:
        box.halfExtents = glm::vec3(shape.radius * std::max({scale.x, scale.y, scale.z}));
        break;
      case ColliderShape::Kind::Capsule:
        // The wider horizontal scale applies to both sides. Radius 0.5, height 2 and scale (2, 1,
        // 3) give half extents (1.5, 1, 1.5).
        box.halfExtents = glm::vec3(shape.radius * std::max(scale.x, scale.z), 0.5f * shape.height * scale.y,
                                    shape.radius * std::max(scale.x, scale.z));
        break;
    }
    AddBox(box, vertices, triangles);
  }
  return BuildTriangles(vertices, triangles);
}

bool NavMesh::BuildTriangles(const std::vector<float>& vertices, const std::vector<int>& triangles) {
  // The old mesh goes first, so any failure below leaves IsBuilt false rather than answers from
  // outdated geometry.
  detour.reset();
  if (triangles.empty()) return false;
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(triangles.size() / 3);

  rcConfig cfg{};
  rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += settings.agentHeight;  // room above the highest floor
  // Coarser cells for very large floors keep the one-off build short; a sample needs no fine detail.
  const float area = (cfg.bmax[0] - cfg.bmin[0]) * (cfg.bmax[2] - cfg.bmin[2]);
  // A 1000 by 1000 floor gives sqrt(1,000,000 / 250,000) = 2, so cells grow from the default 0.5
  // to 2 units and the grid stays at 500 by 500.
  cfg.cs = std::max(settings.cellSize, std::sqrt(area / kMaxCells));
  // Uses the bounds with the headroom already added. At the default 0.2 the limit is reached at
  // 1600 units; 3200 units of height double the cell to 0.4.
  cfg.ch = std::max(settings.cellHeight, (cfg.bmax[1] - cfg.bmin[1]) / kMaxSpanHeight);
  cfg.walkableSlopeAngle = settings.maxSlope;
  // Rounding leans to the strict side: clearance and radius go up, climb goes down. The defaults
  // give 9 cells of clearance, 2 of climb and 1 of radius. This must follow the final `cs` and
  // `ch`, since coarser cells change the counts.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // The context's own logging is off, so failures are reported through `fail` alone.
  rcContext context(false);
  auto fail = [&](const char* step) {
    Log::Error("navigation mesh: {} failed ({} triangles)", step, triangleCount);
    return false;
  };
  std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  // Triangles start as unwalkable, and the next call marks only those flat enough. The steep ones
  // are still rasterised, because they block the space above the floor.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices.data(), vertexCount, triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    return fail("rasterising");
  // The order matters: this filter can make low obstacles walkable, and the two after it can still
  // reject them for a ledge or too little clearance.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>> compact(
      rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return fail("compacting");
  // Pulls the floor back from walls and edges by the agent's radius, so sampled points leave room
  // for the body. A strip narrower than twice that disappears.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return fail("eroding");
  // Monotone partitioning: much faster than watershed regions, and long thin polygons do not matter when all we
  // ask is the nearest point.
  if (!rcBuildRegionsMonotone(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>> contours(rcAllocContourSet());
  if (!rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>> polys(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys)) return fail("polygons");
  // Reached when every surface is too steep, too low or too narrow.
  if (polys->npolys == 0) return fail("finding walkable floor");
  // SamplePosition's filter accepts only polygons carrying this flag; without it every query would
  // come back empty.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  // No detail mesh: Detour fans each polygon, whose heights are as exact as the cells anyway.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("packing");

  auto built = std::make_unique<Detour>();
  built->mesh.reset(dtAllocNavMesh());
  // On success the mesh owns `data` and frees it with the tile. On failure ownership has not
  // passed, hence the explicit dtFree.
  if (dtStatusFailed(built->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return fail("loading");
  }
  built->query.reset(dtAllocNavMeshQuery());
  if (dtStatusFailed(built->query->init(built->mesh.get(), kMaxQueryNodes))) return fail("query set-up");
  // Published only once mesh and query both work, so IsBuilt never sees a half-made pair.
  detour = std::move(built);
  return true;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) {
  if (automatic) {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (world && world->StaticGeneration() != builtGeneration) BuildFromColliders();
  }
  // Written as a negation so that a NaN distance is refused too.
  if (!IsBuilt() || !(maxDistance > 0)) return std::nullopt;
  dtQueryFilter filter;
  filter.setIncludeFlags(kWalkableFlag);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding no polygon in the search box still counts as success in Detour; only the zero
  // reference tells.
  if (dtStatusFailed(detour->query->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || ref == 0)
    return std::nullopt;
  const glm::vec3 found(nearest[0], nearest[1], nearest[2]);
  // The search covers a box, whose corners lie beyond `maxDistance`. With a limit of 10, a point 8
  // away on both x and z is inside the box but about 11.3 units off, so it is dropped.
  if (glm::length(found - point) > maxDistance) return std::nullopt;
  return found;
}

}  // namespace engine
