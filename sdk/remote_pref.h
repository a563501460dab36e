#pragma once
// The socket client's session state on this device, kept enciphered in the preference store: the access token
// and user record the server last gave, the number of client starts, and the remote-configuration id sent with
// each session start. One shared record, loaded on first access, written whole by Save.

#include <cstdint>
#include <string>

#include "engine/content/data.h"
#include "sdk/socket_records.h"

namespace quenlo {

struct RemotePref {
  static constexpr const char* kPrefName = "remote_pref";
  static void Describe(engine::Fields<RemotePref>& fields);

  /// The shared record, loaded on first access (defaults on a fresh device or an unreadable record).
  static RemotePref& Instance();
  /// Writes the shared record and flushes the store.
  static void Save();

  void Read(const engine::Data& data);
  engine::Data Write() const;
  void Init() {}

  std::string AccessToken;  ///< A credential: stored enciphered, never logged.
  int32_t LaunchCount = 0;
  quenlo::UserInfo UserInfo;
  int32_t RemoteConfigId = 0;
};

}  // namespace quenlo
