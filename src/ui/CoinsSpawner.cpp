/*
 * Produces the coin burst: copies of a template placed under this object, then one random sound.
 * The two halves are independent, so a spawner without a template still plays its sound and one
 * without sounds still places coins.
 */
#include "ui/CoinsSpawner.h"

#include "base/random.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "world/SoundManager.h"

namespace fm {

void CoinsSpawner::SpawnCoins() {
    const int count = random().range(kMinCoins, kMaxCoinsExclusive);
    if (const eng::GameObject* coin = coinTemplate.get()) {
        for (int i = 0; i < count; ++i) {
            eng::GameObject& copy = world().instantiate(*coin, &transform());
            copy.transform().setLocalScale(scaleFactor);
            // Local to the spawner, so the burst starts at the box wherever that is on screen.
            copy.transform().setLocalPosition(kCoinStart);
        }
    }
    playCoinSound();
}

void CoinsSpawner::playCoinSound() {
    // Must come before the draw below, which needs at least one index to choose from.
    if (coinsSounds.empty()) return;
    // The upper bound is exclusive: three sounds give an index from 0 to 2.
    const auto& clip = coinsSounds[static_cast<std::size_t>(
        random().range(0, static_cast<int>(coinsSounds.size())))];
    if (const SoundManager* sound = SoundManager::of(world()); sound && sound->mute) return;
    if (!clip) return;
    const eng::Camera* camera = eng::Camera::main(world());
    // Without a main camera the sound is placed at the world origin.
    const eng::Vec3 at = camera ? camera->transform().position() : eng::Vec3{0, 0, 0};
    eng::playClipAtPoint(world(), clip.asset, at, 1);
}

void CoinsSpawner::SpawnCoinsOn(eng::GameObject* box) {
    if (!box) return;
    if (CoinsSpawner* spawner = box->getComponentInChildren<CoinsSpawner>(true))
        spawner->SpawnCoins();
}

void CoinsSpawner::describe(eng::TypeInfo<CoinsSpawner>& t) {
    t.field("coinTemplate", &CoinsSpawner::coinTemplate)
        .field("coinsSounds", &CoinsSpawner::coinsSounds)
        .field("scaleFactor", &CoinsSpawner::scaleFactor)
        .field("audioSource", &CoinsSpawner::audioSource)
        .method("SpawnCoins", &CoinsSpawner::SpawnCoins);
}

}  // namespace fm
