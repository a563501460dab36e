#pragma once
// The enabled cameras, lights, render settings, mesh renderers and particle systems, kept by the components themselves
// in OnEnable / OnDisable so the renderer never walks the scene. Class-wide; cleared with the engine.

#include <vector>

namespace engine {

class Camera;
class Light;
class RenderSettings;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class RenderRegistry {
 public:
  static RenderRegistry& Get();

  std::vector<Camera*> cameras;  ///< In enable order.
  std::vector<Light*> lights;
  std::vector<RenderSettings*> settings;
  std::vector<MeshRenderer*> meshRenderers;  ///< Unordered: removal swaps the last one in.
  std::vector<ParticleSystem*> particleSystems;
  std::vector<TrailRenderer*> trails;

  /// Ordered list helpers.
  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
};

}  // namespace engine
