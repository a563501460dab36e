#pragma once
// A GPU texture made by the renderer (a model thumbnail). It owns its GL texture and frees it when the last
// handle goes; it must not outlive the GL context (the renderer is destroyed before the window). Pixels are
// RGBA with premultiplied alpha, rows bottom-up, so the interface can draw it like any image
// (UiTexture::External(texture->GlName(), w, h)).

#include <memory>

namespace engine {

class Texture {
 public:
  /// Takes ownership of a GL texture name.
  Texture(unsigned glName, int width, int height) : glName(glName), width(width), height(height) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  unsigned GlName() const { return glName; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  unsigned glName = 0;
  int width = 0;
  int height = 0;
};

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace engine
