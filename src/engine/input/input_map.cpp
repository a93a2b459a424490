#include "engine/input/input_map.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
using nlohmann::json;

/// Reads one name member through `lookup`; false with `why` set when present but unknown.
template <class T, class F>
bool readName(const json& j, const char* key, F lookup, T& out, std::string& why) {
    if (!j.contains(key)) return false;
    if (!j[key].is_string()) {
        why = std::string(key) + ": expected a name";
        return false;
    }
    auto v = lookup(j[key].get<std::string>());
    if (!v) {
        why = "unknown " + std::string(key) + " \"" + j[key].get<std::string>() + "\"";
        return false;
    }
    out = *v;
    return true;
}

bool parseButton(const json& j, ButtonSource& out, std::string& why) {
    Key key;
    PadButton button;
    PadAxis axis;
    if (readName(j, "key", keyFromName, key, why))
        out = {ButtonSource::Kind::Key, int(key)};
    else if (readName(j, "button", padButtonFromName, button, why))
        out = {ButtonSource::Kind::PadButton, int(button)};
    else if (readName(j, "axis", padAxisFromName, axis, why)) {
        out = {ButtonSource::Kind::PadAxis, int(axis), j.value("threshold", 0.5f)};
        if (out.threshold == 0) return why = "threshold: must not be 0", false;
    } else {
        if (why.empty()) why = "expected \"key\", \"button\" or \"axis\"";
        return false;
    }
    return true;
}

bool parseAxis(const json& j, AxisSource& out, std::string& why) {
    PadAxis axis;
    PadButton neg, pos;
    Key negKey, posKey;
    if (readName(j, "axis", padAxisFromName, axis, why)) {
        out = {AxisSource::Kind::PadAxis, int(axis), 0, 0, j.value("invert", false),
               j.value("deadZone", 0.15f)};
    } else if (readName(j, "negativeButton", padButtonFromName, neg, why) &&
               readName(j, "positiveButton", padButtonFromName, pos, why)) {
        out = {AxisSource::Kind::PadButtons, 0, int(neg), int(pos)};
    } else if (readName(j, "negativeKey", keyFromName, negKey, why) &&
               readName(j, "positiveKey", keyFromName, posKey, why)) {
        out = {AxisSource::Kind::Keys, 0, int(negKey), int(posKey)};
    } else {
        if (why.empty()) why = "expected \"axis\", a negative/positive button pair or key pair";
        return false;
    }
    return true;
}

template <class Source, class Parse, class Add>
void parseGroup(const json& root, const char* group, const std::string& where,
                std::vector<std::string>& problems, Parse parse, Add add) {
    if (!root.contains(group)) return;
    if (!root[group].is_object()) {
        problems.push_back(where + ": " + group + ": expected an object of names");
        return;
    }
    for (const auto& [name, list] : root[group].items()) {
        if (!list.is_array()) {
            problems.push_back(where + ": " + group + "." + name + ": expected a list of controls");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Source s;
            std::string why;
            if (list[i].is_object() && parse(list[i], s, why))
                add(name, s);
            else
                problems.push_back(where + ": " + group + "." + name + "[" + std::to_string(i) +
                                   "]: " + (why.empty() ? "expected an object" : why));
        }
    }
}
}  // namespace

InputMap InputMap::parse(const std::string& text, const std::string& where,
                         std::vector<std::string>& problems) {
    InputMap map;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(where + ": not a JSON object");
        return map;
    }
    parseGroup<ButtonSource>(root, "buttons", where, problems, parseButton,
                             [&](const std::string& n, ButtonSource s) { map.addButton(n, s); });
    parseGroup<AxisSource>(root, "axes", where, problems, parseAxis,
                           [&](const std::string& n, AxisSource s) { map.addAxis(n, s); });
    return map;
}

InputMap InputMap::load(const std::string& file, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": cannot read the input settings; no named buttons or axes");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, problems);
}

const std::vector<ButtonSource>* InputMap::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

const std::vector<AxisSource>* InputMap::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

}  // namespace eng
