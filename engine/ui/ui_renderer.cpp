#include "engine/ui/ui_renderer.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_texture.h"

namespace engine {

namespace {
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
flat out vec2 vParams;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  vOutline = vec4(aOutline.rgb * aOutline.a, aOutline.a);
  vParams = aParams;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Colours are premultiplied once a vertex, and so is the output. One program per kind of drawing, each reading only
// what its kind needs: a software rasteriser executes every instruction for every pixel, both sides of a branch
// included, so a program that could draw every kind costs the dearest kind's reads everywhere. Flat colour is drawn by
// each of them (the shade picks a white image or a full glyph) so it joins any batch.
constexpr const char* kFlatShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Grey after the tint, so a coloured button greys out too (premultiplied, so the weights keep alpha).
constexpr const char* kSpriteShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  int shade = int(vParams.x + 0.5);
  vec4 texel = texture(uTexture, vUv);
  vec4 image = (shade == 0 ? vec4(1.0) : texel) * vColor;
  float grey = dot(image.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = shade == 2 ? vec4(vec3(grey), image.a) : image;
}
)";

// The atlas holds a distance field with the glyph edge at 0.5; the smoothing width follows the screen-space rate
// of change, so edges stay one pixel soft at every scale.
constexpr const char* kTextShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
flat in vec2 vParams;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  int shade = int(vParams.x + 0.5);
  vec4 color = vColor;
  float d = texture(uGlyphs, vUv).r;
  float w = max(fwidth(d) * 0.75, 0.002);
  float fill = shade == 0 ? 1.0 : smoothstep(0.5 - w, 0.5 + w, d);
  float edge = 0.5 - vParams.y;
  float outer = smoothstep(edge - w, edge + w, d);
  vec4 outline = vOutline * (vColor.a * outer);
  fragColor = mix(outline, color, fill);
}
)";

unsigned Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("interface shader does not compile: {}", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned Link(const char* fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error("interface shader does not link: {}", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}
/// Whether a world canvas's vertices lie wholly beyond one side of the camera's view volume: labels over stands
/// far below or behind the camera would cost their vertices and a call or two each.
bool OutsideView(const std::vector<UiVertex>& vertices, const glm::mat4& viewProjection) {
  unsigned outside = 0x3f;  // a bit per clip plane that every corner so far lies beyond
  for (const glm::vec4& p : ClipSpaceCorners(vertices, viewProjection))
    outside &= (p.x < -p.w ? 1u : 0u) | (p.x > p.w ? 2u : 0u) | (p.y < -p.w ? 4u : 0u) | (p.y > p.w ? 8u : 0u) |
               (p.z < -p.w ? 16u : 0u) | (p.z > p.w ? 32u : 0u);
  return outside != 0;
}
}  // namespace

UiRenderer::UiRenderer() {
  const char* sources[kProgramCount] = {kFlatShader, kSpriteShader, kTextShader};
  for (int i = 0; i < kProgramCount; ++i) {
    Program& p = programs[i];
    p.id = Link(sources[i]);
    if (!p.id) return;
    p.mvpLocation = glGetUniformLocation(p.id, "uMvp");
    glUseProgram(p.id);
    if (GLint texture = glGetUniformLocation(p.id, "uTexture"); texture >= 0) glUniform1i(texture, 0);
    if (GLint glyphs = glGetUniformLocation(p.id, "uGlyphs"); glyphs >= 0) glUniform1i(glyphs, 1);
  }
  glUseProgram(0);
  ready = true;
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiRenderer::~UiRenderer() {
  for (auto& [id, b] : buffers) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  if (whiteTexture) glDeleteTextures(1, &whiteTexture);
  for (Program& p : programs)
    if (p.id) glDeleteProgram(p.id);
}

UiRenderer::Buffers& UiRenderer::BuffersFor(uint64_t canvasId) {
  Buffers& b = buffers[canvasId];
  if (b.vao) return b;
  glGenVertexArrays(1, &b.vao);
  glGenBuffers(1, &b.vbo);
  glGenBuffers(1, &b.ibo);
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, uv));
  attribute(2, 4, offsetof(UiVertex, color));
  attribute(3, 4, offsetof(UiVertex, outline));
  attribute(4, 2, offsetof(UiVertex, params));
  glBindVertexArray(0);
  return b;
}

int UiRenderer::Draw(const std::vector<CanvasDrawList>& lists, glm::ivec2 screen, const glm::mat4& world,
                     UiTexture& glyphAtlas) {
  if (!ready || screen.x <= 0 || screen.y <= 0) return 0;
  // Screen pixels (origin bottom left) to clip space; z is flattened so the depth range never cuts a widget.
  glm::mat4 overlay(0);
  overlay[0][0] = 2.0f / static_cast<float>(screen.x);
  overlay[1][1] = 2.0f / static_cast<float>(screen.y);
  overlay[3] = glm::vec4(-1, -1, 0, 1);

  glViewport(0, 0, screen.x, screen.y);
  glActiveTexture(GL_TEXTURE1);
  glyphAtlas.Bind();
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  int calls = 0;
  for (auto& [id, b] : buffers) b.used = false;
  for (const CanvasDrawList& list : lists) {
    if (list.indices.empty()) continue;
    if (list.world && OutsideView(list.vertices, world)) {
      // Out of sight for now: its buffers stay for when the camera turns back.
      if (auto kept = buffers.find(list.canvas->Id()); kept != buffers.end()) kept->second.used = true;
      continue;
    }
    Buffers& b = BuffersFor(list.canvas->Id());
    b.used = true;
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
    if (list.vertices.size() > b.vertexCapacity) {
      b.vertexCapacity = list.vertices.size() * 3 / 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertexCapacity * sizeof(UiVertex)), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
    if (list.indices.size() > b.indexCapacity) {
      b.indexCapacity = list.indices.size() * 3 / 2;
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCapacity * sizeof(uint32_t)), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                    list.indices.data());
    const glm::mat4& mvp = list.world ? world : overlay;
    const Program* current = nullptr;  // each list sets its matrix again on the programs it uses
    if (list.world) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    for (const UiBatch& batch : list.batches) {
      if (batch.indexCount == 0) continue;
      if (batch.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glm::ivec2 min = glm::ivec2(glm::floor(batch.clip.min)), max = glm::ivec2(glm::ceil(batch.clip.max));
        glScissor(min.x, min.y, std::max(0, max.x - min.x), std::max(0, max.y - min.y));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      const Program& program = programs[static_cast<int>(batch.program)];
      if (&program != current) {
        glUseProgram(program.id);
        glUniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, &mvp[0][0]);
        current = &program;
      }
      if (batch.program == UiProgram::Sprite)
        glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture->Bind() : whiteTexture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
      ++calls;
    }
  }
  // Buffers of canvases that no longer draw are freed.
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.used) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    it = buffers.erase(it);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine
