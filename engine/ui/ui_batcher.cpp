#include "engine/ui/ui_batcher.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
struct Builder {
  UiSystem& system;
  CanvasDrawList& out;
  UiMesh scratch;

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
    for (UiVertex v : scratch.vertices) {
      v.position = glm::vec3(m * glm::vec4(v.position, 1));
      v.color *= tint;
      v.color.a *= alpha;
      v.outline.a *= alpha * tint.a;
      out.vertices.push_back(v);
    }
    UiTexture* texture = scratch.texture;
    UiBatch* batch = out.batches.empty() ? nullptr : &out.batches.back();
    bool sameClip = batch && batch->clipped == clipped && (!clipped || batch->clip == clip);
    bool sameTexture = batch && (!texture || !batch->texture || batch->texture == texture);
    if (!sameClip || !sameTexture) {
      out.batches.push_back({});
      batch = &out.batches.back();
      batch->clipped = clipped;
      batch->clip = clip;
      batch->firstIndex = static_cast<uint32_t>(out.indices.size());
    }
    if (!batch->texture) batch->texture = texture;
    for (uint32_t i : scratch.indices) out.indices.push_back(base + i);
    batch->indexCount += static_cast<uint32_t>(scratch.indices.size());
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
  Builder builder{system, out, {}};
  builder.Visit(canvas.Owner(), 1, false, {});
}

}  // namespace engine
