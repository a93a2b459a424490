#include "platform/services/analytics/analytics_sink.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

namespace fm::platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, const Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

void JsonLinesAnalytics::post(const std::string& name) {
    if (failed_) return;
    if (!out_.is_open()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app | std::ios::binary);
    }
    nlohmann::ordered_json line = {{"time", formatLocalTime(clock_.now())}, {"event", name}};
    // The replace handler keeps a name with broken UTF-8 from stopping the line.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        failed_ = true;
        eng::log::warn("analytics: cannot write {}; custom events are dropped for this run",
                       file_.string());
    }
}

}  // namespace fm::platform
