/*
 * Holds the sound and music switches and plays interface clips through one AudioSource. Other code
 * finds it with `of`, through the run's registry, which also supplies the saver. The clip players
 * test `mute` before they play. `setMuteSounds` and `setMuteMusic` also re-apply the listener
 * pause, while the Mute and Unmute methods only set and save, so the choice of method decides
 * whether the listener changes.
 */
#include "world/SoundManager.h"

#include "core/GameManager.h"
#include "core/ManagersRefs.h"
#include "core/SaverManager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

SoundManager* SoundManager::of(eng::World& world) {
    ManagersRefs* refs = ManagersRefs::instance(world);
    // Every manager lives on or beneath the registry's object.
    return refs ? refs->manager<SoundManager>() : nullptr;
}

SaverManager* SoundManager::saver() const {
    ManagersRefs* refs = ManagersRefs::instance(world());
    return refs ? refs->saverManager.get() : nullptr;
}

// The stored switch goes through `setMuteSounds` so that the listener agrees with it from the
// start; this also writes the value back. Without a saver the sound starts unmuted.
void SoundManager::start() {
    SaverManager* s = saver();
    setMuteSounds(s ? s->getBoolParameter("AudioMute", false) : false);
    if (!audioSource) audioSource.reset(getComponent<eng::AudioSource>());
}

// Repeats the lookup made in `start`, so a clip asked for earlier than that still finds the
// object's source.
eng::AudioSource* SoundManager::source() {
    if (!audioSource) audioSource.reset(getComponent<eng::AudioSource>());
    return audioSource.get();
}

// A new clip takes the place of the last one: a win jingle started during a menu click replaces
// the click on the shared source.
void SoundManager::playAudioClip(const eng::AssetRef<eng::AudioClip>& clip) {
    if (mute) return;
    eng::AudioSource* src = source();
    if (!src) return;
    src->setClip(clip);
    src->play();
}

void SoundManager::playAudioClipOneShot(const eng::AssetRef<eng::AudioClip>& clip) {
    if (mute) return;
    if (eng::AudioSource* src = source()) src->playOneShot(clip);
}

// The log stands outside the mute test, so a muted or unset clip is reported too. A missing
// registry or GameManager drops only the log.
void SoundManager::playAudioClipOneShot(const eng::AssetRef<eng::AudioClip>& clip,
                                        eng::Vec3 position) {
    if (!mute && clip)
        if (auto* system = audio()) system->playClipAtPoint(clip.asset, position, 1);
    if (ManagersRefs* refs = ManagersRefs::instance(world()))
        if (GameManager* gm = refs->gameManager.get())
            gm->Log(gameObject().name(), "Called clip at point for " + clip.name);
}

// Only a found system is kept; while there is none, each call looks again.
eng::AudioSystem* SoundManager::audio() {
    if (!audio_) audio_ = world().subsystem<eng::AudioSystem>();
    return audio_;
}

void SoundManager::applyListenerPause() {
    if (auto* system = audio()) system->setListenerPaused(mute);
}

// Without a saver the switch still changes, but only in memory.
void SoundManager::saveBool(const char* key, bool value) {
    if (SaverManager* s = saver()) s->saveBoolParameter(key, value);
}

// `mute` has to be set first, because `applyListenerPause` reads the member and takes no argument.
void SoundManager::setMuteSounds(bool mute_p) {
    mute = mute_p;
    applyListenerPause();
    saveBool("AudioMute", mute);
}

void SoundManager::MuteSounds() {
    mute = true;
    saveBool("AudioMute", mute);
}

void SoundManager::UnmuteSounds() {
    mute = false;
    saveBool("AudioMute", mute);
}

void SoundManager::setMuteMusic(bool mute_p) {
    muteMusic = mute_p;
    applyListenerPause();
    saveBool("MusicMute", muteMusic);
}

void SoundManager::MuteMusic() {
    muteMusic = true;
    saveBool("MusicMute", muteMusic);
}

void SoundManager::UnmuteMusic() {
    muteMusic = false;
    saveBool("MusicMute", muteMusic);
}

void SoundManager::describe(eng::TypeInfo<SoundManager>& t) {
    t.field("mute", &SoundManager::mute)
        .field("muteMusic", &SoundManager::muteMusic)
        .field("menuClick", &SoundManager::menuClick)
        .field("winJingle", &SoundManager::winJingle)
        .field("loseJingle", &SoundManager::loseJingle)
        .field("audioSource", &SoundManager::audioSource)
        .method("playMenuClick", &SoundManager::playMenuClick)
        .method("playWinJingle", &SoundManager::playWinJingle)
        .method("playLooseJingle", &SoundManager::playLooseJingle)
        .method("setMuteSounds", &SoundManager::setMuteSounds)
        .method("MuteSounds", &SoundManager::MuteSounds)
        .method("UnmuteSounds", &SoundManager::UnmuteSounds)
        .method("setMuteMusic", &SoundManager::setMuteMusic)
        .method("MuteMusic", &SoundManager::MuteMusic)
        .method("UnmuteMusic", &SoundManager::UnmuteMusic);
}

}  // namespace fm
