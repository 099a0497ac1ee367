#pragma once

#include <memory>

#include "framework/actions/ActionSequence.h"

/// Gives a part of a tutorial's hint its ways of appearing and leaving.
class UI_TutorShowObject final : public Component {
public:
    void RunEnterAction();
    void RunOutAction();

    std::shared_ptr<ActionSequence> EnterAction_;
    std::shared_ptr<ActionSequence> OutAction_;

private:
    Tween EnterTween_;
};
