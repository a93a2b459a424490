/*
 * Picks one translation key at random at start and writes its translation on the label, or the key
 * itself when no LangManager can be reached.
 */
#include "core/DisplayRandomTips.h"

#include "base/log.h"
#include "base/random.h"
#include "core/LangManager.h"
#include "core/ManagersRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

namespace fm {

void DisplayRandomTips::start() {
    eng::Text* label = _text.get();
    if (!label) {
        eng::log::warn("{}: DisplayRandomTips._text is not set; no tip is shown", name());
        return;
    }
    // Handled before the draw, since an empty list has no valid index to pick; the label is
    // cleared instead of keeping its old text.
    if (_tips.empty()) {
        label->setText("");
        return;
    }
    const std::string& tip =
        _tips[static_cast<std::size_t>(random().range(0, static_cast<int>(_tips.size())))];
    ManagersRefs* refs = ManagersRefs::instance(world());
    LangManager* lang = refs ? refs->langManager.get() : nullptr;
    label->setText(lang ? lang->GetTraduction(tip) : tip);
}

void DisplayRandomTips::describe(eng::TypeInfo<DisplayRandomTips>& t) {
    t.field("_text", &DisplayRandomTips::_text).field("_tips", &DisplayRandomTips::_tips);
}

}  // namespace fm
