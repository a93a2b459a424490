// ScoreDisplay: the player's total stars, with a "+n" effect when the total grows.
#pragma once

#include "core/IObserver.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class ScoreDisplay : public eng::Component, public IObserver {
public:
    eng::Ref<eng::Text> scoreDisplay;
    eng::Ref<eng::GameObject> starsEffect;
    /// A template with a HitScoreDisplay, spawned under the text for the gain.
    eng::TemplateRef starsGainedDisplay;

    /// Observes the game manager's score and shows it 0.5 s later.
    void start() override;
    void onDisable() override;
    void UpdateFromChange(const std::optional<std::string>& arg) override;

    static void describe(eng::TypeInfo<ScoreDisplay>& t);

private:
    void showScore();
    void gainEffect();
    bool observing_ = false;
};

}  // namespace fm
