#pragma once
// Which engine mixer group each framework group type plays through. Indexed once after loading; where a type
// is listed twice the first mapping wins. An unmapped type plays on the default output.

#include <map>
#include <string>
#include <vector>

#include "framework/core/scriptable_object_singleton.h"
#include "framework/presentation/audio/audio_config.h"

namespace ostrel {

struct GroupMapping {
  static void Describe(engine::Fields<GroupMapping>& fields);
  AudioGroupType type = AudioGroupType::None;
  std::string group;  ///< Engine mixer group name.
};

class AudioMixerFactory : public ScriptableObjectSingleton<AudioMixerFactory> {
 public:
  static void Describe(engine::Fields<AudioMixerFactory>& fields);
  /// The mapped group name, or empty (none) when the type is not mapped.
  static std::string GetGroup(AudioGroupType type);

 protected:
  void OnInitialize() override;

 private:
  std::vector<GroupMapping> _mappings;
  std::map<AudioGroupType, std::string> _lookup;
};

}  // namespace ostrel
