#pragma once
// Hides and shows whole layers for the main camera by editing its culling mask (the hatch reveal hides the
// player, the pets and the stage). No camera: nothing happens. Unknown names are skipped.

#include <string>
#include <vector>

namespace game {

class CameraUtils {
 public:
  static void CullLayers(const std::vector<int>& layers);
  static void CullLayers(const std::vector<std::string>& layerNames);
  static void RestoreLayers(const std::vector<int>& layers);
  static void RestoreLayers(const std::vector<std::string>& layerNames);
};

}  // namespace game
