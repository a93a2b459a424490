// Physics settings: gravity, layer names and the layer collision matrix, read from the
// "physics" block of data/settings.json:
//
//   "physics": {
//     "gravity": [0, -9.81, 0],
//     "layerNames": ["Default", "", "", "", "", "Held"],   // index = layer number, up to 32
//     "ignore": [[5, "*"], ["Default", 3]]                  // layer pairs that never touch
//   }
//
// Every pair of layers collides unless a pair in "ignore" names it. A pair entry is a layer
// number or a name from "layerNames"; "*" stands for every layer. Missing keys keep their
// defaults; bad entries are logged and skipped.
#pragma once

#include "base/maths.h"
#include "base/read_context.h"
#include "engine/physics/physics_types.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class PhysicsSettings {
public:
    PhysicsSettings();

    Vec3 gravity{0, -9.81f, 0};

    /// True when objects on layers a and b can touch (symmetric).
    bool layersCollide(int a, int b) const;
    /// Bits of every layer that `layer` can touch.
    std::uint32_t collisionMask(int layer) const;
    void setLayersCollide(int a, int b, bool collide);
    /// The layer with this name, or -1.
    int layerByName(std::string_view name) const;
    const std::string& layerName(int layer) const;
    void setLayerName(int layer, std::string name);

private:
    std::array<std::uint32_t, kLayerCount> masks_;
    std::array<std::string, kLayerCount> names_;
};

/// Reads the "physics" block of a settings text; every problem is recorded in `ctx` and that
/// entry keeps its default. Never throws.
PhysicsSettings parsePhysicsSettings(std::string_view settingsJson, ReadContext& ctx);
/// The same from a settings file's parsed JSON.
PhysicsSettings physicsSettingsFrom(const Json& settings, ReadContext& ctx);
/// The same from the file; one that cannot be read gives the defaults (recorded).
PhysicsSettings loadPhysicsSettings(const std::filesystem::path& settingsFile, ReadContext& ctx);
/// As above, each problem logged as a warning; `where` names the source in messages.
PhysicsSettings parsePhysicsSettings(std::string_view settingsJson, const std::string& where);
/// Reads the file; a missing or unreadable file gives the defaults (logged).
PhysicsSettings loadPhysicsSettings(const std::filesystem::path& settingsFile);

}  // namespace eng
