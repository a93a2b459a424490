/*
 * Replaces the text of the label on its own object with a translation, once, at start; without a
 * label, a registry or a language manager it leaves everything untouched.
 */
#include "core/SetLabelTraduction.h"

#include "core/LangManager.h"
#include "core/ManagersRefs.h"
#include "engine/scene/reflection.h"
#include "engine/scene/world.h"
#include "engine/uikit/text.h"

namespace fm {

void SetLabelTraduction::start() {
    eng::Text* label = getComponent<eng::Text>();
    if (!label) return;
    // Has to come before setText, which overwrites the very text that serves as the key here.
    if (currentTextIsTheKey) keyTraduction = label->text;
    ManagersRefs* refs = ManagersRefs::instance(world());
    LangManager* lang = refs ? refs->langManager.get() : nullptr;
    if (!lang) return;
    std::string translated = lang->GetTraduction(keyTraduction);
    if (!translated.empty()) label->setText(std::move(translated));
}

void SetLabelTraduction::describe(eng::TypeInfo<SetLabelTraduction>& t) {
    t.field("keyTraduction", &SetLabelTraduction::keyTraduction)
        .field("currentTextIsTheKey", &SetLabelTraduction::currentTextIsTheKey);
}

}  // namespace fm
