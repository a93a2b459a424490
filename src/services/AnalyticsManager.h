// AnalyticsManager: the managers' door to the analytics service's named custom events.
#pragma once

#include "engine/scene/component.h"

#include <map>
#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class AnalyticsManager : public eng::Component {
public:
    /// Sends a custom event with this name.
    void PostAnalyticData(const std::string& name);
    /// Sends a custom event with named values.
    void PostAnalyticData(const std::string& name, const std::map<std::string, std::string>& obj);

    static void describe(eng::TypeInfo<AnalyticsManager>& t);
};

}  // namespace fm
