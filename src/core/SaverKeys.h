// SaverKeys: the private text and the five salts mixed into every saved value's digest.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace fm {

/// Loaded from the "saver" entry of settings.json. Changing either voids every existing save,
/// so they stay fixed for an installation; they are never written to the log.
struct SaverKeys {
    std::string privateKey;
    std::array<std::string, 5> keys;
};

/// Reads the keys from `settingsFile`; the environment variable FLETCHMOOR_SAVER_KEYS
/// ("private:salt0,salt1,salt2,salt3,salt4", meant for tests) overrides it. Bad or missing
/// settings are logged and give empty texts, so digests stay consistent within the run.
SaverKeys loadSaverKeys(const std::filesystem::path& settingsFile);

}  // namespace fm
