#pragma once
// A look an interface graphic can be drawn with in place of its own, authored as a data asset
// (config/ui/*.yaml). Graphic::SetMaterial applies it; none gives the graphic back its authored look.

#include "engine/content/asset.h"

namespace engine {

class UiMaterial : public Asset {
 public:
  static void Describe(Fields<UiMaterial>& fields);

  /// Draws sprites in luminance only (a disabled or locked control).
  bool Greyscale() const { return greyscale; }

 private:
  bool greyscale = false;
};

}  // namespace engine
