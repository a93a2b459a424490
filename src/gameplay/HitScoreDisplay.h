// HitScoreDisplay: a floating text that rises fast, slows down, fades and removes itself;
// used for hit messages, enemy damage, chest prizes and coin bonuses.
#pragma once

#include "base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include <string>

namespace eng {
template <class T>
class TypeInfo;
class Text;
}  // namespace eng

namespace fm {

enum class HIT_TYPE;

class HitScoreDisplay : public eng::Component {
public:
    float duration = 5;
    float speed = 1;
    float scaleFactor = 1;
    float moveUpFactor = 1;
    eng::Ref<eng::Text> text;
    bool autoStart = false;
    float fadeAwayAfter = 2;

    /// Scales the text object and, with autoStart, starts the display.
    void awake() override;

    void DisplayText(const std::string& message);
    /// Shows a target's hit message; under the colour-blind palette it takes the hit quality's
    /// palette colour and its mark in front.
    void DisplayHit(const std::string& message, HIT_TYPE type);
    /// Shows the number; a negative one turns the text red.
    void DisplayScore(int score);
    /// Starts the rise, the fade after fadeAwayAfter and the removal after duration.
    void DisplayScore();
    void SetScore(int score);
    void SetColor(eng::Color color);
    void StartFadeAway();
    void DestroyAfter();

    static void describe(eng::TypeInfo<HitScoreDisplay>& t);

private:
    eng::Sequence DisplayingScore();
    bool displaying_ = false;
};

}  // namespace fm
