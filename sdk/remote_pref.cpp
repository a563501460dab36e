/*
 * Ties each member of the session record to its field name; values are matched by these names, not
 * by order.
 */
#include "sdk/remote_pref.h"

#include "engine/object/type_info.h"

VANTER_RECORD(quenlo::RemotePref, "Quenlo.RemotePref");

namespace quenlo {

void RemotePref::Describe(engine::Fields<RemotePref>& f) {
  f.Add("AccessToken", &RemotePref::AccessToken).Add("LaunchCount", &RemotePref::LaunchCount);
  f.Add("UserInfo", &RemotePref::UserInfo).Add("RemoteConfigId", &RemotePref::RemoteConfigId);
}

}  // namespace quenlo
