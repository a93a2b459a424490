#include "core/SaverKeys.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace fm {

namespace {

bool fromEnvironment(SaverKeys& out) {
    const char* env = std::getenv("FLETCHMOOR_SAVER_KEYS");
    if (!env || !*env) return false;
    std::string_view text(env);
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        eng::log::error("FLETCHMOOR_SAVER_KEYS: expected \"private:salt0,...,salt4\"; ignored");
        return false;
    }
    SaverKeys k;
    k.privateKey = text.substr(0, colon);
    text.remove_prefix(colon + 1);
    for (std::size_t i = 0; i < k.keys.size(); ++i) {
        auto comma = text.find(',');
        k.keys[i] = text.substr(0, comma);
        if (comma == std::string_view::npos) {
            if (i + 1 != k.keys.size()) {
                eng::log::error("FLETCHMOOR_SAVER_KEYS: expected five salts; ignored");
                return false;
            }
            text = {};
        } else {
            text.remove_prefix(comma + 1);
        }
    }
    out = std::move(k);
    return true;
}

}  // namespace

SaverKeys loadSaverKeys(const std::filesystem::path& settingsFile) {
    SaverKeys k;
    if (fromEnvironment(k)) return k;
    std::ifstream in(settingsFile);
    auto j = nlohmann::json::parse(in, nullptr, false);
    const char* why = nullptr;
    if (!in.is_open())
        why = "the file cannot be read";
    else if (j.is_discarded())
        why = "the file is not valid JSON";
    else if (!j.contains("saver") || !j["saver"].is_object())
        why = "there is no \"saver\" object";
    if (!why) {
        const auto& s = j["saver"];
        if (!s.contains("privateKey") || !s["privateKey"].is_string())
            why = "saver.privateKey is not a text";
        else if (!s.contains("keys") || !s["keys"].is_array() || s["keys"].size() != 5)
            why = "saver.keys is not a list of five texts";
        else {
            k.privateKey = s["privateKey"].get<std::string>();
            for (std::size_t i = 0; i < 5 && !why; ++i) {
                if (!s["keys"][i].is_string())
                    why = "saver.keys holds something other than a text";
                else
                    k.keys[i] = s["keys"][i].get<std::string>();
            }
        }
    }
    if (why) {
        eng::log::error(
            "{}: {}; saved values of this run will not verify in a run with the "
            "right settings",
            settingsFile.string(), why);
        return SaverKeys{};
    }
    return k;
}

}  // namespace fm
