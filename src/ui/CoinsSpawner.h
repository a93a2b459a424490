// CoinsSpawner: the coin burst of the OK message box: a handful of coins and a coin sound.
#pragma once

#include "base/maths.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

#include <vector>

namespace eng {
class AudioSource;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Sits on the OK box; each coin it places flies off by its own CollectingCoinsEffect.
class CoinsSpawner : public eng::Component {
public:
    static constexpr int kMinCoins = 5;
    static constexpr int kMaxCoinsExclusive = 10;
    /// Where each coin starts, in front of the box.
    static constexpr eng::Vec3 kCoinStart{0, 0, -10};

    eng::TemplateRef coinTemplate;
    std::vector<eng::AssetRef<eng::AudioClip>> coinsSounds;
    eng::Vec3 scaleFactor{30, 30, 30};
    eng::Ref<eng::AudioSource> audioSource;  // kept for the scenes; the sound plays at the camera

    /// Places 5 to 9 coins under this object and plays one of the coin sounds at the camera.
    void SpawnCoins();

    /// The burst of the first spawner on `box` or beneath it (inactive ones too), when there is
    /// one: how the message boxes start it along with the coin message.
    static void SpawnCoinsOn(eng::GameObject* box);

    static void describe(eng::TypeInfo<CoinsSpawner>& t);

private:
    void playCoinSound();
};

}  // namespace fm
