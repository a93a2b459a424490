// Analytics: the World's analytics service; the game sends its named custom events through it.
#pragma once

#include "engine/scene/subsystem.h"
#include "platform/services/analytics/analytics_sink.h"

#include <memory>
#include <string>

namespace eng {
class World;
}

namespace fm {

/// One per World, around the platform's sink. Without one, events are dropped: analytics never
/// changes what the game does.
class Analytics final : public eng::Subsystem {
public:
    explicit Analytics(std::unique_ptr<platform::AnalyticsSink> sink) : sink_(std::move(sink)) {}

    /// Sends a custom event with this name.
    void PostAnalyticData(const std::string& name) { sink_->post(name); }
    platform::AnalyticsSink& sink() { return *sink_; }

    /// Sends through the World's analytics, if it has one.
    static void post(eng::World& world, const std::string& name);

private:
    std::unique_ptr<platform::AnalyticsSink> sink_;
};

}  // namespace fm
