#pragma once
// The GL side of the interface: a shader program each for flat colour, sprites (plain or grey, as the vertex
// says) and distance-field text, one vertex and index buffer per canvas, one draw call per batch. Needs a
// current GLES 3 context for its whole life.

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

  bool IsReady() const { return ready; }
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

  struct Program {
    unsigned id = 0;
    int mvpLocation = -1;
  };
  static constexpr int kProgramCount = 3;  ///< Indexed by UiProgram.
  Program programs[kProgramCount];
  bool ready = false;
  unsigned whiteTexture = 0;
  std::unordered_map<uint64_t, Buffers> buffers;
};

}  // namespace engine
