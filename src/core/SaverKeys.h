// SaverKeys: the private text and the five salts mixed into every saved value's digest.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class ReadContext;
}

namespace fm {

/// Loaded from the "saver" entry of settings.json. Changing either voids every existing save,
/// so they stay fixed for an installation; they are never written to the log.
struct SaverKeys {
    std::string privateKey;
    std::array<std::string, 5> keys;

    /// Letters and digits only: 23 for the private text, 11, 10, 11, 11 and 11 for the salts.
    bool usable() const;
};

/// Reads the keys from the "saver" entry of a settings text; problems are recorded in `ctx`
/// and then the result is not usable(). Never throws.
SaverKeys parseSaverKeys(std::string_view settingsJson, eng::ReadContext& ctx);

/// Reads the keys from the "saver" entry of `settingsFile`. When the entry is missing or
/// unusable, one error naming it is logged and the result is not usable(): nothing is saved in
/// such a run, since every digest it wrote would fail in a run with the right settings.
SaverKeys loadSaverKeys(const std::filesystem::path& settingsFile);

/// The data check of the "saver" entry: problems read "settings.json: saver.keys[1]: ...".
/// A file that cannot be read or parsed is left to the check of the file itself.
void checkSaverSettings(const std::filesystem::path& settingsFile,
                        std::vector<std::string>& problems);

}  // namespace fm
