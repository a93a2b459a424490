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
#include <optional>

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

std::string kindWord(int kind) {
    if (kind >= 0 && kind <= static_cast<int>(platform::PrefKind::String))
        return platform::kindName(static_cast<platform::PrefKind>(kind));
    return "kind" + std::to_string(kind);
}

/// Says why the store cannot be read, or nothing when it can; never touches the file.
std::optional<int> refusal(platform::SqlitePrefs& prefs, const eng::AppOptions& options) {
    const platform::StoreStatus& status = prefs.status();
    const std::string file = prefs.file().string();
    switch (status.state) {
        case platform::StoreState::Open:
            return std::nullopt;
        case platform::StoreState::Missing:
            std::fprintf(stderr, "fletchmoor: no saved progress in %s\n", file.c_str());
            return options.prefs == "get" ? 1 : 0;
        case platform::StoreState::Damaged:
            std::fprintf(stderr,
                         "fletchmoor: the saved progress in %s is damaged (%s); it is left as it "
                         "is\n",
                         file.c_str(), status.why.c_str());
            return 1;
        case platform::StoreState::Busy:
        case platform::StoreState::Unusable:
            std::fprintf(stderr, "fletchmoor: cannot read %s: %s\n", file.c_str(),
                         status.why.c_str());
            return 1;
    }
    return 1;
}

int getCommand(SaveIntegrity& store, platform::SqlitePrefs& prefs, const std::string& key) {
    for (const platform::StoredRow& row : prefs.rows()) {
        if (row.key != key) continue;
        if (!row.value) {
            std::fprintf(stderr, "fletchmoor: \"%s\" cannot be read: %s\n", key.c_str(),
                         row.problem.c_str());
            return 1;
        }
        auto [type, text] = digestInput(*row.value);
        bool ok = store.verdict(key, type, text) == SaveIntegrity::Verdict::Verified;
        // As the game reads it: a value that does not verify reads as the default of its kind.
        PrefValue read = PrefValue{0};
        if (std::holds_alternative<float>(*row.value)) read = 0.0f;
        if (std::holds_alternative<std::string>(*row.value)) read = std::string();
        std::printf("%s\n", shown(ok ? *row.value : read, false).c_str());
        return 0;
    }
    std::fprintf(stderr, "fletchmoor: nothing saved under \"%s\"\n", key.c_str());
    return 1;
}

/// One line per row: key, kind, value and verdict; a row that cannot be read says why. False
/// when a row cannot be read or a value fails its integrity record.
bool dumpCommand(SaveIntegrity& store, platform::SqlitePrefs& prefs) {
    bool allSound = true;
    for (const platform::StoredRow& row : prefs.rows()) {
        const std::string key =
            nlohmann::json(row.key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!row.value) {
            std::printf("%s %s ? UNREADABLE (%s)\n", key.c_str(), kindWord(row.kind).c_str(),
                        row.problem.c_str());
            allSound = false;
            continue;
        }
        // Integrity entries are shown through the verdict of their value.
        if (isIntegrityEntry(row.key)) continue;
        auto [type, text] = digestInput(*row.value);
        const SaveIntegrity::Verdict verdict = store.verdict(row.key, type, text);
        allSound = allSound && verdict != SaveIntegrity::Verdict::Failed;
        std::printf("%s %s %s %s\n", key.c_str(), kindWord(row.kind).c_str(),
                    shown(*row.value, true).c_str(), verdictWord(verdict));
    }
    return allSound;
}

}  // namespace

int runPrefsCommand(const eng::AppOptions& options) {
    // Read-only: inspection works beside a running game and never creates or moves anything.
    platform::SqlitePrefs prefs(platform::prefsFile(platform::resolveSaveDir(options.saveDir)),
                                {.readOnly = true});
    if (auto status = refusal(prefs, options)) return *status;
    SaverKeys keys = loadSaverKeys(eng::resolveDataDir(options) / "settings.json");
    platform::Md5 md5;
    eng::Random random;
    SaveIntegrity store(prefs, keys, md5, random);
    // Without the keys nothing can be verified (the loader has said why): rows read FAILED.
    int status = 0;
    if (options.prefs == "get")
        status = getCommand(store, prefs, options.prefsKey);
    else if (!dumpCommand(store, prefs) && options.prefs == "verify")
        status = 1;
    return keys.usable() ? status : 1;
}

}  // namespace fm
