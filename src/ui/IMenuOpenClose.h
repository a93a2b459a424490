// IMenuOpenClose: a plain controller beside a panel, told when its panel opens and closes.
#pragma once

namespace fm {

class IMenuOpenClose {
public:
    virtual ~IMenuOpenClose() = default;
    /// The panel beside it has just been shown.
    virtual void OpenMenu() = 0;
    /// The panel beside it is moving out (0.3 s after its close began).
    virtual void CloseMenu() = 0;
};

}  // namespace fm
