// Reads the hand-written controller format (see animator_controller.h), naming every problem.
#include "engine/animation/animator_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace eng {

namespace {

// Fills one controller from one document. Each method reads one kind of element, reports what is
// wrong under a `where` path such as "layers[0].states.Walk", and carries on, so a single run
// names many mistakes. Names are turned into indexes while reading, which makes the order in
// document() matter. Both members are references: the controller and the context must outlive the
// reader.
class Reader {
public:
    Reader(AnimatorController& c, ReadContext& ctx) : c_(c), ctx_(ctx) {}

    void document(const Json& doc);

private:
    void problem(const std::string& where, const std::string& what) { ctx_.errorAt(where, what); }
    // Reports a non-object itself, so callers can simply return or skip the element on false.
    bool expectObject(const Json& j, const std::string& where) {
        if (j.is_object()) return true;
        problem(where, "expected an object, got " + shownJson(j));
        return false;
    }
    void onlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> keys);
    /// Member `key` of `j` when present and of T's kind; a wrong kind is a problem at where.key.
    template <class T>
    bool member(const Json& j, const std::string& where, const char* key, T& out) {
        const Json* v = ReadContext::member(j, key);
        if (!v) return false;
        // The step is in scope while the value is read, so that a problem found by ctx_ is
        // reported at this key.
        ReadContext::Step at(ctx_, where + "." + key);
        return ctx_.value(*v, out);
    }
    bool number(const Json& j, const std::string& where, const char* key, float& out);
    bool readArgument(const Json& a, const std::string& where, EventArg& out);

    void parameters(const Json& j);
    void bones(const Json& j);
    void clip(const std::string& name, const Json& j, const std::string& where);
    void track(AnimationClip& clip, const std::string& bone, const Json& j,
               const std::string& where);
    template <class V>
    void keys(Keys<V>& out, const Json& j, const std::string& where);
    void event(AnimationClip& clip, const Json& j, const std::string& where);
    void layer(const Json& j, const std::string& where);
    void state(AnimLayer& layer, const std::string& name, const Json& j, const std::string& where);
    void transition(AnimLayer& layer, const Json& j, const std::string& where);
    bool condition(const std::string& text, Condition& out, const std::string& where);
    int stateIndex(const AnimLayer& layer, const Json& j, const std::string& where, bool allowAny);

    AnimatorController& c_;
    ReadContext& ctx_;
};

// Makes the name lists in messages; with nothing to list, a message ends in "none" rather than in
// a gap.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Strips spaces and tabs at both ends. For " a " both searches give 1, so the length is 1 - 1 + 1
// = 1. Blank text has no first character to find and gives an empty string.
std::string trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    auto e = s.find_last_not_of(" \t");
    return b == std::string_view::npos ? "" : std::string(s.substr(b, e - b + 1));
}

// Reports misspelt keys, which would otherwise be ignored without a word. `j` must be an object,
// because it.key() throws for a list; callers check that first.
void Reader::onlyKeys(const Json& j, const std::string& where,
                      std::initializer_list<const char*> keys) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
            std::string known;
            for (const char* k : keys)
                known += (known.empty() ? "" : ", ") + std::string(k);
            problem(where, "unknown key \"" + it.key() + "\" (expected one of: " + known + ")");
        }
}

// False means that `out` was not read, for one of two reasons: the key is missing, which is not
// reported, or its value is bad, which is. Callers that must tell the two apart compare the error
// count before and after.
bool Reader::number(const Json& j, const std::string& where, const char* key, float& out) {
    const Json* v = ReadContext::member(j, key);
    if (!v) return false;
    ReadContext::Step at(ctx_, where + "." + key);
    // The comma operator records the problem first and then returns false.
    if (!v->is_number()) return ctx_.expected("a number", *v), false;
    return ctx_.value(*v, out);
}

// The JSON type of the argument decides its kind. On failure `kind` may already be set, so the
// caller has to reset the argument.
bool Reader::readArgument(const Json& a, const std::string& where, EventArg& out) {
    ReadContext::Step at(ctx_, where);
    bool read = false;
    if (a.is_boolean()) {
        out.kind = EventArg::Kind::Bool;
        read = ctx_.value(a, out.b);
    } else if (a.is_number_integer()) {
        out.kind = EventArg::Kind::Int;
        read = ctx_.value(a, out.i);
        // An integer fills the float too, so 1 can also be read as 1.0.
        out.f = static_cast<float>(out.i);
    } else if (a.is_number()) {
        out.kind = EventArg::Kind::Float;
        read = ctx_.value(a, out.f);
    } else if (a.is_string()) {
        out.kind = EventArg::Kind::String;
        read = ctx_.value(a, out.s);
    } else {
        ctx_.expected("a bool, number or string", a);
    }
    return read;
}

// The order is fixed by the lookups: tracks search the bones, states search the clips and
// conditions search the parameters. Reading layers before clips, say, would report every clip name
// as unknown. The order of the keys in the document itself does not matter.
void Reader::document(const Json& doc) {
    onlyKeys(doc, "(top)", {"parameters", "bones", "clips", "layers"});
    if (doc.contains("parameters")) parameters(doc["parameters"]);
    if (doc.contains("bones")) bones(doc["bones"]);
    if (doc.contains("clips") && expectObject(doc["clips"], "clips"))
        for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it)
            clip(it.key(), it.value(), "clips." + it.key());
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
        problem("layers", "expected a list of at least one layer");
        return;
    }
    for (std::size_t i = 0; i < doc["layers"].size(); ++i)
        layer(doc["layers"][i], "layers[" + std::to_string(i) + "]");
}

void Reader::parameters(const Json& j) {
    if (!expectObject(j, "parameters")) return;
    // The order must match ParamType, since the position found is cast to it: "int" is at 1 and
    // becomes ParamType::Int. The texts in condition() depend on the same order.
    static const char* kTypes[] = {"bool", "int", "float", "trigger"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string where = "parameters." + it.key();
        const Json& v = it.value();
        // Accepts both the short form, "Speed": "float", and the object form with "type" and
        // "default". An object without "type" stands for itself here, is no string and so matches
        // none of the types.
        const Json& typeJson = v.is_object() && v.contains("type") ? v["type"] : v;
        std::string type = typeJson.is_string() ? typeJson.get<std::string>() : "";
        auto found = std::find(std::begin(kTypes), std::end(kTypes), type);
        if (found == std::end(kTypes)) {
            problem(where,
                    "expected \"bool\", \"int\", \"float\" or \"trigger\", got " + shownJson(v));
            continue;
        }
        ParamDef def{it.key(), static_cast<ParamType>(found - std::begin(kTypes)), 0};
        if (v.is_object()) {
            onlyKeys(v, where, {"type", "default"});
            // Defaults are held as floats for every type, so true becomes 1 and false 0. Without a
            // default the value stays 0.
            if (v.contains("default") && v["default"].is_boolean())
                def.defaultValue = v["default"].get<bool>() ? 1.0f : 0.0f;
            else
                number(v, where, "default", def.defaultValue);
        }
        c_.parameters.push_back(def);
    }
}

// A bone's position in this list is the index its tracks store. A bad entry is left out and the
// later ones move up; tracks find their bone by path afterwards, so they get the final index.
void Reader::bones(const Json& j) {
    if (!j.is_array()) {
        problem("bones", "expected a list of bone paths like \"Hips/Spine\"");
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string())
            problem("bones[" + std::to_string(i) + "]", "expected a bone path");
        else
            c_.bones.push_back(j[i].get<std::string>());
    }
}

void Reader::clip(const std::string& name, const Json& j, const std::string& where) {
    if (!expectObject(j, where)) return;
    onlyKeys(j, where, {"length", "loop", "tracks", "events"});
    // The reference stays valid because nothing below adds another clip to c_.clips.
    AnimationClip& clip = c_.clips.emplace_back();
    clip.name = name;
    clip.length = 0;
    member(j, where, "loop", clip.loop);
    if (j.contains("tracks") && expectObject(j["tracks"], where + ".tracks"))
        for (auto it = j["tracks"].begin(); it != j["tracks"].end(); ++it)
            track(clip, it.key(), it.value(), where + ".tracks." + it.key());
    // Key times increase within a channel, so the last one is its largest. If position keys end at
    // 0.5 and rotation keys at 1.2, a clip without a length lasts 1.2 seconds.
    float longestKey = 0;
    for (const BoneTrack& t : clip.tracks)
        for (const auto* times : {&t.position.times, &t.rotation.times, &t.scale.times})
            if (!times->empty()) longestKey = std::max(longestKey, times->back());
    // Remembers the error count so that a length of the wrong type, already reported by number(),
    // is not reported again below.
    const std::size_t before = ctx_.errors().size();
    if (!number(j, where, "length", clip.length)) clip.length = longestKey;
    // Reached by a written length of 0 or less, which is a problem, and by a clip with neither a
    // length nor a key after time 0, which is not. Both get 1 second, because looping divides by
    // the length.
    if (clip.length <= 0) {
        if (j.contains("length") && ctx_.errors().size() == before)
            problem(where + ".length", "must be more than 0");
        clip.length = 1;
    }
    if (j.contains("events")) {
        if (!j["events"].is_array())
            problem(where + ".events", "expected a list of events");
        else
            for (std::size_t i = 0; i < j["events"].size(); ++i)
                event(clip, j["events"][i], where + ".events[" + std::to_string(i) + "]");
    }
}

// Adds the keys of one bone to the clip. An unknown bone drops the whole track, as there is no
// index to store.
void Reader::track(AnimationClip& clip, const std::string& bone, const Json& j,
                   const std::string& where) {
    int index = c_.findBone(bone);
    if (index < 0) {
        problem(where, "unknown bone \"" + bone +
                           "\" (list it under \"bones\"; bones: " + joined(c_.bones) + ")");
        return;
    }
    if (!expectObject(j, where)) return;
    onlyKeys(j, where, {"position", "rotation", "scale"});
    BoneTrack t;
    t.bone = index;
    if (j.contains("position")) keys(t.position, j["position"], where + ".position");
    if (j.contains("rotation")) keys(t.rotation, j["rotation"], where + ".rotation");
    if (j.contains("scale")) keys(t.scale, j["scale"], where + ".scale");
    // The track is kept even if one of its channels had bad keys, so the other channels still
    // play.
    clip.tracks.push_back(std::move(t));
}

// Reads one channel into two parallel lists, times and values. A key goes into both or neither, so
// a bad one is dropped without shifting the rest.
template <class V>
void Reader::keys(Keys<V>& out, const Json& j, const std::string& where) {
    if (!j.is_array() || j.empty()) {
        problem(where, "expected a list of keys [time, x, y, z]");
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        float key[4];
        ReadContext::Step step(ctx_, at);
        // A key that is not four numbers is skipped, and reading goes on with the next one.
        if (!ctx_.numbers(k, 4, key, "[time, x, y, z]")) continue;
        float t = key[0];
        Vec3 v(key[1], key[2], key[3]);
        // Times are compared with the last key kept, not the last one read: 0, 0.5, 0.3, 0.6 keeps
        // 0, 0.5 and 0.6. clip() relies on this order when it takes the last time as the longest.
        if (t < 0 || (!out.times.empty() && t <= out.times.back())) {
            problem(at, "key times must start at 0 or later and increase");
            continue;
        }
        out.times.push_back(t);
        // Rotations are written as Euler angles but stored as quaternions; positions and scales
        // are stored as read.
        if constexpr (std::is_same_v<V, Quat>) {
            Quat q = math::euler(v);
            // Keep neighbouring keys on the same hemisphere so slerp takes the short way.
            if (!out.values.empty() && glm::dot(out.values.back(), q) < 0) q = -q;
            out.values.push_back(q);
        } else {
            out.values.push_back(v);
        }
    }
}

void Reader::event(AnimationClip& clip, const Json& j, const std::string& where) {
    if (!expectObject(j, where)) return;
    onlyKeys(j, where, {"time", "method", "argument"});
    ClipEvent e;
    // A missing time is not reported by number(), a wrong type is. The count tells them apart, so
    // each bad time gives one message.
    const std::size_t before = ctx_.errors().size();
    if (!number(j, where, "time", e.time) || e.time < 0) {
        if (ctx_.errors().size() == before)
            problem(where + ".time", "expected a time of 0 or more in seconds");
        return;
    }
    // An event without a method name has nothing to call and is dropped.
    if (!j.contains("method") || !j["method"].is_string() ||
        j["method"].get<std::string>().empty()) {
        problem(where + ".method", "expected the name of a scene-callable method");
        return;
    }
    e.method = j["method"].get<std::string>();
    // A bad argument is named; the event still fires, without it.
    if (j.contains("argument") && !readArgument(j["argument"], where + ".argument", e.argument))
        e.argument = {};
    clip.events.push_back(std::move(e));
}

void Reader::layer(const Json& j, const std::string& where) {
    if (!expectObject(j, where)) return;
    onlyKeys(j, where, {"name", "weight", "default", "states", "transitions"});
    // Added before its parts are read, so a layer with mistakes still exists and keeps its place.
    AnimLayer& layer = c_.layers.emplace_back();
    // The layer is already in the list, hence the - 1: the first one is "Layer 0". The name stays
    // if the file gives none.
    layer.name = "Layer " + std::to_string(c_.layers.size() - 1);
    member(j, where, "name", layer.name);
    number(j, where, "weight", layer.weight);
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) {
        problem(where + ".states", "expected an object of at least one state");
        // Gives the layer one state without a clip, so that defaultState 0 names a real entry; the
        // Animator indexes the states without a check.
        layer.states.push_back({"(empty)", -1, 1, {}});
        return;
    }
    // All states are read before the default and the transitions, so these may name any state of
    // the layer, whatever the order in the file.
    for (auto it = j["states"].begin(); it != j["states"].end(); ++it)
        state(layer, it.key(), it.value(), where + ".states." + it.key());
    if (j.contains("default")) {
        int d = stateIndex(layer, j["default"], where + ".default", false);
        // An unknown name comes back as -2 and is raised to 0, which makes the first state the
        // default.
        layer.defaultState = std::max(d, 0);
    }
    if (j.contains("transitions")) {
        if (!j["transitions"].is_array())
            problem(where + ".transitions", "expected a list");
        else
            for (std::size_t i = 0; i < j["transitions"].size(); ++i)
                transition(layer, j["transitions"][i],
                           where + ".transitions[" + std::to_string(i) + "]");
    }
}

// Appends a state even when parts of it are wrong. Transitions that name it can then still be
// resolved, and one mistake does not cause a row of "unknown state" messages.
void Reader::state(AnimLayer& layer, const std::string& name, const Json& j,
                   const std::string& where) {
    AnimState s;
    s.name = name;
    if (name == "*") problem(where, "\"*\" means any state and cannot name one");
    if (j.is_object()) {
        onlyKeys(j, where, {"clip", "speed", "behaviours"});
        // A missing or unknown clip leaves -1, so the state holds the pose of the layers below.
        if (j.contains("clip")) {
            std::string clip = j["clip"].is_string() ? j["clip"].get<std::string>() : "";
            auto it = std::find_if(c_.clips.begin(), c_.clips.end(),
                                   [&](const AnimationClip& c) { return c.name == clip; });
            if (it == c_.clips.end())
                problem(where + ".clip", "unknown clip " + shownJson(j["clip"]));
            else
                s.clip = static_cast<int>(it - c_.clips.begin());
        }
        // A negative speed is reported and becomes 0, which freezes the state at its first moment.
        if (number(j, where, "speed", s.speed) && s.speed < 0) {
            problem(where + ".speed", "must be 0 or more");
            s.speed = 0;
        }
        if (j.contains("behaviours")) {
            const Json& b = j["behaviours"];
            if (!b.is_array())
                problem(where + ".behaviours", "expected a list of names");
            else
                for (const Json& n : b)
                    if (n.is_string())
                        s.behaviours.push_back(n.get<std::string>());
                    else
                        problem(where + ".behaviours",
                                "expected a behaviour name, got " + shownJson(n));
        }
    } else {
        problem(where, "expected an object like {\"clip\": \"Idle\"}");
    }
    layer.states.push_back(std::move(s));
}

// Returns the position of the state, kAnyState (-1) for "*" where that is allowed, or -2 after
// reporting an unknown name. The separate -2 keeps a misspelt "from" from turning into a
// transition from any state.
int Reader::stateIndex(const AnimLayer& layer, const Json& j, const std::string& where,
                       bool allowAny) {
    std::string name = j.is_string() ? j.get<std::string>() : "";
    if (allowAny && name == "*") return Transition::kAnyState;
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    std::vector<std::string> names;
    for (const auto& s : layer.states)
        names.push_back(s.name);
    problem(where, "unknown state " + shownJson(j) + " (states: " + joined(names) + ")");
    return -2;
}

void Reader::transition(AnimLayer& layer, const Json& j, const std::string& where) {
    if (!expectObject(j, where)) return;
    onlyKeys(j, where, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
    Transition t;
    bool ok = true;
    // A missing "from" or "to" is passed on as JSON null and reported as an unknown state. Both
    // are looked up before `ok` is set, so both can be reported in one run.
    t.from = stateIndex(layer, j.value("from", Json()), where + ".from", true);
    t.to = stateIndex(layer, j.value("to", Json()), where + ".to", false);
    ok = t.from != -2 && t.to != -2;
    if (j.contains("conditions")) {
        const Json& list = j["conditions"];
        // When condition() fails, the transition is dropped as a whole: with one test fewer it
        // would fire in cases the file rules out.
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            std::string at = where + ".conditions[" + std::to_string(i) + "]";
            Condition c;
            if (!list[i].is_string())
                problem(at, "expected a condition like \"Speed > 0.1\"");
            else if (condition(list[i].get<std::string>(), c, at))
                t.conditions.push_back(c);
            else
                ok = false;
        }
        if (!list.is_array()) problem(where + ".conditions", "expected a list of conditions");
    }
    // A missing exitTime leaves the default of -1, which means none. A written negative value
    // would be taken the same way, so it is refused.
    if (number(j, where, "exitTime", t.exitTime) && t.exitTime < 0) {
        problem(where + ".exitTime", "must be 0 or more (in state lengths)");
        ok = false;
    }
    if (number(j, where, "duration", t.duration) && t.duration < 0) {
        problem(where + ".duration", "must be 0 or more seconds");
        ok = false;
    }
    member(j, where, "toSelf", t.toSelf);
    // Tested only while `ok`, so a transition already reported gets no second message. From a
    // named state an exitTime alone is enough, as in "Attack" to "Idle" at 1. From any state
    // conditions are required, even with an exitTime.
    if (ok && t.conditions.empty() && (t.exitTime < 0 || t.from == Transition::kAnyState)) {
        problem(where, t.from == Transition::kAnyState
                           ? "a transition from any state needs conditions"
                           : "needs conditions or an exitTime, or it would fire every frame");
        ok = false;
    }
    if (ok) layer.transitions.push_back(std::move(t));
}

// Splits the text into name, operator and number, finds the parameter, then checks the operator
// against its type. "Speed > 0.1" gives the name "Speed", Greater and 0.1; "!Dead" gives "Dead"
// and IfNot.
bool Reader::condition(const std::string& text, Condition& out, const std::string& where) {
    static const std::pair<const char*, CondOp> kOps[] = {{"==", CondOp::Equals},
                                                          {"!=", CondOp::NotEqual},
                                                          {">", CondOp::Greater},
                                                          {"<", CondOp::Less}};
    // Without an operator the whole text is the name and `op` stays If.
    std::string name = trim(text), value;
    out.op = CondOp::If;
    for (const auto& [token, op] : kOps)
        if (auto at = text.find(token); at != std::string::npos) {
            name = trim(std::string_view(text).substr(0, at));
            value = trim(std::string_view(text).substr(at + std::string_view(token).size()));
            out.op = op;
            break;
        }
    // `op` is still If only when no comparison was found, so a leading "!" means "not" only for a
    // bare name.
    if (out.op == CondOp::If && !name.empty() && name[0] == '!') {
        name = trim(std::string_view(name).substr(1));
        out.op = CondOp::IfNot;
    }
    out.param = c_.findParameter(name);
    if (out.param < 0) {
        std::vector<std::string> names;
        for (const auto& p : c_.parameters)
            names.push_back(p.name);
        problem(where, "unknown parameter \"" + name + "\" (parameters: " + joined(names) + ")");
        return false;
    }
    ParamType type = c_.parameters[static_cast<std::size_t>(out.param)].type;
    bool comparison = out.op != CondOp::If && out.op != CondOp::IfNot;
    // Bools and triggers are tested by name alone, and only a bool can be negated. Numbers need a
    // comparison, and floats take just > and <, since a value that was calculated or damped seldom
    // equals a number exactly.
    bool fits = (type == ParamType::Trigger && out.op == CondOp::If) ||
                (type == ParamType::Bool && !comparison) ||
                (type == ParamType::Int && comparison) ||
                (type == ParamType::Float && (out.op == CondOp::Greater || out.op == CondOp::Less));
    if (!fits) {
        // Indexed by ParamType, so the order must be Bool, Int, Float, Trigger.
        static const char* kHow[] = {"\"Name\" or \"!Name\"", "\"Name ==, !=, > or < number\"",
                                     "\"Name > number\" or \"Name < number\"", "\"Name\""};
        problem(where, "\"" + text + "\" does not fit the parameter's type; write " +
                           kHow[static_cast<int>(type)]);
        return false;
    }
    if (comparison) {
        const char* end = value.data() + value.size();
        // The number must use up the whole text. "Speed >= 1" is split at ">" and leaves "= 1",
        // which is refused here; "0.1x" stops before the x and is refused too. from_chars skips no
        // leading spaces, so the value has to be trimmed first.
        auto [ptr, ec] = std::from_chars(value.data(), end, out.threshold);
        if (value.empty() || ec != std::errc() || ptr != end) {
            problem(where, "expected a number after the comparison in \"" + text + "\"");
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimatorController> parseAnimatorController(const Json& doc, ReadContext& ctx) {
    if (!doc.is_object()) {
        ctx.error("expected a controller object {\"layers\": [...]}");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    Reader(*controller, ctx).document(doc);
    // Ensures at least one layer with one state, so that callers can index the first of each
    // without a check.
    if (controller->layers.empty())
        controller->layers.push_back({"Base", 1, 0, {{"(empty)", -1, 1, {}}}, {}});
    return controller;
}

// Null if the text cannot be parsed as JSON or holds something other than an object.
std::shared_ptr<AnimatorController> parseAnimatorControllerText(std::string_view text,
                                                                ReadContext& ctx) {
    Json doc;
    if (!ctx.parse(text, doc)) return nullptr;
    return parseAnimatorController(doc, ctx);
}

// The name is the file name without folder and extension: "data/anim/Guard.json" gives "Guard".
// The other two ways in leave the name as it was created.
std::shared_ptr<AnimatorController> readAnimatorController(const std::filesystem::path& file,
                                                           ReadContext& ctx) {
    std::string text;
    if (!ctx.readFile(file, text)) return nullptr;
    auto controller = parseAnimatorControllerText(text, ctx);
    if (controller) controller->name = file.stem().string();
    return controller;
}

// For callers that collect problems as plain strings. The errors are added after those already in
// the list, also when the result is null.
std::shared_ptr<AnimatorController> parseAnimatorController(const Json& doc,
                                                            const std::string& file,
                                                            std::vector<std::string>& problems) {
    ReadContext ctx(file);
    auto controller = parseAnimatorController(doc, ctx);
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    return controller;
}

}  // namespace eng
