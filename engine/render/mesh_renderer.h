#pragma once
// Draws a model at its object's transform, tinted. Identical models are drawn together in one instanced
// call. A tint or model colour with alpha below 1 puts it in the transparent pass (sorted back to front,
// casting no shadow).

#include "engine/content/field_codec.h"
#include "engine/render/bounds.h"
#include "engine/render/model.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static void Describe(Fields<MeshRenderer>& fields);

  /// A model made in code stays owned by its caller; one loaded by path by the resource cache.
  Ref<Model> model;
  Color tint;
  bool castShadows = true;
  bool receiveShadows = true;
  /// World units from the camera beyond which it is not drawn; 0 draws it at any distance. Small details on
  /// far-repeated models (windows up a tower) use it to stay inside the triangle budget.
  float drawDistance = 0;

  bool IsTransparent() const;
  /// The model's bounds in world space; empty without a model.
  Bounds WorldBounds() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  size_t registryIndex = 0;
  bool batched = false;                // drawn inside a combined static mesh
  mutable uint64_t boundsVersion = 0;  // transform version the cached bounds were made at
  mutable uint64_t boundsModel = 0;
  mutable Bounds worldBounds;
};

}  // namespace engine
