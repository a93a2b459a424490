// IInputAnswer: the asker of a yes/no box, given the player's answer.
#pragma once

namespace fm {

class IInputAnswer {
public:
    virtual ~IInputAnswer() = default;
    /// True for the OK or Yes button, false for No.
    virtual void YesNoAnswer(bool answer) = 0;
};

}  // namespace fm
