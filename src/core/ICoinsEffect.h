// ICoinsEffect: the scene's coin reward display (the OK message box and its coin burst).
#pragma once

#include <string>

namespace fm {

/// Implemented by the scene's message boxes (outside core); GameManager.AddCoinsWithEffect
/// finds it in the loaded scenes and, when a scene has none, adds the coins without a message.
class ICoinsEffect {
public:
    virtual ~ICoinsEffect() = default;
    /// Shows `message` ("You earned 15 coins !") on the OK box and starts the coin burst.
    virtual void ShowCoinsEffect(const std::string& message) = 0;
};

}  // namespace fm
