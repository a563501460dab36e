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
  /// World units from the camera beyond which it is not drawn; 0 draws it at any distance. Small details on
  /// far-repeated models (windows up a tower) use it to stay inside the triangle budget.
  float drawDistance = 0;

  /// World-space box around the drawn model.
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
