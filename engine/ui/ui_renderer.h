#pragma once
// The GL side of the interface: one shader for flat colour, sprites, grey sprites and distance-field text (the
// vertex says which), one vertex and index buffer per canvas, one draw call per batch. Needs a current GLES 3
// context for its whole life.

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_batcher.h"

namespace engine {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool IsReady() const { return program != 0; }
  /// Draws the lists in order into the current framebuffer; returns the number of draw calls.
  /// The glyph atlas is bound beside each batch's sprite texture.
  int Draw(const std::vector<CanvasDrawList>& lists, glm::ivec2 screen, const glm::mat4& worldViewProjection,
           UiTexture& glyphAtlas);

 private:
  struct Buffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    bool used = false;
  };
  Buffers& BuffersFor(uint64_t canvasId);

  unsigned program = 0;
  int mvpLocation = -1;
  int textureLocation = -1;
  int glyphsLocation = -1;
  unsigned whiteTexture = 0;
  std::unordered_map<uint64_t, Buffers> buffers;
};

}  // namespace engine
