#pragma once
// A small clip player for full-screen covers: each named clip fades the object's canvas group from one alpha to
// another over its authored length. Playing runs on real time, so a cover fades while the game is paused; the
// speed scales it (a 1 s clip at speed 5 plays in 0.2 s). The transition screen plays "FadeIn" and "FadeOut".

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace ostrel {

struct FadeClip {
  static void Describe(engine::Fields<FadeClip>& fields);
  std::string name;
  float length = 1;  ///< Seconds at speed 1.
  float alphaFrom = 0;
  float alphaTo = 1;
};

class FadeAnimator : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<FadeAnimator>& fields);

  const std::vector<FadeClip>& clips() const { return _clips; }
  /// Starts the clip of that name from its beginning; an unknown name changes nothing.
  void Play(const std::string& state);
  float speed() const { return _speed; }
  void speed(float value) { _speed = value; }
  const std::string& currentState() const { return _current; }
  /// 0..1 through the current clip.
  float normalizedTime() const;

 protected:
  void OnUpdate() override;

 private:
  void Apply();
  std::vector<FadeClip> _clips;
  float _speed = 1;
  std::string _current;
  float _time = 0;
};

}  // namespace ostrel
