#include "engine/physics/physics_settings.h"

#include "base/assert.h"
#include "base/log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace eng {

using Json = nlohmann::ordered_json;

PhysicsSettings::PhysicsSettings() {
    masks_.fill(kAllLayers);
    names_[0] = "Default";
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (masks_[a] >> b) & 1u;
}

std::uint32_t PhysicsSettings::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0;
}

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
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& PhysicsSettings::layerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names_[layer] : none;
}

void PhysicsSettings::setLayerName(int layer, std::string name) {
    FM_ASSERT(layer >= 0 && layer < kLayerCount, "layer out of 0..31");
    names_[layer] = std::move(name);
}

namespace {

constexpr int kEveryLayer = -2;

// A layer named by number, by name or "*"; -1 when it names nothing.
int readLayer(const PhysicsSettings& s, const Json& j) {
    if (j.is_number_integer()) {
        int n = j.get<int>();
        return n >= 0 && n < kLayerCount ? n : -1;
    }
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        return text == "*" ? kEveryLayer : s.layerByName(text);
    }
    return -1;
}

void readGravity(PhysicsSettings& s, const Json& g, const std::string& where) {
    if (g.is_array() && g.size() == 3 && g[0].is_number() && g[1].is_number() && g[2].is_number()) {
        s.gravity = Vec3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>());
        return;
    }
    log::warn("{}: physics.gravity: expected [x, y, z] numbers; keeping {}, {}, {}", where,
              s.gravity.x, s.gravity.y, s.gravity.z);
}

void readNames(PhysicsSettings& s, const Json& names, const std::string& where) {
    if (!names.is_array()) {
        log::warn("{}: physics.layerNames: expected an array of strings", where);
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i >= static_cast<std::size_t>(kLayerCount) || !names[i].is_string()) {
            log::warn("{}: physics.layerNames[{}]: expected a string for a layer 0..31; skipped",
                      where, i);
            continue;
        }
        s.setLayerName(static_cast<int>(i), names[i].get<std::string>());
    }
}

void ignorePair(PhysicsSettings& s, int a, int b) {
    for (int x = 0; x < kLayerCount; ++x)
        for (int y = 0; y < kLayerCount; ++y)
            if ((a == kEveryLayer || a == x) && (b == kEveryLayer || b == y))
                s.setLayersCollide(x, y, false);
}

void readIgnore(PhysicsSettings& s, const Json& list, const std::string& where) {
    if (!list.is_array()) {
        log::warn("{}: physics.ignore: expected an array of [layer, layer] pairs", where);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& pair = list[i];
        int a = pair.is_array() && pair.size() == 2 ? readLayer(s, pair[0]) : -1;
        int b = pair.is_array() && pair.size() == 2 ? readLayer(s, pair[1]) : -1;
        if (a == -1 || b == -1) {
            log::warn(
                "{}: physics.ignore[{}]: expected [layer, layer] with numbers 0..31, "
                "layer names or \"*\"; skipped",
                where, i);
            continue;
        }
        ignorePair(s, a, b);
    }
}

}  // namespace

PhysicsSettings parsePhysicsSettings(std::string_view settingsJson, const std::string& where) {
    PhysicsSettings s;
    Json root = Json::parse(settingsJson, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        log::error("{}: not a JSON object; using default physics settings", where);
        return s;
    }
    auto it = root.find("physics");
    if (it == root.end()) return s;
    if (!it->is_object()) {
        log::warn("{}: physics: expected an object; using defaults", where);
        return s;
    }
    const Json& p = *it;
    if (p.contains("gravity")) readGravity(s, p["gravity"], where);
    if (p.contains("layerNames")) readNames(s, p["layerNames"], where);
    if (p.contains("ignore")) readIgnore(s, p["ignore"], where);
    return s;
}

PhysicsSettings loadPhysicsSettings(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) {
        log::warn("{}: cannot read; using default physics settings", settingsFile.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parsePhysicsSettings(text.str(), settingsFile.string());
}

}  // namespace eng
