/*
 * Keeps a table of actions in a vector and looks up rows by linear search on the action, key or
 * pad button. Only defaults() adds rows. The bind methods and load() change rows that already
 * exist, so load() on an object not made by defaults() reports each entry as a problem. Both bind
 * methods refuse a control held by another row, and load() goes through them, so saved text meets
 * the same rule.
 */
#include "engine/input/key_bindings.h"

namespace eng {

// The bind methods check changes only, so the keys and pad buttons listed here must already differ
// from row to row. The row order is also the order save() writes.
KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.actions_ = {{"Shoot", Key::Space, PadButton::RightShoulder},
                  {"RaiseBow", Key('r'), PadButton::Y},
                  {"AimUp", Key::UpArrow, PadButton::DpadUp},
                  {"AimDown", Key::DownArrow, PadButton::DpadDown},
                  {"AimLeft", Key::LeftArrow, PadButton::DpadLeft},
                  {"AimRight", Key::RightArrow, PadButton::DpadRight},
                  {"Back", Key::Escape, PadButton::B}};
    return b;
}

// The pointer leads into actions_, so it must not be kept across a load(), which may replace the
// whole vector.
const ActionBinding* KeyBindings::find(std::string_view action) const {
    for (const ActionBinding& a : actions_)
        if (a.action == action) return &a;
    return nullptr;
}

ActionBinding* KeyBindings::findMutable(std::string_view action) {
    return const_cast<ActionBinding*>(find(action));
}

const ActionBinding* KeyBindings::actionOfKey(Key key) const {
    for (const ActionBinding& a : actions_)
        if (a.key == key) return &a;
    return nullptr;
}

std::string KeyBindings::bindKey(std::string_view action, Key key) {
    ActionBinding* target = findMutable(action);
    if (!target) return {};
    const ActionBinding* holder = actionOfKey(key);
    // Rebinding an action to the key it already has counts as success. On the defaults,
    // bindKey("AimUp", Key::Space) returns "Shoot" and changes nothing.
    if (holder && holder != target) return holder->action;
    target->key = key;
    return {};
}

std::string KeyBindings::bindPad(std::string_view action, PadButton button) {
    ActionBinding* target = findMutable(action);
    if (!target) return {};
    for (const ActionBinding& a : actions_)
        if (a.pad == button && &a != target) return a.action;
    target->pad = button;
    return {};
}

std::string KeyBindings::save() const {
    std::string text;
    for (const ActionBinding& a : actions_) {
        if (!text.empty()) text += ';';
        text += a.action + '=' + keyName(a.key) + '/' + padButtonName(a.pad);
    }
    return text;
}

namespace {
/// Splits "a=k/p" into its three parts; false when the shape is wrong.
bool splitEntry(std::string_view entry, std::string_view& action, std::string_view& key,
                std::string_view& pad) {
    auto eq = entry.find('=');
    // The slash is searched from the '=' onwards. In "Shoot=Space/A" eq is 5 and slash is 11, so
    // the key is the 5 characters from index 6 and the pad name starts at 12.
    auto slash = entry.find('/', eq == std::string_view::npos ? 0 : eq);
    if (eq == std::string_view::npos || slash == std::string_view::npos) return false;
    action = entry.substr(0, eq);
    key = entry.substr(eq + 1, slash - eq - 1);
    pad = entry.substr(slash + 1);
    return true;
}
}  // namespace

void KeyBindings::load(std::string_view text, std::vector<std::string>& problems) {
    while (!text.empty()) {
        auto end = text.find(';');
        std::string_view entry = text.substr(0, end);
        // A ';' at the very end leaves the text empty and ends the loop, while an empty entry
        // between two ';' is reported as malformed.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::string_view action, keyText, padText;
        const std::string where = "key bindings: \"" + std::string(entry) + "\": ";
        if (!splitEntry(entry, action, keyText, padText)) {
            problems.push_back(where + "expected action=key/button");
            continue;
        }
        auto key = keyFromName(keyText);
        auto pad = padButtonFromName(padText);
        // The action is checked first because the bind methods also return an empty string for an
        // unknown one. Both binds run on a copy that replaces *this only if both succeed, so a
        // free key with a taken pad button changes neither.
        if (!find(action))
            problems.push_back(where + "unknown action; ignored");
        else if (!key)
            problems.push_back(where + "unknown key; the default kept");
        else if (!pad)
            problems.push_back(where + "unknown pad button; the default kept");
        else if (KeyBindings next = *this;
                 !next.bindKey(action, *key).empty() || !next.bindPad(action, *pad).empty())
            problems.push_back(where + "already used by another action; the default kept");
        else
            *this = std::move(next);
    }
}

}  // namespace eng
