// MenuDailyRewardController: the daily gift box, tapped until it bursts, then one of its
// treasure chests chosen by chance slides in and opens with its prize.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/sequence.h"
#include "ui/IMenuOpenClose.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class MoveAnimator;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ChestManager;

/// Beside the gift panel, which calls OpenMenu and CloseMenu. The gift's timed event paces
/// it: taps while the event is not available do nothing.
class MenuDailyRewardController : public eng::Component, public IMenuOpenClose {
public:
    /// One candidate chest and its share of the unit interval.
    struct chestComponent {
        eng::Ref<ChestManager> chest;
        float proba = 0.33f;
        static void describe(eng::TypeInfo<chestComponent>& t);
    };

    static constexpr float kBoxMoveInDelay = 0.2f;
    static constexpr float kChestOpenDelay = 2;
    static constexpr int kMinTaps = 1;
    static constexpr int kMaxTapsExclusive = 6;

    std::string eventName;
    std::vector<chestComponent> chests;
    eng::Ref<eng::MoveAnimator> chestAnim;
    eng::Ref<eng::MoveAnimator> pandoraAnim;
    eng::Ref<eng::Animator> pandoraIdle;
    eng::Ref<eng::GameObject> pandoraIdleMesh;
    eng::Ref<eng::GameObject> pandoraDestroyMesh;
    eng::AssetRef<eng::AudioClip> pandoraBrakeClip;
    int chestElected = 0;
    int tapNecessary = 1;

    /// The chest with share [s, s + proba) holding `r`, walking the shares in order; chest 0
    /// when the shares do not reach `r` (or there is no chest).
    static int electChest(const std::vector<chestComponent>& chests, float r);

    /// Every chest starts hidden.
    void start() override;

    /// Resets the box, slides it in 0.2 s later and draws 1 to 5 taps.
    void OpenMenu() override;
    /// Stops the chest on its way, slides it out, shuts it and hides every chest.
    void CloseMenu() override;

    /// A tap on the box; the last one bursts it, spends the event and sets the reminder.
    void OnClick();
    /// Chooses a chest, slides it in and opens it two seconds later.
    void OpenRandomChest();

    static void describe(eng::TypeInfo<MenuDailyRewardController>& t);

private:
    void OpenGiftBox();
    eng::Sequence OpenRandomChestAnimation();
    void scheduleReminder();
    void showBox(bool whole);
    void hideChests();
    void tap();

    eng::SequenceHandle chestSequence_{};
};

}  // namespace fm
