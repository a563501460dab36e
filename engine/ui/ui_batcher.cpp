#include "engine/ui/ui_batcher.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
/// Screen pixels above which a flat area keeps to the flat program rather than joining a batch whose program
/// reads a texture for every pixel: past this, the reads cost more than the draw call that is saved.
constexpr float kLargeFlatPixels = 128 * 128;
constexpr float kOpaqueInset = 2;  ///< Pixels kept off each edge of an opaque part, where filtering may blend.
/// The share of a large flat rectangle that one later opaque graphic must hide for the rectangle to be drawn only
/// around it, in up to four bands.
constexpr float kBandedShare = 0.25f;

/// A run of one graphic's triangles that one program draws, and what it needs of its batch. `program` and
/// `texture` are those of the run, or for a small flat run the ones of the run before it (the batch it joins
/// in visit order).
struct Item {
  UiProgram needs = UiProgram::Flat;  // the run's own program
  bool fixedFlat = false;             // a large flat area: drawn by the flat program only
  UiProgram program = UiProgram::Flat;
  UiTexture* texture = nullptr;
  bool clipped = false;
  UiRect clip;
  glm::vec2 min{0}, max{0};  // screen bounds
  uint32_t firstIndex = 0, indexCount = 0;
  int layer = 0;     // batches of one layer never overlap each other
  size_t key = 0;    // the first item with the same program, texture and clip
  size_t order = 0;  // in visit order
  bool SameBatch(const Item& o) const {
    return program == o.program && texture == o.texture && clipped == o.clipped && (!clipped || clip == o.clip);
  }
  bool Overlaps(const Item& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

/// An opaque graphic of the canvas: it hides what the items before it draw inside `rect`.
struct Cover {
  size_t itemsBefore = 0;
  UiRect rect;
};

bool Inside(glm::vec2 min, glm::vec2 max, const UiRect& r) {
  return min.x >= r.min.x && min.y >= r.min.y && max.x <= r.max.x && max.y <= r.max.y;
}

/// Clip-space w at or below which a point counts as behind the world camera.
constexpr float kBehindCameraW = 1e-4f;

/// Whether the world canvas whose vertices are `vertices` shows, through the world camera, wholly inside one of
/// `covered` (screen pixels): a label over a stand behind a popup's panel.
bool HiddenInWorld(const std::vector<UiVertex>& vertices, const UiSystem& system, const std::vector<UiRect>& covered) {
  if (vertices.empty() || covered.empty()) return false;
  const glm::vec2 screen(system.ScreenSize());
  glm::vec2 seenMin(std::numeric_limits<float>::max()), seenMax(std::numeric_limits<float>::lowest());
  for (const glm::vec4& p : ClipSpaceCorners(vertices, system.WorldCamera())) {
    if (p.w <= kBehindCameraW) return false;
    glm::vec2 pixel = (glm::vec2(p) / p.w * 0.5f + 0.5f) * screen;
    seenMin = glm::min(seenMin, pixel);
    seenMax = glm::max(seenMax, pixel);
  }
  return std::any_of(covered.begin(), covered.end(), [&](const UiRect& r) { return Inside(seenMin, seenMax, r); });
}

struct Builder {
  UiSystem& system;
  CanvasDrawList& out;
  UiMesh scratch;
  std::vector<Item> items;
  std::vector<Cover> covers;

  void Append(Graphic& graphic, float alpha, bool clipped, const UiRect& clip) {
    const size_t itemsBefore = items.size();
    AppendItems(graphic, alpha, clipped, clip);
    if (UiRect opaque;
        items.size() > itemsBefore && !out.world && OpaqueScreenRect(graphic, system, alpha, clipped, clip, opaque))
      covers.push_back({itemsBefore, opaque});
  }

  void AppendItems(Graphic& graphic, float alpha, bool clipped, const UiRect& clip) {
    scratch.Clear();
    RectTransform& rect = graphic.Rect();
    const glm::mat4& m = rect.LocalToWorld();
    UiPopulateContext context;
    context.system = &system;
    context.pixelsPerUnit = out.world ? system.WorldPixelsPerUnit() : glm::length(glm::vec3(m[0]));
    Runtime::Guard("interface graphic", [&] { graphic.Populate(scratch, context); });
    if (scratch.indices.empty()) return;

    glm::vec4 tint = graphic.Tint().Vec();
    auto base = static_cast<uint32_t>(out.vertices.size());
    bool shows = false;
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (UiVertex v : scratch.vertices) {
      v.position = glm::vec3(m * glm::vec4(v.position, 1));
      v.color *= tint;
      v.color.a *= alpha;
      v.outline.a *= alpha * tint.a;
      shows = shows || v.color.a > 0;
      min = glm::min(min, glm::vec2(v.position));
      max = glm::max(max, glm::vec2(v.position));
      out.vertices.push_back(v);
    }
    // Every shade, text and its outline included, scales with the vertex alpha: a graphic with none draws
    // nothing. Invisible touch areas (a joystick's zone, the camera's drag pad) cover most of the screen and
    // would cost a blended fill each. Nor does one wholly outside its clip rectangle: the cells of a scroll
    // view that are scrolled away would cost their vertices and a batch for each picture of its own.
    bool outside = clipped && !(min.x < clip.max.x && clip.min.x < max.x && min.y < clip.max.y && clip.min.y < max.y);
    if (!shows || outside) {
      out.vertices.resize(base);
      return;
    }
    // Consecutive triangles share an item while one program can draw them all; flat triangles go with any.
    auto firstIndex = static_cast<uint32_t>(out.indices.size());
    for (uint32_t i : scratch.indices) out.indices.push_back(base + i);
    Item item;
    auto start = [&](uint32_t at) {
      item = Item{};
      item.clipped = clipped;
      item.clip = clip;
      item.firstIndex = at;
      item.min = glm::vec2(std::numeric_limits<float>::max());
      item.max = glm::vec2(std::numeric_limits<float>::lowest());
    };
    start(firstIndex);
    auto needsOf = [&](size_t t) { return ProgramOf(ShadeOf(scratch.vertices[scratch.indices[t]])); };
    auto extend = [&](glm::vec2& min, glm::vec2& max, size_t t) {
      for (size_t k = t; k < t + 3; ++k) {
        glm::vec2 p(out.vertices[base + scratch.indices[k]].position);
        min = glm::min(min, p);
        max = glm::max(max, p);
      }
    };
    auto take = [&](size_t t) {
      extend(item.min, item.max, t);
      item.indexCount += 3;
    };
    const size_t count = scratch.indices.size();
    for (size_t t = 0; t + 2 < count;) {
      UiProgram needs = needsOf(t);
      if (needs == UiProgram::Flat && item.needs != UiProgram::Flat && item.indexCount > 0) {
        // A flat run inside a textured graphic rides with it, unless it is large (a panel's body): then it is an
        // item of its own, so the flat program can draw it.
        size_t end = t;
        glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
        for (; end + 2 < count && needsOf(end) == UiProgram::Flat; end += 3) extend(min, max, end);
        const glm::vec2 size = max - min;
        const bool own = !out.world && size.x * size.y > kLargeFlatPixels;
        if (own) {
          Add(item, scratch.texture);
          start(firstIndex + static_cast<uint32_t>(t));
        }
        for (; t < end; t += 3) take(t);
        if (own) {
          Add(item, scratch.texture);
          start(firstIndex + static_cast<uint32_t>(t));
        }
        continue;
      }
      if (needs != UiProgram::Flat && item.needs != UiProgram::Flat && needs != item.needs) {
        Add(item, scratch.texture);
        start(firstIndex + static_cast<uint32_t>(t));
      }
      if (needs != UiProgram::Flat) item.needs = needs;
      take(t);
      t += 3;
    }
    if (item.indexCount > 0) Add(item, scratch.texture);
  }

  void Add(Item& item, UiTexture* texture) {
    item.program = item.needs;
    if (item.needs == UiProgram::Sprite) item.texture = texture;
    if (item.needs == UiProgram::Flat) {
      glm::vec2 size = item.max - item.min;
      item.fixedFlat = !out.world && size.x * size.y > kLargeFlatPixels;
      if (!item.fixedFlat && !items.empty()) {
        const Item& before = items.back();
        if (before.clipped == item.clipped && (!item.clipped || before.clip == item.clip)) {
          item.program = before.program;
          item.texture = before.texture;
        }
      }
    }
    items.push_back(item);
  }

  /// Leaves out the items that an opaque graphic drawn after them hides wholly, of this canvas or of one drawn
  /// later (`later`, which then gains this canvas's covers), and cuts a large flat rectangle down to the bands
  /// around the one that hides most of it.
  void HideCovered(std::vector<UiRect>& later) {
    std::vector<Item> shown;
    size_t next = covers.size();
    for (size_t i = items.size(); i-- > 0;) {
      while (next > 0 && covers[next - 1].itemsBefore > i) later.push_back(covers[--next].rect);
      Item& item = items[i];
      if (std::any_of(later.begin(), later.end(), [&](const UiRect& r) { return Inside(item.min, item.max, r); }))
        continue;
      if (item.fixedFlat) CutAround(item, later);
      shown.push_back(item);
    }
    while (next > 0) later.push_back(covers[--next].rect);
    items.assign(shown.rbegin(), shown.rend());
  }

  /// A flat item that is one axis-aligned rectangle of one colour, drawn again as the bands around the rectangle
  /// of `covering` that hides most of it, when that is a good part of it.
  void CutAround(Item& item, const std::vector<UiRect>& covering) {
    const UiRect whole{item.min, item.max};
    const float area = whole.Width() * whole.Height();
    UiRect hole;
    for (const UiRect& r : covering) {
      UiRect h = whole.Intersect(r);
      if (h.Width() * h.Height() > hole.Width() * hole.Height()) hole = h;
    }
    if (hole.Width() * hole.Height() < kBandedShare * area || item.indexCount != 6) return;
    const UiVertex first = out.vertices[out.indices[item.firstIndex]];
    float triangles = 0;
    for (uint32_t t = item.firstIndex; t < item.firstIndex + 6; t += 3) {
      glm::vec2 a(out.vertices[out.indices[t]].position), b(out.vertices[out.indices[t + 1]].position),
          c(out.vertices[out.indices[t + 2]].position);
      triangles += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      for (uint32_t k = t; k < t + 3; ++k) {
        const UiVertex& v = out.vertices[out.indices[k]];
        const bool corner = (v.position.x == whole.min.x || v.position.x == whole.max.x) &&
                            (v.position.y == whole.min.y || v.position.y == whole.max.y);
        if (!corner || v.position.z != first.position.z || v.color != first.color || v.outline != first.outline ||
            v.params != first.params)
          return;
      }
    }
    if (std::abs(triangles - area) > 1e-3f * area) return;  // not the two halves of the rectangle
    const UiRect bands[4] = {{whole.min, {whole.max.x, hole.min.y}},
                             {{whole.min.x, hole.max.y}, whole.max},
                             {{whole.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                             {{hole.max.x, hole.min.y}, {whole.max.x, hole.max.y}}};
    item.firstIndex = static_cast<uint32_t>(out.indices.size());
    item.indexCount = 0;
    for (const UiRect& band : bands) {
      if (band.Width() <= 0 || band.Height() <= 0) continue;
      const auto base = static_cast<uint32_t>(out.vertices.size());
      for (glm::vec2 p : {band.min, glm::vec2(band.max.x, band.min.y), band.max, glm::vec2(band.min.x, band.max.y)}) {
        UiVertex v = first;
        v.position = glm::vec3(p, first.position.z);
        out.vertices.push_back(v);
      }
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + k);
      item.indexCount += 6;
    }
  }

  /// Each item's layer: above every earlier item it overlaps in another batch, level with those in its own.
  void AssignLayers() {
    for (size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      item.key = i;
      item.order = i;
      for (size_t j = 0; j < i; ++j) {
        const Item& other = items[j];
        if (item.SameBatch(other)) {
          item.key = std::min(item.key, other.key);
          if (item.Overlaps(other)) item.layer = std::max(item.layer, other.layer);
        } else if (item.Overlaps(other)) {
          item.layer = std::max(item.layer, other.layer + 1);
        }
      }
    }
  }

  void MakeBatches() {
    if (!out.world) {  // world canvases keep their order: they are drawn with the depth test
      AssignLayers();
      // Visit order breaks ties: a rectangle cut around a panel has its indices at the end.
      std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.key, a.order) < std::tie(b.layer, b.key, b.order);
      });
      std::vector<uint32_t> sorted;
      sorted.reserve(out.indices.size());
      for (Item& item : items) {
        uint32_t first = static_cast<uint32_t>(sorted.size());
        sorted.insert(sorted.end(), out.indices.begin() + item.firstIndex,
                      out.indices.begin() + item.firstIndex + item.indexCount);
        item.firstIndex = first;
      }
      out.indices.swap(sorted);
    }
    // Neighbours in draw order share a call when their clip agrees and one program draws both: flat colour
    // joins any batch but one holding a large flat area, which only flat colour joins.
    bool batchHasFixedFlat = false;
    for (const Item& item : items) {
      UiBatch* batch = out.batches.empty() ? nullptr : &out.batches.back();
      bool joins = batch && batch->clipped == item.clipped && (!item.clipped || batch->clip == item.clip);
      if (joins && item.needs == UiProgram::Flat)
        joins = !item.fixedFlat || batch->program == UiProgram::Flat;
      else if (joins)
        joins = batch->program == UiProgram::Flat ? !batchHasFixedFlat
                                                  : batch->program == item.needs && (item.needs != UiProgram::Sprite ||
                                                                                     batch->texture == item.texture);
      if (!joins) {
        out.batches.push_back({UiProgram::Flat, nullptr, item.clipped, item.clip, item.firstIndex, 0});
        batch = &out.batches.back();
        batchHasFixedFlat = false;
      }
      if (item.needs != UiProgram::Flat) {
        batch->program = item.needs;
        batch->texture = item.texture;
      }
      batchHasFixedFlat = batchHasFixedFlat || item.fixedFlat;
      batch->indexCount += item.indexCount;
    }
  }

  void Visit(SceneObject& object, float alpha, bool clipped, UiRect clip) {
    if (!object.ActiveInHierarchy()) return;
    alpha = CanvasGroup::AlphaBelow(object, alpha);
    if (!out.world) clipped = ClipByMasks(object, clipped, clip);
    if (alpha <= 0) return;  // nothing below a transparent group shows
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->IsEnabled()) Append(*graphic, alpha, clipped, clip);
    for (SceneObject* child : object.Children()) Visit(*child, alpha, clipped, clip);
  }
};
}  // namespace

void BuildCanvasDrawList(Canvas& canvas, UiSystem& system, CanvasDrawList& out, std::vector<UiRect>& coveredLater) {
  out.canvas = &canvas;
  out.world = !canvas.IsScreenSpace();
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  Builder builder{system, out, {}, {}, {}};
  builder.Visit(canvas.Owner(), 1, false, {});
  if (!out.world) {
    builder.HideCovered(coveredLater);
  } else if (HiddenInWorld(out.vertices, system, coveredLater)) {
    builder.items.clear();
    out.indices.clear();
  }
  builder.MakeBatches();
}

std::array<glm::vec4, 8> ClipSpaceCorners(const std::vector<UiVertex>& vertices, const glm::mat4& viewProjection) {
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const UiVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  std::array<glm::vec4, 8> corners;
  for (int corner = 0; corner < 8; ++corner)
    corners[corner] =
        viewProjection * glm::vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1);
  return corners;
}

bool OpaqueScreenRect(const Graphic& graphic, UiSystem& system, float alpha, bool clipped, const UiRect& clip,
                      UiRect& out) {
  if (alpha < 1) return false;
  const glm::mat4& m = graphic.Rect().LocalToWorld();
  if (m[0].y != 0 || m[1].x != 0 || m[0].x <= 0 || m[1].y <= 0) return false;  // turned or mirrored
  UiPopulateContext context;
  context.system = &system;
  context.pixelsPerUnit = glm::length(glm::vec3(m[0]));
  UiRect local;
  if (!graphic.OpaqueLocalRect(context, local)) return false;
  out = {glm::vec2(m * glm::vec4(local.min, 0, 1)) + kOpaqueInset,
         glm::vec2(m * glm::vec4(local.max, 0, 1)) - kOpaqueInset};
  if (clipped) out = out.Intersect(clip);
  return out.Width() > 0 && out.Height() > 0;
}

}  // namespace engine
