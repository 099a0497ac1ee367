#pragma once

#include <memory>
#include <vector>

#include "framework/Prelude.h"

class EnemyPlaceHolder;
class LoopMapClip;
class LoopMapEnemyGenerateAsset;

/// Runs one group of placeholders: arms some of a clip's as it scrolls in, shows their enemies while they are on the
/// screen, and clears the clip when it has gone by.
class RunningGenerator {
public:
    using Holders = std::vector<Handle<EnemyPlaceHolder>>;

    RunningGenerator(std::shared_ptr<LoopMapEnemyGenerateAsset> asset, Holders holders);

    void Update();
    /// Kills the enemies that are shown.
    void DestoryAllActivePlaceHolders();
    void RemoveFromCheck(Handle<LoopMapClip> clip);

private:
    enum class Place { eBelow, eInView, eAbove };

    bool Initialize();
    void WatchArrivingClips();
    void GenerateNew(Handle<LoopMapClip> clip);
    void DestroyOld(Handle<LoopMapClip> clip);
    void CheckPlaceHolders(bool allowNew);
    /// Whether the placeholder is a reason to go on watching its clip.
    bool Follow(EnemyPlaceHolder& holder, bool allowNew);
    Place CheckPlaceHolderVerticalStatus(const EnemyPlaceHolder& holder) const;
    bool CheckPlaceHolderHorizontalStatus(const EnemyPlaceHolder& holder) const;

    std::shared_ptr<LoopMapEnemyGenerateAsset> mGenerateAsset;
    Holders mAllHolders;
    bool mIsInit = false;
    /// Each clip's placeholders, the lowest first.
    OrderedMap<Handle<LoopMapClip>, Holders> mMapClipDict;
    /// What is on the screen, give or take a margin, in the plane of the map: for clips, and for placeholders.
    float mClipTop = 0.f;
    float mClipBottom = 0.f;
    Vec2 mViewMin_{0.f};
    Vec2 mViewMax_{0.f};

    std::vector<Handle<LoopMapClip>> mCheckList;
    Holders mActivedPlaceHolders;
    OrderedMap<Handle<EnemyPlaceHolder>, bool> mPreframePlaceHolderStatus;
};
