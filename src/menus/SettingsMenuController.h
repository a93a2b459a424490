// SettingsMenuController: the settings panel: the sound switch, the left-handed HUD switch, the
// colour-blind palette switch, the interface size and the reset of all progress.
#pragma once

#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/uikit/sprite.h"
#include "ui/IInputAnswer.h"

namespace eng {
class Image;
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Reads the sound switch once, 0.5 s after it starts (when the managers have restored it),
/// and keeps its own copy afterwards. The reset waits behind the scene's yes/no box.
class SettingsMenuController : public eng::Component, public IInputAnswer {
public:
    static constexpr float kLoadDelay = 0.5f;

    eng::Ref<eng::Text> audioDisplay;
    eng::Ref<eng::Image> audioIcon;
    eng::AssetRef<eng::Sprite> spriteAudioOn;
    eng::AssetRef<eng::Sprite> spriteAudioOff;
    bool audioOn = true;
    eng::Ref<eng::Text> leftHandedDisplay;
    bool leftHanded = false;
    eng::Ref<eng::Text> colorBlindDisplay;
    bool colorBlind = false;
    eng::Ref<eng::Text> interfaceScaleDisplay;
    int interfaceScalePercent = 100;

    /// Schedules the reading of the sound switch.
    void start() override;

    /// The sound button: flips the switch through the sound manager, which saves it.
    void ToogleAudio();
    /// The hand button: saves the flipped switch; the next level lays its HUD out for it.
    void ToggleLeftHanded();
    /// The colour-blind button: saves the flipped switch and applies it to the open scenes.
    void ToggleColorBlindPalette();
    /// The interface size button: 100 -> 125 -> 150 -> 100 %, saved and applied at once.
    void CycleInterfaceScale();
    /// The reset button: asks "Are you sure you want to Reset the Game?".
    void ResetParameters();
    /// Yes wipes all progress and says so on the OK box; No does nothing.
    void YesNoAnswer(bool answer) override;

    static void describe(eng::TypeInfo<SettingsMenuController>& t);

private:
    void LoadValues();
    void refreshDisplay();
};

}  // namespace fm
