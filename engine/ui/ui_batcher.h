#pragma once
// Turns one canvas into a vertex list and a few batches. Graphics are visited depth first in sibling order, so
// later siblings draw on top; consecutive graphics share a batch while their program, sprite texture and clip
// rectangle agree (flat colour joins the batch before it, unless it covers a large area and would pay for another
// program's reads). On a screen canvas a graphic may also be drawn earlier, with an earlier batch of its kind,
// when nothing it overlaps lies between: a grid of cells, each a frame, a picture and a label, draws in a few
// batches, not a few per cell. What overlaps still draws in visit order, so the picture is the same.
// What an opaque graphic drawn later hides wholly is left out, and a large flat rectangle that one hides in good
// part is drawn only around it: a popup's dim and the screen under its panel would each cost a blended fill.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Graphic;
class UiSystem;

struct UiBatch {
  UiProgram program = UiProgram::Flat;
  UiTexture* texture = nullptr;  ///< The sprite program's texture; none draws white.
  bool clipped = false;
  UiRect clip;  ///< Screen pixels, when clipped.
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct CanvasDrawList {
  Canvas* canvas = nullptr;
  bool world = false;              ///< Drawn with the world camera and the depth test.
  std::vector<UiVertex> vertices;  ///< Canvas world space; screen pixels for screen-space canvases.
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
};

/// Builds `canvas`'s list. `coveredLater` holds the screen rectangles that canvases drawn after this one cover
/// opaquely; what they hide is left out, and this canvas's own are added to it. A world canvas hides nothing (it
/// is drawn with the depth test) and is left out only when it shows wholly inside one of them. Build the
/// canvases in reverse drawing order.
void BuildCanvasDrawList(Canvas& canvas, UiSystem& system, CanvasDrawList& out, std::vector<UiRect>& coveredLater);

/// The corners of the box around a world canvas's `vertices`, seen through `viewProjection` (clip space): what
/// the tests of whether it shows at all look at.
std::array<glm::vec4, 8> ClipSpaceCorners(const std::vector<UiVertex>& vertices, const glm::mat4& viewProjection);

/// The screen rectangle of a screen-space graphic drawn with `alpha` (its groups') and the clip, whose every pixel
/// it draws opaque, kept a little off its edges where filtering may blend. False when there is none: it is turned,
/// mirrored or translucent, or its kind draws no such part.
bool OpaqueScreenRect(const Graphic& graphic, UiSystem& system, float alpha, bool clipped, const UiRect& clip,
                      UiRect& out);

}  // namespace engine
