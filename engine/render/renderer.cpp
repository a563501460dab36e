#include "engine/render/renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/worker_thread.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_program.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

using namespace render_detail;

namespace {

constexpr float kShadowDepthTowardsSun = 150;  ///< Casters this far beyond the focus sphere still cast.
constexpr float kShadowNormalOffset = 0.04f;   ///< Receiver offset along its normal, world units.
/// The two lookups of the shadow map lie this many texels from the point along each axis, one each way along the
/// map's diagonal, each filtered over the two by two texels around it. Each costs the rasteriser four texels a pixel.
constexpr float kShadowTapTexels = 0.5f;
/// The texels in a step of the shadow map's focus, which moves in steps along the light too: 32 for the default
/// map of 1,024 (1.7 units), a thirty-second of a smaller one. Between steps the depth of the still casters is
/// kept and only the moving ones are drawn again: a climber's camera moves a texel or more every frame, which
/// would draw the whole map each time. The map reaches a step beyond the shadows' reach, so a focus lagging a
/// step behind still covers all of it.
constexpr int ShadowFocusStepTexels(int mapSize) {
  return std::clamp(mapSize / 32, 1, 32);
}
/// Sixteen bits of depth over the map's few hundred units are steps of a few millimetres, finer than the normal
/// offset; the rasteriser reads half the bytes of a wider format for each of a pixel's sixteen compares.
constexpr GLenum kShadowDepthFormat = GL_DEPTH_COMPONENT16;
/// How far from a point, in texels of the map, the texels its shadow lookup reads may lie: the taps and the
/// filter between the four texels around each, with some to spare.
constexpr float kShadowFilterTexels = 4.0f;
/// Regions of the map drawn over apart (the player's pets, a climber on the ladder) that are copied back each on
/// its own; more than this are copied as the one box around them.
constexpr size_t kMaxTexelRects = 8;
/// Shadow casters pick their level of detail as a model this much smaller on screen would: the map's filter
/// spreads every edge over a few texels, so an outline a texel or two off does not show.
constexpr float kShadowDetailScale = 0.5f;
constexpr float kSlabFlatness = 0.05f;  ///< Height over width below which a wide caster counts as ground.
constexpr float kMinPixels = 1.5f;      ///< Radius on screen below which a model is not drawn.
/// Pixels around a model's projected bounds still inside its scissor: the rounding of their corners, and
/// coarser levels of detail that may stand a little outside the bounds of the full mesh.
constexpr int kScissorMargin = 2;
constexpr int kThumbnailSamples = 4;
constexpr int kWarmUpThumbnailPixels = 64;
// Authored light values are scaled so a sun of intensity 1.1 and a pale ambient sum to about white.
constexpr float kSunScale = 0.75f;
constexpr float kAmbientScale = 0.6f;

/// Per-instance data of the lit and shadow programs: the model matrix's three rows (translation relative
/// to the camera), the tint, and flags (x: receives shadows).
struct Instance {
  glm::vec4 rows[3];
  glm::vec4 tint;
  glm::vec4 params;
};
static_assert(sizeof(Instance) == 80);

struct ParticleInstance {
  glm::vec4 centerSize;
  glm::vec4 color;
};

struct RibbonVertex {
  glm::vec3 position;
  glm::vec4 color;
};

/// Where the lit program of one context takes its uniforms.
struct LitLocations {
  GLint viewProjection, shadowMatrix, sunDirection, sunColor, ambientSky, ambientGround, fog, normalOffset, zenith,
      horizon, ground, shadowMap, shadowParams, shadowWindow;
  static LitLocations Of(GLuint p) {
    auto u = [p](const char* name) { return glGetUniformLocation(p, name); };
    return {u("uViewProjection"), u("uShadowMatrix"), u("uSunDirection"),       u("uSunColor"),    u("uAmbientSky"),
            u("uAmbientGround"),  u("uFog"),          u("uShadowNormalOffset"), u("uZenith"),      u("uHorizon"),
            u("uGroundSky"),      u("uShadowMap"),    u("uShadowParams"),       u("uShadowWindow")};
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::shared_ptr<ObjectHandle> owner;  // the model's handle: its object reads null once the model is gone
};

/// Six planes (xyz normal pointing inside, w distance) from a view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  bool Intersects(const Bounds& b) const {
    glm::vec3 c = b.Center(), e = b.Extents();
    for (const glm::vec4& p : planes) {
      float r = glm::dot(glm::abs(glm::vec3(p)), e);
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
  }
};

/// Something to draw this frame: a mesh renderer, or a combined mesh of static ones.
struct Candidate {
  const Model* model;
  Bounds bounds;
  bool transparent;
  glm::mat4 world;
  Color tint;
  int layer;
  bool castShadows;
  bool receiveShadows;
  float drawDistance;
  bool still;    ///< Of a static object: its shadow may be kept from one frame to the next.
  float radius;  ///< The size its level of detail is picked by: its bounds' half diagonal, or its largest member's.
};

/// Static renderers whose models are combined into one mesh: neighbours (one cell of the world) that agree on
/// layer and shadows. A model shown this many times or more stays instanced instead: one call draws all of
/// its copies already, and combining them would cut it into a call per cell. The cell is small enough that its
/// members lie at about one distance from the camera: the combined mesh, drawn at a level as fine as any
/// member's own, is then not much finer than the others need.
constexpr float kStaticCell = 32;  // world units
constexpr int kInstancedCopies = 24;

/// Models with few vertices in a pass, all copies counted (the parts of each climber's skin, wings, a stand),
/// are moved into place on the CPU and drawn together, one call for all of them: instancing would cost a call
/// per model. Models shown with more vertices than this stay instanced.
constexpr size_t kDynamicMaxVertices = 4000;

/// The level of detail from which on a model is lit with its shadow per vertex: under 42 pixels of radius. Its
/// triangles cover a few pixels each, and the rasteriser shades a block of four by four pixels, whole, for each
/// triangle that touches it, so a lookup per pixel would be paid many times for each pixel shown. At this size
/// its vertices lie a few pixels apart, and a shadow's edge across it is about as sharp as the map's texels.
constexpr Detail kVertexLit = static_cast<Detail>(4);
bool LitByVertex(Detail detail) {
  return detail >= kVertexLit;
}

/// Triangles of a camera's opaque models from which a helper context draws a share of them: below, merging its
/// share into the window costs more than it saves.
constexpr size_t kHelpedTriangles = 40000;
/// The share of the window above which a model's bounds seen on screen keep it out of the helper's share: the
/// merge's cost follows the pixels the share spans, and the ground, the tower and the stands have few triangles.
constexpr float kHelperWideShare = 1.0f / 16;

/// Triangles of the moving shadow casters from which the helper context draws those on one side of the map: below,
/// waiting for it and merging its depth into the map cost more than it saves.
constexpr size_t kHelpedShadowTriangles = 10000;
/// The map's polygon offset in steps of its depth. The helper draws its casters into its own depth, of eight bits
/// more: each of its steps is a 256th of the map's.
constexpr float kCasterOffsetUnits = 2.0f;
constexpr GLenum kHelperDepthFormat = GL_DEPTH_COMPONENT24;
constexpr float kHelperDepthStepsPerMapStep = 256.0f;
static_assert(kShadowDepthFormat == GL_DEPTH_COMPONENT16 && kHelperDepthFormat == GL_DEPTH_COMPONENT24,
              "the helper's offset follows the two depths' steps");

/// Triangles that the far copies of a model must save at a coarser level to be drawn in a call of their own.
constexpr size_t kSplitTriangles = 2000;

/// The software rasteriser starts on a scene only once it is handed over: a pass issued whole would keep it
/// idle while the game's thread sets up every triangle. Every this many triangles issued, the work so far is
/// handed over and drawn while the rest is issued. Each handover costs a little; at this size it pays for a
/// pass of a few thousand triangles or more (the placed batch of the world around the pet inventory, 7,600
/// once its culled and hidden triangles are left out, goes over in two parts, and the ladder's, 3,800, in one).
constexpr size_t kHandoverTriangles = 4000;
/// Interface triangles from which the smoothing of the world is handed over before the interface is issued. The
/// game's thread takes about a quarter of a microsecond a triangle to issue them, and the rasteriser would
/// wait. A shorter interface joins the smoothing's scene instead: each tile is then smoothed and overlaid in
/// one go, while a scene handed over apart costs the rasteriser its slowest tiles at the seam and a second
/// read of every tile, about half a millisecond.
constexpr size_t kInterfaceHandoverTriangles = 1500;

/// Clip-space w at or below which a point counts as behind the camera: it has no place in the window.
constexpr float kBehindCameraW = 1e-4f;

/// The window pixel of a clip-space point in front of the camera.
glm::vec2 WindowPixel(const glm::vec4& clip, glm::vec2 screen) {
  return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
}

/// The winding on screen of the faces the renderer's passes take as the front: models wind so that
/// cross(b - a, c - a) points out, clockwise in a left-handed view.
constexpr GLenum kFrontFace = GL_CW;

/// Share of its largest possible value by which a triangle must lean away to be culled on the CPU, well clear
/// of this test's own rounding. Nearer edge-on, the rasteriser's corners snapped to 1/256 pixel may still make
/// it front-facing: a sliver too thin to cover a pixel's centre.
constexpr float kCulledSlack = 1e-5f;

/// How a pass puts its small models in place on the CPU (see DynamicBatch): what of each vertex it needs, and
/// which faces it culls, seen through its camera.
///
/// A triangle winds on screen as the determinant of its corners' clip x, y and w (corners behind the camera
/// too: clipping keeps its plane and their order), counter-clockwise when positive. The point that the clip
/// matrix's rows x, y and w all take to zero, `eye` (the camera's position, or for a parallel projection its
/// direction, with w 0), turns that determinant into a test in camera-relative space with no vertex moved to
/// clip space: for corners a, b, c it has the sign of -dot(cross(b - a, c - a), eye.xyz - eye.w a) times the
/// sign of the 4x4 determinant of those rows and `eye`.
struct Placing {
  PlacedParts parts = PlacedParts::All;
  glm::vec4 eye{0, 0, 0, 1};
  float towardsCulled = 0;  ///< Sign of dot(cross(b - a, c - a), eye.xyz - eye.w a) for a culled triangle.

  /// For a pass that draws through `clip` (camera-relative position to clip space) and culls `culled` faces
  /// (GL_BACK, or GL_FRONT for the shadow map).
  Placing(PlacedParts parts, const glm::mat4& clip, GLenum culled) : parts(parts) {
    eye = glm::inverse(clip) * glm::vec4(0, 0, 1, 0);
    const glm::mat4 rows(glm::row(clip, 0), glm::row(clip, 1), glm::row(clip, 3), eye);  // as columns
    const bool culledCounterClockwise = (culled == GL_BACK) == (kFrontFace == GL_CW);
    towardsCulled = (glm::determinant(rows) > 0) == culledCounterClockwise ? -1.0f : 1.0f;
  }
};

/// Small models of one pass moved into place on the CPU, drawn together per shadow-receiving mode (a large
/// batch in parts, see DrawDynamic). Its arrays only grow, and a pass overwrites the front of them: nothing is
/// allocated or cleared per frame.
struct DynamicBatch {
  std::vector<MeshVertex> vertices;  // camera-relative; the first vertexCount are this pass's
  std::vector<uint32_t> indices;     // the first indexCount are this pass's
  size_t vertexCount = 0, indexCount = 0;
  /// Triangles that Add left out as the pass culls them: counted as drawn, as those culled in a draw call are.
  size_t culled = 0;
  bool receiveShadows = true;
  size_t instance = 0;                // its identity instance in the instance array
  std::optional<glm::ivec4> scissor;  // around what its models may cover on screen, when that is known
  /// The models added that reach under the interface's largest panel: their placed vertices and indices.
  struct Span {
    size_t firstVertex, vertexCount, firstIndex, indexCount;
  };
  std::vector<Span> underPanel;
  std::vector<glm::vec2> pixels;  // scratch of LeaveOutUnderPanel: a span's vertices on screen
  void Clear() {
    vertexCount = indexCount = culled = 0;
    scissor.reset();
    underPanel.clear();
  }
  size_t TriangleCount() const { return indexCount / 3; }
  /// Places `mesh`, leaving out the triangles that the pass culls; `reachesUnderPanel` marks a model whose
  /// triangles LeaveOutUnderPanel looks at.
  void Add(const MeshData& mesh, const glm::mat4& transform, const glm::vec4& tint, const Placing& placing,
           bool reachesUnderPanel = false) {
    const size_t v = mesh.vertices.size();
    if (vertices.size() < vertexCount + v) vertices.resize(std::max(vertexCount + v, 2 * vertices.size()));
    size_t i = mesh.indices.size() / 3 * 3;
    if (indices.size() < indexCount + i) indices.resize(std::max(indexCount + i, 2 * indices.size()));
    PlaceVertices(mesh, transform, tint, vertices.data() + vertexCount, placing.parts);
    PlaceIndices(mesh, transform, static_cast<uint32_t>(vertexCount), indices.data() + indexCount);
    const size_t placed = i;
    i = LeaveOutCulled(placing, i);
    culled += (placed - i) / 3;
    if (reachesUnderPanel) underPanel.push_back({vertexCount, v, indexCount, i});
    vertexCount += v;
    indexCount += i;
  }
  /// Of the `count` indices just placed after indexCount, keeps in order the triangles that the pass does not
  /// cull (see Placing), and returns how many are left. The rasteriser would fetch and shade their corners and
  /// set each one up only to drop it: about half of every closed model.
  size_t LeaveOutCulled(const Placing& placing, size_t count) {
    const glm::vec3 eye(placing.eye);
    const float eyeW = placing.eye.w, slack = kCulledSlack * kCulledSlack;
    uint32_t* triangle = indices.data() + indexCount;
    size_t kept = 0;
    for (size_t t = 0; t < count; t += 3) {
      const uint32_t i0 = triangle[t], i1 = triangle[t + 1], i2 = triangle[t + 2];
      const glm::vec3 a = vertices[i0].position, b = vertices[i1].position, c = vertices[i2].position;
      const glm::vec3 normal = glm::cross(b - a, c - a), towardsEye = eye - eyeW * a;
      const float lean = glm::dot(normal, towardsEye) * placing.towardsCulled;
      if (lean > 0 && lean * lean > slack * glm::dot(normal, normal) * glm::dot(towardsEye, towardsEye)) continue;
      triangle[kept] = i0;
      triangle[kept + 1] = i1;
      triangle[kept + 2] = i2;
      kept += 3;
    }
    return kept;
  }
  /// Leaves out the triangles of the models marked in Add that lie wholly inside `hole` (window pixels x, y,
  /// width, height) seen through `viewProjection` (camera-relative): there the depth is set to the nearest and
  /// would reject every pixel of them, after the vertex stage and the triangle set-up had been paid for. A
  /// triangle reaching behind the camera is kept; the others keep their order.
  void LeaveOutUnderPanel(const glm::mat4& viewProjection, glm::vec2 screen, glm::ivec4 hole) {
    if (underPanel.empty()) return;
    // Pixels are covered where their centres fall inside the triangle: inside its corners' rectangle. The hole
    // is narrowed by a pixel for the rounding of those corners here and in the rasteriser.
    const glm::vec2 lo = glm::vec2(hole.x, hole.y) + 1.0f, hi = glm::vec2(hole.x + hole.z, hole.y + hole.w) - 1.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();  // fails every comparison: the triangle stays
    size_t write = 0, read = 0;
    auto keep = [&](size_t from, size_t count) {
      if (write != from) std::memmove(indices.data() + write, indices.data() + from, count * sizeof(uint32_t));
      write += count;
    };
    for (const Span& span : underPanel) {
      keep(read, span.firstIndex - read);
      pixels.resize(span.vertexCount);
      for (size_t k = 0; k < span.vertexCount; ++k) {
        glm::vec4 p = viewProjection * glm::vec4(vertices[span.firstVertex + k].position, 1);
        pixels[k] = p.w > kBehindCameraW ? WindowPixel(p, screen) : glm::vec2(nan);
      }
      for (size_t t = span.firstIndex; t < span.firstIndex + span.indexCount; t += 3) {
        const glm::vec2 a = pixels[indices[t] - span.firstVertex], b = pixels[indices[t + 1] - span.firstVertex],
                        c = pixels[indices[t + 2] - span.firstVertex];
        const glm::vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        const bool hidden = low.x >= lo.x && low.y >= lo.y && high.x <= hi.x && high.y <= hi.y &&
                            !std::isnan(a.x + a.y + b.x + b.y + c.x + c.y);
        if (!hidden) keep(t, 3);
      }
      read = span.firstIndex + span.indexCount;
    }
    keep(read, indexCount - read);
    indexCount = write;
    underPanel.clear();
  }
};

/// A GL buffer refilled every pass: its storage is kept and grows when a pass needs more, so a refill is a
/// copy into it rather than a new allocation.
struct StreamBuffer {
  GLuint name = 0;
  size_t capacity = 0;  // bytes
  /// Fills the front of the buffer with `bytes` from `data`; leaves it bound to `target`.
  void Fill(GLenum target, const void* data, size_t bytes) {
    glBindBuffer(target, name);
    if (bytes > capacity) {
      capacity = std::max(bytes, 2 * capacity);
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
};

void DescribeMeshLayout();

/// What drawing a pass's groups and dynamic batches needs of one GL context that no other context may share:
/// the vertex arrays (a helper context keeps its own over the meshes' shared buffers) and the buffers it refills
/// each pass. The window's context and the helper's each have one.
struct DrawingContext {
  GLuint dynamicVao = 0;
  StreamBuffer dynamicVertices, dynamicIndices, instances;
  size_t trianglesHeld = 0;  ///< Issued since the rasteriser was last handed the scene.
  /// A helper's vertex arrays, by mesh key; the window's context keeps its own in the meshes.
  std::unordered_map<uint64_t, GLuint> meshArrays;

  /// Makes the objects in the current context.
  void Create() {
    glGenBuffers(1, &instances.name);
    // The dynamic batches: the layout of the meshes, its buffers refilled every pass.
    glGenVertexArrays(1, &dynamicVao);
    glGenBuffers(1, &dynamicVertices.name);
    glGenBuffers(1, &dynamicIndices.name);
    glBindVertexArray(dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices.name);
    DescribeMeshLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices.name);
    glBindVertexArray(0);
  }
  /// Deletes them, in the context that made them.
  void Destroy() {
    GLuint buffers[] = {instances.name, dynamicVertices.name, dynamicIndices.name};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &dynamicVao);
    for (auto& [key, vao] : meshArrays) glDeleteVertexArrays(1, &vao);
    meshArrays.clear();
  }
  /// A helper's vertex array over the shared buffers of `mesh`, made when first asked for.
  GLuint ArrayFor(const GpuMesh& mesh, uint64_t key) {
    auto [it, made] = meshArrays.try_emplace(key, 0);
    if (made) {
      glGenVertexArrays(1, &it->second);
      glBindVertexArray(it->second);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
      DescribeMeshLayout();
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    }
    return it->second;
  }
  /// Forgets the vertex arrays of meshes whose buffers are gone.
  void ForgetArrays(const std::vector<uint64_t>& keys) {
    for (uint64_t key : keys)
      if (auto it = meshArrays.find(key); it != meshArrays.end()) {
        glDeleteVertexArrays(1, &it->second);
        meshArrays.erase(it);
      }
  }
  /// Counts triangles just issued, and hands the scene over once kHandoverTriangles are held.
  void Issued(size_t triangles) {
    trianglesHeld += triangles;
    if (trianglesHeld >= kHandoverTriangles) HandOver();
  }
  /// Gives the rasteriser what was issued so far.
  void HandOver() {
    glFlush();
    trianglesHeld = 0;
  }
};

struct StaticBatch {
  std::shared_ptr<Model> model;
  glm::mat4 world{1};
  Bounds bounds;
  /// Its members' largest half diagonal: seen at its bounds' nearest point, no member is larger on screen, so
  /// the level it picks is as fine as any member's own. The combined mesh's own size would pick the full level
  /// wherever the cell is in view.
  float memberRadius = 0;
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
};

/// A candidate as one camera sees it, with the level of detail its size there calls for.
struct Item {
  const Candidate* candidate;
  Detail detail;
  /// Left out of this pass, but still counted where its model's copies are split into calls and levels: the
  /// others are drawn as they would be with it.
  bool skipped = false;
};

struct Group {
  const Model* model;
  Detail detail;
  size_t first;  // into the instance array
  size_t count;
  std::optional<glm::ivec4> scissor = std::nullopt;  // around what its copies may cover on screen, when known
  const GpuMesh* gpu = nullptr;                      // for a helper context: its mesh, found by the window's context
  const MeshData& Mesh() const { return model->Mesh(detail); }
};

/// The key of a model's mesh at a level: levels that share a mesh share its key.
uint64_t MeshKey(const Model& model, Detail detail) {
  return model.Id() * kDetailLevels + static_cast<uint64_t>(model.BuiltLevel(detail));
}

/// How a camera measures size on screen: pixels a unit at distance 1 (perspective) or at any distance.
struct ScreenScale {
  float pixelsPerUnit = 1;
  bool perspective = true;
  /// Pixels on screen of `radius` for a sphere whose nearest point is `distance` away.
  float Pixels(float radius, float distance) const {
    return perspective ? radius * pixelsPerUnit / std::max(distance, 1e-3f) : radius * pixelsPerUnit;
  }
};

/// The window rectangle (pixels: lowest and highest corner) that the corners of `b` fall in seen through `clip`
/// (world to clip space); none for bounds reaching behind the camera.
std::optional<std::pair<glm::vec2, glm::vec2>> Projected(const Bounds& b, const glm::mat4& clip, glm::vec2 screen) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  const glm::vec3 c = b.Center(), e = b.Extents();
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = c + e * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    glm::vec4 p = clip * glm::vec4(corner, 1);
    if (p.w <= kBehindCameraW) return std::nullopt;
    glm::vec2 pixel = WindowPixel(p, screen);
    lo = glm::min(lo, pixel);
    hi = glm::max(hi, pixel);
  }
  return std::pair{lo, hi};
}

/// Whether the corners of `b` seen through `clip` (world to clip space) all fall inside one of `rects` (window
/// pixels: x, y, width, height). Bounds reaching behind the camera never do.
bool Covered(const Bounds& b, const glm::mat4& clip, glm::vec2 screen, const std::vector<glm::vec4>& rects) {
  auto seen = Projected(b, clip, screen);
  if (!seen) return false;
  auto [lo, hi] = *seen;
  for (const glm::vec4& r : rects)
    if (lo.x >= r.x && lo.y >= r.y && hi.x <= r.x + r.z && hi.y <= r.y + r.w) return true;
  return false;
}

/// The part of `receiver` that `caster` swept along `light` (a unit direction, the way the light travels) can
/// reach: every point of the receiver in the caster's shadow lies in it. Empty when the shadow misses it.
Bounds ShadowOn(const Bounds& caster, const glm::vec3& light, const Bounds& receiver) {
  float first = 0, last = std::numeric_limits<float>::max();  // how far along the light the swept box meets it
  for (int a = 0; a < 3; ++a) {
    const float d = light[a];
    if (d == 0) {
      if (caster.min[a] > receiver.max[a] || caster.max[a] < receiver.min[a]) return {};
      continue;
    }
    float enter = (receiver.min[a] - caster.max[a]) / d, leave = (receiver.max[a] - caster.min[a]) / d;
    if (d < 0) std::swap(enter, leave);
    first = std::max(first, enter);
    last = std::min(last, leave);
  }
  if (first > last) return {};
  const glm::vec3 near = light * first, far = light * last;
  return {glm::max(glm::min(caster.min + near, caster.min + far), receiver.min),
          glm::min(glm::max(caster.max + near, caster.max + far), receiver.max)};
}

/// The whole pixels inside a window rectangle (x, y, width, height).
glm::ivec4 InnerPixels(const glm::vec4& r) {
  glm::ivec2 lo = glm::ceil(glm::vec2(r.x, r.y)), hi = glm::floor(glm::vec2(r.x + r.z, r.y + r.w));
  return {lo, glm::max(hi - lo, glm::ivec2(0))};
}

/// The window around `hole` (both x, y, width, height) in at most four bands; returns how many.
int AroundRect(glm::ivec2 screen, glm::ivec4 hole, glm::ivec4 bands[4]) {
  int n = 0;
  auto add = [&](glm::ivec4 b) {
    if (b.z > 0 && b.w > 0) bands[n++] = b;
  };
  const int top = hole.y + hole.w, right = hole.x + hole.z;
  add({0, 0, screen.x, hole.y});
  add({0, top, screen.x, screen.y - top});
  add({0, hole.y, hole.x, hole.w});
  add({right, hole.y, screen.x - right, hole.w});
  return n;
}

/// The largest of the interface's opaque panels (x, y, width, height); `rects` is not empty.
const glm::vec4& LargestRect(const std::vector<glm::vec4>& rects) {
  const glm::vec4* largest = &rects.front();
  for (const glm::vec4& o : rects)
    if (o.z * o.w > largest->z * largest->w) largest = &o;
  return *largest;
}

/// Draws the screen-filling triangle of the bound program once in each of `rects` (x, y, width, height), scissored
/// to it; the scissor test is on.
void DrawScreenTriangleIn(const glm::ivec4* rects, int count, RenderStats& stats) {
  for (int i = 0; i < count; ++i) {
    glScissor(rects[i].x, rects[i].y, rects[i].z, rects[i].w);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  stats.drawCalls += count;
  stats.triangles += count;
}

/// The pixels (x, y, width, height) a model whose bounds project to `seen` (Projected) may cover among `bands`:
/// the smallest rectangle around its parts in each. Widened by kScissorMargin for the rounding of its corners;
/// the whole of every band for bounds reaching behind the camera. Zero wide or high when it covers none.
glm::ivec4 ShownPixels(const std::optional<std::pair<glm::vec2, glm::vec2>>& seen, glm::ivec2 screen,
                       const glm::ivec4* bands, int bandCount) {
  glm::ivec2 lo(0), hi(screen);
  if (seen) {
    lo = glm::ivec2(glm::floor(seen->first)) - kScissorMargin;
    hi = glm::ivec2(glm::ceil(seen->second)) + kScissorMargin;
  }
  glm::ivec2 shownLo(std::numeric_limits<int>::max()), shownHi(std::numeric_limits<int>::min());
  for (int i = 0; i < bandCount; ++i) {
    glm::ivec2 a = glm::max(lo, glm::ivec2(bands[i].x, bands[i].y));
    glm::ivec2 z = glm::min(hi, glm::ivec2(bands[i].x + bands[i].z, bands[i].y + bands[i].w));
    if (a.x >= z.x || a.y >= z.y) continue;
    shownLo = glm::min(shownLo, a);
    shownHi = glm::max(shownHi, z);
  }
  if (shownLo.x > shownHi.x) return glm::ivec4(0);
  return {shownLo, shownHi - shownLo};
}

/// The whole pixels inside `rects` (InnerPixels), largest first, leaving out each that lies within one before it.
std::vector<glm::ivec4> DisjointPixels(const std::vector<glm::vec4>& rects) {
  std::vector<glm::ivec4> inner;
  for (const glm::vec4& r : rects) inner.push_back(InnerPixels(r));
  std::sort(inner.begin(), inner.end(), [](const glm::ivec4& a, const glm::ivec4& b) { return a.z * a.w > b.z * b.w; });
  std::vector<glm::ivec4> kept;
  for (const glm::ivec4& r : inner) {
    const bool within = std::any_of(kept.begin(), kept.end(), [&](const glm::ivec4& k) {
      return r.x >= k.x && r.y >= k.y && r.x + r.z <= k.x + k.z && r.y + r.w <= k.y + k.w;
    });
    if (!within) kept.push_back(r);
  }
  return kept;
}

/// The smallest rectangle (x, y, width, height) around two; an empty one adds nothing.
glm::ivec4 Around(const glm::ivec4& a, const glm::ivec4& b) {
  if (a.z <= 0 || a.w <= 0) return b;
  if (b.z <= 0 || b.w <= 0) return a;
  glm::ivec2 lo = glm::min(glm::ivec2(a), glm::ivec2(b));
  glm::ivec2 hi = glm::max(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
  return {lo, hi - lo};
}

ScreenScale ScaleOf(const Camera& camera) {
  float height = static_cast<float>(camera.PixelRect().w);
  if (camera.orthographic) return {height / std::max(2 * camera.orthographicSize, 1e-3f), false};
  return {height / (2 * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f)), true};
}

float DistanceToBounds(const Bounds& b, const glm::vec3& p) {
  return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0)));
}

/// What decides which candidates a camera draws this frame.
struct CameraView {
  Camera* camera;
  glm::vec3 origin;
  glm::mat4 viewProjection;  ///< Camera-relative: the camera sits at the origin.
  glm::mat4 clipFromWorld;
  Frustum frustum;
  ScreenScale scale;
  bool occludable;  ///< It draws the whole window, so what the interface's opaque panels hide is left out.
  std::vector<std::pair<size_t, float>> shown;  ///< The candidates it draws, in order, and their radius in pixels.
};

CameraView ViewOf(Camera& camera, glm::ivec2 screen, bool panels) {
  const glm::vec3 origin = camera.GetTransform().Position();
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.RotationViewMatrix();
  const glm::mat4 clip = viewProjection * glm::translate(glm::mat4(1), -origin);
  return {&camera,
          origin,
          viewProjection,
          clip,
          Frustum(clip),
          ScaleOf(camera),
          panels && camera.PixelRect() == glm::ivec4(0, 0, screen.x, screen.y),
          {}};
}

/// Whether `view` draws `c`, and its radius there in pixels. Culled: what the camera's mask leaves out, what lies
/// outside the view or wholly inside the fog (where it has the colour of the sky behind it), is too small to see
/// or beyond its draw distance, and what the interface hides.
bool Sees(const CameraView& view, const Candidate& c, float fogEnd, glm::vec2 screen,
          const std::vector<glm::vec4>& occluders, float& pixels) {
  if (!view.camera->Draws(c.layer) || !view.frustum.Intersects(c.bounds)) return false;
  const float distance = DistanceToBounds(c.bounds, view.origin);
  if (distance > fogEnd) return false;
  pixels = view.scale.Pixels(c.radius, distance);
  if (pixels < kMinPixels || (c.drawDistance > 0 && distance > c.drawDistance)) return false;
  return !view.occludable || !Covered(c.bounds, view.clipFromWorld, screen, occluders);
}

void MakeInstance(Instance& out, const glm::mat4& world, const glm::vec3& origin, const Color& tint, bool receive) {
  for (int r = 0; r < 3; ++r) out.rows[r] = glm::vec4(world[0][r], world[1][r], world[2][r], world[3][r] - origin[r]);
  out.tint = tint.Vec();
  out.params = glm::vec4(receive ? 1.0f : 0.0f, 0, 0, 0);
}

/// A flat slab wider than the whole shadow area (the ground) could shadow only what lies beneath it, yet it
/// would fill every texel of the map: the software rasteriser pays for that, so it does not cast.
bool IsGroundSlab(const Bounds& b, float shadowRadius) {
  glm::vec3 s = b.Size();
  float across = std::min(s.x, s.z);
  return across > 2 * shadowRadius && s.y < kSlabFlatness * across;
}

/// What the depth of the still casters depends on: the light's view and each caster's model, place and detail.
/// Never 0.
uint64_t StillShadowKey(const glm::mat4& light, const std::vector<Item>& still) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  };
  mix(&light[0][0], sizeof(glm::mat4));
  for (const Item& item : still) {
    uint64_t id = MeshKey(*item.candidate->model, item.detail);
    mix(&id, sizeof id);
    mix(&item.candidate->world[0][0], sizeof(glm::mat4));
  }
  return h ? h : 1;
}

/// The texels (x0, y0, x1, y1) of a map of `size` texels a side, seen through `light` (a parallel projection), that
/// `b` covers, with kShadowFilterTexels to spare.
glm::ivec4 TexelsUnder(const glm::mat4& light, const Bounds& b, int size) {
  const glm::vec3 e = b.Extents();
  const glm::vec2 c(light * glm::vec4(b.Center(), 1)), half = glm::abs(glm::vec2(light[0])) * e.x +
                                                              glm::abs(glm::vec2(light[1])) * e.y +
                                                              glm::abs(glm::vec2(light[2])) * e.z;
  const float texels = static_cast<float>(size);
  const glm::ivec2 from(
      glm::clamp(glm::floor((c - half) * 0.5f * texels + 0.5f * texels) - kShadowFilterTexels, 0.0f, texels));
  const glm::ivec2 to(
      glm::clamp(glm::ceil((c + half) * 0.5f * texels + 0.5f * texels) + kShadowFilterTexels, 0.0f, texels));
  return {from, to};
}

/// The smallest box of texels (x0, y0, x1, y1) around two.
glm::ivec4 JoinTexels(const glm::ivec4& a, const glm::ivec4& b) {
  return {glm::min(glm::ivec2(a), glm::ivec2(b)), glm::max(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w))};
}

/// Adds the texels `rect` (x0, y0, x1, y1) to `rects`, joined with those it overlaps into the box around them; past
/// kMaxTexelRects, all become one.
void AddTexels(std::vector<glm::ivec4>& rects, glm::ivec4 rect) {
  if (rect.x >= rect.z || rect.y >= rect.w) return;
  for (size_t i = 0; i < rects.size();) {
    const glm::ivec4 o = rects[i];
    if (rect.x > o.z || o.x > rect.z || rect.y > o.w || o.y > rect.w) {
      ++i;
      continue;
    }
    rect = JoinTexels(rect, o);
    rects[i] = rects.back();
    rects.pop_back();
    i = 0;  // grown, it may reach one it missed
  }
  rects.push_back(rect);
  if (rects.size() <= kMaxTexelRects) return;
  for (const glm::ivec4& o : rects) rect = JoinTexels(rect, o);
  rects.assign(1, rect);
}

glm::mat4 LightRotation(const glm::vec3& dir) {
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::lookAt(glm::vec3(0), dir, up);
}

/// The vertex layout of every model's vertex array: position, normal and colour from the bound vertex buffer
/// (attributes 0-2), and a per-instance matrix and tint (attributes 3-7) that each draw points at its records.
void DescribeMeshLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
}

/// Points the per-instance attributes of the bound vertex array at the bound instance buffer's records from
/// `first` on.
void PointInstanceAttributes(size_t first) {
  for (GLuint a = 0; a < 5; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(first * sizeof(Instance) + a * sizeof(glm::vec4)));
}

/// By candidate, in a camera's pass that leaves out what the interface hides: the pixels it may cover outside
/// the largest panel (ShownPixels), where its drawing is scissored to.
struct Shown {
  glm::ivec4 pixels{0};
  bool underPanel = false;  ///< Its bounds reach under the panel: some of its triangles may lie wholly there.
};

/// What one pass draws, made ready on the CPU with no GL call: its groups' instances, and the small models
/// placed into the dynamic batches. So a camera's pass is made ready on another thread while the shadow map
/// is drawn. Its arrays keep their storage from one frame to the next.
struct PassBatch {
  std::vector<Instance> instances;
  /// Receiving shadows per pixel, receiving them per vertex, not receiving them: each its own call.
  enum Lit { kByPixel, kByVertex, kUnshadowed, kLitWays };
  DynamicBatch dynamic[kLitWays];
  std::vector<Item> instanced;  // scratch of SplitDynamic: the items left to instancing
  /// By candidate, counted from `candidates`, in a camera's pass that leaves out what the interface hides (the
  /// view's own, shared by the helper's batch of it); null in every other pass.
  const std::vector<Shown>* shown = nullptr;
  const Candidate* candidates = nullptr;
  const Shown* ShownOf(const Candidate& c) const {
    return shown ? &(*shown)[static_cast<size_t>(&c - candidates)] : nullptr;
  }

  /// Moves the small models of `items` (sorted by model) seen once or twice into the dynamic batches; the rest
  /// stay in `items`.
  void SplitDynamic(std::vector<Item>& items, const glm::vec3& origin, const Placing& placing) {
    for (DynamicBatch& d : dynamic) d.Clear();
    instanced.clear();
    for (size_t i = 0; i < items.size();) {
      size_t end = i, vertices = 0;
      for (; end < items.size() && items[end].candidate->model == items[i].candidate->model; ++end) {
        const Model& model = *items[end].candidate->model;
        vertices += model.Mesh(items[end].detail).vertices.size();
      }
      for (size_t k = i; k < end; ++k) {
        const Item& item = items[k];
        const Candidate& c = *item.candidate;
        const MeshData& mesh = c.model->Mesh(item.detail);
        if (vertices > kDynamicMaxVertices) {
          instanced.push_back(item);
          continue;
        }
        if (item.skipped) continue;
        glm::mat4 relative = c.world;
        relative[3] = glm::vec4(glm::vec3(c.world[3]) - origin, 1);
        DynamicBatch& batch = dynamic[!c.receiveShadows          ? kUnshadowed
                                      : LitByVertex(item.detail) ? kByVertex
                                                                 : kByPixel];
        const Shown* seen = ShownOf(c);
        batch.Add(mesh, relative, c.tint.Vec(), placing, seen && seen->underPanel);
        if (seen) batch.scissor = Around(batch.scissor.value_or(glm::ivec4(0)), seen->pixels);
      }
      i = end;
    }
    items.swap(instanced);
    for (int k = 0; k < kLitWays; ++k) {
      dynamic[k].receiveShadows = k != kUnshadowed;
      if (dynamic[k].indexCount == 0) continue;
      Instance identity;
      MakeInstance(identity, glm::mat4(1), glm::vec3(0), Color(1, 1, 1, 1), dynamic[k].receiveShadows);
      dynamic[k].instance = instances.size();
      instances.push_back(identity);
    }
  }

  /// Where the copies of the model starting at `first` (sorted by model, finest first) are cut into calls of their
  /// own: at each level from which on the coarser copies would save kSplitTriangles or more against the finer
  /// level of the call they would otherwise join. Returns one past the model's last copy.
  static size_t DetailCuts(const std::vector<Item>& items, size_t first, std::vector<size_t>& cuts) {
    cuts.clear();
    const Model& model = *items[first].candidate->model;
    size_t end = first;
    while (end < items.size() && items[end].candidate->model == &model) ++end;
    Detail current = items[first].detail;
    for (size_t i = first + 1; i < end; ++i) {
      Detail detail = items[i].detail;
      if (detail == items[i - 1].detail) continue;
      size_t finer = model.Mesh(current).TriangleCount(), coarser = model.Mesh(detail).TriangleCount();
      if ((finer - std::min(finer, coarser)) * (end - i) < kSplitTriangles) continue;
      cuts.push_back(i);
      current = detail;
    }
    return end;
  }

  /// Appends instances for `items` (sorted by model) and returns the groups of equal models. A group draws the
  /// finest level any of its copies needs: one call per model, not one per level, unless the coarser copies
  /// would save kSplitTriangles or more on their own (a crowd of pets with one near the camera).
  /// With `dynamicSplit` (opaque passes), small models seen once or twice go to the dynamic batches instead, with
  /// the vertex parts that pass's program reads and without the faces it culls.
  std::vector<Group> Batch(std::vector<Item>& items, const glm::vec3& origin, bool sortByModel,
                           const std::optional<Placing>& dynamicSplit = std::nullopt) {
    if (sortByModel)
      std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        uint64_t ma = a.candidate->model->Id(), mb = b.candidate->model->Id();
        if (ma != mb) return ma < mb;
        if (a.detail != b.detail) return a.detail < b.detail;  // near copies first
        return a.candidate < b.candidate;                      // candidates in their frame order
      });
    if (dynamicSplit) SplitDynamic(items, origin, *dynamicSplit);
    std::vector<Group> groups;
    std::vector<size_t> cuts;  // where the current model's copies start a call of their own
    size_t modelEnd = 0, nextCut = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      const Candidate* c = item.candidate;
      bool cut = false;
      if (sortByModel) {
        if (i >= modelEnd) {
          modelEnd = DetailCuts(items, i, cuts);
          nextCut = 0;
        }
        if (nextCut < cuts.size() && cuts[nextCut] == i) {
          cut = true;
          ++nextCut;
        }
      }
      if (!cut && !groups.empty() && groups.back().model == c->model &&
          groups.back().first + groups.back().count == instances.size()) {
        groups.back().detail = std::min(groups.back().detail, item.detail);
        if (const Shown* seen = ShownOf(*c)) groups.back().scissor = Around(*groups.back().scissor, seen->pixels);
      } else {
        groups.push_back({c->model, item.detail, instances.size(), 0});
        if (const Shown* seen = ShownOf(*c)) groups.back().scissor = seen->pixels;
      }
      if (item.skipped) continue;
      Instance inst;
      MakeInstance(inst, c->world, origin, c->tint, c->receiveShadows);
      groups.back().count++;
      instances.push_back(inst);
    }
    std::erase_if(groups, [](const Group& g) { return g.count == 0; });
    return groups;
  }
};

/// Where a helper's share is merged into the window: the cells of a coarse grid over the window that any of
/// `rects` (x, y, width, height) touches, joined into spans along each row and spans alike down the rows, inside
/// `bands`. The merge's cost follows its pixels, and the share's models lie scattered over the window.
std::vector<glm::ivec4> MergeRects(const std::vector<glm::ivec4>& rects, glm::ivec2 screen, const glm::ivec4* bands,
                                   int bandCount) {
  constexpr int kColumns = 8, kRows = 6;
  bool cells[kRows][kColumns] = {};
  auto column = [&](int x) { return std::clamp(x * kColumns / std::max(1, screen.x), 0, kColumns - 1); };
  auto row = [&](int y) { return std::clamp(y * kRows / std::max(1, screen.y), 0, kRows - 1); };
  for (const glm::ivec4& r : rects) {
    if (r.z <= 0 || r.w <= 0) continue;
    for (int y = row(r.y); y <= row(r.y + r.w - 1); ++y)
      for (int x = column(r.x); x <= column(r.x + r.z - 1); ++x) cells[y][x] = true;
  }
  // Where each cell starts: the first pixel that column() and row() put in it.
  auto left = [&](int x) { return (x * screen.x + kColumns - 1) / kColumns; };
  auto bottom = [&](int y) { return (y * screen.y + kRows - 1) / kRows; };
  std::vector<glm::ivec4> spans;  // x0, y0, x1, y1
  std::vector<glm::ivec4> above;  // the spans of the row below, still open
  for (int y = 0; y < kRows; ++y) {
    std::vector<glm::ivec4> open;
    for (int x = 0; x < kColumns;) {
      if (!cells[y][x]) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < kColumns && cells[y][x]) ++x;
      glm::ivec4 span(left(first), bottom(y), left(x), bottom(y + 1));
      for (glm::ivec4& a : above)
        if (a.x == span.x && a.z == span.z) {  // the same span in the row below: one rectangle
          span.y = a.y;
          a.x = a.z = -1;
        }
      open.push_back(span);
    }
    for (const glm::ivec4& a : above)
      if (a.x >= 0) spans.push_back(a);
    above = std::move(open);
  }
  spans.insert(spans.end(), above.begin(), above.end());
  std::vector<glm::ivec4> out;
  for (const glm::ivec4& s : spans)
    for (int b = 0; b < bandCount; ++b) {
      const glm::ivec2 lo = glm::max(glm::ivec2(s.x, s.y), glm::ivec2(bands[b]));
      const glm::ivec2 hi = glm::min(glm::ivec2(s.z, s.w), glm::ivec2(bands[b]) + glm::ivec2(bands[b].z, bands[b].w));
      if (lo.x < hi.x && lo.y < hi.y) out.push_back({lo, hi - lo});
    }
  return out;
}

/// Moves the copies of about half the triangles of `items` into `share`, a model's copies together (they stay
/// one call): the models with the most triangles first, each to the side with fewer. A model with a `wide` copy
/// stays: the share is merged pixel by pixel over what its models cover. False, moving nothing, when there are
/// fewer than kHelpedTriangles in all.
bool ShareOut(std::vector<Item>& items, std::vector<Item>& share, const std::function<bool(const Item&)>& wide) {
  share.clear();
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const uint64_t ma = a.candidate->model->Id(), mb = b.candidate->model->Id();
    return ma != mb ? ma < mb : a.candidate < b.candidate;
  });
  struct Run {
    size_t first, end, triangles;
    bool wide;
  };
  std::vector<Run> runs;
  size_t total = 0;
  for (size_t i = 0; i < items.size();) {
    Run run{i, i, 0, false};
    for (; run.end < items.size() && items[run.end].candidate->model == items[i].candidate->model; ++run.end) {
      run.triangles += items[run.end].candidate->model->Mesh(items[run.end].detail).TriangleCount();
      run.wide = run.wide || wide(items[run.end]);
    }
    total += run.triangles;
    runs.push_back(run);
    i = run.end;
  }
  if (total < kHelpedTriangles) return false;
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
    return a.wide != b.wide ? a.wide : a.triangles > b.triangles;  // the wide ones first: they stay
  });
  std::vector<Item> kept;
  size_t keptTriangles = 0, sharedTriangles = 0;
  for (const Run& run : runs) {
    const bool shared = !run.wide && sharedTriangles < keptTriangles;
    (shared ? sharedTriangles : keptTriangles) += run.triangles;
    std::vector<Item>& to = shared ? share : kept;
    to.insert(to.end(), items.begin() + static_cast<std::ptrdiff_t>(run.first),
              items.begin() + static_cast<std::ptrdiff_t>(run.end));
  }
  items.swap(kept);
  return !share.empty();
}

/// Moves into `share` the shadow casters past a line across the map, along its x or else its y, that leaves about
/// half their triangles on either side; skipped ones go by the same line. `texels` gets the texels (x0, y0, x1, y1)
/// that the share draws in (AddTexels), and `box` the box around them. False, moving nothing, when there are fewer
/// than kHelpedShadowTriangles or when that box is larger than `room`, the helper's depth.
bool ShareCasters(std::vector<Item>& items, std::vector<Item>& share, std::vector<glm::ivec4>& texels, glm::ivec4& box,
                  const glm::mat4& light, int size, glm::ivec2 room) {
  share.clear();
  texels.clear();
  struct Placed {
    Item item;
    glm::ivec4 texels;
    size_t triangles;
    size_t order;  // in `items`: equal places keep it
  };
  std::vector<Placed> placed;
  size_t total = 0;
  for (const Item& item : items) {
    const size_t triangles = item.skipped ? 0 : item.candidate->model->Mesh(item.detail).TriangleCount();
    placed.push_back({item, TexelsUnder(light, item.candidate->bounds, size), triangles, placed.size()});
    total += triangles;
  }
  if (total < kHelpedShadowTriangles) return false;
  for (int axis = 0; axis < 2; ++axis) {
    std::sort(placed.begin(), placed.end(), [axis](const Placed& a, const Placed& b) {
      const int ca = a.texels[axis] + a.texels[axis + 2], cb = b.texels[axis] + b.texels[axis + 2];
      return ca != cb ? ca < cb : a.order < b.order;
    });
    size_t cut = 0;
    for (size_t before = 0; cut < placed.size() && 2 * before < total; ++cut) before += placed[cut].triangles;
    box = glm::ivec4(size, size, 0, 0);
    for (size_t i = cut; i < placed.size(); ++i)
      if (placed[i].triangles) box = JoinTexels(box, placed[i].texels);
    if (box.x >= box.z || box.z - box.x > room.x || box.w - box.y > room.y) continue;
    items.clear();
    for (size_t i = 0; i < placed.size(); ++i) {
      (i < cut ? items : share).push_back(placed[i].item);
      if (i >= cut && placed[i].triangles) AddTexels(texels, placed[i].texels);
    }
    return true;
  }
  return false;
}

/// Deletes a fence, if there is one, however its scope is left.
struct FenceDeletedAtExit {
  GLsync& sync;
  ~FenceDeletedAtExit() {
    if (sync) glDeleteSync(sync);
  }
};

/// A camera's pass made ready: its batch, and the groups of its opaque and transparent models. In a pass the
/// helper context shares, the opaque models of about half of the triangles are its own (helped).
struct ViewPass {
  /// By candidate, in a view that leaves out what the interface hides (PassBatch::shown).
  std::vector<Shown> shown;
  /// By candidate, its bounds in window pixels where the view draws it (Projected): none reaching behind it.
  std::vector<std::optional<std::pair<glm::vec2, glm::vec2>>> seen;
  PassBatch batch;
  std::vector<Group> opaque, transparent;
  bool helped = false;
  PassBatch helperBatch;
  std::vector<Group> helperOpaque;
  /// What the helper's models may cover outside the interface's largest panel (MergeRects).
  std::vector<glm::ivec4> helperPixels;
};

}  // namespace

float ScreenTransition::Coverage() const {
  float p = std::clamp(progress, 0.0f, 1.0f);
  return invert ? 1 - p : p;
}

glm::u8vec4 PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

struct Renderer::Impl {
  RendererSettings settings;
  GLuint lit = 0, vertexLit = 0, shadow = 0, sky = 0, particle = 0, wipe = 0, ribbon = 0, fxaa = 0, fxaaEdges = 0;
  // Uniform locations by program.
  LitLocations litU{}, vertexLitU{};
  GLint shadowLightMatrix = -1;
  GLint ribbonViewProjection = -1;
  GLint fxaaScene = -1, fxaaTexel = -1, fxaaEdgesScene = -1;
  // Without a multisampled window, edges are smoothed by FXAA from a copy of the scene's colour.
  bool useFxaa = false;
  GLuint sceneColor = 0;
  glm::ivec2 sceneSize{0};

  void EnsureSceneCopy(glm::ivec2 size) {
    if (sceneColor && sceneSize == size) return;
    ReleaseSceneCopy();
    glGenTextures(1, &sceneColor);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sceneSize = size;
  }
  void ReleaseSceneCopy() {
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    sceneColor = 0;
    sceneSize = glm::ivec2(0);
  }
  // Thumbnails are drawn into one multisampled target (colour and depth), resolved into a single-sampled colour
  // buffer of the same size and copied from there into a square of their texture. All are kept between
  // thumbnails (a grid of pets asks for dozens in one frame, and making and clearing a new target each time cost
  // more than the drawing); they are remade when the size changes.
  GLuint thumbnailDrawFbo = 0, thumbnailResolveFbo = 0, thumbnailBuffers[3] = {0, 0, 0};
  int thumbnailSize = 0;
  GLsizei thumbnailSamples = 0;

  /// Binds the thumbnail target of `size` pixels to GL_FRAMEBUFFER; false when it is not complete.
  bool BindThumbnailTarget(int size, GLsizei samples) {
    if (!thumbnailDrawFbo || thumbnailSize != size || thumbnailSamples != samples) {
      ReleaseThumbnailTarget();
      glGenFramebuffers(1, &thumbnailDrawFbo);
      glGenFramebuffers(1, &thumbnailResolveFbo);
      glGenRenderbuffers(3, thumbnailBuffers);
      glBindFramebuffer(GL_FRAMEBUFFER, thumbnailDrawFbo);
      glBindRenderbuffer(GL_RENDERBUFFER, thumbnailBuffers[0]);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size, size);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, thumbnailBuffers[0]);
      glBindRenderbuffer(GL_RENDERBUFFER, thumbnailBuffers[1]);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size, size);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, thumbnailBuffers[1]);
      glBindFramebuffer(GL_FRAMEBUFFER, thumbnailResolveFbo);
      glBindRenderbuffer(GL_RENDERBUFFER, thumbnailBuffers[2]);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, thumbnailBuffers[2]);
      thumbnailSize = size;
      thumbnailSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, thumbnailDrawFbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  void ReleaseThumbnailTarget() {
    if (thumbnailBuffers[0]) glDeleteRenderbuffers(3, thumbnailBuffers);
    GLuint fbos[] = {thumbnailDrawFbo, thumbnailResolveFbo};
    if (thumbnailDrawFbo) glDeleteFramebuffers(2, fbos);
    thumbnailDrawFbo = thumbnailResolveFbo = thumbnailBuffers[0] = thumbnailBuffers[1] = thumbnailBuffers[2] = 0;
    thumbnailSize = 0;
    thumbnailSamples = 0;
  }
  GLuint ribbonVao = 0, ribbonBuffer = 0;
  std::vector<RibbonVertex> ribbonData;
  struct {
    GLint inverseViewProjection, sunDirection, sunColor, starsGlow, zenith, horizon, ground;
  } skyU{};
  struct {
    GLint viewProjection, right, up;
  } particleU{};
  struct {
    GLint coverage, color, cell;
  } wipeU{};
  GLuint emptyVao = 0;
  GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
  GLuint shadowTexture = 0, shadowFbo = 0;
  // The depth of the still casters alone, the map's ground under the moving ones while the light's view and those
  // casters stay as they were (the camera standing or moving less than a texel of the map). It is copied into the
  // map once; after that only where the last frame drew moving casters over it.
  GLuint stillDepth = 0, stillFbo = 0;
  uint64_t stillKey = 0;             ///< Of what the still depth holds; 0: nothing.
  uint64_t lastStillKey = 0;         ///< Of the last drawn frame: a view held for two frames is worth keeping.
  uint64_t mapStillKey = 0;          ///< Of the still depth the map holds outside mapDrawn; 0: none.
  std::vector<glm::ivec4> mapDrawn;  ///< The texels (x0, y0, x1, y1) where moving casters were drawn over it.
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::vector<Candidate> candidates;
  PassBatch shadowPass;
  std::vector<ViewPass> viewPasses;  // by camera, in drawing order
  WorkerThread worker;               // makes the cameras' passes ready while the shadow map is drawn

  /// A second context, its thread and what it draws into (see Renderer::DrawAlsoOn).
  struct Helper {
    std::unique_ptr<SharedContext> context;
    WorkerThread thread;  // after the context: it ends first
    std::optional<WorkerThread::Pending> settingUp;
    bool current = false;  // its context is current on its thread
    bool made = false;     // its objects exist in its context
    bool ready = false;    // it draws shares: made, and its framebuffer complete
    GLuint lit = 0, vertexLit = 0, shadow = 0;
    LitLocations litU{}, vertexLitU{};
    GLint shadowLightMatrix = -1;
    DrawingContext drawing;
    GLuint fbo = 0, color = 0, depth = 0;  // the textures are shared: the window's context merges them
    glm::ivec2 size{0};
    bool complete = false;            // its framebuffer, at that size
    std::vector<uint64_t> forgotten;  // keys of the meshes pruned since its last task
    RenderStats stats;                // of its last pass

    /// On its thread: its objects made in its context.
    void SetUp() {
      std::string error;
      if (!context->MakeCurrent(error)) {
        Log::Warning("drawing on one thread only: {}", error);
        return;
      }
      current = true;
      lit = CompileProgram(kLitVertex, kLitFragment, "lit (helper)");
      vertexLit = CompileProgram(kVertexLitVertex, kVertexLitFragment, "lit by vertex (helper)");
      shadow = CompileProgram(kShadowVertex, kShadowFragment, "shadow (helper)");
      if (!lit || !vertexLit || !shadow) return;
      litU = LitLocations::Of(lit);
      vertexLitU = LitLocations::Of(vertexLit);
      shadowLightMatrix = glGetUniformLocation(shadow, "uLightMatrix");
      drawing.Create();
      glGenFramebuffers(1, &fbo);
      made = ready = true;
    }
    /// On its thread: colour and depth of the window's size, attached to its framebuffer.
    bool Resize(glm::ivec2 screen) {
      if (size == screen) return complete;
      if (color) glDeleteTextures(1, &color);
      if (depth) glDeleteTextures(1, &depth);
      glGenTextures(1, &color);
      glBindTexture(GL_TEXTURE_2D, color);
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, screen.x, screen.y);
      glGenTextures(1, &depth);
      glBindTexture(GL_TEXTURE_2D, depth);
      glTexStorage2D(GL_TEXTURE_2D, 1, kHelperDepthFormat, screen.x, screen.y);
      for (GLuint t : {color, depth}) {
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
      size = screen;
      complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      return complete;
    }
    /// On its thread, first in each of its tasks: waits for what the window's context issued before `fence`, lets
    /// the vertex arrays of the meshes pruned since the last task go, clears its counts and sets the state a task
    /// that threw may have left otherwise (colour written, no polygon offset, depth cleared to the far plane).
    /// False when its framebuffer cannot be drawn into at the window's size.
    bool Begin(GLsync fence, glm::ivec2 screen) {
      glClientWaitSync(fence, 0, GL_TIMEOUT_IGNORED);
      drawing.ForgetArrays(forgotten);
      forgotten.clear();
      stats = {};
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glClearDepthf(1);
      return Resize(screen);
    }
    /// On the window's thread, when a task could not draw (the caller draws its share instead): it helps no more.
    void GiveUp() {
      if (ready) Log::Warning("the helper context has no framebuffer; drawing on one thread only");
      ready = false;
    }
    /// On its thread: everything deleted and the context let go.
    void TearDown() {
      if (!current) return;
      if (made) {
        drawing.Destroy();
        glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteTextures(1, &depth);
      }
      glDeleteProgram(lit);  // 0 is let be
      glDeleteProgram(vertexLit);
      glDeleteProgram(shadow);
      glFinish();
      SharedContext::Release();
    }
  };
  std::unique_ptr<Helper> helper;
  GLuint merge = 0;  // the helper's share merged into the window
  GLint mergeColor = -1, mergeDepth = -1;
  GLuint shadowMerge = 0;  // the helper's shadow casters merged into the map
  GLint shadowMergeDepth = -1, shadowMergeCorner = -1;
  PassBatch helperShadowPass;
  /// Makes the meshes of `groups` for the helper to draw, and returns a fence after them and all issued so far for
  /// it to wait on, handed over: the fence is reached only then.
  GLsync MeshesForHelper(std::vector<Group>& groups) {
    for (Group& g : groups) g.gpu = MeshFor(*g.model, g.detail);
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    primary.HandOver();
    return fence;
  }
  /// Whether the helper draws shares: once it is set up, unless its framebuffer failed.
  bool Helping() {
    if (helper && helper->settingUp) {
      helper->settingUp->Wait();
      helper->settingUp.reset();
    }
    return helper && helper->ready;
  }
  std::vector<ParticleInstance> particleData;
  std::vector<StaticBatch> staticBatches;
  DrawingContext primary;  // the window's context

  /// Limits the drawing to `scissor` when there is one; the caller puts its own back after the pass.
  static void ScissorTo(const std::optional<glm::ivec4>& scissor) {
    if (scissor) glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
  }

  /// Draws (or, not drawing, counts) a dynamic batch whose instances are uploaded. A large batch goes in calls
  /// of about kHandoverTriangles each, each handed over as soon as it is issued.
  static void DrawDynamic(DrawingContext& cx, const DynamicBatch& d, RenderStats& stats, bool draw = true) {
    stats.triangles += static_cast<int>(d.culled);
    if (d.indexCount == 0) return;
    const size_t triangles = d.TriangleCount();
    const size_t parts = std::max<size_t>(1, (triangles + kHandoverTriangles / 2) / kHandoverTriangles);
    stats.drawCalls += static_cast<int>(parts);
    stats.triangles += static_cast<int>(triangles);
    if (!draw) return;
    ScissorTo(d.scissor);
    glBindVertexArray(cx.dynamicVao);
    cx.dynamicVertices.Fill(GL_ARRAY_BUFFER, d.vertices.data(), d.vertexCount * sizeof(MeshVertex));
    cx.dynamicIndices.Fill(GL_ELEMENT_ARRAY_BUFFER, d.indices.data(), d.indexCount * sizeof(uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, cx.instances.name);
    PointInstanceAttributes(d.instance);
    for (size_t part = 0, first = 0; part < parts; ++part) {
      const size_t end = triangles * (part + 1) / parts;
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 3), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(first * 3 * sizeof(uint32_t)), 1);
      if (part + 1 < parts)
        cx.HandOver();
      else
        cx.Issued(end - first);
      first = end;
    }
    glBindVertexArray(0);
  }
  /// Every dynamic batch of `pass`, in one program (the shadow map's), or counted.
  static void DrawDynamic(DrawingContext& cx, const PassBatch& pass, RenderStats& stats, bool draw = true) {
    for (const DynamicBatch& d : pass.dynamic) DrawDynamic(cx, d, stats, draw);
  }

  uint64_t staticSignature = 0;  // of the static renderers the batches were made from

  /// Remakes the combined meshes from every enabled static renderer when that set changed since the last time.
  void UpdateStaticBatches(const std::vector<MeshRenderer*>& renderers) {
    uint64_t signature = 0;
    for (const MeshRenderer* mr : renderers)
      if (mr->Owner().IsStatic()) signature += (mr->Id() * 0x9E3779B97F4A7C15ull) ^ (mr->Id() >> 7);
    if (signature == staticSignature) return;
    staticSignature = signature;
    staticBatches.clear();
    for (MeshRenderer* mr : renderers) mr->batched = false;
    auto eligible = [](const MeshRenderer* mr) {
      const Model* model = mr->model.Get();
      return mr->Owner().IsStatic() && model && !model->Mesh().indices.empty() && !mr->IsTransparent() &&
             mr->drawDistance <= 0;
    };
    std::unordered_map<uint64_t, int> copies;
    for (const MeshRenderer* mr : renderers)
      if (eligible(mr)) copies[mr->model.Get()->Id()]++;
    struct Key {
      glm::ivec3 cell;
      int layer;
      bool cast, receive;
      bool operator<(const Key& o) const {
        return std::tie(cell.x, cell.y, cell.z, layer, cast, receive) <
               std::tie(o.cell.x, o.cell.y, o.cell.z, o.layer, o.cast, o.receive);
      }
    };
    std::map<Key, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* mr : renderers) {
      if (!eligible(mr) || copies[mr->model.Get()->Id()] >= kInstancedCopies) continue;
      glm::ivec3 cell(glm::floor(mr->WorldBounds().Center() / kStaticCell));
      groups[{cell, mr->Owner().Layer(), mr->castShadows, mr->receiveShadows}].push_back(mr);
    }
    for (auto& [key, members] : groups) {
      if (members.size() < 2) continue;
      // Kept relative to the cell's centre, so the vertices keep their precision far from the origin.
      glm::vec3 centre = (glm::vec3(key.cell) + 0.5f) * kStaticCell;
      glm::mat4 toCell = glm::translate(glm::mat4(1), -centre);
      std::vector<MeshData> levels(kDetailLevels);
      for (MeshRenderer* mr : members) {
        const Model& model = *mr->model.Get();
        glm::mat4 placement = toCell * mr->GetTransform().LocalToWorld();
        for (int level = 0; level < kDetailLevels; ++level)
          levels[static_cast<size_t>(level)].Append(model.Mesh(static_cast<Detail>(level)), placement, mr->tint.Vec());
        mr->batched = true;
      }
      StaticBatch batch;
      for (const MeshRenderer* mr : members)
        batch.memberRadius = std::max(batch.memberRadius, glm::length(mr->WorldBounds().Extents()));
      batch.world = glm::translate(glm::mat4(1), centre);
      batch.bounds = levels[0].bounds.Transformed(batch.world);
      MeshData full = std::move(levels[0]);
      levels.erase(levels.begin());
      batch.model = Model::FromMesh(std::move(full), "static batch", std::move(levels));
      batch.layer = key.layer;
      batch.castShadows = key.cast;
      batch.receiveShadows = key.receive;
      staticBatches.push_back(std::move(batch));
    }
  }

  // The shadow of this frame: world-space light matrix and whether it was drawn.
  bool shadowValid = false;
  glm::mat4 shadowWorld{1};  // world position -> shadow clip
  /// Map coordinates s to those of the shadows' reach around the camera's own focus: s * z + xy.
  glm::vec3 shadowWindow{0, 0, 1};

  bool Ready() const {
    return lit && vertexLit && shadow && sky && particle && wipe && ribbon && fxaa && fxaaEdges && merge && shadowMerge;
  }

  GpuMesh* MeshFor(const Model& model, Detail detail) {
    uint64_t key = MeshKey(model, detail);
    auto it = meshes.find(key);
    if (it != meshes.end()) return &it->second;
    const MeshData& data = model.Mesh(detail);
    if (data.indices.empty()) return nullptr;
    GpuMesh m;
    m.owner = model.Handle();
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    DescribeMeshLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &meshes.emplace(key, m).first->second;
  }

  /// Frees the buffers of models that no longer exist.
  void PruneMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (!it->second.owner->object) {
        if (helper && !helper->settingUp && helper->ready) helper->forgotten.push_back(it->first);
        GLuint buffers[] = {it->second.vbo, it->second.ibo};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &it->second.vao);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  static void UploadInstances(DrawingContext& cx, const std::vector<Instance>& instances) {
    cx.instances.Fill(GL_ARRAY_BUFFER, instances.data(), instances.size() * sizeof(Instance));
  }

  /// Draws groups whose instances are uploaded to `cx`; adds to the stats. The window's context uploads a mesh
  /// when it is first drawn; a helper draws the meshes the window's context found for it (Group::gpu). With
  /// `byVertex`, only the groups whose lighting (LitByVertex) is that.
  void DrawGroups(DrawingContext& cx, const std::vector<Group>& groups, RenderStats& stats, bool draw = true,
                  std::optional<bool> byVertex = std::nullopt) {
    for (const Group& g : groups) {
      if (byVertex && LitByVertex(g.detail) != *byVertex) continue;
      if (!draw) {  // counting only (a frame that is not drawn)
        stats.drawCalls++;
        stats.triangles += static_cast<int>(g.Mesh().TriangleCount() * g.count);
        continue;
      }
      const bool helping = &cx != &primary;
      const GpuMesh* mesh = helping ? g.gpu : MeshFor(*g.model, g.detail);
      if (!mesh) continue;
      ScissorTo(g.scissor);
      glBindVertexArray(helping ? cx.ArrayFor(*mesh, MeshKey(*g.model, g.detail)) : mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, cx.instances.name);
      PointInstanceAttributes(g.first);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.count));
      stats.drawCalls++;
      stats.triangles += static_cast<int>(mesh->indexCount / 3 * g.count);
      cx.Issued(static_cast<size_t>(mesh->indexCount / 3) * g.count);
    }
    glBindVertexArray(0);
  }
};

Renderer::Renderer(RendererSettings settings) : impl(std::make_unique<Impl>()) {
  impl->settings = settings;
  Impl& r = *impl;
  r.lit = CompileProgram(kLitVertex, kLitFragment, "lit");
  r.vertexLit = CompileProgram(kVertexLitVertex, kVertexLitFragment, "lit by vertex");
  r.shadow = CompileProgram(kShadowVertex, kShadowFragment, "shadow");
  r.sky = CompileProgram(kSkyVertex, kSkyFragment, "sky");
  r.particle = CompileProgram(kParticleVertex, kParticleFragment, "particle");
  r.wipe = CompileProgram(kScreenVertex, kWipeFragment, "wipe");
  r.ribbon = CompileProgram(kRibbonVertex, kRibbonFragment, "ribbon");
  r.fxaa = CompileProgram(kScreenVertex, kFxaaFragment, "fxaa");
  r.fxaaEdges = CompileProgram(kScreenVertex, kFxaaEdgeFragment, "fxaa edges");
  r.merge = CompileProgram(kScreenVertex, kMergeFragment, "merge");
  r.shadowMerge = CompileProgram(kScreenVertex, kShadowMergeFragment, "shadow merge");
  if (!r.Ready()) return;
  auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  r.litU = LitLocations::Of(r.lit);
  r.vertexLitU = LitLocations::Of(r.vertexLit);
  r.shadowLightMatrix = u(r.shadow, "uLightMatrix");
  r.skyU = {u(r.sky, "uInverseViewProjection"),
            u(r.sky, "uSunDirection"),
            u(r.sky, "uSunColor"),
            u(r.sky, "uStarsGlow"),
            u(r.sky, "uZenith"),
            u(r.sky, "uHorizon"),
            u(r.sky, "uGroundSky")};
  r.particleU = {u(r.particle, "uViewProjection"), u(r.particle, "uRight"), u(r.particle, "uUp")};
  r.wipeU = {u(r.wipe, "uCoverage"), u(r.wipe, "uColor"), u(r.wipe, "uCell")};

  r.ribbonViewProjection = u(r.ribbon, "uViewProjection");
  r.fxaaScene = u(r.fxaa, "uScene");
  r.fxaaTexel = u(r.fxaa, "uTexel");
  r.fxaaEdgesScene = u(r.fxaaEdges, "uScene");
  r.mergeColor = u(r.merge, "uColor");
  r.mergeDepth = u(r.merge, "uDepth");
  r.shadowMergeDepth = u(r.shadowMerge, "uDepth");
  r.shadowMergeCorner = u(r.shadowMerge, "uCorner");
  // A multisampled window smooths edges itself; otherwise the scene goes through FXAA.
  GLint samples = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &samples);
  r.useFxaa = samples <= 1 && settings.antialias;
  glGenVertexArrays(1, &r.ribbonVao);
  glGenBuffers(1, &r.ribbonBuffer);
  glBindVertexArray(r.ribbonVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.ribbonBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                        reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &r.emptyVao);
  r.primary.Create();

  // Particles: one quad, instanced.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &r.particleVao);
  glGenBuffers(1, &r.particleCorners);
  glGenBuffers(1, &r.particleBuffer);
  glBindVertexArray(r.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, r.particleCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>((a - 1) * sizeof(glm::vec4)));
  }
  glBindVertexArray(0);

  // The shadow map: a depth texture compared in the sampler (hardware 2x2 filtering per tap).
  int size = std::max(64, settings.shadowMapSize);
  glGenTextures(1, &r.shadowTexture);
  glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
  glTexStorage2D(GL_TEXTURE_2D, 1, kShadowDepthFormat, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &r.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r.shadowTexture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("the shadow map framebuffer is incomplete; drawing without shadows");
    impl->settings.shadows = false;
  }
  glGenRenderbuffers(1, &r.stillDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, r.stillDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, kShadowDepthFormat, size, size);  // blitted into the map: one format
  glGenFramebuffers(1, &r.stillFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, r.stillFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, r.stillDepth);
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {  // every caster drawn each frame
    glDeleteFramebuffers(1, &r.stillFbo);
    r.stillFbo = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  impl->settings.shadowMapSize = size;

  // The first thumbnail makes the multisampled target and, on a software rasteriser, compiles its drawing code:
  // tens of milliseconds, paid here while loading rather than in the frame a grid of pictures opens.
  ModelPart cube;
  cube.shape = PrimitiveShape::Box;
  RenderModelToTexture(*Model::FromParts({cube}, "thumbnail warm-up"), kWarmUpThumbnailPixels);
}

Renderer::~Renderer() {
  Impl& r = *impl;
  if (r.helper) {
    r.Helping();
    r.helper->thread.Start([&h = *r.helper] { h.TearDown(); }).Wait();
    r.helper.reset();
  }
  for (auto& [id, m] : r.meshes) {
    GLuint buffers[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &m.vao);
  }
  r.primary.Destroy();
  GLuint buffers[] = {r.particleCorners, r.particleBuffer, r.ribbonBuffer};
  glDeleteBuffers(3, buffers);
  GLuint vaos[] = {r.emptyVao, r.particleVao, r.ribbonVao};
  glDeleteVertexArrays(3, vaos);
  r.ReleaseSceneCopy();
  r.ReleaseThumbnailTarget();
  glDeleteFramebuffers(1, &r.shadowFbo);
  glDeleteTextures(1, &r.shadowTexture);
  if (r.stillFbo) glDeleteFramebuffers(1, &r.stillFbo);
  glDeleteRenderbuffers(1, &r.stillDepth);
  for (GLuint p :
       {r.lit, r.vertexLit, r.shadow, r.sky, r.particle, r.wipe, r.ribbon, r.fxaa, r.fxaaEdges, r.merge, r.shadowMerge})
    if (p) glDeleteProgram(p);
}

void Renderer::DrawAlsoOn(std::unique_ptr<SharedContext> context) {
  Impl& r = *impl;
  // Not without FXAA (a multisampled window, or smoothing off): the helper's single-sampled share would lose the
  // window's own smoothing.
  if (!context || !r.Ready() || r.helper || !r.useFxaa) return;
  r.helper = std::make_unique<Impl::Helper>();
  r.helper->context = std::move(context);
  r.helper->settingUp.emplace(r.helper->thread.Start([&h = *r.helper] { h.SetUp(); }));
}

Renderer* Renderer::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<Renderer>() : nullptr;
}

bool Renderer::IsReady() const {
  return impl->Ready();
}

Environment Renderer::CurrentEnvironment() const {
  RenderSettings* s = RenderSettings::Current();
  return s ? s->Values() : defaultEnvironment;
}

int Renderer::AddOverlayPass(std::function<void()> pass) {
  overlays.push_back({nextOverlayToken, std::move(pass)});
  return nextOverlayToken++;
}

void Renderer::RemoveOverlayPass(int token) {
  std::erase_if(overlays, [&](const OverlayPass& p) { return p.token == token; });
}

void Renderer::Render() {
  settledClock = clockAtFrame[nextClock];  // read kSettledFrames frames ago
  clockAtFrame[nextClock] = Transform::VersionClock();
  nextClock = (nextClock + 1) % clockAtFrame.size();
  countPending = !drawing;  // a drawn frame's counts stand; an earlier frame left uncounted is past
  if (drawing) Frame(true);
}

const RenderStats& Renderer::Stats() const {
  if (countPending) {
    auto& self = const_cast<Renderer&>(*this);
    self.countPending = false;
    self.Frame(false);
  }
  return stats;
}

namespace {
/// Lighting uniforms shared by the frame and the thumbnails.
struct LightingState {
  glm::vec3 sunDirection{0.3f, 0.8f, -0.5f};  // towards the sun
  glm::vec3 sunColor{1};
  glm::vec3 ambientSky{0.5f};
  glm::vec3 ambientGround{0.3f};
  float shadowStrength = 0;
};

LightingState LightingFrom(const Light* sun, const Environment& env) {
  LightingState s;
  s.ambientSky = glm::vec3(env.ambientSky.Vec()) * kAmbientScale;
  s.ambientGround = glm::vec3(env.ambientGround.Vec()) * kAmbientScale;
  if (!sun) {
    s.sunDirection = glm::normalize(s.sunDirection);
    s.sunColor = glm::vec3(0);
    return s;
  }
  s.sunDirection = -sun->Direction();
  s.sunColor = glm::vec3(sun->color.Vec()) * sun->intensity * kSunScale;
  s.shadowStrength = sun->shadows ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
  return s;
}

void SetColor3(GLint location, const Color& c) {
  glUniform3f(location, c.r, c.g, c.b);
}
}  // namespace

void Renderer::DrawNow() {
  countPending = false;
  Frame(true);
}

void Renderer::FillScreen(const Color& color) {
  Impl& r = *impl;
  if (!r.Ready()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glViewport(0, 0, screenSize.x, screenSize.y);
  glUseProgram(r.wipe);
  glUniform1f(r.wipeU.coverage, 1);  // closed: every pixel written
  glUniform4f(r.wipeU.color, color.r, color.g, color.b, 1);
  constexpr float kCell = 72;
  glUniform3f(r.wipeU.cell, kCell, std::ceil(static_cast<float>(screenSize.x) / kCell),
              std::ceil(static_cast<float>(screenSize.y) / kCell));
  glBindVertexArray(r.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glUseProgram(0);
}

void Renderer::Finish() {
  glFinish();
}

void Renderer::Frame(bool draw) {
  stats = {};
  Impl& r = *impl;
  glm::ivec2 screen = screenSize;
  if (!r.Ready()) return;
  r.primary.trianglesHeld = 0;
  if (draw && Runtime::Current().GetTime().frameCount % 120 == 0) r.PruneMeshes();

  RenderRegistry& registry = RenderRegistry::Get();
  std::vector<Camera*> cameras = registry.cameras;
  // By depth; equal depths keep their enable order (insertion sort: a handful of cameras).
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
  Environment env = CurrentEnvironment();
  Light* sun = Light::Sun();
  LightingState lighting = LightingFrom(sun, env);

  if (draw) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFrontFace(kFrontFace);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);  // as a frame cut short by a throw may have left it
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  if (draw && cameras.empty()) {
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  occluders.clear();
  if (draw && occluderSource) Runtime::Guard("occluders", [&] { occluderSource(screen, occluders); });
  // The window around the interface's largest opaque panel, in bands: nothing of the world shows under it.
  const glm::ivec4 hole = occluders.empty() ? glm::ivec4(0) : InnerPixels(LargestRect(occluders));
  glm::ivec4 bands[4];
  const int bandCount = occluders.empty() ? 0 : AroundRect(screen, hole, bands);

  // Every enabled renderer with a model, its bounds once per frame; static ones mostly inside combined meshes.
  r.UpdateStaticBatches(registry.meshRenderers);
  r.candidates.clear();
  for (const StaticBatch& b : r.staticBatches)
    r.candidates.push_back({b.model.get(), b.bounds, false, b.world, Color(1, 1, 1, 1), b.layer, b.castShadows,
                            b.receiveShadows, 0, true, b.memberRadius});
  for (MeshRenderer* mr : registry.meshRenderers) {
    const Model* model = mr->model.Get();
    if (mr->batched || !model || model->Mesh().indices.empty()) continue;
    // An object that is not static but has not moved for a while, drawn or not, casts with the still ones: the key
    // of the kept shadow holds its place, so when it moves again the map is redrawn.
    const bool still = mr->Owner().IsStatic() || mr->GetTransform().Version() <= settledClock;
    const Bounds bounds = mr->WorldBounds();
    r.candidates.push_back({model, bounds, mr->IsTransparent(), mr->GetTransform().LocalToWorld(), mr->tint,
                            mr->Owner().Layer(), mr->castShadows, mr->receiveShadows, mr->drawDistance, still,
                            glm::length(bounds.Extents())});
  }
  std::vector<bool> drawn(r.candidates.size(), false);

  std::vector<CameraView> views;
  for (Camera* camera : cameras) {
    CameraView& view = views.emplace_back(ViewOf(*camera, screen, !occluders.empty()));
    for (size_t i = 0; i < r.candidates.size(); ++i)
      if (float pixels; Sees(view, r.candidates[i], env.fogEnd, glm::vec2(screen), occluders, pixels))
        view.shown.push_back({i, pixels});
  }

  // Each camera's pass is made ready on the worker while the shadow map is drawn here: the models sorted into
  // groups and instances, and the small ones placed. It reads only the candidates and the views.
  r.viewPasses.resize(views.size());
  // The helper shares the pass of the first camera over the whole window.
  size_t helpedView = views.size();
  if (draw && r.Helping())
    for (size_t v = 0; v < views.size() && helpedView == views.size(); ++v)
      if (views[v].camera->PixelRect() == glm::ivec4(0, 0, screen.x, screen.y)) helpedView = v;
  auto readyViews = [&] {
    for (size_t v = 0; v < views.size(); ++v) {
      const CameraView& view = views[v];
      ViewPass& ready = r.viewPasses[v];
      PassBatch& batch = ready.batch;
      // Nothing of the world shows under the largest panel: each model is drawn scissored to the pixels it may
      // cover in the bands around it, so the rasteriser sets up and tests none of its triangles' pixels there.
      // Those of a model's triangles that lie wholly under it are left out of the pass.
      batch.candidates = r.candidates.data();
      ready.shown.assign(view.occludable ? r.candidates.size() : 0, {});
      batch.shown = view.occludable ? &ready.shown : nullptr;
      // Where each model lies in the window, for the panel's bands and the helper's share and merge.
      const bool projects = view.occludable || v == helpedView;
      ready.seen.assign(projects ? r.candidates.size() : 0, std::nullopt);
      auto seenOf = [&](const Candidate& c) -> const auto& {
        return ready.seen[static_cast<size_t>(&c - r.candidates.data())];
      };
      std::vector<Item> opaque, transparent;
      for (auto [i, pixels] : view.shown) {
        const Candidate& c = r.candidates[i];
        if (projects) ready.seen[i] = Projected(c.bounds, view.clipFromWorld, glm::vec2(screen));
        if (view.occludable) {
          const auto& seen = ready.seen[i];
          ready.shown[i].pixels = ShownPixels(seen, screen, bands, bandCount);
          ready.shown[i].underPanel =
              !seen ||
              (seen->first.x < static_cast<float>(hole.x + hole.z) && seen->second.x > static_cast<float>(hole.x) &&
               seen->first.y < static_cast<float>(hole.y + hole.w) && seen->second.y > static_cast<float>(hole.y));
        }
        (c.transparent ? transparent : opaque).push_back({&c, DetailFor(pixels)});
      }
      std::sort(transparent.begin(), transparent.end(), [&](const Item& a, const Item& b) {
        return glm::distance(a.candidate->bounds.Center(), view.origin) >
               glm::distance(b.candidate->bounds.Center(), view.origin);
      });
      std::vector<Item> share;
      auto wide = [&](const Item& item) {
        const auto& seen = seenOf(*item.candidate);
        if (!seen) return true;  // reaching behind the camera
        const glm::vec2 size = glm::min(seen->second, glm::vec2(screen)) - glm::max(seen->first, glm::vec2(0));
        return size.x * size.y > kHelperWideShare * static_cast<float>(screen.x * screen.y);
      };
      ready.helped = v == helpedView && ShareOut(opaque, share, wide);
      const Placing placing(PlacedParts::All, view.viewProjection, GL_BACK);
      batch.instances.clear();
      ready.opaque = batch.Batch(opaque, view.origin, true, placing);
      ready.transparent = batch.Batch(transparent, view.origin, false);
      if (view.occludable)
        for (DynamicBatch& d : batch.dynamic) d.LeaveOutUnderPanel(view.viewProjection, glm::vec2(screen), hole);
      if (!ready.helped) continue;
      const glm::ivec4 window(0, 0, screen.x, screen.y);
      std::vector<glm::ivec4> covered;
      for (const Item& item : share) covered.push_back(ShownPixels(seenOf(*item.candidate), screen, &window, 1));
      ready.helperPixels =
          MergeRects(covered, screen, view.occludable ? bands : &window, view.occludable ? bandCount : 1);
      PassBatch& helper = ready.helperBatch;
      helper.candidates = batch.candidates;
      helper.shown = batch.shown;  // the view's own
      helper.instances.clear();
      ready.helperOpaque = helper.Batch(share, view.origin, true, placing);
      if (view.occludable)
        for (DynamicBatch& d : helper.dynamic) d.LeaveOutUnderPanel(view.viewProjection, glm::vec2(screen), hole);
    }
  };
  std::optional<WorkerThread::Pending> viewsReady;
  if (draw)
    viewsReady.emplace(r.worker.Start(std::ref(readyViews)));
  else
    readyViews();

  // The shadow map follows the main camera's focus.
  r.shadowValid = false;
  Camera* focus = Camera::Main();
  if (focus && sun && sun->shadows && r.settings.shadows) {
    // Shadows fall this far around the camera's focus; the map reaches a step of its own focus further, so a
    // focus lagging up to a step behind still covers all of it.
    const float around = std::max(1.0f, sun->shadowDistance * 0.6f);
    const int size = r.settings.shadowMapSize;
    const int stepTexels = ShadowFocusStepTexels(size);
    const float radius = around / (1 - 2 * static_cast<float>(stepTexels) / static_cast<float>(size));
    const Transform& ct = focus->GetTransform();
    glm::vec3 origin = ct.Position();
    glm::vec3 center = origin + ct.Forward() * (sun->shadowDistance * 0.5f);
    glm::vec3 dir = sun->Direction();
    glm::mat4 rot = LightRotation(dir);
    glm::vec3 lc = glm::vec3(rot * glm::vec4(center, 1));
    // Snap the focus to steps of whole texels of the map: the shadow edges stay put as the camera moves, and so
    // does the still casters' depth until the next step.
    float texel = 2 * radius / static_cast<float>(size);
    const float step = static_cast<float>(stepTexels) * texel;
    const glm::vec3 followed = lc;
    lc = glm::floor(lc / step) * step;
    // Map coordinates to those of the reach around the camera's own focus, where the fade is drawn.
    r.shadowWindow =
        glm::vec3(glm::vec2(lc - followed) / (2 * around) + (around - radius) / (2 * around), radius / around);
    glm::mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                lc.z - radius - kShadowDepthTowardsSun, lc.z + radius);
    r.shadowWorld = proj * rot;
    Frustum lightFrustum(r.shadowWorld);
    // Detail as the map sees a caster: in its texels, wherever the camera is.
    ScreenScale scale{1 / texel, false};
    // A caster is drawn only when its shadow may be seen: on a receiver some camera draws, in that camera's view
    // and, for one over the whole window, outside the interface's panels. The caster, grown by the reach of the
    // map's filter, swept along the light meets each receiver, grown by the offset along its normal, in a box that
    // holds every point of it the caster shades.
    const float reach = kShadowFilterTexels * texel;
    struct Seen {
      const CameraView* view;
      std::vector<Bounds> receivers;
      Bounds all;  // around them
    };
    std::vector<Seen> seen;
    for (const CameraView& view : views) {
      Seen& s = seen.emplace_back(Seen{&view, {}, {}});
      for (auto [i, pixels] : view.shown) {
        const Candidate& c = r.candidates[i];
        if (!c.receiveShadows) continue;
        s.receivers.push_back({c.bounds.min - kShadowNormalOffset, c.bounds.max + kShadowNormalOffset});
        s.all.Encapsulate(s.receivers.back());
      }
    }
    auto shadowSeen = [&](const Candidate& c) {
      const Bounds grown{c.bounds.min - reach, c.bounds.max + reach};
      for (const Seen& s : seen) {
        if (ShadowOn(grown, dir, s.all).IsEmpty()) continue;
        for (const Bounds& receiver : s.receivers) {
          Bounds shaded = ShadowOn(grown, dir, receiver);
          if (shaded.IsEmpty()) continue;
          shaded = {shaded.min - kShadowNormalOffset, shaded.max + kShadowNormalOffset};  // around what is seen
          if (s.view->frustum.Intersects(shaded) &&
              !(s.view->occludable && Covered(shaded, s.view->clipFromWorld, glm::vec2(screen), occluders)))
            return true;
        }
      }
      return false;
    };
    // A caster whose shadow is not seen stays in its pass's list, skipped: how the copies of a model are split
    // into calls and levels depends on all of them, so the seen ones are drawn as they would be with it.
    std::vector<Item> still, stillSeen, moving;  // still: every still caster, on which the kept map depends
    for (const Candidate& c : r.candidates) {
      if (!c.castShadows || c.transparent || IsGroundSlab(c.bounds, radius) || !lightFrustum.Intersects(c.bounds))
        continue;
      Item item{&c, DetailFor(kShadowDetailScale * scale.Pixels(c.radius, 0))};
      if (c.still) still.push_back(item);
      item.skipped = !shadowSeen(c);
      (c.still ? stillSeen : moving).push_back(item);
    }
    const uint64_t key = draw && r.stillFbo ? StillShadowKey(r.shadowWorld, still) : 0;
    const bool reuse = key != 0 && key == r.stillKey;
    const bool keep = key != 0 && !reuse && key == r.lastStillKey;
    if (draw) r.lastStillKey = key;
    if (!reuse && !keep) {  // everything seen drawn straight into the map
      moving.insert(moving.end(), stillSeen.begin(), stillSeen.end());
      still.clear();
    }
    stats.shadowCasters = static_cast<int>(
        still.size() + std::count_if(moving.begin(), moving.end(), [](const Item& item) { return !item.skipped; }));
    const bool kept = !still.empty();  // (a pass moves the small models out of its list)
    glm::mat4 relative = r.shadowWorld * glm::translate(glm::mat4(1), origin);
    // The state the casters are drawn with, in the context current on the calling thread: back faces only (lit
    // faces never shadow themselves), offset by `units` steps of the depth drawn into.
    auto casterState = [&](GLuint program, GLint lightMatrix, float units) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
      glDisable(GL_BLEND);
      glFrontFace(kFrontFace);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.5f, units);
      glUseProgram(program);
      glUniformMatrix4fv(lightMatrix, 1, GL_FALSE, &relative[0][0]);
    };
    auto begin = [&](GLuint fbo, bool clear) {
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glViewport(0, 0, size, size);
      if (clear) glClear(GL_DEPTH_BUFFER_BIT);
      casterState(r.shadow, r.shadowLightMatrix, kCasterOffsetUnits);
    };
    const Placing placing(PlacedParts::PositionsOnly, relative, GL_FRONT);
    // A batch made ready, drawn here (or counted).
    auto drawBatch = [&](const PassBatch& batch, const std::vector<Group>& groups) {
      if (draw) r.UploadInstances(r.primary, batch.instances);
      r.DrawGroups(r.primary, groups, stats, draw);
      r.DrawDynamic(r.primary, batch, stats, draw);
    };
    auto pass = [&](std::vector<Item>& items) {
      PassBatch& batch = r.shadowPass;
      batch.instances.clear();
      drawBatch(batch, batch.Batch(items, origin, true, placing));
    };
    if (keep) {
      begin(r.stillFbo, true);
      pass(still);
      r.stillKey = key;
    }
    if (draw) {
      begin(r.shadowFbo, !kept);
      // The map differs from the still depth it holds only where moving casters were drawn over it.
      if (r.mapStillKey != r.stillKey) r.mapDrawn.assign(1, glm::ivec4(0, 0, size, size));
      r.mapStillKey = 0;
      if (kept) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.stillFbo);
        for (const glm::ivec4& t : r.mapDrawn)
          glBlitFramebuffer(t.x, t.y, t.z, t.w, t.x, t.y, t.z, t.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
        r.mapStillKey = r.stillKey;
        // The moving casters draw inside the texels their bounds cover, and are held there.
        r.mapDrawn.clear();
        glm::ivec4 all(size, size, 0, 0);
        for (const Item& item : moving)
          if (!item.skipped) AddTexels(r.mapDrawn, TexelsUnder(r.shadowWorld, item.candidate->bounds, size));
        for (const glm::ivec4& t : r.mapDrawn) all = JoinTexels(all, t);
        glEnable(GL_SCISSOR_TEST);
        glScissor(all.x, all.y, std::max(0, all.z - all.x), std::max(0, all.w - all.y));
      }
    }
    // With the helper, the moving casters on one side of the map are drawn on its thread into its depth while the
    // rest are drawn here, and merged into the map by depth after. A model's copies on either side are grouped
    // apart: the far ones on one side may be drawn at their own coarser level, where one call for all of them
    // would draw them at the finest level among them.
    std::vector<Item> shared;
    std::vector<glm::ivec4> sharedTexels;  // (x0, y0, x1, y1)
    std::vector<Group> sharedGroups;
    glm::ivec4 box(0);  // around them: its depth's first texel is the map's at the box's corner
    // What the helper waits for: the meshes made for its casters, and the window's merge of its last share, which
    // reads the depth it draws them into.
    GLsync meshesMade = nullptr;
    FenceDeletedAtExit deleteMeshesMade{meshesMade};
    bool helperCast = false;
    std::optional<WorkerThread::Pending> casting;  // waited for before what it reads goes, however this ends
    if (draw && r.Helping() && ShareCasters(moving, shared, sharedTexels, box, r.shadowWorld, size, screen)) {
      PassBatch& batch = r.helperShadowPass;
      batch.instances.clear();
      sharedGroups = batch.Batch(shared, origin, true, placing);
      meshesMade = r.MeshesForHelper(sharedGroups);
      Impl::Helper& h = *r.helper;
      casting.emplace(h.thread.Start([&] {
        if (!h.Begin(meshesMade, screen)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, h.fbo);
        glViewport(-box.x, -box.y, size, size);
        glEnable(GL_SCISSOR_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        for (const glm::ivec4& t : sharedTexels) {
          glScissor(t.x - box.x, t.y - box.y, t.z - t.x, t.w - t.y);
          glClear(GL_DEPTH_BUFFER_BIT);
        }
        glScissor(0, 0, box.z - box.x, box.w - box.y);
        casterState(h.shadow, h.shadowLightMatrix, kCasterOffsetUnits * kHelperDepthStepsPerMapStep);
        Impl::UploadInstances(h.drawing, batch.instances);
        r.DrawGroups(h.drawing, sharedGroups, h.stats);
        Impl::DrawDynamic(h.drawing, batch, h.stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glFinish();  // its depth is written before the window's context reads it
        helperCast = true;
      }));
    }
    pass(moving);
    if (casting) {
      casting->Wait();
      Impl::Helper& h = *r.helper;
      if (helperCast) {
        glUseProgram(r.shadowMerge);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, h.depth);
        glUniform1i(r.shadowMergeDepth, 1);
        glUniform2i(r.shadowMergeCorner, box.x, box.y);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_CULL_FACE);
        glEnable(GL_SCISSOR_TEST);
        glBindVertexArray(r.emptyVao);
        std::vector<glm::ivec4> rects;  // (x, y, width, height)
        for (const glm::ivec4& t : sharedTexels) rects.push_back({t.x, t.y, t.z - t.x, t.w - t.y});
        DrawScreenTriangleIn(rects.data(), static_cast<int>(rects.size()), stats);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        stats.drawCalls += h.stats.drawCalls;
        stats.triangles += h.stats.triangles;
      } else {  // it could not draw: what was made ready for it is drawn here
        h.GiveUp();
        drawBatch(r.helperShadowPass, sharedGroups);
      }
    }
    if (draw) {
      glDisable(GL_SCISSOR_TEST);
      glDisable(GL_POLYGON_OFFSET_FILL);
      glCullFace(GL_BACK);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      r.shadowValid = true;
    }
  }

  if (viewsReady) viewsReady->Wait();
  const glm::mat4 bias = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
  for (size_t v = 0; v < views.size(); ++v) {
    const CameraView& view = views[v];
    ViewPass& ready = r.viewPasses[v];
    Camera* camera = view.camera;
    stats.cameras++;
    if (draw) {
      glm::ivec4 rect = camera->PixelRect();
      glViewport(rect.x, rect.y, rect.z, rect.w);
      glScissor(rect.x, rect.y, rect.z, rect.w);
      glEnable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      GLbitfield clear = 0;
      if (camera->clearFlags == CameraClearFlags::SolidColor || camera->clearFlags == CameraClearFlags::Skybox) {
        const Color& bg = camera->clearFlags == CameraClearFlags::Skybox ? env.skyHorizon : camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
      } else if (camera->clearFlags == CameraClearFlags::Depth) {
        clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;  // the stencil holds the smoothing's edges
      }
      glStencilMask(0xFF);
      if (clear) glClear(clear);
    }

    const glm::vec3 origin = view.origin;
    const glm::mat4& viewProjection = view.viewProjection;
    const glm::ivec4 viewRect = camera->PixelRect();
    const bool occludable = view.occludable;
    for (auto [i, pixels] : view.shown) drawn[i] = true;
    if (!draw) {
      r.DrawGroups(r.primary, ready.opaque, stats, false);
      r.DrawDynamic(r.primary, ready.batch, stats, false);
      r.DrawGroups(r.primary, ready.transparent, stats, false);
      if (camera->clearFlags == CameraClearFlags::Skybox) {
        stats.drawCalls++;
        stats.triangles++;
      }
      for (ParticleSystem* ps : registry.particleSystems)
        if (!ps->Particles().empty() && camera->Draws(ps->Owner().Layer())) {
          stats.drawCalls++;
          stats.triangles += 2 * ps->ParticleCount();
          stats.particles += ps->ParticleCount();
        }
      for (TrailRenderer* trail : registry.trails)
        if (trail->Points().size() >= 2 && camera->Draws(trail->Owner().Layer())) {
          stats.drawCalls++;
          stats.triangles += static_cast<int>(2 * (trail->Points().size() - 1));
        }
      continue;
    }
    r.UploadInstances(r.primary, ready.batch.instances);
    // The depth under the panels is set to the nearest: no pixel of the world or the sky is shaded there. A panel
    // inside one cleared already (the cells of a grid on their sheet) needs no clear of its own: each costs the
    // rasteriser a pass over its pixels.
    const std::vector<glm::ivec4> panels = occludable ? DisjointPixels(occluders) : std::vector<glm::ivec4>{};
    auto clearUnderPanels = [&] {
      glClearDepthf(0);
      for (const glm::ivec4& inner : panels) {
        glScissor(inner.x, inner.y, inner.z, inner.w);
        glClear(GL_DEPTH_BUFFER_BIT);
      }
      glClearDepthf(1);
      glScissor(viewRect.x, viewRect.y, viewRect.z, viewRect.w);
    };
    clearUnderPanels();

    const glm::mat4 shadowMatrix = bias * r.shadowWorld * glm::translate(glm::mat4(1), origin);
    const float fogRange = std::max(1e-3f, env.fogEnd - env.fogStart);
    // The lit programs' uniforms for this camera and the state they draw with, in the context current on the
    // calling thread; the one lit per pixel is left in use.
    auto beginLit = [&](GLuint byPixel, const LitLocations& byPixelU, GLuint byVertex, const LitLocations& byVertexU) {
      for (auto [program, u] : {std::pair{byVertex, &byVertexU}, std::pair{byPixel, &byPixelU}}) {
        glUseProgram(program);
        glUniformMatrix4fv(u->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniformMatrix4fv(u->shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
        glUniform3fv(u->sunDirection, 1, &lighting.sunDirection[0]);
        glUniform3fv(u->sunColor, 1, &lighting.sunColor[0]);
        glUniform3fv(u->ambientSky, 1, &lighting.ambientSky[0]);
        glUniform3fv(u->ambientGround, 1, &lighting.ambientGround[0]);
        glUniform3f(u->fog, env.fogStart, 1.0f / fogRange, 1.0f);
        glUniform1f(u->normalOffset, kShadowNormalOffset);
        SetColor3(u->zenith, env.skyTop);
        SetColor3(u->horizon, env.fogColor);
        SetColor3(u->ground, env.skyBottom);
        glUniform1i(u->shadowMap, 0);
        glUniform3fv(u->shadowWindow, 1, &r.shadowWindow[0]);
        glUniform2f(u->shadowParams, kShadowTapTexels / static_cast<float>(r.settings.shadowMapSize),
                    r.shadowValid ? lighting.shadowStrength : 0.0f);
      }
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
      glFrontFace(kFrontFace);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glDisable(GL_BLEND);
    };
    // The opaque models a context draws: those lit per pixel, then the small ones lit per vertex and, in the same
    // program, the placed ones that receive no shadow.
    auto drawOpaque = [&](DrawingContext& cx, GLuint byPixel, GLuint byVertex, const std::vector<Group>& groups,
                          const PassBatch& batch, RenderStats& counted) {
      glUseProgram(byPixel);
      r.DrawGroups(cx, groups, counted, true, false);
      Impl::DrawDynamic(cx, batch.dynamic[PassBatch::kByPixel], counted);
      glUseProgram(byVertex);
      r.DrawGroups(cx, groups, counted, true, true);
      Impl::DrawDynamic(cx, batch.dynamic[PassBatch::kByVertex], counted);
      Impl::DrawDynamic(cx, batch.dynamic[PassBatch::kUnshadowed], counted);
    };
    beginLit(r.lit, r.litU, r.vertexLit, r.vertexLitU);

    // The helper's share, drawn on its thread into its own colour and depth while this thread draws the rest.
    // What the helper waits for: the shadow map and the meshes, and the map's merge of its casters, which reads
    // the depth it clears.
    GLsync issued = nullptr;
    bool helperDrew = false;
    FenceDeletedAtExit deleteIssued{issued};
    std::optional<WorkerThread::Pending> helped;  // waited for before what it reads goes, however the pass ends
    if (ready.helped) {
      issued = r.MeshesForHelper(ready.helperOpaque);
      Impl::Helper& h = *r.helper;
      helped.emplace(h.thread.Start([&] {
        if (!h.Begin(issued, screen)) return;
        glBindFramebuffer(GL_FRAMEBUFFER, h.fbo);
        glViewport(viewRect.x, viewRect.y, viewRect.z, viewRect.w);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        for (const glm::ivec4& mine : ready.helperPixels) {  // its colour counts only where it drew
          glScissor(mine.x, mine.y, mine.z, mine.w);
          glClear(GL_DEPTH_BUFFER_BIT);
        }
        clearUnderPanels();
        beginLit(h.lit, h.litU, h.vertexLit, h.vertexLitU);
        Impl::UploadInstances(h.drawing, ready.helperBatch.instances);
        drawOpaque(h.drawing, h.lit, h.vertexLit, ready.helperOpaque, ready.helperBatch, h.stats);
        glFinish();  // its pixels are in its textures before the window's context reads them
        helperDrew = true;
      }));
    }
    drawOpaque(r.primary, r.lit, r.vertexLit, ready.opaque, ready.batch, stats);
    if (camera->clearFlags == CameraClearFlags::Skybox) {
      // After the opaque pass: the depth test leaves only the pixels nothing covers. The helper's share is merged
      // after it, by depth, so its waiting comes as late as can be.
      glUseProgram(r.sky);
      glm::mat4 inverse = glm::inverse(viewProjection);
      glUniformMatrix4fv(r.skyU.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
      glUniform3fv(r.skyU.sunDirection, 1, &lighting.sunDirection[0]);
      glUniform3fv(r.skyU.sunColor, 1, &lighting.sunColor[0]);
      glUniform2f(r.skyU.starsGlow, std::clamp(env.stars, 0.0f, 1.0f), env.sunGlow);
      SetColor3(r.skyU.zenith, env.skyTop);
      SetColor3(r.skyU.horizon, env.skyHorizon);
      SetColor3(r.skyU.ground, env.skyBottom);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glBindVertexArray(r.emptyVao);
      // In the bands around the largest panel, if there is one: under it the depth test would fail everywhere.
      if (occludable)
        DrawScreenTriangleIn(bands, bandCount, stats);
      else
        DrawScreenTriangleIn(&viewRect, 1, stats);
      glBindVertexArray(0);
      glScissor(viewRect.x, viewRect.y, viewRect.z, viewRect.w);
      glEnable(GL_CULL_FACE);
    }

    if (helped) {
      helped->Wait();
      Impl::Helper& h = *r.helper;
      glDepthMask(GL_TRUE);
      if (helperDrew) {
        // Its colour where it drew nearer than this pass: the depth test keeps the nearest of the two.
        glUseProgram(r.merge);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, h.color);
        glUniform1i(r.mergeColor, 1);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, h.depth);
        glUniform1i(r.mergeDepth, 2);
        glActiveTexture(GL_TEXTURE0);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(r.emptyVao);
        DrawScreenTriangleIn(ready.helperPixels.data(), static_cast<int>(ready.helperPixels.size()), stats);
        glBindVertexArray(0);
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE2}) {
          glActiveTexture(unit);
          glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
        stats.drawCalls += h.stats.drawCalls;
        stats.triangles += h.stats.triangles;
      } else {  // it could not draw: its share is drawn here, and it helps no more
        h.GiveUp();
        r.UploadInstances(r.primary, ready.helperBatch.instances);
        drawOpaque(r.primary, r.lit, r.vertexLit, ready.helperOpaque, ready.helperBatch, stats);
        r.UploadInstances(r.primary, ready.batch.instances);  // the transparent models' instances are among these
      }
    }
    glScissor(viewRect.x, viewRect.y, viewRect.z, viewRect.w);

    if (!ready.transparent.empty()) {
      glUseProgram(r.lit);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      r.DrawGroups(r.primary, ready.transparent, stats);
      glScissor(viewRect.x, viewRect.y, viewRect.z, viewRect.w);
    }

    // Particles, each system in one call.
    glm::vec3 right = camera->GetTransform().Right(), up = camera->GetTransform().Up();
    bool particleState = false;
    for (ParticleSystem* ps : registry.particleSystems) {
      if (ps->Particles().empty() || !camera->Draws(ps->Owner().Layer())) continue;
      const glm::mat4& world = ps->GetTransform().LocalToWorld();
      r.particleData.clear();
      for (const ParticleSystem::Particle& p : ps->Particles()) {
        float t = p.age / p.life;
        glm::vec3 w = ps->worldSpace ? p.position : glm::vec3(world * glm::vec4(p.position, 1));
        r.particleData.push_back({glm::vec4(w - origin, ps->SizeAt(t)), ps->ColorAt(t)});
      }
      if (!particleState) {
        glUseProgram(r.particle);
        glUniformMatrix4fv(r.particleU.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(r.particleU.right, 1, &right[0]);
        glUniform3fv(r.particleU.up, 1, &up[0]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        particleState = true;
      }
      glBindVertexArray(r.particleVao);
      glBindBuffer(GL_ARRAY_BUFFER, r.particleBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.particleData.size() * sizeof(ParticleInstance)),
                   r.particleData.data(), GL_STREAM_DRAW);
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(r.particleData.size()));
      stats.drawCalls++;
      stats.triangles += static_cast<int>(r.particleData.size() * 2);
      stats.particles += static_cast<int>(r.particleData.size());
    }
    // Trails: camera-facing ribbons, one strip each.
    bool ribbonState = false;
    for (TrailRenderer* trail : registry.trails) {
      const auto& points = trail->Points();
      if (points.size() < 2 || !camera->Draws(trail->Owner().Layer())) continue;
      r.ribbonData.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        glm::vec3 p = points[i].position - origin;
        glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        if (glm::dot(along, along) < 1e-10f && i >= 2)
          along = points[i].position - points[i - 2].position;  // the riding point
        glm::vec3 side = glm::cross(along, p);
        float length = glm::length(side);
        side = length > 1e-6f ? side / length : right;
        float t = std::clamp(points[i].age / std::max(trail->time, 1e-3f), 0.0f, 1.0f);
        float half = 0.5f * (trail->startWidth + (trail->endWidth - trail->startWidth) * t);
        glm::vec4 color = glm::mix(trail->startColor.Vec(), trail->endColor.Vec(), t);
        r.ribbonData.push_back({p - side * half, color});
        r.ribbonData.push_back({p + side * half, color});
      }
      if (!ribbonState) {
        glUseProgram(r.ribbon);
        glUniformMatrix4fv(r.ribbonViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        ribbonState = true;
      }
      glBindVertexArray(r.ribbonVao);
      glBindBuffer(GL_ARRAY_BUFFER, r.ribbonBuffer);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.ribbonData.size() * sizeof(RibbonVertex)),
                   r.ribbonData.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(r.ribbonData.size()));
      stats.drawCalls++;
      stats.triangles += static_cast<int>(r.ribbonData.size() - 2);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  for (bool d : drawn) (d ? stats.visibleRenderers : stats.culledRenderers)++;

  if (!draw) {
    if (r.useFxaa) {
      stats.drawCalls += 2;
      stats.triangles += 2;
    }
    if (transition.visible && transition.Coverage() > 0) {
      stats.drawCalls++;
      stats.triangles++;
    }
    return;
  }
  // Issued after the frame, by the interface; without the work that readies it, as many as could be.
  size_t trianglesToCome = workWhileRasterising ? 0 : kInterfaceHandoverTriangles;
  if (workWhileRasterising) {
    r.primary.HandOver();  // the rasteriser starts on the world now, not when its pixels are first needed
    Runtime::Guard("work while rasterising", [&] { trianglesToCome = workWhileRasterising(); });
  }

  if (r.useFxaa) {
    // The scene was drawn into the window, whose depth the world-space interface still tests against; its
    // colour is copied out and drawn back smoothed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    r.EnsureSceneCopy(screen);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sceneColor);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glViewport(0, 0, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sceneColor);
    glBindVertexArray(r.emptyVao);
    // Under the interface's largest opaque panel nothing of the scene shows: both passes are drawn around it.
    const glm::ivec4 window(0, 0, screen.x, screen.y);
    glEnable(GL_SCISSOR_TEST);
    auto drawBands = [&] {
      if (occluders.empty())
        DrawScreenTriangleIn(&window, 1, stats);
      else
        DrawScreenTriangleIn(bands, bandCount, stats);
    };
    // The edges into the stencil (a camera's depth clear cleared it; a stale mark costs time, not looks).
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(r.fxaaEdges);
    glUniform1i(r.fxaaEdgesScene, 0);
    drawBands();
    // The blend where they are.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUseProgram(r.fxaa);
    glUniform1i(r.fxaaScene, 0);
    glUniform2f(r.fxaaTexel, 1.0f / static_cast<float>(screen.x), 1.0f / static_cast<float>(screen.y));
    drawBands();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (trianglesToCome >= kInterfaceHandoverTriangles) r.primary.HandOver();  // smoothed while the interface is issued
  }

  // Overlays (the interface) over the whole window.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, screen.x, screen.y);
  for (size_t i = 0; i < overlays.size(); ++i) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    auto pass = overlays[i].pass;  // a pass may remove itself
    Runtime::Guard("overlay pass", [&] { pass(); });
  }

  if (transition.visible && transition.Coverage() > 0) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screen.x, screen.y);
    glUseProgram(r.wipe);
    glUniform1f(r.wipeU.coverage, transition.Coverage());
    glm::vec4 c = transition.color.Vec();
    glUniform4f(r.wipeU.color, c.r, c.g, c.b, c.a);
    float cell = std::max(4.0f, transition.cellPixels * static_cast<float>(screen.y) / 720.0f);
    glUniform3f(r.wipeU.cell, cell, std::ceil(static_cast<float>(screen.x) / cell),
                std::ceil(static_cast<float>(screen.y) / cell));
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    stats.drawCalls++;
    stats.triangles++;
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glUseProgram(0);
}

TextureHandle Renderer::RenderModelToTexture(const Model& model, int size) {
  if (!impl->Ready() || model.Mesh().indices.empty() || size <= 0) return nullptr;
  TextureHandle texture = CreateTexture(size, size);
  if (!texture || !RenderModelInto(model, *texture, glm::ivec2(0), size)) return nullptr;
  return texture;
}

namespace {
/// Runs `use` with `texture` the colour of a framebuffer made for it alone, when that is complete; leaves the
/// window's framebuffer bound. False when the framebuffer is not complete and `use` did not run.
template <class Use>
bool WithTextureFramebuffer(GLuint texture, Use&& use) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) use();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  return complete;
}

/// The GL state that drawing a thumbnail changes, put back as it was when this goes: callers may be in the
/// middle of their own drawing (an interface pass).
class KeptGlState {
 public:
  KeptGlState() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &activeTexture2d);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &unit0Texture2d);
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    for (size_t i = 0; i < std::size(kCaps); ++i) caps[i] = glIsEnabled(kCaps[i]);
  }
  ~KeptGlState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(unit0Texture2d));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(activeTexture2d));
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glDepthMask(depthMask);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    glFrontFace(static_cast<GLenum>(frontFace));
    glCullFace(static_cast<GLenum>(cullFace));
    for (size_t i = 0; i < std::size(kCaps); ++i) caps[i] ? glEnable(kCaps[i]) : glDisable(kCaps[i]);
  }
  KeptGlState(const KeptGlState&) = delete;
  KeptGlState& operator=(const KeptGlState&) = delete;

 private:
  static constexpr GLenum kCaps[] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST};
  GLint drawFramebuffer = 0, readFramebuffer = 0, viewport[4] = {}, program = 0, vertexArray = 0, arrayBuffer = 0;
  GLint activeTexture = GL_TEXTURE0, activeTexture2d = 0, unit0Texture2d = 0, depthFunc = GL_LESS, frontFace = GL_CCW,
        cullFace = GL_BACK;
  GLfloat clearColor[4] = {};
  GLboolean depthMask = GL_TRUE;
  GLboolean caps[std::size(kCaps)] = {};
};
}  // namespace

TextureHandle Renderer::CreateTexture(int width, int height) {
  if (!impl->Ready() || width <= 0 || height <= 0) return nullptr;
  KeptGlState kept;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Cleared: a new texture's pixels are undefined.
  const bool complete = WithTextureFramebuffer(texture, [] {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  if (!complete) {
    glDeleteTextures(1, &texture);
    return nullptr;
  }
  return std::make_shared<Texture>(texture, width, height);
}

bool Renderer::RenderModelInto(const Model& model, Texture& target, glm::ivec2 corner, int size) {
  Impl& r = *impl;
  if (!r.Ready() || model.Mesh().indices.empty() || size <= 0 || corner.x < 0 || corner.y < 0 ||
      corner.x + size > target.Width() || corner.y + size > target.Height())
    return false;
  KeptGlState kept;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  GLsizei samples = std::min<GLint>(kThumbnailSamples, maxSamples);

  // Drawn multisampled, resolved in place (a resolve may not move pixels), then copied to the corner.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  bool complete = r.BindThumbnailTarget(size, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, r.thumbnailResolveFbo);
  complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, r.thumbnailDrawFbo);
  if (complete) {
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A view from the front, raised and turned a little; fitted to the model's corners.
    glm::quat view = glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
    glm::mat4 viewRot = glm::mat4_cast(glm::inverse(view));
    const Bounds& b = model.LocalBounds();
    glm::vec3 center = b.Center();
    glm::vec2 extent(1e-3f);
    float depth = 1e-3f;
    for (int i = 0; i < 8; ++i) {
      glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
      glm::vec3 v = glm::vec3(viewRot * glm::vec4(corner - center, 1));
      extent = glm::max(extent, glm::abs(glm::vec2(v)));
      depth = std::max(depth, std::abs(v.z));
    }
    float half = std::max(extent.x, extent.y) * 1.08f;
    glm::mat4 proj = glm::ortho(-half, half, -half, half, -depth * 2, depth * 2);
    glm::mat4 viewProjection = proj * viewRot;
    std::vector<Instance> one(1);
    MakeInstance(one[0], glm::mat4(1), center, Color(1, 1, 1, 1), false);
    r.UploadInstances(r.primary, one);
    glUseProgram(r.lit);
    glUniformMatrix4fv(r.litU.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glm::vec3 sunDir = glm::normalize(glm::vec3(-0.4f, 0.75f, 0.55f));
    glUniform3fv(r.litU.sunDirection, 1, &sunDir[0]);
    glUniform3f(r.litU.sunColor, 0.85f, 0.8f, 0.72f);
    glUniform3f(r.litU.ambientSky, 0.62f, 0.66f, 0.78f);
    glUniform3f(r.litU.ambientGround, 0.4f, 0.37f, 0.35f);
    glUniform3f(r.litU.fog, 0, 0, 0);
    glUniform2f(r.litU.shadowParams, 0, 0);
    glUniform3f(r.litU.shadowWindow, 0, 0, 1);  // the map as it stands
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
    glUniform1i(r.litU.shadowMap, 0);
    glFrontFace(kFrontFace);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    RenderStats ignored;
    const size_t held = r.primary.trianglesHeld;  // of the window's scene, not this one
    r.DrawGroups(r.primary, {{&model, Detail::Full, 0, 1}}, ignored);
    r.primary.trianglesHeld = held;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.thumbnailDrawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.thumbnailResolveFbo);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, r.thumbnailResolveFbo);
    glBindTexture(GL_TEXTURE_2D, target.GlName());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, 0, 0, size, size);
  } else {
    Log::Error("cannot draw a thumbnail of {}: no multisampled framebuffer", model.Name());
  }
  return complete;
}

namespace {
/// Reads the bound read framebuffer into an image with rows from the top.
PixelImage ReadBound(glm::ivec2 size) {
  PixelImage image;
  image.width = size.x;
  image.height = size.y;
  std::vector<uint8_t> raw(static_cast<size_t>(size.x) * size.y * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  image.rgba.resize(raw.size());
  size_t row = static_cast<size_t>(size.x) * 4;
  for (int y = 0; y < size.y; ++y)  // GL rows run bottom-up
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row,
                raw.data() + static_cast<size_t>(size.y - 1 - y) * row, row);
  return image;
}
}  // namespace

PixelImage Renderer::ReadTexture(const Texture& texture) const {
  PixelImage image;
  WithTextureFramebuffer(texture.GlName(), [&] { image = ReadBound({texture.Width(), texture.Height()}); });
  return image;
}

PixelImage Renderer::ReadPixels() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  PixelImage image = ReadBound(screenSize);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window is opaque
  return image;
}

bool Renderer::SavePng(const std::string& path) const {
  PixelImage image = ReadPixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error("cannot save the screenshot {}: {}", path, SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("cannot save the screenshot {}: {}", path, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
