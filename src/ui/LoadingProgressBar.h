// LoadingProgressBar: the loading screen's bar, filled as the scenes loading beside it arrive.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Image;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class LoadingProgressBar : public eng::Component {
public:
    /// The filled image; its fillAmount follows the progress. Found on this object when unset.
    eng::Ref<eng::Image> bar;

    void awake() override;
    /// Each frame: the fill is the progress of every additive load under way (1 when none is).
    void update() override;

    static void describe(eng::TypeInfo<LoadingProgressBar>& t);

private:
    bool following_ = false;  // loads were under way last frame
};

}  // namespace fm
