#pragma once
// Turns one canvas into a vertex list and a few batches. Graphics are visited depth first in sibling order, so
// later siblings draw on top; consecutive graphics share a batch while their program, sprite texture and clip
// rectangle agree (flat colour joins the batch before it, unless it covers a large area and would pay for another
// program's reads). On a screen canvas a graphic may also be drawn earlier, with an earlier batch of its kind,
// when nothing it overlaps lies between: a grid of cells, each a frame, a picture and a label, draws in a few
// batches, not a few per cell. What overlaps still draws in visit order, so the picture is the same.

#include <vector>

#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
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

void BuildCanvasDrawList(Canvas& canvas, UiSystem& system, CanvasDrawList& out);

}  // namespace engine
