/*
 * Joins the audio system's listener list on enable and leaves it on disable or destruction; the
 * system pointer is set only while it is listed.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"

namespace engine {

VANTER_TYPE(engine::AudioListener, "Engine.AudioListener", engine::Component);

AudioListener::~AudioListener() {
  if (system) system->SetListener(this, false);
}

void AudioListener::OnEnable() {
  if (AudioSystem* found = AudioSystem::Find()) found->SetListener(this, true);
}

void AudioListener::OnDisable() {
  if (system) system->SetListener(this, false);
}

}  // namespace engine
