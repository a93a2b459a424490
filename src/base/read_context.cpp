/*
 * Reads JSON text and typed values, turning each failure into a stored message and a false return.
 * Step objects push and pop the path that error() puts in front of a message, so a Step must be
 * alive while its value is read. The typed reads write their output only after the checks pass,
 * while parse nulls its output first. Narrower reads build on wider ones: int goes through int64,
 * float through double, numbers through float.
 */
#include "base/read_context.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace eng {

namespace {

/// Compact JSON text as dump() writes it, stopped once `out` passes `most` characters: a
/// mutated file nested a million levels deep must not recurse a million times here.
void writeShort(const Json& j, std::string& out, std::size_t most) {
    // Each level adds at least its bracket, so this also stops the recursion after about 40
    // levels.
    if (out.size() > most) return;
    if (!j.is_structured()) {
        // Without the replace handler dump throws on invalid UTF-8, and reporting an error must
        // not throw.
        out += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += j.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= most; ++it) {
        if (!first) out += ',';
        first = false;
        if (j.is_object())
            out +=
                Json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ':';
        writeShort(*it, out, most);
    }
    out += j.is_array() ? ']' : '}';
}

}  // namespace

std::string shownJson(const Json& j) {
    std::string s;
    writeShort(j, s, 40);
    // Exactly 40 characters stay whole; 41 become the first 37 and three dots.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string ReadContext::path() const {
    std::string out;
    for (const std::string& s : steps_) {
        // An empty key ("" in a file) is a step too; front() of it would be undefined.
        if (!out.empty() && (s.empty() || s.front() != '[')) out += '.';
        out += s;
    }
    return out;
}

void ReadContext::error(const std::string& message) {
    errorAt(path(), message);
}

void ReadContext::errorAt(const std::string& where, const std::string& message) {
    errors_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
}

void ReadContext::expected(std::string_view what, const Json& got) {
    error("expected " + std::string(what) + ", got " + shownJson(got));
}

bool ReadContext::parse(std::string_view text, Json& out) {
    out = nullptr;
    try {
        // Comments are allowed so that data files can say what they hold and how to use them.
        out = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // parse_error and out_of_range alike ("1e999" overflows while parsing).
        out = nullptr;
        error(std::string("not valid JSON: ") + e.what());
        return false;
    }
}

bool ReadContext::readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error("cannot read the file");
        return false;
    }
    std::ostringstream text;
    // Inserting an empty file sets failbit on text, not on in, so an empty file still returns true
    // with an empty string; parse then records it as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) {
        error("cannot read the file");
        return false;
    }
    out = std::move(text).str();
    return true;
}

bool ReadContext::parseFile(const std::filesystem::path& path, Json& out) {
    std::string text;
    return readFile(path, text) && parse(text, out);
}

bool ReadContext::value(const Json& j, bool& out) {
    // The comma records the error, then yields false as the result; the reads below use the same
    // form.
    if (!j.is_boolean()) return expected("true or false", j), false;
    out = j.get<bool>();
    return true;
}

bool ReadContext::value(const Json& j, std::int64_t& out) {
    if (j.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives here
        // and would turn negative in the get below.
        if (j.is_number_unsigned() &&
            j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return error("integer " + shownJson(j) + " is out of range"), false;
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        // 3.0 passes as 3, 3.5 does not. Integers too big for 64 bits are parsed as floats and
        // fail the range check.
        double d = j.get<double>();
        // 2^63 is exact as a double: the range check cannot round into overflow.
        if (std::isfinite(d) && std::floor(d) == d && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    return expected("an integer", j), false;
}

bool ReadContext::value(const Json& j, int& out) {
    std::int64_t n = 0;
    if (!j.is_number()) return expected("an integer", j), false;
    // Reading 64 bits first lets 3000000000 arrive intact and be refused by the range test instead
    // of wrapping.
    if (!value(j, n)) return false;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return error("integer " + shownJson(j) + " is out of range"), false;
    out = static_cast<int>(n);
    return true;
}

bool ReadContext::value(const Json& j, double& out) {
    if (!j.is_number()) return expected("a number", j), false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return error("number " + shownJson(j) + " is out of range"), false;
    out = d;
    return true;
}

bool ReadContext::value(const Json& j, float& out) {
    double d = 0;
    if (!value(j, d)) return false;
    // Converting a double outside float's range is undefined behaviour, not infinity.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        return error("number " + shownJson(j) + " is too large"), false;
    out = static_cast<float>(d);
    return true;
}

bool ReadContext::value(const Json& j, std::string& out) {
    if (!j.is_string()) return expected("a string", j), false;
    out = j.get<std::string>();
    return true;
}

bool ReadContext::numbers(const Json& j, std::size_t n, float* out, std::string_view what) {
    constexpr std::size_t kMost = 16;
    // An n over kMost is refused too, since it would overrun the fixed buffer below.
    if (!j.is_array() || j.size() != n || n > kMost) return expected(what, j), false;
    // Kinds are checked first, so a wrong element reports the whole array; the later loop reports
    // a number too large for float by its index.
    for (const Json& e : j)
        if (!e.is_number()) return expected(what, j), false;
    // Collected here first so that out stays untouched when a later element fails.
    float read[kMost];
    for (std::size_t i = 0; i < n; ++i) {
        Step step(*this, i);
        if (!value(j[i], read[i])) return false;
    }
    std::copy(read, read + n, out);
    return true;
}

bool ReadContext::isObject(const Json& j, std::string_view what) {
    if (j.is_object()) return true;
    expected(what, j);
    return false;
}

bool ReadContext::isArray(const Json& j, std::string_view what) {
    if (j.is_array()) return true;
    expected(what, j);
    return false;
}

const Json* ReadContext::member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer leads into object itself, so it lasts only until that object changes or dies.
    return it == object.end() ? nullptr : &*it;
}

}  // namespace eng
