#pragma once
// Draws a model at its object's transform, tinted, casting and receiving the sun's shadow.

#include "engine/content/field_codec.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static void Describe(Fields<MeshRenderer>& fields);
  Ref<Model> model;
  Color tint;
  bool castShadows = true;
  bool receiveShadows = true;

  /// World-space box around the drawn model.
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
