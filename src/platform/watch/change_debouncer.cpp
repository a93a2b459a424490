/*
 * Collects changed paths without duplicates and releases them together after a quiet time.
 */
#include "platform/watch/change_debouncer.h"

#include <algorithm>

namespace fm::platform {

void ChangeDebouncer::note(const std::filesystem::path& file, Clock::time_point when) {
    last_ = std::max(last_, when);
    if (std::find(pending_.begin(), pending_.end(), file) == pending_.end())
        pending_.push_back(file);
}

void ChangeDebouncer::takeSettled(Clock::time_point now, std::vector<std::filesystem::path>& out) {
    // With a quiet time of 150 ms and changes at 0 and 100 ms, nothing is released before 250 ms.
    if (pending_.empty() || now - last_ < quiet_) return;
    for (auto& file : pending_)
        out.push_back(std::move(file));
    pending_.clear();
}

}  // namespace fm::platform
