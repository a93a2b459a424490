/*
 * Stores a value next to a salted MD5 digest and, on reading, accepts the value only when the
 * digest matches. Saving picks a random index into the key list and writes value, digest and index
 * in one set() call. Reading turns the fetched value into the same text as at saving and compares
 * digests in verdict(); anything but Verified yields the fallback. The text forms and the digest
 * layout must not change, or existing saves stop verifying.
 */
#include "core/SaveIntegrity.h"

#include "base/log.h"
#include "base/random.h"
#include "platform/crypto/md5.h"
#include "platform/prefs/prefs.h"

#include <array>
#include <cmath>
#include <limits>

namespace fm {

using platform::PrefEntry;

SaveIntegrity::SaveIntegrity(platform::Prefs& prefs, const SaverKeys& keys, platform::Md5& md5,
                             eng::Random& random)
    : prefs_(prefs), keys_(keys), md5_(md5), random_(random) {}

std::string SaveIntegrity::valueText(int value) {
    return std::to_string(value);
}

// Covers a float by its thousandths, rounded down: 1.5 gives "1500" and -0.0015 gives "-2".
// Smaller differences can share one text.
std::string SaveIntegrity::floatValueText(float value) {
    // The product is taken in float, as the digest has always been computed.
    double floored = std::floor(static_cast<double>(value * 1000.0f));
    // Catches NaN, the infinities and a product that overflowed, none of which can be cast to an
    // integer.
    if (!std::isfinite(floored)) return "0";
    constexpr double kMax = static_cast<double>(std::numeric_limits<long long>::max());
    // As a double, kMax rounds up to 2^63, one past the largest long long, so the test needs >= to
    // keep the cast below in range.
    if (floored >= kMax) return std::to_string(std::numeric_limits<long long>::max());
    if (floored <= -kMax) return std::to_string(std::numeric_limits<long long>::min());
    return std::to_string(static_cast<long long>(floored));
}

// Hashes key, type, private key, salt and value joined by underscores: key "xp" with int 5 starts
// "xp_int_" and ends "_5". The index must lie within keys_.keys; verdict() tests that before
// calling.
std::string SaveIntegrity::digest(std::string_view key, std::string_view type, int index,
                                  std::string_view value) {
    std::string text;
    const std::string& salt = keys_.keys[static_cast<std::size_t>(index)];
    text.reserve(key.size() + type.size() + keys_.privateKey.size() + salt.size() + value.size() +
                 4);
    text.append(key).append("_").append(type).append("_").append(keys_.privateKey);
    text.append("_").append(salt).append("_").append(value);
    return md5_.hex(text);
}

namespace {
std::string withSuffix(std::string_view key, std::string_view suffix) {
    std::string s;
    s.reserve(key.size() + suffix.size());
    s.append(key).append(suffix);
    return s;
}

// The value is moved into the first entry before the digest is computed, so text must view storage
// other than value, as it does in the callers below.
void saveThree(platform::Prefs& prefs, const std::string& key, platform::PrefValue value,
               SaveIntegrity& self, std::string_view type, std::string_view text, int salt) {
    std::array<PrefEntry, 3> entries{
        PrefEntry{key, std::move(value)},
        PrefEntry{withSuffix(key, SaveIntegrity::kCheckSuffix), self.digest(key, type, salt, text)},
        PrefEntry{withSuffix(key, SaveIntegrity::kSaltSuffix), salt}};
    prefs.set(entries);
}
}  // namespace

void SaveIntegrity::saveInt(const std::string& key, int value) {
    int salt = random_.range(0, 5);
    saveThree(prefs_, key, value, *this, "int", valueText(value), salt);
}

void SaveIntegrity::saveFloat(const std::string& key, float value) {
    int salt = random_.range(0, 5);
    saveThree(prefs_, key, value, *this, "float", floatValueText(value), salt);
}

void SaveIntegrity::saveString(const std::string& key, const std::string& value) {
    int salt = random_.range(0, 5);
    saveThree(prefs_, key, value, *this, "string", value, salt);
}

// Writes the digest and index alone; the value itself is not stored here.
void SaveIntegrity::saveEncryption(const std::string& key, std::string_view type,
                                   std::string_view value) {
    int salt = random_.range(0, 5);
    std::array<PrefEntry, 2> entries{
        PrefEntry{withSuffix(key, kCheckSuffix), digest(key, type, salt, value)},
        PrefEntry{withSuffix(key, kSaltSuffix), salt}};
    prefs_.set(entries);
}

SaveIntegrity::Verdict SaveIntegrity::verdict(const std::string& key, std::string_view type,
                                              std::string_view value) {
    auto stored = prefs_.get(withSuffix(key, kCheckSuffix));
    // Kept apart from a wrong digest: check() refuses both but warns only about the latter.
    if (!stored) return Verdict::Unchecked;
    int salt = prefs_.getInt(withSuffix(key, kSaltSuffix), 0);
    // The index comes from the store, so it is bounded before digest() uses it. With no keys
    // loaded, every index fails here.
    if (salt < 0 || salt >= static_cast<int>(keys_.keys.size())) return Verdict::Failed;
    const std::string* text = std::get_if<std::string>(&*stored);
    // A digest entry that is not a string counts as failed too.
    if (!text || *text != digest(key, type, salt, value)) return Verdict::Failed;
    return Verdict::Verified;
}

bool SaveIntegrity::check(const std::string& key, std::string_view type, std::string_view value) {
    Verdict v = verdict(key, type, value);
    // Only the key is named: digests and the private text stay out of the log.
    if (v == Verdict::Failed) eng::log::warn("Check encryption failed for {}", key);
    return v == Verdict::Verified;
}

int SaveIntegrity::getInt(const std::string& key, int fallback) {
    // With nothing stored, v is already the fallback, so the outcome of the check does not matter.
    int v = prefs_.getInt(key, fallback);
    return check(key, "int", valueText(v)) ? v : fallback;
}

bool SaveIntegrity::getBool(const std::string& key, bool fallback) {
    // Shares the int form, and 1 alone is true: a verified 2 reads as false even when the fallback
    // is true.
    return getInt(key, fallback ? 1 : 0) == 1;
}

float SaveIntegrity::getFloat(const std::string& key, float fallback) {
    float v = prefs_.getFloat(key, fallback);
    return check(key, "float", floatValueText(v)) ? v : fallback;
}

std::string SaveIntegrity::getString(const std::string& key, const std::string& fallback) {
    std::string v = prefs_.getString(key, fallback);
    return check(key, "string", v) ? v : fallback;
}

}  // namespace fm
