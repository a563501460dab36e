#pragma once
// The socket client's session state on this device, kept enciphered in the preference store: the access token
// and user record the server last gave, the number of client starts, and the remote-configuration id sent with
// each session start.

#include <cstdint>
#include <string>

#include "sdk/base_pref.h"
#include "sdk/socket_records.h"

namespace quenlo {

struct RemotePref : BasePref<RemotePref> {
  static constexpr Pref kPref{"remote_pref"};
  static void Describe(engine::Fields<RemotePref>& fields);

  std::string AccessToken;  ///< A credential: stored enciphered, never logged.
  int32_t LaunchCount = 0;
  quenlo::UserInfo UserInfo;
  int32_t RemoteConfigId = 0;
};

}  // namespace quenlo
