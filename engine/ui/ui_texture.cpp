/*
 * Collects texture changes on the CPU side and carries them out in one place, Bind. The marking
 * and patching methods make no GL calls; they record work and raise flags. Bind then creates the
 * name, allocates storage, sends rows and patches, and sets the wrap mode. Textures wrapped by
 * External skip creation, upload and deletion, yet Bind still sets their wrap mode.
 */
#include "engine/ui/ui_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

UiTexture::UiTexture(int width, int height, int channels, std::vector<uint8_t> pixels)
    : width(width), height(height), channels(channels), pixels(std::move(pixels)) {}

std::shared_ptr<UiTexture> UiTexture::External(unsigned glName, int width, int height) {
  auto texture = std::make_shared<UiTexture>(width, height, 4);
  texture->glName = glName;
  texture->owned = false;
  texture->dirty = false;
  return texture;
}

UiTexture::~UiTexture() {
  if (owned && glName) glDeleteTextures(1, &glName);
}

void UiTexture::MarkRowsDirty(int first, int last) {
  // A texture with nothing pending starts a new range; otherwise the range grows to span both: [2,
  // 5) then [8, 9) gives [2, 9).
  if (!dirty) {
    dirtyRowsMin = first;
    dirtyRowsMax = last;
  } else {
    dirtyRowsMin = std::min(dirtyRowsMin, first);
    dirtyRowsMax = std::max(dirtyRowsMax, last);
  }
  dirty = true;
}

void UiTexture::Patch(glm::ivec2 at, glm::ivec2 size, std::vector<uint8_t> data) {
  patches.push_back({at, size, std::move(data)});
  dirty = true;
}

void UiTexture::SetRepeat(bool value) {
  repeat = value;
  wrapDirty = true;
}

unsigned UiTexture::Bind() {
  if (!glName) {
    if (!owned) return 0;
    glGenTextures(1, &glName);
    dirty = true;
    allocated = false;
  }
  glBindTexture(GL_TEXTURE_2D, glName);
  if (dirty && owned) {
    // Distance fields and premultiplied sprites both filter linearly.
    GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8;
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int first = std::clamp(dirtyRowsMin, 0, height), last = std::clamp(dirtyRowsMax, first, height);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    if (!allocated) {
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, GL_UNSIGNED_BYTE,
                   pixels.empty() ? nullptr : pixels.data());
      if (pixels.empty()) {  // cleared a band at a time: no copy of the whole texture on the CPU
        constexpr int kBandRows = 64;
        const std::vector<uint8_t> zeros(rowBytes * kBandRows, 0);
        // At height 150 the bands start at 0, 64 and 128, and the last is cut to 22 rows.
        for (int y = 0; y < height; y += kBandRows)
          glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(kBandRows, height - y), format, GL_UNSIGNED_BYTE,
                          zeros.data());
      }
      // GL's default minifying filter needs mipmaps; none are made here, so the texture would be
      // incomplete without this.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      wrapDirty = true;
      allocated = true;
    } else if (last > first && !pixels.empty()) {
      // Only the changed rows: the glyph atlas gains a glyph without sending the whole atlas.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width, last - first, format, GL_UNSIGNED_BYTE,
                      pixels.data() + rowBytes * static_cast<size_t>(first));
    }
    // Patches follow the clearing above, which would wipe them, and go in call order, so a later
    // one wins where two overlap.
    for (const Pending& patch : patches)
      glTexSubImage2D(GL_TEXTURE_2D, 0, patch.at.x, patch.at.y, patch.size.x, patch.size.y, format, GL_UNSIGNED_BYTE,
                      patch.pixels.data());
    patches.clear();
    patches.shrink_to_fit();
  }
  dirty = false;
  if (wrapDirty) {
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    wrapDirty = false;
  }
  return glName;
}

}  // namespace engine
