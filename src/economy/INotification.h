// INotification: a place that shows the one-line toast (the toast manager or a scene's bar).
#pragma once

#include <string>

namespace fm {

class INotification {
public:
    virtual ~INotification() = default;
    virtual void DisplayNotification(const std::string& text) = 0;
    virtual void CloseNotification() = 0;
};

}  // namespace fm
