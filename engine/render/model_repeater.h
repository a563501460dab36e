#pragma once
// Draws one model `count` times along a step, as child renderers made when it awakes: tower segments,
// ladder sections, fence posts. Tints cycle through `tints`, one tint for every `band` copies.

#include <vector>

#include "engine/content/field_codec.h"
#include "engine/render/model.h"
#include "engine/scene/component.h"

namespace engine {

class ModelRepeater : public Component {
 public:
  static void Describe(Fields<ModelRepeater>& fields);
  Ref<Model> model;
  int count = 1;
  glm::vec3 step{0, 1, 0};
  glm::vec3 turn{0};  ///< Degrees of extra rotation per copy.
  std::vector<Color> tints;
  int band = 1;
  bool castShadows = true;
  float drawDistance = 0;  ///< Handed to every copy's renderer (0: any distance).

 protected:
  void OnAwake() override;
};

}  // namespace engine
