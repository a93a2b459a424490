// Prefs: the persistent key/value preference store (typed ints, floats and strings).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fm::platform {

/// The kind column of a stored entry; the numbers are written to disk.
enum class PrefKind { Int = 0, Float = 1, String = 2 };

/// One stored value: an int, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

PrefKind kindOf(const PrefValue& value);
const char* kindName(PrefKind kind);

/// One key with its value, for batched writes and listings.
struct PrefEntry {
    std::string key;
    PrefValue value;
};

/// A store of typed values by case-sensitive key. A write is visible to the next read at once.
class Prefs {
public:
    virtual ~Prefs() = default;

    /// The stored value, or nothing when the key is absent.
    virtual std::optional<PrefValue> get(std::string_view key) = 0;
    /// Writes every entry or none of them (one transaction), replacing values of any kind.
    virtual void set(std::span<const PrefEntry> entries) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void removeAll() = 0;
    /// Every entry, ordered by key.
    virtual std::vector<PrefEntry> entries() = 0;

    // Typed reads: the default when the key is absent or holds another kind.
    int getInt(std::string_view key, int fallback);
    float getFloat(std::string_view key, float fallback);
    std::string getString(std::string_view key, const std::string& fallback);
    bool hasKey(std::string_view key) { return get(key).has_value(); }

    void setInt(std::string key, int value);
    void setFloat(std::string key, float value);
    void setString(std::string key, std::string value);
};

}  // namespace fm::platform
