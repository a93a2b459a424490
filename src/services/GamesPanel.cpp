#include "services/GamesPanel.h"

#include "economy/EconomyRefs.h"
#include "engine/scene/reflection.h"
#include "engine/uikit/text.h"

namespace fm {

void GamesPanel::start() {
    Close();
}

void GamesPanel::ShowEntries(const std::string& title, const std::vector<std::string>& lines) {
    if (eng::Text* t = titleText.get()) t->setText(traduction(world(), title));
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    if (lines.empty()) text = traduction(world(), "Nothing yet");
    if (eng::Text* t = entriesText.get()) t->setText(std::move(text));
    if (eng::GameObject* p = panel.get()) p->setActive(true);
}

void GamesPanel::Close() {
    if (eng::GameObject* p = panel.get()) p->setActive(false);
}

bool GamesPanel::isOpen() const {
    eng::GameObject* p = panel.get();
    return p && p->activeSelf();
}

void GamesPanel::describe(eng::TypeInfo<GamesPanel>& t) {
    t.field("panel", &GamesPanel::panel)
        .field("titleText", &GamesPanel::titleText)
        .field("entriesText", &GamesPanel::entriesText)
        .method("Close", &GamesPanel::Close);
}

}  // namespace fm
