#include "core/RecordJson.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fm {

using Json = nlohmann::json;

void RecordWriter::name(std::string_view n) {
    if (out_.size() > 1) out_ += ',';
    out_ += Json(std::string(n)).dump();
    out_ += ':';
}

void RecordWriter::operator()(std::string_view n, int value) {
    name(n);
    out_ += std::to_string(value);
}

void RecordWriter::operator()(std::string_view n, bool value) {
    name(n);
    out_ += value ? "true" : "false";
}

void RecordWriter::operator()(std::string_view n, float value) {
    name(n);
    // JSON has no infinities or NaN; the nearest representable number keeps the text valid.
    if (std::isnan(value))
        value = 0;
    else if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
}

void RecordWriter::operator()(std::string_view n, const std::string& value) {
    name(n);
    // Invalid UTF-8 is replaced rather than making the whole record unwritable.
    out_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

struct RecordReader::Doc {
    Json json;
};

RecordReader::RecordReader(std::string_view text) : doc_(std::make_unique<Doc>()) {
    doc_->json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc_->json.is_discarded())
        problem_ = "not valid JSON";
    else if (!doc_->json.is_object())
        problem_ = "not a JSON object";
}

RecordReader::~RecordReader() = default;

namespace {
const Json* member(const Json& j, std::string_view name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

void RecordReader::operator()(std::string_view n, int& value) {
    const Json* m = member(doc_->json, n);
    if (!m || !ok()) return;
    if (m->is_number_integer()) {
        auto v = m->is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                               m->get<std::uint64_t>(), INT64_MAX))
                                         : m->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(v);
            return;
        }
    }
    problem_ = "member \"" + std::string(n) + "\" is not an integer";
}

void RecordReader::operator()(std::string_view n, bool& value) {
    const Json* m = member(doc_->json, n);
    if (!m || !ok()) return;
    if (m->is_boolean())
        value = m->get<bool>();
    else
        problem_ = "member \"" + std::string(n) + "\" is not true or false";
}

void RecordReader::operator()(std::string_view n, float& value) {
    const Json* m = member(doc_->json, n);
    if (!m || !ok()) return;
    if (m->is_number())
        value = m->get<float>();
    else
        problem_ = "member \"" + std::string(n) + "\" is not a number";
}

void RecordReader::operator()(std::string_view n, std::string& value) {
    const Json* m = member(doc_->json, n);
    if (!m || !ok()) return;
    if (m->is_string())
        value = m->get<std::string>();
    else
        problem_ = "member \"" + std::string(n) + "\" is not a text";
}

bool readRecordText(std::string_view, std::string_view key, const std::string& problem, bool ok) {
    if (ok) return true;
    eng::log::warn("saved record {} is unreadable ({}); treated as nothing saved", key, problem);
    return false;
}

}  // namespace fm
