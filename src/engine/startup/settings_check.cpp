/*
 * Checks the physics block of a settings file without applying it. Errors gather in one
 * ReadContext, whose Steps record where in the document each was found, and are appended to the
 * caller's list at the end. Layer names are collected before the ignore pairs are looked at,
 * because a pair may refer to a layer by name.
 */
#include "engine/startup/settings_check.h"

#include "base/read_context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

namespace eng {

namespace {

/// The layers a collision matrix has (a scene object's layer is 0..31 too).
constexpr std::size_t kLayers = 32;

/// Reads names into their layers' places, as the reader does: an unreadable one keeps the
/// layer's old name.
void checkLayerNames(const Json& names, ReadContext& ctx, std::vector<std::string>& known) {
    ReadContext::Step step(ctx, "layerNames");
    if (!ctx.isArray(names, "an array of layer names")) return;
    // Too many names is an error, but the first 32 are still read; the loop bound keeps i inside
    // known.
    if (names.size() > kLayers) ctx.error("at most 32 layers have names");
    for (std::size_t i = 0; i < names.size() && i < kLayers; ++i) {
        ReadContext::Step at(ctx, i);
        std::string name;
        if (ctx.value(names[i], name)) known[i] = std::move(name);
    }
}

bool isLayer(const Json& j, const std::vector<std::string>& known) {
    // The parser stores whole numbers without a sign as unsigned, so 31 passes while 32, -1 and
    // 1.0 do not.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() < kLayers;
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    // Layers without a name are empty strings in known, so an empty name has to be refused before
    // the search or it would match one of them.
    return s == "*" || (!s.empty() && std::find(known.begin(), known.end(), s) != known.end());
}

void checkIgnore(const Json& list, ReadContext& ctx, const std::vector<std::string>& known) {
    ReadContext::Step step(ctx, "ignore");
    if (!ctx.isArray(list, "an array of [layer, layer] pairs")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Step at(ctx, i);
        const Json& pair = list[i];
        // The array and size tests guard the indexing that follows them.
        if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0], known) ||
            !isLayer(pair[1], known))
            ctx.expected("[layer, layer] with numbers 0..31, names from layerNames or \"*\"", pair);
    }
}

void checkPhysics(const Json& physics, ReadContext& ctx) {
    ReadContext::Step step(ctx, "physics");
    if (!ctx.isObject(physics,
                      "an object {\"gravity\": ..., \"layerNames\": ..., \"ignore\": ...}"))
        return;
    for (auto it = physics.begin(); it != physics.end(); ++it) {
        std::string_view key = it.key();
        if (key != "gravity" && key != "layerNames" && key != "ignore") {
            ReadContext::Step s(ctx, it.key());
            ctx.error("unknown member (expected gravity, layerNames or ignore)");
        }
    }
    if (const Json* g = ReadContext::member(physics, "gravity")) {
        ReadContext::Step s(ctx, "gravity");
        // Only receives the numbers; the values are not used.
        float v[3];
        ctx.numbers(*g, 3, v, "[x, y, z] numbers");
    }
    // Names first: the ignore pairs may use them, in whatever order the file lists the two.
    std::vector<std::string> known(kLayers);
    // Layer 0 has this name even without layerNames. A first entry there replaces it, and
    // "Default" is then unknown unless listed again.
    known[0] = "Default";
    if (const Json* names = ReadContext::member(physics, "layerNames"))
        checkLayerNames(*names, ctx, known);
    if (const Json* ignore = ReadContext::member(physics, "ignore"))
        checkIgnore(*ignore, ctx, known);
}

}  // namespace

void checkPhysicsSettingsFile(World&, const std::filesystem::path& file,
                              std::vector<std::string>& problems) {
    ReadContext ctx(file.string());
    Json doc;
    // A file without a physics block is no problem.
    if (ctx.parseFile(file, doc) && ctx.isObject(doc, "a settings object")) {
        if (const Json* physics = ReadContext::member(doc, "physics")) checkPhysics(*physics, ctx);
    }
    problems.insert(problems.end(), ctx.errors().begin(), ctx.errors().end());
}

}  // namespace eng
