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
/// One graphic's triangles and what it needs of its batch. `texture` is the graphic's sprite texture, or for
/// flat colour and text the one of the graphic before it (the batch it joins in visit order).
struct Item {
  UiTexture* texture = nullptr;
  bool clipped = false;
  UiRect clip;
  glm::vec2 min{0}, max{0};  // screen bounds
  uint32_t firstIndex = 0, indexCount = 0;
  int layer = 0;   // batches of one layer never overlap each other
  size_t key = 0;  // the first item with the same texture and clip
  bool SameBatch(const Item& o) const {
    return texture == o.texture && clipped == o.clipped && (!clipped || clip == o.clip);
  }
  bool Overlaps(const Item& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

struct Builder {
  UiSystem& system;
  CanvasDrawList& out;
  UiMesh scratch;
  std::vector<Item> items;

  void Append(Graphic& graphic, float alpha, bool clipped, const UiRect& clip) {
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
    Item item;
    item.min = glm::vec2(std::numeric_limits<float>::max());
    item.max = glm::vec2(std::numeric_limits<float>::lowest());
    bool shows = false;
    for (UiVertex v : scratch.vertices) {
      v.position = glm::vec3(m * glm::vec4(v.position, 1));
      v.color *= tint;
      v.color.a *= alpha;
      v.outline.a *= alpha * tint.a;
      shows = shows || v.color.a > 0;
      item.min = glm::min(item.min, glm::vec2(v.position));
      item.max = glm::max(item.max, glm::vec2(v.position));
      out.vertices.push_back(v);
    }
    // Every shade, text and its outline included, scales with the vertex alpha: a graphic with none draws
    // nothing. Invisible touch areas (a joystick's zone, the camera's drag pad) cover most of the screen and
    // would cost a blended fill each.
    if (!shows) {
      out.vertices.resize(base);
      return;
    }
    item.texture = scratch.texture;
    if (!item.texture && !items.empty()) {
      const Item& before = items.back();
      if (before.clipped == clipped && (!clipped || before.clip == clip)) item.texture = before.texture;
    }
    item.clipped = clipped;
    item.clip = clip;
    item.firstIndex = static_cast<uint32_t>(out.indices.size());
    item.indexCount = static_cast<uint32_t>(scratch.indices.size());
    for (uint32_t i : scratch.indices) out.indices.push_back(base + i);
    items.push_back(item);
  }

  /// Each item's layer: above every earlier item it overlaps in another batch, level with those in its own.
  void AssignLayers() {
    for (size_t i = 0; i < items.size(); ++i) {
      Item& item = items[i];
      item.key = i;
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
      std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.key, a.firstIndex) < std::tie(b.layer, b.key, b.firstIndex);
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
    // Neighbours in draw order share a call when their clip agrees and at most one of them needs a texture.
    for (const Item& item : items) {
      UiBatch* batch = out.batches.empty() ? nullptr : &out.batches.back();
      bool sameClip = batch && batch->clipped == item.clipped && (!item.clipped || batch->clip == item.clip);
      bool sameTexture = batch && (!item.texture || !batch->texture || batch->texture == item.texture);
      if (!sameClip || !sameTexture) {
        out.batches.push_back({nullptr, item.clipped, item.clip, item.firstIndex, 0});
        batch = &out.batches.back();
      }
      if (!batch->texture) batch->texture = item.texture;
      batch->indexCount += item.indexCount;
    }
  }

  void Visit(SceneObject& object, float alpha, bool clipped, UiRect clip) {
    if (!object.ActiveInHierarchy()) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
      if (group->IsEnabled()) alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    if (!out.world)
      for (RectMask* mask : object.GetComponents<RectMask>()) {
        auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform());
        if (!mask->IsEnabled() || !rect) continue;
        UiRect screen = rect->ScreenRect();
        clip = clipped ? clip.Intersect(screen) : screen;
        clipped = true;
      }
    if (alpha <= 0) return;  // nothing below a transparent group shows
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->IsEnabled()) Append(*graphic, alpha, clipped, clip);
    for (SceneObject* child : object.Children()) Visit(*child, alpha, clipped, clip);
  }
};
}  // namespace

void BuildCanvasDrawList(Canvas& canvas, UiSystem& system, CanvasDrawList& out) {
  out.canvas = &canvas;
  out.world = !canvas.IsScreenSpace();
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  Builder builder{system, out, {}, {}};
  builder.Visit(canvas.Owner(), 1, false, {});
  builder.MakeBatches();
}

}  // namespace engine
