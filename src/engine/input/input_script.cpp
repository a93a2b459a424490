/*
 * Reads a list of timed input steps from JSON and plays it back. parse() turns each entry of
 * "events" into a Step through readStep(), which settles first when it runs and then what it does;
 * entries that fail are left out. During the run poll() goes through the steps in file order with
 * next_ as its cursor, queueing events on Input and handing quit, resize and click to the hooks.
 * The cursor only moves forward there, so a step is not repeated.
 */
#include "engine/input/input_script.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
using Type = InputEvent::Type;

// A missing action is refused like an unknown one: a key or button entry has to say which way it
// goes.
bool pickUpDown(ReadContext& ctx, const std::string& action, Type down, Type up, InputEvent& e) {
    if (action == "down")
        e.type = down;
    else if (action == "up")
        e.type = up;
    else
        return ctx.error("action: expected \"down\" or \"up\""), false;
    return true;
}

/// The device code named by member `key`; false (recorded) when it is not a known name.
template <class Lookup>
bool namedCode(ReadContext& ctx, const Json& j, const char* key, Lookup lookup, const char* unknown,
               int& code) {
    std::string name;
    if (!ctx.read(j, key, name)) return false;
    auto v = lookup(name);
    if (!v) return ctx.error(std::string(key) + ": " + unknown), false;
    code = int(*v);
    return true;
}

bool readPointer(ReadContext& ctx, const Json& j, const std::string& action, InputEvent& e) {
    if (!ctx.read(j, "pointer", e.device)) return false;
    // Presence is checked for both at once, so leaving out either gives a single message naming
    // the pair.
    if (!ReadContext::member(j, "x") || !ReadContext::member(j, "y"))
        return ctx.error("x, y: expected the pointer's pixel position"), false;
    if (!ctx.read(j, "x", e.position.x) || !ctx.read(j, "y", e.position.y)) return false;
    if (action == "down")
        e.type = Type::PointerDown;
    else if (action == "move")
        e.type = Type::PointerMove;
    else if (action == "up")
        e.type = Type::PointerUp;
    else
        return ctx.error("action: expected \"down\", \"move\" or \"up\""), false;
    return true;
}

/// Fills `e` from a key, button, axis, pointer or pad-connection entry.
bool readEvent(ReadContext& ctx, const Json& j, const std::string& action, InputEvent& e) {
    // Read ahead of the kind of entry, since buttons, axes and connections all use it. A pointer
    // entry later overwrites the same field with its pointer id.
    if (!ctx.optional(j, "pad", e.device)) return false;
    // The first member found decides the kind, in the order key, button, axis, pointer. A bad
    // value then fails the entry; the later kinds are not tried.
    if (ReadContext::member(j, "key"))
        return namedCode(ctx, j, "key", keyFromName, "unknown key name", e.code) &&
               pickUpDown(ctx, action, Type::KeyDown, Type::KeyUp, e);
    if (ReadContext::member(j, "button"))
        return namedCode(ctx, j, "button", padButtonFromName, "unknown gamepad button", e.code) &&
               pickUpDown(ctx, action, Type::PadButtonDown, Type::PadButtonUp, e);
    if (ReadContext::member(j, "axis")) {
        if (!namedCode(ctx, j, "axis", padAxisFromName, "unknown gamepad axis", e.code))
            return false;
        if (!ReadContext::member(j, "value")) return ctx.error("value: expected a number"), false;
        e.type = Type::PadAxisMoved;
        return ctx.read(j, "value", e.value);
    }
    if (ReadContext::member(j, "pointer")) return readPointer(ctx, j, action, e);
    if (action == "connect") {
        e.type = Type::PadAdded;
        // Set before the optional read, so it remains as the name when the entry gives none.
        e.name = "Scripted gamepad";
        return ctx.optional(j, "name", e.name);
    }
    if (action == "disconnect") {
        e.type = Type::PadRemoved;
        return true;
    }
    ctx.error("expected a key, button, axis, pointer, resize, connect, disconnect or quit");
    return false;
}

/// [width, height]: two whole numbers of pixels above 0.
bool readSize(ReadContext& ctx, const Json& j, int& width, int& height) {
    ReadContext::Step step(ctx, "resize");
    // Both numbers are checked in this local array first, so width and height are left untouched
    // when either is bad.
    int size[2] = {0, 0};
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        return ctx.expected("[width, height] in pixels", j), false;
    for (std::size_t i = 0; i < 2; ++i) {
        ReadContext::Step at(ctx, i);
        if (!ctx.value(j[i], size[i])) return false;
        if (size[i] <= 0) return ctx.expected("a size above 0", j[i]), false;
    }
    width = size[0];
    height = size[1];
    return true;
}

/// "frame" (from 1) or "time" (seconds): when the step runs.
template <class Step>
bool readWhen(ReadContext& ctx, const Json& j, Step& s) {
    // "frame" wins when an entry has both. Frames count from 1, so a step at frame 0 is due on the
    // first poll.
    if (ReadContext::member(j, "frame")) {
        if (!ctx.read(j, "frame", s.frame)) return false;
        if (s.frame >= 0) return true;
        ReadContext::Step step(ctx, "frame");
        return ctx.expected("a frame of 0 or more", j["frame"]), false;
    }
    // s.frame is not touched on this path. due() treats any frame of 0 or more as the trigger, so
    // it must start out negative for the time to count.
    if (ReadContext::member(j, "time")) {
        if (!ctx.read(j, "time", s.time)) return false;
        if (s.time >= 0) return true;
        ReadContext::Step step(ctx, "time");
        return ctx.expected("a time of 0 or more", j["time"]), false;
    }
    ctx.error("expected \"frame\" (an integer) or \"time\" (seconds)");
    return false;
}
}  // namespace

bool InputScript::readStep(ReadContext& ctx, const Json& j, Step& s) {
    if (!ctx.isObject(j)) return false;
    std::string action;
    if (!readWhen(ctx, j, s) || !ctx.optional(j, "action", action)) return false;
    // Tested before any member is looked at, so a quit entry needs nothing but its timing.
    if (action == "quit") {
        s.kind = Step::Kind::Quit;
        return true;
    }
    if (const Json* r = ReadContext::member(j, "resize")) {
        s.kind = Step::Kind::Resize;
        return readSize(ctx, *r, s.width, s.height);
    }
    if (ReadContext::member(j, "click")) {
        s.kind = Step::Kind::Click;
        ReadContext::Step step(ctx, "click");
        const Json& target = j["click"];
        if (target.is_string() && !target.get_ref<const std::string&>().empty()) {
            s.target = target.get<std::string>();
            return true;
        }
        return ctx.expected("a button's object name or scene path", target), false;
    }
    // kind keeps its initial value here, which has to be Event for poll() to queue the result.
    return readEvent(ctx, j, action, s.event);
}

InputScript InputScript::parse(std::string_view text, ReadContext& ctx) {
    InputScript script;
    Json root;
    if (!ctx.parse(text, root)) return script;
    const Json* events = ReadContext::member(root, "events");
    if (!events || !events->is_array()) {
        ctx.error("expected {\"events\": [...]}");
        return script;
    }
    ReadContext::Step top(ctx, "events");
    for (std::size_t i = 0; i < events->size(); ++i) {
        ReadContext::Step at(ctx, i);
        Step s;
        // A failed step is dropped and the rest still play, so a returned script may be
        // incomplete; the recorded errors are what tells the caller.
        if (readStep(ctx, (*events)[i], s)) script.steps_.push_back(std::move(s));
    }
    return script;
}

InputScript InputScript::parse(const std::string& text, const std::string& where,
                               std::vector<std::string>& problems) {
    ReadContext ctx(where);
    InputScript script = parse(text, ctx);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    return script;
}

InputScript InputScript::load(const std::string& file, std::vector<std::string>& problems) {
    ReadContext ctx(file);
    std::string text;
    if (!ctx.readFile(file, text)) {
        problems.push_back(file + ": cannot read the input script");
        return {};
    }
    return parse(text, file, problems);
}

// The small slack absorbs rounding in a clock built up from frame times: 0.1 added ten times gives
// 0.9999999999999999, and a step set for 1.0 still runs on that frame instead of one later.
bool InputScript::due(const Step& s, std::int64_t frame, double time) const {
    return s.frame >= 0 ? frame >= s.frame : time + 1e-9 >= s.time;
}

void InputScript::poll(Input& input, std::int64_t frame, double time) {
    // Runs everything due in one call, so steps sharing a frame stay in file order. Steps are not
    // sorted: one for frame 5 listed after one for frame 10 waits until frame 10.
    while (next_ < steps_.size() && due(steps_[next_], frame, time)) {
        // The cursor moves on before the step acts, so the step counts as done whatever its hook
        // does.
        const Step& s = steps_[next_++];
        switch (s.kind) {
            case Step::Kind::Event:
                // Queues a copy. When called from pollInput(), it is applied later in that same
                // input phase.
                input.queue(s.event);
                break;
            case Step::Kind::Quit:
                // A hook that was not set is skipped, and the step is still used up.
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
