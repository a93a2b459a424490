/*
 * Builds each event as one line of JSON and passes it to write, which opens the file on first use,
 * rotates it when the line would not fit, and flushes. The first failed write sets failed_, and
 * later posts return before building anything.
 */
#include "platform/services/analytics/analytics_sink.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

namespace fm::platform {

namespace fs = std::filesystem;

// The clock is held by reference and must outlive this object.
JsonLinesAnalytics::JsonLinesAnalytics(fs::path file, const Clock& clock, std::uintmax_t maxBytes)
    : file_(std::move(file)), clock_(clock), maxBytes_(maxBytes) {}

fs::path JsonLinesAnalytics::previousFile() const {
    fs::path p = file_;
    // Extends the file name itself, so events.log becomes events.log.1 in the same directory.
    p += ".1";
    return p;
}

bool JsonLinesAnalytics::open() {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::app | std::ios::binary);
    auto size = fs::file_size(file_, ec);
    // Starting from the existing size makes the limit hold across runs. On an error file_size
    // returns a huge value, which would force a rotation.
    size_ = ec ? 0 : size;
    return out_.is_open();
}

void JsonLinesAnalytics::rotate() {
    out_.close();
    std::error_code ec;
    fs::rename(file_, previousFile(), ec);  // replaces the older previous file
    if (ec)
        eng::log::warn("analytics: cannot move {} to {}: {}; starting it over", file_.string(),
                       previousFile().string(), ec.message());
    // If the rename failed, the old lines are still here and trunc discards them, which keeps the
    // size bounded.
    out_.open(file_, std::ios::trunc | std::ios::binary);
    size_ = 0;
}

namespace {
// The replace handler keeps a name with broken UTF-8 from stopping the line.
std::string lineOf(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}
}  // namespace

void JsonLinesAnalytics::post(const std::string& name) {
    if (failed_) return;
    write(lineOf({{"time", formatLocalTime(clock_.now())}, {"event", name}}));
}

void JsonLinesAnalytics::postWithParameters(const std::string& name, const Parameters& parameters) {
    if (failed_) return;
    // Made an object explicitly so that an empty list is written as {} and not null. A repeated
    // key keeps its last value.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        values[key] = value;
    write(
        lineOf({{"time", formatLocalTime(clock_.now())}, {"event", name}, {"parameters", values}}));
}

void JsonLinesAnalytics::write(std::string text) {
    if (!out_.is_open()) open();
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one
    // rotates. An empty file is never rotated, so an oversized line is written whole.
    if (size_ > 0 && size_ + text.size() > maxBytes_) rotate();
    out_ << text;
    out_.flush();
    size_ += text.size();
    // A failed open also ends here, since writing to a closed stream sets its error state.
    if (!out_) {
        failed_ = true;
        eng::log::warn("analytics: cannot write {}; custom events are dropped for this run",
                       file_.string());
    }
}

}  // namespace fm::platform
