/*
 * Lists the input bindings in rows of labels and lets the player replace one at a time. A click on
 * a row's button marks that row as waiting, update then looks through the input events, and the
 * first one that fits is bound, saved and shown. capturingRow_ holds the whole state: -1 means
 * idle, any other value is an index into the bindings' actions. It has to be changed before
 * refresh, which draws the waiting row from it.
 */
#include "menus/ControlsMenuController.h"

#include "economy/EconomyRefs.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/button.h"
#include "engine/uikit/text.h"
#include "gameplay/SavedControls.h"

namespace fm {

namespace {
void setText(const eng::Ref<eng::Text>& ref, const std::string& text) {
    if (eng::Text* t = ref.get()) t->setText(text);
}

/// The words shown for an action, as the language files key them.
std::string actionWords(const std::string& action) {
    static constexpr std::pair<const char*, const char*> kWords[] = {{"RaiseBow", "Raise the bow"},
                                                                     {"AimUp", "Aim up"},
                                                                     {"AimDown", "Aim down"},
                                                                     {"AimLeft", "Aim left"},
                                                                     {"AimRight", "Aim right"}};
    // Compares text, since action is a std::string. An id missing from the table is returned as it
    // is, so a new action still gets a label.
    for (auto [id, words] : kWords)
        if (action == id) return words;
    return action;
}
}  // namespace

eng::Input* ControlsMenuController::input() {
    return world().subsystem<eng::Input>();
}

void ControlsMenuController::start() {
    // Loaded before the refresh below, so the labels show the player's saved controls.
    SavedControls::loadBindings(world());
    // i is captured by value, so each button keeps its own row number after the loop ends. Empty
    // refs are skipped without shifting the rows.
    for (std::size_t i = 0; i < keyButtons.size(); ++i)
        if (eng::Button* b = keyButtons[i].get())
            b->onClick.addListener(*this, [this, i] { beginCapture(i, false); });
    for (std::size_t i = 0; i < padButtons.size(); ++i)
        if (eng::Button* b = padButtons[i].get())
            b->onClick.addListener(*this, [this, i] { beginCapture(i, true); });
    refresh();
}

void ControlsMenuController::update() {
    if (capturingRow_ < 0) return;
    if (eng::Input* in = input()) finishCapture(*in);
}

void ControlsMenuController::beginCapture(std::size_t row, bool pad) {
    eng::Input* in = input();
    // There may be more buttons than actions; a click on a spare one is ignored, which also keeps
    // capturingRow_ a valid index for finishCapture.
    if (!in || row >= in->bindings().actions().size()) return;
    capturingRow_ = int(row);
    capturingPad_ = pad;
    // Redraws all the rows, so if another row was waiting its "..." turns back into the name of
    // its control.
    refresh();
    showMessage(traduction(world(), pad ? "Press a pad button" : "Press a key"));
}

void ControlsMenuController::finishCapture(eng::Input& in) {
    const std::string& action = in.bindings().actions()[std::size_t(capturingRow_)].action;
    // The first event that fits ends the capture and the rest are left alone, so two keys pressed
    // in one frame bind only the first.
    for (const eng::InputEvent& e : in.events()) {
        const bool key = e.type == eng::InputEvent::Type::KeyDown && !capturingPad_;
        const bool pad = e.type == eng::InputEvent::Type::PadButtonDown && capturingPad_;
        // Escape also counts as a key in the key column, so giveUp is tested before binding and
        // Escape is never bound here. It ends a pad capture too.
        const bool giveUp =
            e.type == eng::InputEvent::Type::KeyDown && e.code == int(eng::Key::Escape);
        if (!key && !pad && !giveUp) continue;
        // The action holding the control, when it is refused; empty once bound.
        std::string holder;
        if (!giveUp)
            holder = key ? in.bindings().bindKey(action, eng::Key(e.code))
                         : in.bindings().bindPad(action, eng::PadButton(e.code));
        // Ends the wait whether the control was bound, refused or given up; a refused one needs a
        // new click to try again.
        capturingRow_ = -1;
        SavedControls::saveBindings(world());
        refresh();
        if (holder.empty())
            showMessage({});
        else
            showMessage(traduction(world(), key ? "That key is already used for"
                                                : "That button is already used for") +
                        " " + traduction(world(), actionWords(holder)));
        return;
    }
}

void ControlsMenuController::showMessage(const std::string& text) {
    setText(message, text);
}

void ControlsMenuController::refresh() {
    eng::Input* in = input();
    if (!in) return;
    const auto& actions = in->bindings().actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        bool waiting = int(i) == capturingRow_;
        // Each list may be shorter than the actions, or hold empty refs. With row 2 waiting for a
        // pad button, padLabels[2] reads "..." while keyLabels[2] keeps its key name.
        if (i < actionLabels.size())
            setText(actionLabels[i], traduction(world(), actionWords(actions[i].action)));
        if (i < keyLabels.size())
            setText(keyLabels[i], waiting && !capturingPad_ ? "..." : eng::keyName(actions[i].key));
        if (i < padLabels.size())
            setText(padLabels[i],
                    waiting && capturingPad_ ? "..." : eng::padButtonName(actions[i].pad));
    }
}

void ControlsMenuController::OpenControls() {
    if (eng::GameObject* p = panel.get()) p->setActive(true);
    // Opens with no row waiting and no message left from the last visit.
    capturingRow_ = -1;
    showMessage({});
    refresh();
}

void ControlsMenuController::CloseControls() {
    // Without this, update would go on waiting and bind the next key pressed after closing.
    capturingRow_ = -1;
    if (eng::GameObject* p = panel.get()) p->setActive(false);
}

void ControlsMenuController::ResetDefaults() {
    eng::Input* in = input();
    if (!in) return;
    in->bindings() = eng::KeyBindings::defaults();
    // Drops any capture in progress, so the next key press does not alter the restored defaults.
    capturingRow_ = -1;
    SavedControls::saveBindings(world());
    showMessage(traduction(world(), "Controls reset to defaults"));
    refresh();
}

void ControlsMenuController::describe(eng::TypeInfo<ControlsMenuController>& t) {
    t.field("panel", &ControlsMenuController::panel)
        .field("actionLabels", &ControlsMenuController::actionLabels)
        .field("keyButtons", &ControlsMenuController::keyButtons)
        .field("keyLabels", &ControlsMenuController::keyLabels)
        .field("padButtons", &ControlsMenuController::padButtons)
        .field("padLabels", &ControlsMenuController::padLabels)
        .field("message", &ControlsMenuController::message)
        .method("OpenControls", &ControlsMenuController::OpenControls)
        .method("CloseControls", &ControlsMenuController::CloseControls)
        .method("ResetDefaults", &ControlsMenuController::ResetDefaults);
}

}  // namespace fm
