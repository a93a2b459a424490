/*
 * Builds an InputMap from JSON settings. load() reads the file and passes its text to the parse()
 * that fills a problem list, which in turn calls the one working on a ReadContext. That one sends
 * each group through parseGroup(), which runs parseButton() or parseAxis() on every control and
 * adds those that succeed. Errors gather in the context, so a bad entry costs only itself.
 */
#include "engine/input/input_map.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {

/// Reads one name member through `lookup`; false when absent, or (recorded) when it is not a
/// name `lookup` knows.
template <class T, class F>
bool readName(ReadContext& ctx, const Json& j, const char* key, F lookup, T& out) {
    std::string name;
    if (!ctx.read(j, key, name)) return false;
    auto v = lookup(name);
    if (!v) return ctx.error("unknown " + std::string(key) + " \"" + name + "\""), false;
    out = *v;
    return true;
}

bool parseButton(ReadContext& ctx, const Json& j, ButtonSource& out) {
    Key key;
    PadButton button;
    PadAxis axis;
    // Remembered so the last branch can tell an entry naming no control from one whose name was
    // unknown; the latter has been reported by readName() and needs no second message.
    const std::size_t before = ctx.errors().size();
    if (readName(ctx, j, "key", keyFromName, key))
        out = {ButtonSource::Kind::Key, int(key)};
    else if (readName(ctx, j, "button", padButtonFromName, button))
        out = {ButtonSource::Kind::PadButton, int(button)};
    else if (readName(ctx, j, "axis", padAxisFromName, axis)) {
        // This assignment resets threshold to its default of 0.5, so the optional read has to come
        // after it.
        out = {ButtonSource::Kind::PadAxis, int(axis)};
        if (!ctx.optional(j, "threshold", out.threshold)) return false;
        // sourceHeld() takes its direction from the sign, and with 0 a stick at rest would count
        // as held.
        if (out.threshold == 0) return ctx.error("threshold: must not be 0"), false;
    } else {
        if (ctx.errors().size() == before) ctx.error("expected \"key\", \"button\" or \"axis\"");
        return false;
    }
    return true;
}

bool parseAxis(ReadContext& ctx, const Json& j, AxisSource& out) {
    PadAxis axis;
    PadButton neg, pos;
    Key negKey, posKey;
    const std::size_t before = ctx.errors().size();
    if (readName(ctx, j, "axis", padAxisFromName, axis)) {
        out = {AxisSource::Kind::PadAxis, int(axis)};
        return ctx.optional(j, "invert", out.invert) && ctx.optional(j, "deadZone", out.deadZone);
    }
    // Both halves are needed: with only one of them the entry is not accepted as a button pair,
    // and the key pair is tried next.
    if (readName(ctx, j, "negativeButton", padButtonFromName, neg) &&
        readName(ctx, j, "positiveButton", padButtonFromName, pos)) {
        // The 0 fills code, which axisValue() does not use for pairs.
        out = {AxisSource::Kind::PadButtons, 0, int(neg), int(pos)};
        return true;
    }
    if (readName(ctx, j, "negativeKey", keyFromName, negKey) &&
        readName(ctx, j, "positiveKey", keyFromName, posKey)) {
        out = {AxisSource::Kind::Keys, 0, int(negKey), int(posKey)};
        return true;
    }
    if (ctx.errors().size() == before)
        ctx.error("expected \"axis\", a negative/positive button pair or key pair");
    return false;
}

// Each nested Step adds a level to the path that errors are reported under, such as
// axes.VerticalPad[1]. A missing group is allowed and leaves that part of the map empty.
template <class Source, class Parse, class Add>
void parseGroup(ReadContext& ctx, const Json& root, const char* group, Parse parse, Add add) {
    const Json* names = ReadContext::member(root, group);
    if (!names) return;
    ReadContext::Step inGroup(ctx, group);
    if (!ctx.isObject(*names, "an object of names")) return;
    for (const auto& [name, list] : names->items()) {
        ReadContext::Step inName(ctx, name);
        if (!list.is_array()) {
            ctx.error("expected a list of controls");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            ReadContext::Step at(ctx, i);
            Source s;
            if (ctx.isObject(list[i]) && parse(ctx, list[i], s)) add(name, s);
        }
    }
}
}  // namespace

InputMap InputMap::parse(std::string_view text, ReadContext& ctx) {
    InputMap map;
    Json root;
    if (!ctx.parse(text, root) || !ctx.isObject(root)) return map;
    parseGroup<ButtonSource>(ctx, root, "buttons", parseButton,
                             [&](const std::string& n, ButtonSource s) { map.addButton(n, s); });
    parseGroup<AxisSource>(ctx, root, "axes", parseAxis,
                           [&](const std::string& n, AxisSource s) { map.addAxis(n, s); });
    return map;
}

InputMap InputMap::parse(const std::string& text, const std::string& where,
                         std::vector<std::string>& problems) {
    ReadContext ctx(where);
    InputMap map = parse(text, ctx);
    // Appended, so problems the caller gathered from other files are kept.
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
    return map;
}

InputMap InputMap::load(const std::string& file, std::vector<std::string>& problems) {
    ReadContext ctx(file);
    std::string text;
    if (!ctx.readFile(file, text)) {
        problems.push_back(file + ": cannot read the input settings; no named buttons or axes");
        return {};
    }
    return parse(text, file, problems);
}

// Null means no source was ever added under the name, which includes a name whose list was empty
// or held only bad entries.
const std::vector<ButtonSource>* InputMap::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

const std::vector<AxisSource>* InputMap::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

}  // namespace eng
