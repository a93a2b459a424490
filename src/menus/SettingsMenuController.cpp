/*
 * Keeps local copies of the settings and moves them between their owners (SoundManager,
 * SavedControls, ColorBlindPalette) and the panel's widgets. LoadValues pulls the stored values in
 * after a delay. From then on each button handler changes its local copy, hands the new value to
 * the owner and calls refreshDisplay, which draws from the local copies alone. The reset takes two
 * steps: ResetParameters asks, and YesNoAnswer acts on the reply.
 */
#include "menus/SettingsMenuController.h"

#include "core/GameManager.h"
#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"
#include "engine/uikit/text.h"
#include "gameplay/ColorBlindPalette.h"
#include "gameplay/SavedControls.h"
#include "ui/DialogBoxManager.h"
#include "world/SoundManager.h"

namespace fm {

void SettingsMenuController::start() {
    // The interface scale is applied at once, while the values shown on the panel wait for the
    // delayed LoadValues.
    SavedControls::applyUiScale(world());
    invoke("LoadValues", kLoadDelay, [this] { LoadValues(); });
}

void SettingsMenuController::LoadValues() {
    // The manager stores "mute" and the panel stores "on", hence the negation here and again in
    // ToogleAudio. Without a sound manager audioOn keeps its current value.
    if (SoundManager* sound = SoundManager::of(world())) audioOn = !sound->mute;
    leftHanded = SavedControls::leftHanded(world());
    colorBlind = ColorBlindPalette::enabled(world());
    interfaceScalePercent = SavedControls::uiScalePercent(world());
    refreshDisplay();
}

void SettingsMenuController::refreshDisplay() {
    // The English phrases are what traduction looks up, so changing one here also changes the
    // lookup. Each widget is tested separately, so a panel may leave out any of them.
    if (eng::Text* text = audioDisplay.get())
        text->setText(traduction(world(), audioOn ? "Audio ON" : "Audio OFF"));
    if (eng::Image* icon = audioIcon.get())
        icon->setSprite(audioOn ? spriteAudioOn.asset : spriteAudioOff.asset);
    if (eng::Text* text = leftHandedDisplay.get())
        text->setText(traduction(world(), leftHanded ? "Left-handed: ON" : "Left-handed: OFF"));
    if (eng::Text* text = colorBlindDisplay.get())
        text->setText(traduction(world(), colorBlind ? "Colour-blind: ON" : "Colour-blind: OFF"));
    // Only the label goes through traduction; the number and percent sign are appended afterwards,
    // as in "Interface size 125 %" when the label comes back unchanged.
    if (eng::Text* text = interfaceScaleDisplay.get())
        text->setText(traduction(world(), "Interface size") + " " +
                      std::to_string(interfaceScalePercent) + " %");
}

void SettingsMenuController::ToogleAudio() {
    audioOn = !audioOn;
    // audioOn is already flipped at this point, so its negation is the new mute state: switching
    // from on to off passes true.
    if (SoundManager* sound = SoundManager::of(world())) sound->setMuteSounds(!audioOn);
    refreshDisplay();
}

void SettingsMenuController::ToggleLeftHanded() {
    leftHanded = !leftHanded;
    SavedControls::setLeftHanded(world(), leftHanded);
    refreshDisplay();
}

void SettingsMenuController::ToggleColorBlindPalette() {
    colorBlind = !colorBlind;
    ColorBlindPalette::setEnabled(world(), colorBlind);
    refreshDisplay();
}

void SettingsMenuController::CycleInterfaceScale() {
    // The next step is worked out from the local copy, which must therefore hold the size in use;
    // LoadValues sets it and this method keeps it current.
    interfaceScalePercent = SavedControls::nextUiScalePercent(interfaceScalePercent);
    SavedControls::setUiScalePercent(world(), interfaceScalePercent);
    refreshDisplay();
}

void SettingsMenuController::ResetParameters() {
    // Passing *this names this component as the receiver of the reply, which arrives in
    // YesNoAnswer. Nothing is reset here, and without a dialog box manager the button does
    // nothing.
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world()))
        boxes->AskYesNo(traduction(world(), "Are you sure you want to Reset the Game?"), *this);
}

void SettingsMenuController::YesNoAnswer(bool answer) {
    if (!answer) return;
    if (GameManager* gm = gameManagerOf(world())) gm->ResetGameValues();
    if (DialogBoxManager* boxes = DialogBoxManager::instance(world()))
        boxes->ShowOkMessage(traduction(world(), "The Game has been reset"));
}

void SettingsMenuController::describe(eng::TypeInfo<SettingsMenuController>& t) {
    // The strings are the registered names, "ToogleAudio" spelling included, so renaming a C++
    // member does not require changing its string. leftHanded, colorBlind and
    // interfaceScalePercent are not registered and get their values from LoadValues.
    t.field("audioDisplay", &SettingsMenuController::audioDisplay)
        .field("audioIcon", &SettingsMenuController::audioIcon)
        .field("spriteAudioOn", &SettingsMenuController::spriteAudioOn)
        .field("spriteAudioOff", &SettingsMenuController::spriteAudioOff)
        .field("audioOn", &SettingsMenuController::audioOn)
        .field("leftHandedDisplay", &SettingsMenuController::leftHandedDisplay)
        .method("ToggleLeftHanded", &SettingsMenuController::ToggleLeftHanded)
        .field("colorBlindDisplay", &SettingsMenuController::colorBlindDisplay)
        .method("ToggleColorBlindPalette", &SettingsMenuController::ToggleColorBlindPalette)
        .field("interfaceScaleDisplay", &SettingsMenuController::interfaceScaleDisplay)
        .method("CycleInterfaceScale", &SettingsMenuController::CycleInterfaceScale)
        .method("ToogleAudio", &SettingsMenuController::ToogleAudio)
        .method("ResetParameters", &SettingsMenuController::ResetParameters)
        .method("YesNoAnswer", &SettingsMenuController::YesNoAnswer);
}

}  // namespace fm
