#pragma once

#include <functional>

#include "framework/Prelude.h"

/// Reports the end of each of a skeleton's clips.
class SkelExtend final : public Component {
public:
    std::function<void()> OnSkelComplete;

private:
    void OnCreate() override;

    ListenerId mListener_ = ListenerId::eNone;
};
