#pragma once

#include "framework/Prelude.h"

class Enemy;

/// Reveals enemies when others have died, or at set times.
class EnemyActiveController final : public Component {
public:
    struct EAC_Data {
        std::vector<Handle<Enemy>> mTrigges_;
        /// Hidden until all the triggers are dead.
        std::vector<Handle<Enemy>> mResults_;
    };

    /// One trigger of that group has died.
    void DoCheckLogic(int index);

    std::vector<EAC_Data> mData_;
    /// By seconds since the start. The prefab leaves these enemies inactive.
    OrderedMap<float, std::vector<Handle<Enemy>>> mTimeActiveRecordDic_;

private:
    void OnCreate() override;
    void Update() override;

    /// For each group, the triggers that still live.
    std::vector<int> mActiveRecordDic_;
    float mTimer_ = 0.f;
};
