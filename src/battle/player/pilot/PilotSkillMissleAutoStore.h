#pragma once

#include "framework/Prelude.h"

class BulletEmitter;

/// Returns a launcher of the pilot's barrage to its pool once it has fired.
class PilotSkillMissleAutoStore final : public Component {
public:
    void Reset();

    Handle<BulletEmitter> mBe;

private:
    Routine WaitToPoolStore();
};
