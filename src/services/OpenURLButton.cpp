/*
 * Sends the configured address to the World's URL opener on a click, so the installed opener
 * decides what happens; in a headless run it only logs.
 */
#include "services/OpenURLButton.h"

#include "engine/scene/reflection.h"
#include "engine/uikit/button.h"
#include "services/PlatformServices.h"

namespace fm {

void OpenURLButton::start() {
    if (eng::Button* button = getComponent<eng::Button>())
        button->onClick.addListener(*this, [this] { OnClick(); });
}

void OpenURLButton::OnClick() {
    // An empty address ends here, before the opener is asked.
    if (!m_url.empty()) PlatformServices::of(world()).urls().open(m_url);
}

void OpenURLButton::describe(eng::TypeInfo<OpenURLButton>& t) {
    t.field("m_url", &OpenURLButton::m_url).method("OnClick", &OpenURLButton::OnClick);
}

}  // namespace fm
