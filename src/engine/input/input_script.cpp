#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

namespace {
using nlohmann::json;
using Type = InputEvent::Type;

bool pickUpDown(const std::string& action, Type down, Type up, InputEvent& e, std::string& why) {
    if (action == "down")
        e.type = down;
    else if (action == "up")
        e.type = up;
    else
        return why = "action: expected \"down\" or \"up\"", false;
    return true;
}

/// Fills `e` from a key, button, axis, pointer or pad-connection entry.
bool readEvent(const json& j, const std::string& action, InputEvent& e, std::string& why) {
    e.device = j.value("pad", 0);
    if (j.contains("key")) {
        auto k = keyFromName(j["key"].is_string() ? j["key"].get<std::string>() : "");
        if (!k) return why = "key: unknown key name", false;
        e.code = int(*k);
        return pickUpDown(action, Type::KeyDown, Type::KeyUp, e, why);
    }
    if (j.contains("button")) {
        auto b = padButtonFromName(j["button"].is_string() ? j["button"].get<std::string>() : "");
        if (!b) return why = "button: unknown gamepad button", false;
        e.code = int(*b);
        return pickUpDown(action, Type::PadButtonDown, Type::PadButtonUp, e, why);
    }
    if (j.contains("axis")) {
        auto a = padAxisFromName(j["axis"].is_string() ? j["axis"].get<std::string>() : "");
        if (!a) return why = "axis: unknown gamepad axis", false;
        if (!j.contains("value") || !j["value"].is_number())
            return why = "value: expected a number", false;
        e.type = Type::PadAxisMoved;
        e.code = int(*a);
        e.value = j["value"].get<float>();
        return true;
    }
    if (j.contains("pointer")) {
        if (!j["pointer"].is_number_integer())
            return why = "pointer: expected an id (-1 is the mouse)", false;
        e.device = j["pointer"].get<int>();
        if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number())
            return why = "x, y: expected the pointer's pixel position", false;
        e.position = {j["x"].get<float>(), j["y"].get<float>()};
        if (action == "down")
            e.type = Type::PointerDown;
        else if (action == "move")
            e.type = Type::PointerMove;
        else if (action == "up")
            e.type = Type::PointerUp;
        else
            return why = "action: expected \"down\", \"move\" or \"up\"", false;
        return true;
    }
    if (action == "connect") {
        e.type = Type::PadAdded;
        e.name = j.value("name", std::string("Scripted gamepad"));
        return true;
    }
    if (action == "disconnect") {
        e.type = Type::PadRemoved;
        return true;
    }
    why = "expected a key, button, axis, pointer, resize, connect, disconnect or quit";
    return false;
}
}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& where,
                               std::vector<std::string>& problems) {
    InputScript script;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("events") ||
        !root["events"].is_array()) {
        problems.push_back(where + ": expected {\"events\": [...]}");
        return script;
    }
    const json& events = root["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        const json& j = events[i];
        auto fail = [&](const std::string& why) {
            problems.push_back(where + ": events[" + std::to_string(i) + "]: " + why);
        };
        if (!j.is_object()) {
            fail("expected an object");
            continue;
        }
        Step s;
        if (j.contains("frame") && j["frame"].is_number_integer())
            s.frame = j["frame"].get<std::int64_t>();
        else if (j.contains("time") && j["time"].is_number())
            s.time = j["time"].get<double>();
        else {
            fail("expected \"frame\" (an integer) or \"time\" (seconds)");
            continue;
        }
        std::string action = j.value("action", std::string());
        std::string why;
        if (action == "quit") {
            s.kind = Step::Kind::Quit;
        } else if (j.contains("resize")) {
            const json& r = j["resize"];
            if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() ||
                !r[1].is_number_integer() || r[0].get<int>() <= 0 || r[1].get<int>() <= 0) {
                fail("resize: expected [width, height] in pixels");
                continue;
            }
            s.kind = Step::Kind::Resize;
            s.width = r[0].get<int>();
            s.height = r[1].get<int>();
        } else if (j.contains("click")) {
            if (!j["click"].is_string() || j["click"].get<std::string>().empty()) {
                fail("click: expected a button's object name or scene path");
                continue;
            }
            s.kind = Step::Kind::Click;
            s.target = j["click"].get<std::string>();
        } else if (!readEvent(j, action, s.event, why)) {
            fail(why);
            continue;
        }
        script.steps_.push_back(std::move(s));
    }
    return script;
}

InputScript InputScript::load(const std::string& file, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": cannot read the input script");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, problems);
}

bool InputScript::due(const Step& s, std::int64_t frame, double time) const {
    return s.frame >= 0 ? frame >= s.frame : time + 1e-9 >= s.time;
}

void InputScript::poll(Input& input, std::int64_t frame, double time) {
    while (next_ < steps_.size() && due(steps_[next_], frame, time)) {
        const Step& s = steps_[next_++];
        switch (s.kind) {
            case Step::Kind::Event:
                input.queue(s.event);
                break;
            case Step::Kind::Quit:
                if (hooks_.quit) hooks_.quit();
                break;
            case Step::Kind::Resize:
                if (hooks_.resize) hooks_.resize(s.width, s.height);
                break;
            case Step::Kind::Click:
                if (hooks_.click) hooks_.click(s.target);
                break;
        }
    }
}

}  // namespace eng
