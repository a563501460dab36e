/*
 * Translates lists of layer numbers or names into bits of the main camera's culling mask, cleared
 * to hide and set to show. Names are resolved one by one and then take the same path as numbers,
 * and the GameStatic functions forward here, wrapping single layers in a list. No earlier mask is
 * remembered, so restoring a layer shows it even if it was already hidden before the cull.
 */
#include "game/climbing/camera/camera_utils.h"

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/foundation/game_static.h"

namespace game {

namespace {
constexpr int kLayers = 32;

void Apply(const std::vector<int>& layers, bool show) {
  if (!engine::Camera::Main()) return;
  for (int layer : layers) {
    engine::Camera* camera = engine::Camera::Main();  // fetched again for each layer, as the mask may move
    if (!camera) return;
    // Wraps any number into 0..31, for example 33 to 1 and -1 to 31, because shifting by a
    // negative amount or by 32 is undefined.
    uint32_t bit = 1u << (((layer % kLayers) + kLayers) % kLayers);
    camera->cullingMask = show ? (camera->cullingMask | bit) : (camera->cullingMask & ~bit);
  }
}

void ApplyNames(const std::vector<std::string>& names, bool show) {
  for (const std::string& name : names) {
    int layer = engine::Engine().LayerFromName(name);
    // A negative result must stop here, since Apply would wrap -1 to layer 31 and change that one
    // instead.
    if (layer >= 0) Apply({layer}, show);
  }
}
}  // namespace

void CameraUtils::CullLayers(const std::vector<int>& layers) {
  Apply(layers, false);
}
void CameraUtils::CullLayers(const std::vector<std::string>& layerNames) {
  ApplyNames(layerNames, false);
}
void CameraUtils::RestoreLayers(const std::vector<int>& layers) {
  Apply(layers, true);
}
void CameraUtils::RestoreLayers(const std::vector<std::string>& layerNames) {
  ApplyNames(layerNames, true);
}

void GameStatic::CullLayer(const std::string& layerName) {
  CameraUtils::CullLayers(std::vector<std::string>{layerName});
}
void GameStatic::CullLayer(int layer) {
  CameraUtils::CullLayers(std::vector<int>{layer});
}
void GameStatic::CullLayers(const std::vector<std::string>& layerNames) {
  CameraUtils::CullLayers(layerNames);
}
void GameStatic::CullLayers(const std::vector<int>& layers) {
  CameraUtils::CullLayers(layers);
}
void GameStatic::RestoreLayer(const std::string& layerName) {
  CameraUtils::RestoreLayers(std::vector<std::string>{layerName});
}
void GameStatic::RestoreLayer(int layer) {
  CameraUtils::RestoreLayers(std::vector<int>{layer});
}
void GameStatic::RestoreLayers(const std::vector<std::string>& layerNames) {
  CameraUtils::RestoreLayers(layerNames);
}
void GameStatic::RestoreLayers(const std::vector<int>& layers) {
  CameraUtils::RestoreLayers(layers);
}

}  // namespace game
