/*
 * Deletes the owned GL texture on destruction, skipping a zero name.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

namespace engine {

Texture::~Texture() {
  if (glName) glDeleteTextures(1, &glName);
}

}  // namespace engine
