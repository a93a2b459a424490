// GooglePlayServiceSignInOut: the toggle button that signs in to or out of the games service.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Text;
template <class T>
class TypeInfo;
}  // namespace eng

namespace fm {

class GooglePlayServiceSignInOut : public eng::Component {
public:
    eng::Ref<eng::Text> _text;

    /// Follows every sign-in result and sign-out of the live PlayService, and its own button.
    void start() override;
    void OnClick();
    /// The caption: the way out when signed in, the way in otherwise.
    void Refresh();

    static void describe(eng::TypeInfo<GooglePlayServiceSignInOut>& t);
};

}  // namespace fm
