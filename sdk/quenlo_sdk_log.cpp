/*
 * Publishes the behaviour that awoke last as INSTANCE and keeps its owner across scene loads;
 * destroying it clears INSTANCE only if no newer one has taken over.
 */
#include "sdk/quenlo_sdk_log.h"

#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"

VANTER_TYPE(quenlo::QuenloSdkLog, "Quenlo.QuenloSdkLog", engine::Behaviour);

namespace quenlo {

namespace {
QuenloSdkLog*& TheInstance() {
  return engine::ResettableState<QuenloSdkLog*>();
}
}  // namespace

QuenloSdkLog* QuenloSdkLog::INSTANCE() {
  return TheInstance();
}

void QuenloSdkLog::OnAwake() {
  TheInstance() = this;
  engine::Engine().DontDestroyOnLoad(Owner());
}

void QuenloSdkLog::OnDestroy() {
  if (TheInstance() == this) TheInstance() = nullptr;
}

}  // namespace quenlo
