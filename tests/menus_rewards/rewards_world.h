// RewardsWorld: the interface test world with the economy, audio and reward screen types, a
// message box that starts the coin burst with the coin message, and a recording reminder.
#pragma once

#include "core/ICoinsEffect.h"
#include "economy/AchievmentManager.h"
#include "economy/QuestAndEventsManager.h"
#include "menus/IGiftReminder.h"
#include "ui_world.h"

#include <string>
#include <vector>

namespace fm::test {

/// Shows nothing; records each coin message and starts the burst of the spawner beneath it,
/// as the scene's message boxes do.
class BurstingCoinsBox : public eng::Component, public ICoinsEffect {
public:
    std::vector<std::string> messages;
    void ShowCoinsEffect(const std::string& message) override;
    static void describe(eng::TypeInfo<BurstingCoinsBox>&) {}
};

/// Records every reminder asked for.
class RecordingReminder : public eng::Component, public IGiftReminder {
public:
    struct Call {
        std::string title, message, icon;
        platform::Ticks delay;
    };
    std::vector<Call> calls;
    void SetNotification(const std::string& title, const std::string& message,
                         platform::Ticks delay, const std::string& smallIcon, eng::Color) override {
        calls.push_back({title, message, smallIcon, delay});
    }
    static void describe(eng::TypeInfo<RecordingReminder>&) {}
};

class RewardsWorld {
public:
    RewardsWorld();
    UiWorld u;

    eng::World& world() { return u.world(); }
    /// The managers with `overrides` for their components, plus `objects`, one frame run.
    void load(const std::string& overrides, const std::string& objects) {
        u.cw.loadWithManagers(overrides, objects);
    }
    AchievmentManager& achievments();
    QuestAndEventsManager& events();
    int coins() { return u.cw.game().coins; }
    /// The object at "Root/Child/…", found whether it is active or not (the root must be).
    eng::GameObject& at(const std::string& path);
};

}  // namespace fm::test
