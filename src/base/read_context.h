// ReadContext: where a reader of outside text is (file and JSON path) and what it found wrong.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using Json = nlohmann::ordered_json;

/// Every reader of outside text (data files, input scripts, saved records) reads through one of
/// these: it never throws, and each problem reads "file: json.path: what was expected, got what",
/// so the data check and the game's log say the same thing about the same file. A value that
/// cannot be read keeps the caller's default.
class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    /// Records "file: json.path: message".
    void error(const std::string& message);
    /// Records "file: where: message" for a path saved earlier (a reference resolved late).
    void errorAt(const std::string& where, const std::string& message);
    /// Records "file: json.path: expected WHAT, got VALUE".
    void expected(std::string_view what, const Json& got);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    /// The JSON path being read, like objects[4].components.SimpleTarget.m_points.
    std::string path() const;

    /// Pushes one step of the JSON path for as long as it lives.
    class Step {
    public:
        Step(ReadContext& ctx, std::string key) : ctx_(ctx) {
            ctx_.steps_.push_back(std::move(key));
        }
        Step(ReadContext& ctx, std::size_t index) : ctx_(ctx) {
            ctx_.steps_.push_back("[" + std::to_string(index) + "]");
        }
        ~Step() { ctx_.steps_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ReadContext& ctx_;
    };

    // ---- whole texts ----
    /// Parses JSON text; a syntax error or a number out of range is recorded (with its byte
    /// offset) and `out` is left null.
    bool parse(std::string_view text, Json& out);
    /// Reads a whole file into `out`; a file that cannot be read is recorded.
    bool readFile(const std::filesystem::path& path, std::string& out);
    /// readFile, then parse.
    bool parseFile(const std::filesystem::path& path, Json& out);

    // ---- one value of a known kind: false (after recording why) when it is not that kind ----
    bool value(const Json& j, bool& out);
    /// An integer in int's range (a float with no fraction is accepted).
    bool value(const Json& j, int& out);
    bool value(const Json& j, std::int64_t& out);
    /// A finite number that fits in a float.
    bool value(const Json& j, float& out);
    bool value(const Json& j, double& out);
    bool value(const Json& j, std::string& out);
    /// An array of exactly `n` numbers that fit in floats; `what` names it in the error.
    bool numbers(const Json& j, std::size_t n, float* out, std::string_view what);
    bool isObject(const Json& j, std::string_view what = "an object");
    bool isArray(const Json& j, std::string_view what = "an array");

    // ---- members of an object ----
    /// The member `key` of `object`, or null when `object` is not an object or has no such key.
    static const Json* member(const Json& object, std::string_view key);
    /// Reads member `key` into `out` when present (with `key` on the path); false when absent
    /// or of the wrong kind (the latter recorded). `out` keeps its value unless read.
    template <class T>
    bool read(const Json& object, std::string_view key, T& out) {
        const Json* j = member(object, key);
        if (!j) return false;
        Step step(*this, std::string(key));
        return value(*j, out);
    }
    /// As read, but true when `key` is absent: false only when it is there and unusable.
    template <class T>
    bool optional(const Json& object, std::string_view key, T& out) {
        return !member(object, key) || read(object, key, out);
    }
    /// As read, but a missing member is recorded too.
    template <class T>
    bool require(const Json& object, std::string_view key, T& out) {
        if (!member(object, key)) {
            error("missing \"" + std::string(key) + "\"");
            return false;
        }
        return read(object, key, out);
    }

private:
    std::string file_;
    std::vector<std::string> steps_;
    std::vector<std::string> errors_;
};

/// A short text of a JSON value for error messages (cut after 40 characters).
std::string shownJson(const Json& j);

}  // namespace eng
