// Analytics: where the game's named custom events go (an outside service on a phone).
#pragma once

#include "engine/scene/subsystem.h"

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace fm {

/// One per World. Without one, events are dropped: analytics never changes what the game does.
class Analytics : public eng::Subsystem {
public:
    /// Sends a custom event with this name.
    virtual void PostAnalyticData(const std::string& name) = 0;

    /// Sends through the World's analytics, if it has one.
    static void post(eng::World& world, const std::string& name);
};

/// Keeps every event in order; tests read `events`.
class RecordingAnalytics final : public Analytics {
public:
    std::vector<std::string> events;
    void PostAnalyticData(const std::string& name) override { events.push_back(name); }
};

}  // namespace fm
