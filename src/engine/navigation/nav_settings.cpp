#include "engine/navigation/nav_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace eng {

NavBuildSettings navSettingsFrom(const Json& settings, const std::string& file,
                                 std::vector<std::string>& problems) {
    NavBuildSettings s;
    if (!settings.is_object() || !settings.contains("navigation")) return s;
    const Json& nav = settings["navigation"];
    const std::pair<const char*, float*> fields[] = {
        {"agentRadius", &s.agentRadius},     {"agentHeight", &s.agentHeight},
        {"agentMaxClimb", &s.agentMaxClimb}, {"agentMaxSlope", &s.agentMaxSlope},
        {"cellSize", &s.cellSize},           {"cellHeight", &s.cellHeight}};
    for (auto it = nav.begin(); nav.is_object() && it != nav.end(); ++it) {
        std::string where = file + ": navigation." + it.key() + ": ";
        auto field = std::find_if(std::begin(fields), std::end(fields),
                                  [&](const auto& f) { return it.key() == f.first; });
        if (field == std::end(fields))
            problems.push_back(where + "unknown setting");
        else if (!it.value().is_number() || it.value().get<float>() <= 0)
            problems.push_back(where + "expected a number above 0, got " + it.value().dump());
        else
            *field->second = it.value().get<float>();
    }
    if (!nav.is_object()) problems.push_back(file + ": navigation: expected an object");
    return s;
}

}  // namespace eng
