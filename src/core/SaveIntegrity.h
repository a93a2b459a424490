// SaveIntegrity: typed values in the preference store, each guarded by an MD5 integrity record.
#pragma once

#include "core/SaverKeys.h"

#include <string>
#include <string_view>

namespace eng {
class Random;
}
namespace fm::platform {
class Prefs;
class Md5;
}  // namespace fm::platform

namespace fm {

/// For a key K the store holds K (the value), K + "_encryption_check" (the digest text) and
/// K + "_used_key" (the salt index). The digest covers K, the type word, the private text, the
/// salt and the value text, so a value edited outside the game no longer verifies.
class SaveIntegrity {
public:
    /// How a stored value stands against its integrity record.
    enum class Verdict { Verified, Unchecked, Failed };

    SaveIntegrity(platform::Prefs& prefs, const SaverKeys& keys, platform::Md5& md5,
                  eng::Random& random);

    /// Each save writes its three entries in one transaction.
    void saveInt(const std::string& key, int value);
    void saveFloat(const std::string& key, float value);
    void saveString(const std::string& key, const std::string& value);

    /// The verified value, else `fallback` (a present but wrong digest is logged).
    int getInt(const std::string& key, int fallback);
    bool getBool(const std::string& key, bool fallback);
    float getFloat(const std::string& key, float fallback);
    std::string getString(const std::string& key, const std::string& fallback);

    /// Checks the stored record of K against the value text V, logging a mismatch.
    bool check(const std::string& key, std::string_view type, std::string_view value);
    /// As check, without logging, telling a missing record from a wrong one.
    Verdict verdict(const std::string& key, std::string_view type, std::string_view value);
    /// Writes the two integrity entries for K with a fresh salt.
    void saveEncryption(const std::string& key, std::string_view type, std::string_view value);

    /// The 32-digit digest of K with the salt `index` (0..4) and value text V.
    std::string digest(std::string_view key, std::string_view type, int index,
                       std::string_view value);

    /// Value texts the digest covers: plain decimal, and floor(value * 1000) for floats.
    static std::string valueText(int value);
    static std::string floatValueText(float value);

    static constexpr std::string_view kCheckSuffix = "_encryption_check";
    static constexpr std::string_view kSaltSuffix = "_used_key";

private:
    platform::Prefs& prefs_;
    const SaverKeys& keys_;
    platform::Md5& md5_;
    eng::Random& random_;
};

}  // namespace fm
