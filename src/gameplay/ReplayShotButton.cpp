/*
 * Builds a replay button out of an existing one and runs the replay when it is clicked. addTo()
 * copies the model, rewires the click to Replay() and lets refresh() decide whether the button
 * shows.
 */
#include "gameplay/ReplayShotButton.h"

#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "gameplay/ArrowCamera.h"
#include "gameplay/ShotRecorder.h"

namespace fm {

void ReplayShotButton::addTo(eng::Transform& row, const char* model, eng::GameObject& dialog) {
    // The object's name marks the job as done, so the copy must carry kName for a second call to
    // stop here.
    if (row.find(kName)) return;
    eng::Transform* original = row.find(model);
    if (!original) return;
    eng::GameObject& copy = row.gameObject().world().instantiate(original->gameObject(), &row);
    copy.setName(kName);
    if (eng::Transform* label = copy.transform().find("Label"))
        if (auto* text = label->gameObject().getComponent<eng::Text>()) text->setText(kLabel);
    auto& replay = copy.addComponent<ReplayShotButton>();
    replay.dialog.reset(&dialog);
    if (auto* button = copy.getComponent<eng::Button>()) {
        // The copy keeps the model's look, not what it does.
        button->onClick = eng::SceneEvent();
        // The captured reference is to a component on the same object as the button that holds the
        // listener.
        button->onClick.addListener(replay, [&replay] { replay.Replay(); });
    }
    replay.refresh();
}

void ReplayShotButton::refresh() {
    const bool can =
        world().findObjectOfType<ArrowCamera>() && ShotRecorder::of(world()).lastShotSize() > 1;
    gameObject().setActive(can);
}

void ReplayShotButton::Replay() {
    ArrowCamera* camera = world().findObjectOfType<ArrowCamera>();
    if (!camera) return;
    // The callback holds its own copy of the reference, so bringing the dialog back does not go
    // through this component.
    eng::Ref<eng::GameObject> shown = dialog;
    if (!camera->play([shown] {
            if (eng::GameObject* d = shown.get()) d->setActive(true);
        }))
        return;
    // The dialog is hidden only once play() has accepted; a refused replay leaves it on screen.
    if (eng::GameObject* d = dialog.get()) d->setActive(false);
}

void ReplayShotButton::describe(eng::TypeInfo<ReplayShotButton>& t) {
    t.field("dialog", &ReplayShotButton::dialog).method("Replay", &ReplayShotButton::Replay);
}

}  // namespace fm
