// ShowLevelResult: opens a result dialog with sample values, for trying the dialog in a scene.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
template <class T>
class TypeInfo;
}

namespace fm {

class FL_LevelResultController;

class ShowLevelResult : public eng::Component {
public:
    static constexpr float kShowDelay = 0.5f;

    eng::Ref<FL_LevelResultController> m_levelResultDisplay;
    int score = 1;
    int m_coinsGained = 1;
    int m_points = 1;
    int m_targetsCount = 1;
    int arrowsShot = 5;
    int m_xpGained = 100;

    /// Shows the sample result 0.5 s later.
    void start() override;

    static void describe(eng::TypeInfo<ShowLevelResult>& t);

private:
    void show();
};

}  // namespace fm
