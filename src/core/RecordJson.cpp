/*
 * Builds saved records as compact JSON text and reads them back by member name. A record's
 * members() drives both sides by calling the visitor once per member: the writer appends to one
 * growing string, while the reader looks names up in a parsed document. The reader keeps its first
 * problem and ignores the members after it, so a caller must check ok() before using what was
 * filled in.
 */
#include "core/RecordJson.h"

#include "base/log.h"
#include "base/read_context.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fm {

using Json = nlohmann::json;

void RecordWriter::name(std::string_view n) {
    // The text starts as "{", so a size above 1 means a member is already written and a comma is
    // due.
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
    // Ignores the locale, so the decimal sign is the point that JSON requires.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, res.ptr);
}

void RecordWriter::operator()(std::string_view n, const std::string& value) {
    name(n);
    // Invalid UTF-8 is replaced rather than making the whole record unwritable.
    out_ += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

struct RecordReader::Doc {
    eng::Json json;
    std::unique_ptr<eng::ReadContext> own;  // when no context was given
    // Points at own or at the caller's context, which must then outlive the reader.
    eng::ReadContext* ctx = nullptr;
};

RecordReader::RecordReader(std::string_view text) : RecordReader(text, nullptr) {}

RecordReader::RecordReader(std::string_view text, eng::ReadContext& ctx)
    : RecordReader(text, &ctx) {}

RecordReader::RecordReader(std::string_view text, eng::ReadContext* ctx)
    : doc_(std::make_unique<Doc>()) {
    if (!ctx) {
        doc_->own = std::make_unique<eng::ReadContext>("record");
        ctx = doc_->own.get();
    }
    doc_->ctx = ctx;
    // A context passed in may already hold errors from other texts, so it is growth in the count
    // that marks a problem with this one.
    const std::size_t before = ctx->errors().size();
    if (ctx->parse(text, doc_->json)) ctx->isObject(doc_->json);
    if (ctx->errors().size() > before) problem_ = ctx->errors().back();
}

RecordReader::~RecordReader() = default;

// Can be defined here because the four overloads below are what instantiate it.
template <class T>
void RecordReader::read(std::string_view n, T& value) {
    if (!ok()) return;  // the first problem makes the whole text unusable
    eng::ReadContext& ctx = *doc_->ctx;
    const std::size_t before = ctx.errors().size();
    ctx.read(doc_->json, n, value);
    if (ctx.errors().size() > before) problem_ = ctx.errors().back();
}

void RecordReader::operator()(std::string_view n, int& value) {
    read(n, value);
}

void RecordReader::operator()(std::string_view n, bool& value) {
    read(n, value);
}

void RecordReader::operator()(std::string_view n, float& value) {
    read(n, value);
}

void RecordReader::operator()(std::string_view n, std::string& value) {
    read(n, value);
}

// Being no template, it keeps the logger out of the header that readRecord lives in.
bool readRecordText(std::string_view, std::string_view key, const std::string& problem, bool ok) {
    if (ok) return true;
    eng::log::warn("saved record {} is unreadable ({}); treated as nothing saved", key, problem);
    return false;
}

}  // namespace fm
