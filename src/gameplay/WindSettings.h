// WindSettings: the "wind" entry of settings.json: the drag coefficient arrows feel the wind by.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

struct WindSettings {
    /// k in F = k * (wind - arrow)⊥, kg/s. 0.01 drifts a 0.05 kg arrow at 36 m/s about 1.7 m
    /// over 60 m in a 6 m/s crosswind.
    static constexpr float kDefaultDragCoefficient = 0.01f;
    float dragCoefficient = kDefaultDragCoefficient;

    /// Reads the entry; a missing entry is the default, a bad one is logged and the default.
    static WindSettings load(const std::filesystem::path& settingsFile);
    /// Reads the entry from JSON text; problems are appended to `problems`.
    static WindSettings parse(std::string_view settingsJson, const std::string& file,
                              std::vector<std::string>& problems);
};

}  // namespace fm
