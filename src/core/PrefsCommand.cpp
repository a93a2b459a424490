// The --prefs command: the saved progress as the game reads it, through the integrity check.
#include "base/random.h"
#include "core/CoreTypes.h"
#include "core/SaveIntegrity.h"
#include "engine/startup/options.h"
#include "engine/startup/run_setup.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/save_dir.h"
#include "platform/prefs/sqlite_prefs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>

namespace fm {

namespace {

using platform::PrefValue;

std::string floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

/// The type word and value text the digest of a stored value covers.
std::pair<const char*, std::string> digestInput(const PrefValue& v) {
    if (const int* i = std::get_if<int>(&v)) return {"int", SaveIntegrity::valueText(*i)};
    if (const float* f = std::get_if<float>(&v))
        return {"float", SaveIntegrity::floatValueText(*f)};
    return {"string", std::get<std::string>(v)};
}

std::string shown(const PrefValue& v, bool quoteStrings) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return floatText(*f);
    const auto& s = std::get<std::string>(v);
    return quoteStrings
               ? nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
               : s;
}

bool isIntegrityEntry(const std::string& key) {
    return key.ends_with(SaveIntegrity::kCheckSuffix) || key.ends_with(SaveIntegrity::kSaltSuffix);
}

const char* verdictWord(SaveIntegrity::Verdict v) {
    switch (v) {
        case SaveIntegrity::Verdict::Verified:
            return "verified";
        case SaveIntegrity::Verdict::Unchecked:
            return "unchecked";
        case SaveIntegrity::Verdict::Failed:
            return "FAILED";
    }
    return "?";
}

}  // namespace

int runPrefsCommand(const eng::AppOptions& options) {
    auto file = platform::prefsFile(platform::resolveSaveDir(options.saveDir));
    if (!std::filesystem::exists(file)) {
        std::fprintf(stderr, "fletchmoor: no saved progress in %s\n", file.string().c_str());
        return options.prefs == "dump" ? 0 : 1;
    }
    platform::SqlitePrefs prefs(file);
    SaverKeys keys = loadSaverKeys(eng::resolveDataDir(options) / "settings.json");
    platform::Md5 md5;
    eng::Random random;
    SaveIntegrity store(prefs, keys, md5, random);

    if (options.prefs == "get") {
        auto value = prefs.get(options.prefsKey);
        if (!value) {
            std::fprintf(stderr, "fletchmoor: nothing saved under \"%s\"\n",
                         options.prefsKey.c_str());
            return 1;
        }
        auto [type, text] = digestInput(*value);
        bool ok = store.verdict(options.prefsKey, type, text) == SaveIntegrity::Verdict::Verified;
        PrefValue read = ok ? *value : PrefValue{};
        if (!ok && std::holds_alternative<float>(*value)) read = 0.0f;
        if (!ok && std::holds_alternative<std::string>(*value)) read = std::string();
        std::printf("%s\n", shown(read, false).c_str());
        return 0;
    }

    for (const platform::PrefEntry& e : prefs.entries()) {
        if (isIntegrityEntry(e.key)) continue;
        auto [type, text] = digestInput(e.value);
        std::printf("%s %s %s %s\n", nlohmann::json(e.key).dump().c_str(),
                    platform::kindName(platform::kindOf(e.value)), shown(e.value, true).c_str(),
                    verdictWord(store.verdict(e.key, type, text)));
    }
    return 0;
}

}  // namespace fm
