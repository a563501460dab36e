#include "sdk/remote_pref.h"

#include <optional>

#include "engine/core/preferences.h"
#include "engine/core/static_state.h"
#include "engine/object/type_info.h"
#include "sdk/encrypt_utils.h"

VANTER_RECORD(quenlo::RemotePref, "Quenlo.RemotePref");

namespace quenlo {

namespace {
std::optional<RemotePref>& Shared() {
  return engine::ResettableState<std::optional<RemotePref>>();
}
}  // namespace

void RemotePref::Describe(engine::Fields<RemotePref>& f) {
  f.Add("AccessToken", &RemotePref::AccessToken).Add("LaunchCount", &RemotePref::LaunchCount);
  f.Add("UserInfo", &RemotePref::UserInfo).Add("RemoteConfigId", &RemotePref::RemoteConfigId);
}

RemotePref& RemotePref::Instance() {
  std::optional<RemotePref>& shared = Shared();
  if (!shared) shared = EncipheredPref<RemotePref>::Load();
  return *shared;
}

void RemotePref::Save() {
  EncipheredPref<RemotePref>::Save(Instance());
  engine::Preferences::Save();
}

void RemotePref::Read(const engine::Data& data) {
  *this = SocketRecordCodec::Read<RemotePref>(data);
}

engine::Data RemotePref::Write() const {
  return SocketRecordCodec::Write(*this);
}

}  // namespace quenlo
