// Reminders: a notification scheduled by the daily gift shows when due while the game runs,
// and a start after a due time missed while the game was closed says the gift is ready.
#include "base/maths.h"
#include "economy/EconomyRefs.h"
#include "engine/uikit/text.h"
#include "services/SocialManager.h"
#include "services_world.h"
#include "ui/NotificationManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace fm::test {
namespace {

namespace fs = std::filesystem;

// Converted to the platform's tick type once, so that products such as 2 * kHour can be passed
// straight to the clock and to SetNotification.
const platform::Ticks kHour = std::chrono::duration_cast<platform::Ticks>(std::chrono::hours(1));

std::string toast(ServicesWorld& s) {
    return NotificationManager::of(s.world())->_text->text;
}

void remindInTwoHours(ServicesWorld& s) {
    registryManager<SocialManager>(s.world())->SetNotification(
        "Fletchmoor", "A new chest", 2 * kHour, "anp_star2", {0, 1, 1, 1});
}

TEST(Reminders, AReminderShowsOnceWhenDueWhileTheGameRuns) {
    ServicesWorld s;
    s.load();
    remindInTwoHours(s);
    // A frame before the due time must show nothing.
    s.u.step();
    EXPECT_TRUE(s.notifier->shown.empty());
    s.u.cw.clock->advance(2 * kHour);
    // Several frames after the due time, so a reminder shown again on a later frame would appear
    // as a second entry in the list.
    s.u.step(3);
    EXPECT_EQ(s.notifier->shown, std::vector<std::string>{"Fletchmoor: A new chest"});
    EXPECT_NE(toast(s), SocialManager::kGiftReadyText) << "it was shown, so no toast later";
}

TEST(Reminders, AStartAfterAMissedDueTimeSaysTheGiftIsReadyOnce) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir =
        fs::temp_directory_path() / ("fm_services_reminder_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The block ends this world before the reminder is due, so the file is all that the later runs
    // inherit.
    const fs::path file = dir / "reminders.json";
    {
        ServicesWorld s({.remindersFile = file});
        s.load();
        remindInTwoHours(s);
    }
    struct Run {
        int hoursLater;
        bool ready;
    };
    // With the reminder due at 2 hours, the start at 1 finds it still pending, the one at 3
    // reports it as missed, and the one at 4 stays silent because it has been told.
    for (Run r : {Run{1, false}, Run{3, true}, Run{4, false}}) {
        ServicesWorld s({.remindersFile = file});
        // The clock moves before the scene loads, so the managers already see the later time when
        // they start.
        s.u.cw.clock->advance(r.hoursLater * kHour);
        s.load();
        EXPECT_EQ(toast(s) == SocialManager::kGiftReadyText, r.ready)
            << r.hoursLater << " hours later";
        EXPECT_TRUE(s.notifier->shown.empty()) << "a missed reminder is told by the toast";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fm::test
