/*
 * Holds reminders in a list mirrored to a JSON file. The constructor loads the file, schedule()
 * appends to the list, and takeDue() removes what has come due for both poll() and takeMissed();
 * each change to the list rewrites the file. `earliest_` is kept equal to the smallest due time in
 * the list, so each path that adds or removes reminders must update it.
 */
#include "platform/services/notifications/reminders.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>

namespace fm::platform {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

LocalReminders::LocalReminders(fs::path file, Notifier& notifier)
    : file_(std::move(file)), notifier_(notifier) {
    read();
}

void LocalReminders::schedule(const Reminder& reminder) {
    pending_.push_back(reminder);
    earliest_ = std::min(earliest_, reminder.due);
    write();
}

// With reminders due at 10:00, 12:00 and 11:00, a call at 11:00 returns the first and last in that
// order, keeps the 12:00 one and sets `earliest_` to 12:00.
std::vector<Reminder> LocalReminders::takeDue(LocalTime now) {
    std::vector<Reminder> due;
    if (now < earliest_) return due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Reminder& r) { return r.due > now; });
    due.assign(split, pending_.end());
    pending_.erase(split, pending_.end());
    earliest_ = LocalTime::max();
    for (const Reminder& r : pending_)
        earliest_ = std::min(earliest_, r.due);
    if (!due.empty()) write();
    return due;
}

void LocalReminders::poll(LocalTime now) {
    // The reminders have left the list and the file before they are shown, and the result of
    // show() is ignored, so a failed one is not tried again.
    for (const Reminder& r : takeDue(now))
        notifier_.show(r.title, r.message);
}

std::vector<Reminder> LocalReminders::takeMissed(LocalTime now) {
    // Takes from the same list as poll(), so it must run before the first poll(), which would show
    // the missed ones itself.
    return takeDue(now);
}

void LocalReminders::read() {
    if (file_.empty() || !fs::exists(file_)) return;
    std::ifstream in(file_, std::ios::binary);
    // With exceptions off, broken JSON yields a discarded value, which fails the array test below.
    Json root = Json::parse(in, nullptr, false);
    if (!root.is_array()) {
        eng::log::warn("reminders: {} is not a JSON list of reminders; starting with none",
                       file_.string());
        return;
    }
    for (const Json& e : root) {
        // A missing or non-string field reads as empty text; the checks come first because
        // indexing a const object with an absent key is undefined.
        auto text = [&e](const char* key) {
            return e.is_object() && e.contains(key) && e[key].is_string()
                       ? e[key].get<std::string>()
                       : std::string();
        };
        std::optional<LocalTime> due = parseLocalTime(text("due"));
        if (!due) {
            eng::log::warn(
                "reminders: {}: a reminder without a valid \"due\" time "
                "(YYYY-MM-DDTHH:MM:SS) is dropped",
                file_.string());
            continue;
        }
        pending_.push_back({text("title"), text("message"), *due, text("smallIcon")});
        earliest_ = std::min(earliest_, *due);
    }
}

void LocalReminders::write() const {
    if (file_.empty()) return;
    Json root = Json::array();
    for (const Reminder& r : pending_)
        root.push_back({{"title", r.title},
                        {"message", r.message},
                        {"due", formatLocalTime(r.due)},
                        {"smallIcon", r.smallIconName}});
    fs::path temp = file_;
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in a title or message is replaced; the default handler would throw.
        out << root.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    // The stream is closed by now, and the rename swaps in the whole file, so a failed write
    // leaves the old one in place.
    if (!ec) fs::rename(temp, file_, ec);
    if (ec)
        eng::log::warn("reminders: cannot write {} ({}); the reminders are kept for this run only",
                       file_.string(), ec.message());
}

}  // namespace fm::platform
