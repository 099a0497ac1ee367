#pragma once

#include "framework/Prelude.h"

class HL_Platform;

/// Arms the platform on its node with the cannons that the raided base has on that deck.
class HL_AutoCreateCannon final : public Component {
public:
    /// False until it has started.
    bool AllCannonIsLoadDone() const;
    /// Each cannon gets its own numbers plus the platform's, raised by the base's boosters.
    void SetEnemyAttribute() const;

    /// The deck.
    int mPlatformIndex = 0;
    Handle<HL_Platform> mHLPlatform_;
    int mCannonCount_ = 0;

private:
    void OnStart() override;
};
