/*
 * Registers an enabled listener with the World's AudioSystem and removes it on disable; without
 * that subsystem both calls do nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace eng {

void AudioListener::describe(TypeInfo<AudioListener>&) {}

void AudioListener::onEnable() {
    system_ = world().subsystem<AudioSystem>();
    if (system_) system_->addListener(*this);
}

void AudioListener::onDisable() {
    if (system_) system_->removeListener(*this);
}

}  // namespace eng
