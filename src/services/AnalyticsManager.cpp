/*
 * Passes named events on to the World's Analytics subsystem: a bare name goes through
 * Analytics::post, a name with values straight to the subsystem's sink.
 */
#include "services/AnalyticsManager.h"

#include "core/Analytics.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"

namespace fm {

void AnalyticsManager::PostAnalyticData(const std::string& name) {
    Analytics::post(world(), name);
}

void AnalyticsManager::PostAnalyticData(const std::string& name,
                                        const std::map<std::string, std::string>& obj) {
    // In a World with no Analytics subsystem the event is dropped without a message.
    if (auto* a = world().subsystem<Analytics>())
        a->sink().postWithParameters(name, {obj.begin(), obj.end()});
}

void AnalyticsManager::describe(eng::TypeInfo<AnalyticsManager>& t) {
    // The cast picks the overload that takes only a name; the bare member name would be ambiguous.
    t.method("PostAnalyticData", static_cast<void (AnalyticsManager::*)(const std::string&)>(
                                     &AnalyticsManager::PostAnalyticData));
}

}  // namespace fm
