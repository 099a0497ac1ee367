#pragma once

#include <string>

#include "framework/Prelude.h"

/// Lets the game play the director beside it by a name.
class TimeLineRegister final : public Component {
public:
    std::string TimeLineName;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
