#pragma once
// One frame's intent for a kinematic character: the player's record (axes, camera, presses) and the record of a
// computer-driven character (world vectors), and the interface through which the character root locks and steers
// whatever collects the player's input.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

struct CharacterKCInputPlayer {
  float moveAxisForward = 0;  ///< -1..1 from the axes and the joystick; an override's value as given.
  float moveAxisRight = 0;
  glm::quat cameraRotation{1, 0, 0, 0};
  bool jumpDown = false;
  bool jetpackDown = false;
  bool crouchDown = false;
  bool crouchUp = false;

  void Reset() { *this = CharacterKCInputPlayer{}; }
};

struct CharacterKCInputAI {
  glm::vec3 moveVector{0};
  glm::vec3 lookVector{0};
  bool jump = false;
  bool CrouchDown = false;
  bool CrouchUp = false;
};

class ICharacterControllable {
 public:
  virtual ~ICharacterControllable() = default;
  virtual void SetOverrideMovement(bool isOverride) = 0;
  virtual void OverrideMovement(const glm::vec3& input) = 0;
  virtual void SetLockControl(bool isLocked) = 0;
  virtual void ForceCrouch() = 0;
  virtual void ForceUncrouch() = 0;
  virtual void SetJumpable(bool isJumpable) = 0;
};

}  // namespace game
