/*
 * Turns the "physics" block of a settings JSON into a PhysicsSettings holding gravity, layer names
 * and a 32 by 32 collision matrix. The file loader passes its text to the parser, which passes the
 * JSON root to physicsSettingsFrom(), where the block is read. Layer names are read before the
 * ignore pairs, because a pair may refer to a layer by name. Problems gather in a ReadContext; the
 * overloads that take none create their own and log what it recorded.
 */
#include "engine/physics/physics_settings.h"

#include "base/assert.h"
#include "base/log.h"

#include <nlohmann/json.hpp>

namespace eng {

PhysicsSettings::PhysicsSettings() {
    // masks_ has no initializer, so this gives it its first defined values: all bits set, so every
    // pair collides.
    masks_.fill(kAllLayers);
    names_[0] = "Default";
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    // The range check comes before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. For layers 5 and 3 the answer is bit 3 of masks_[5].
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (masks_[a] >> b) & 1u;
}

std::uint32_t PhysicsSettings::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0;
}

// Writes both halves of the matrix to keep it symmetric: for layers 5 and 3 it changes bit 3 of
// masks_[5] and bit 5 of masks_[3].
void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    FM_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, "layer out of 0..31");
    if (collide) {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    } else {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    }
}

int PhysicsSettings::layerByName(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    // When two layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    // The result is a reference, so an out-of-range layer needs a string that outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names_[layer] : none;
}

void PhysicsSettings::setLayerName(int layer, std::string name) {
    FM_ASSERT(layer >= 0 && layer < kLayerCount, "layer out of 0..31");
    names_[layer] = std::move(name);
}

namespace {

// Must differ from the real layers 0..31 and from -1, which readLayer() returns on failure.
constexpr int kEveryLayer = -2;

// A layer named by number, by name or "*"; -1 (recorded) when it names nothing.
int readLayer(ReadContext& ctx, const PhysicsSettings& s, const Json& j) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        int layer = text == "*" ? kEveryLayer : s.layerByName(text);
        if (layer == -1) ctx.expected("a layer name from layerNames or \"*\"", j);
        return layer;
    }
    int n = -1;
    if (!ctx.value(j, n)) return -1;
    if (n >= 0 && n < kLayerCount) return n;
    ctx.expected("a layer number 0..31", j);
    return -1;
}

void readNames(ReadContext& ctx, PhysicsSettings& s, const Json& names) {
    if (!ctx.isArray(names, "an array of strings")) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ReadContext::Step at(ctx, i);
        std::string name;
        if (i >= static_cast<std::size_t>(kLayerCount))
            ctx.error("only layers 0..31 have names; skipped");
        else if (ctx.value(names[i], name))
            s.setLayerName(static_cast<int>(i), std::move(name));
    }
}

// Clears each matching combination. For [5, "*"] x stays 5 and y runs over 0..31, so masks_[5]
// ends as 0 and every other mask loses bit 5.
void ignorePair(PhysicsSettings& s, int a, int b) {
    for (int x = 0; x < kLayerCount; ++x)
        for (int y = 0; y < kLayerCount; ++y)
            if ((a == kEveryLayer || a == x) && (b == kEveryLayer || b == y))
                s.setLayersCollide(x, y, false);
}

void readIgnore(ReadContext& ctx, PhysicsSettings& s, const Json& list) {
    if (!ctx.isArray(list, "an array of [layer, layer] pairs")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Step at(ctx, i);
        const Json& pair = list[i];
        if (!pair.is_array() || pair.size() != 2) {
            ctx.expected("[layer, layer] with numbers 0..31, layer names or \"*\"", pair);
            continue;
        }
        int layers[2] = {-1, -1};
        for (std::size_t k = 0; k < 2; ++k) {
            ReadContext::Step side(ctx, k);
            layers[k] = readLayer(ctx, s, pair[k]);
        }
        // Both sides are read first, so problems in either are recorded; one bad side then drops
        // the whole pair.
        if (layers[0] != -1 && layers[1] != -1) ignorePair(s, layers[0], layers[1]);
    }
}

void logEach(const ReadContext& ctx) {
    for (const std::string& p : ctx.errors())
        log::warn("{}; kept the default", p);
}

}  // namespace

PhysicsSettings parsePhysicsSettings(std::string_view settingsJson, ReadContext& ctx) {
    Json root;
    if (!ctx.parse(settingsJson, root) || !ctx.isObject(root)) return {};
    return physicsSettingsFrom(root, ctx);
}

PhysicsSettings physicsSettingsFrom(const Json& root, ReadContext& ctx) {
    PhysicsSettings s;
    const Json* p = ReadContext::member(root, "physics");
    // A missing block is not a problem: the defaults are returned and nothing is recorded.
    if (!p) return s;
    ReadContext::Step step(ctx, "physics");
    if (!ctx.isObject(*p)) return s;
    float g[3];
    if (const Json* gravity = ReadContext::member(*p, "gravity")) {
        ReadContext::Step at(ctx, "gravity");
        // Gravity is replaced as a whole or not at all, so a bad array keeps the default vector.
        if (ctx.numbers(*gravity, 3, g, "[x, y, z] numbers")) s.gravity = Vec3(g[0], g[1], g[2]);
    }
    if (const Json* names = ReadContext::member(*p, "layerNames")) {
        ReadContext::Step at(ctx, "layerNames");
        readNames(ctx, s, *names);
    }
    if (const Json* ignore = ReadContext::member(*p, "ignore")) {
        ReadContext::Step at(ctx, "ignore");
        readIgnore(ctx, s, *ignore);
    }
    return s;
}

PhysicsSettings loadPhysicsSettings(const std::filesystem::path& settingsFile, ReadContext& ctx) {
    std::string text;
    if (!ctx.readFile(settingsFile, text)) return {};
    return parsePhysicsSettings(text, ctx);
}

PhysicsSettings parsePhysicsSettings(std::string_view settingsJson, const std::string& where) {
    ReadContext ctx(where);
    PhysicsSettings s = parsePhysicsSettings(settingsJson, ctx);
    logEach(ctx);
    return s;
}

PhysicsSettings loadPhysicsSettings(const std::filesystem::path& settingsFile) {
    ReadContext ctx(settingsFile.string());
    PhysicsSettings s = loadPhysicsSettings(settingsFile, ctx);
    logEach(ctx);
    return s;
}

}  // namespace eng
