// IMenuCallback: a menu that its row buttons report clicks and "use" presses to.
#pragma once

namespace fm {

class IMenuCallback {
public:
    virtual ~IMenuCallback() = default;
    /// The row with this index was clicked.
    virtual void CallBack(int index_p) = 0;
    /// The row's second button (use, claim) was pressed.
    virtual void UseObject(int index_p) = 0;
};

}  // namespace fm
