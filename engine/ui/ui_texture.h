#pragma once
// A texture the interface draws from: pixels held on the CPU until the interface renderer uploads them (the glyph
// atlas, a standalone sprite), pixels sent in patches and kept only on the GPU (a sprite atlas page), or a GL
// texture made elsewhere (a model thumbnail). Destroying it frees the GL texture it owns.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UiTexture {
 public:
  /// Pixels are RGBA8 with premultiplied alpha (channels 4), or one coverage or distance byte a pixel (channels 1).
  UiTexture(int width, int height, int channels, std::vector<uint8_t> pixels = {});
  /// Wraps a texture created by another renderer; it is not deleted here. Its pixels are premultiplied RGBA.
  static std::shared_ptr<UiTexture> External(unsigned glName, int width, int height);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  int Channels() const { return channels; }
  std::vector<uint8_t>& Pixels() { return pixels; }
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  /// Marks the pixels held on the CPU changed; the next draw uploads them.
  void MarkDirty() { dirty = true, dirtyRowsMin = 0, dirtyRowsMax = height; }
  /// Marks rows [first, last) of the pixels held on the CPU changed; once on the GPU only those rows are sent again.
  void MarkRowsDirty(int first, int last);
  /// For a texture made without pixels: `pixels` (rows bottom-up, `size` of them, in its channels) go to `at` at
  /// the next upload, and are not kept. What no patch covered reads as zero. Such a texture cannot be made again
  /// from what it holds: whoever remakes GL textures must place its contents anew.
  void Patch(glm::ivec2 at, glm::ivec2 size, std::vector<uint8_t> pixels);
  bool IsDirty() const { return dirty; }
  /// Repeat wrapping (a raw image's uv rectangle beyond 0..1 tiles); clamp otherwise.
  bool Repeat() const { return repeat; }
  void SetRepeat(bool value);
  std::string debugName;

  /// Renderer side: the GL name, uploading first when dirty. Needs a current GL context.
  unsigned Bind();

 private:
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;
  unsigned glName = 0;
  bool owned = true;
  bool dirty = true;
  bool repeat = false;
  bool wrapDirty = true;
  bool allocated = false;  // storage exists on the GPU
  int dirtyRowsMin = 0, dirtyRowsMax = 0;
  struct Pending {
    glm::ivec2 at, size;
    std::vector<uint8_t> pixels;
  };
  std::vector<Pending> patches;
};

}  // namespace engine
