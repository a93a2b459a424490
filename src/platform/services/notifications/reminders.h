// Reminders: notifications due at a set time, kept across runs of the game.
#pragma once

#include "platform/clock/local_time.h"
#include "platform/services/notifications/notifier.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fm::platform {

struct Reminder {
    std::string title;
    std::string message;
    LocalTime due;
    std::string smallIconName;
};

class Reminders {
public:
    virtual ~Reminders() = default;
    /// Keeps `reminder` until its due time (reminders are never cancelled).
    virtual void schedule(const Reminder& reminder) = 0;
    /// Shows, through the notifier, every reminder due by `now`, and forgets them.
    virtual void poll(LocalTime now) = 0;
    /// Removes and returns the reminders already due at `now` without being shown: those whose
    /// time passed while the game was closed, asked for once at start.
    virtual std::vector<Reminder> takeMissed(LocalTime now) = 0;
};

/// Keeps the schedule in a JSON file of the save folder (rewritten whole, through a temporary
/// file, at each change); an unreadable file is reported and counts as empty. An empty path
/// keeps the schedule in memory only.
class LocalReminders final : public Reminders {
public:
    LocalReminders(std::filesystem::path file, Notifier& notifier);
    void schedule(const Reminder& reminder) override;
    void poll(LocalTime now) override;
    std::vector<Reminder> takeMissed(LocalTime now) override;
    const std::vector<Reminder>& pending() const { return pending_; }

private:
    std::vector<Reminder> takeDue(LocalTime now);
    void read();
    void write() const;

    std::filesystem::path file_;
    Notifier& notifier_;
    std::vector<Reminder> pending_;
    LocalTime earliest_ = LocalTime::max();  // so a poll with nothing due does no work
};

/// Keeps what it was asked, for tests; `missed` is what takeMissed hands out once.
class RecordingReminders final : public Reminders {
public:
    std::vector<Reminder> scheduled;
    std::vector<Reminder> missed;
    void schedule(const Reminder& reminder) override { scheduled.push_back(reminder); }
    void poll(LocalTime) override {}
    std::vector<Reminder> takeMissed(LocalTime) override { return std::exchange(missed, {}); }
};

}  // namespace fm::platform
