#pragma once
// The SDK's persistent holder: the object that carries it stays across scene loads, and the last one created
// is INSTANCE.

#include "engine/scene/behaviour.h"

namespace quenlo {

class QuenloSdkLog : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<QuenloSdkLog>&) {}
  static QuenloSdkLog* INSTANCE();

 protected:
  void OnAwake() override;
  void OnDestroy() override;
};

}  // namespace quenlo
