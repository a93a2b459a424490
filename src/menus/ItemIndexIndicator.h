// ItemIndexIndicator: the row of points under the shop card, one per item of the category.
#pragma once

#include "base/maths.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/uikit/sprite.h"

#include <vector>

namespace eng {
class Image;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

/// Owns its points: each rebuild destroys the previous ones.
class ItemIndexIndicator : public eng::Component {
public:
    eng::TemplateRef m_PointTemplate;
    eng::Color m_SelectedColor = eng::Color::white();
    eng::Color m_UnselectedColor = eng::Color::white();
    eng::AssetRef<eng::Sprite> m_SelectedPicture;
    eng::AssetRef<eng::Sprite> m_UnselectedPicture;
    std::vector<eng::Ref<eng::Image>> m_PointsImages;
    /// Item id of point 0.
    int m_IndexOffset = 0;
    /// Index of the highlighted point.
    int m_IndexCurrent = 0;

    /// number + 1 points for the ids offset .. offset + number, the first highlighted.
    void setValues(int number, int offset);
    /// Destroys every point.
    void DeletAll();
    /// Highlights the point of item id `index` (nothing highlighted when it has none).
    void setIndex(int index);

    static void describe(eng::TypeInfo<ItemIndexIndicator>& t);

private:
    void paint(int point, bool selected);
};

}  // namespace fm
