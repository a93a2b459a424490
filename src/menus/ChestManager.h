// ChestManager: a treasure chest whose lid swings open to show and pay its prize.
#pragma once

#include "base/maths.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

/// Closed or opened; once opened it stays so while its scene lives, closed lid or not.
class ChestManager : public eng::Component {
public:
    /// Paid this long after the lid is open, so the label is read before the coins fly.
    static constexpr float kPaymentDelay = 0.5f;

    eng::Ref<eng::Transform> openingPart;
    float openingSpeed = 1.5f;
    eng::Ref<eng::Transform> coinsDisplayPos;
    eng::TemplateRef coinsDisplay;
    eng::Ref<eng::Transform> openEffectPos;
    eng::TemplateRef openingEffect;
    eng::Vec3 openedRot{0, 0, 0};
    int prize = 25;
    eng::AssetRef<eng::AudioClip> openSound;
    bool isOpened = false;
    eng::Quat closedRot = eng::math::identity();

    /// Takes the closed lid's rotation.
    void start() override;

    /// Opens and pays the prize with the coin effect; nothing once the chest was opened.
    void OpenChestOnMainMenu();
    /// Stops the opening and shuts the lid; the chest stays opened for good.
    void CloseChest();

    /// Swings the lid open, shows the effect and prize label, plays the sound and, with
    /// `withPayment`, pays the prize half a second later.
    eng::Sequence OpenChestAnimation(bool withPayment);

    static void describe(eng::TypeInfo<ChestManager>& t);

private:
    void showOpeningEffect();
    void showPrizeLabel();
};

}  // namespace fm
