// NotificationTester: a debug button's component that shows a test toast.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class NotificationTester : public eng::Component {
public:
    std::string text = "This is a test !";

    /// Shows `text` through the registry's toast (nothing without one).
    void ShowNotification();

    static void describe(eng::TypeInfo<NotificationTester>& t);
};

}  // namespace fm
