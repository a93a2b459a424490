/*
 * Builds a row of point images from a template and moves one highlight along it. setValues
 * rebuilds the row and records which item id point 0 stands for; setIndex then turns an item id
 * into a position in that row. Both recolour through paint, which ignores positions outside the
 * row, so m_IndexCurrent may hold a value that matches no point.
 */
#include "menus/ItemIndexIndicator.h"

#include "base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/uikit/image.h"

namespace fm {

void ItemIndexIndicator::setValues(int number, int offset) {
    DeletAll();
    m_IndexOffset = offset;
    m_IndexCurrent = 0;
    eng::GameObject* prototype = m_PointTemplate.get();
    if (!prototype) {
        eng::log::warn("{}: ItemIndexIndicator has no point template; no points shown", name());
        return;
    }
    // The bound is inclusive because number is the distance from the first id to the last: number
    // 4 with offset 101 gives 5 points, for ids 101 to 105.
    for (int k = 0; k <= number; ++k) {
        eng::GameObject& point = world().instantiate(*prototype, &transform());
        point.transform().setLocalScale({1, 1, 1});
        eng::Image* image = point.getComponentInChildren<eng::Image>(true);
        if (image) image->color = m_UnselectedColor;
        m_PointsImages.emplace_back(image);
    }
    paint(0, true);
}

void ItemIndexIndicator::DeletAll() {
    for (const eng::Ref<eng::Image>& image : m_PointsImages)
        if (eng::Image* i = image.get()) world().destroy(i->gameObject());
    m_PointsImages.clear();
}

void ItemIndexIndicator::setIndex(int index) {
    if (m_PointsImages.empty()) return;
    // The old point has to be cleared before m_IndexCurrent is overwritten, or two points would
    // stay highlighted.
    paint(m_IndexCurrent, false);
    // With offset 101, id 103 gives point 2.
    m_IndexCurrent = index - m_IndexOffset;
    paint(m_IndexCurrent, true);
}

void ItemIndexIndicator::paint(int point, bool selected) {
    if (point < 0 || point >= static_cast<int>(m_PointsImages.size())) return;
    eng::Image* image = m_PointsImages[static_cast<size_t>(point)].get();
    if (!image) return;
    image->setSprite(selected ? m_SelectedPicture.asset : m_UnselectedPicture.asset);
    image->color = selected ? m_SelectedColor : m_UnselectedColor;
}

void ItemIndexIndicator::describe(eng::TypeInfo<ItemIndexIndicator>& t) {
    t.field("m_PointTemplate", &ItemIndexIndicator::m_PointTemplate)
        .field("m_SelectedColor", &ItemIndexIndicator::m_SelectedColor)
        .field("m_UnselectedColor", &ItemIndexIndicator::m_UnselectedColor)
        .field("m_SelectedPicture", &ItemIndexIndicator::m_SelectedPicture)
        .field("m_UnselectedPicture", &ItemIndexIndicator::m_UnselectedPicture)
        .field("m_IndexOffset", &ItemIndexIndicator::m_IndexOffset)
        .field("m_IndexCurrent", &ItemIndexIndicator::m_IndexCurrent)
        .method("DeletAll", &ItemIndexIndicator::DeletAll)
        .method("setIndex", &ItemIndexIndicator::setIndex);
}

}  // namespace fm
