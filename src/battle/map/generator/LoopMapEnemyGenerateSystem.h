#pragma once

#include <vector>

#include "battle/map/generator/RunningGenerator.h"

/// Knows the scene's placeholders, and runs a generator for each group of them.
class LoopMapEnemyGenerateSystem final : public Component {
public:
    using RunningGenerator = ::RunningGenerator;

    /// The scene's, which is made if there is none.
    static Handle<LoopMapEnemyGenerateSystem> Current();

    /// False when it is there already.
    bool Add(Handle<EnemyPlaceHolder> holder);
    /// Always false.
    bool Remove(Handle<EnemyPlaceHolder> holder);
    void Clean() { mRunningGenerators.clear(); }
    /// Kills the enemies that are shown.
    void DestroyAllActiveEnemies();

private:
    void Update() override;
    void ReloadGenerateData();

    static inline PerRun<Handle<LoopMapEnemyGenerateSystem>> sCurrent_;

    RunningGenerator::Holders mPlaceHolderList;
    bool mIsPlaceHolderListDirty = false;
    std::vector<RunningGenerator> mRunningGenerators;
};
