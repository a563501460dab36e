#pragma once
// Vertices one graphic emits, in its own rectangle's local space; the interface transforms them to the canvas's
// world space, applies tint and canvas-group alpha, and batches them by texture and clip rectangle.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class UiTexture;

/// How the fragment shader treats a vertex. Plain and greyed sprites share a program, so greying a button
/// never breaks its batch.
enum class UiShade : int { Flat = 0, Texture = 1, Grey = 2, Text = 3 };

/// The shader program a shade draws with. Each reads only what its kind needs: a software rasteriser runs every
/// instruction of a program for every pixel, whatever the vertex asks for. Flat colour draws with any program.
enum class UiProgram : int { Flat = 0, Sprite = 1, Text = 2 };

constexpr UiProgram ProgramOf(UiShade shade) {
  return shade == UiShade::Flat ? UiProgram::Flat : shade == UiShade::Text ? UiProgram::Text : UiProgram::Sprite;
}

struct UiVertex {
  glm::vec3 position{0};
  glm::vec2 uv{0};
  glm::vec4 color{1};    ///< Straight alpha; premultiplied in the shader.
  glm::vec4 outline{0};  ///< Text: outline colour.
  glm::vec2 params{0};   ///< x: UiShade; y: text outline width in distance-field units (0..0.5).
};

/// The shade a vertex asks for.
inline UiShade ShadeOf(const UiVertex& v) {
  return static_cast<UiShade>(static_cast<int>(v.params.x + 0.5f));
}

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  /// The sprite texture; nullptr for flat colour and text (the text program reads the glyph atlas).
  UiTexture* texture = nullptr;

  void Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
  }
  /// A quad from corner a (min) to b (max) with uv from uvA to uvB.
  void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color, UiShade shade,
               glm::vec4 outline = glm::vec4(0), float outlineWidth = 0) {
    auto base = static_cast<uint32_t>(vertices.size());
    glm::vec2 params(static_cast<float>(shade), outlineWidth);
    vertices.push_back({{a.x, a.y, 0}, {uvA.x, uvA.y}, color, outline, params});
    vertices.push_back({{a.x, b.y, 0}, {uvA.x, uvB.y}, color, outline, params});
    vertices.push_back({{b.x, b.y, 0}, {uvB.x, uvB.y}, color, outline, params});
    vertices.push_back({{b.x, a.y, 0}, {uvB.x, uvA.y}, color, outline, params});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
  uint32_t AddVertex(glm::vec2 p, glm::vec2 uv, glm::vec4 color, UiShade shade) {
    vertices.push_back({{p.x, p.y, 0}, uv, color, glm::vec4(0), glm::vec2(static_cast<float>(shade), 0)});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace engine
