#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Prelude.h"

namespace engine {
class Timeline;
}

/// One thing to place on a piece of a scroll map.
struct ScrollMapClipAtomData {
    /// Within the piece.
    Vec3 mPos_{0.f};
    /// Into the piece's prefabs; outside them, nothing is placed.
    int mSrcObjectIndex_ = 0;
    /// Its flight, for a prefab that has a director.
    std::shared_ptr<Timeline> mTimeLineAsset_;
    /// The parent that an enemy takes as it wakes, which lets it leave the moving ground.
    Handle<Node> mChangeToParent_;
    int mDropSkillCount_ = 0;
    /// Percentages.
    int mHpChange_ = 100;
    int mAtkChange_ = 100;
    float mActiveDelayTime_ = 0.f;
};

/// A group of things that are placed together.
struct ScrollMapClipData {
    std::vector<ScrollMapClipAtomData> mScrollMapClipAtomDataList_;
};

/// The moving part of a piece of a scroll map. It fills itself with enemies, asks for the next piece when it has come
/// far enough, and goes when it has left the screen.
class ScrollMapObject final : public Component {
public:
    // For the piece's timeline.

    /// Turns both watches on.
    void CheckPositionChanged() { mEnableUpdateCheck_ = mEnableDestorySelf_ = true; }
    void DestroySelf() { GetNode().Destroy(); }
    void InitLoopMapSystemInActivityMode();
    void ShowBossWarning(int s);
    /// 1 holds the plane's fire, 0 releases it, and more changes nothing.
    void ControlPlayerPauseEmitter(int s);
    void PlayMusic(const std::string& path);

    bool mEnableUpdateCheck_ = false;
    float mInitNextScrollMapCheckPositionY_ = 0.f;
    bool mEnableDestorySelf_ = false;
    float mDestorySelfCheckPositionY_ = 0.f;
    /// Factors on the percentages of everything placed.
    float mHpChange_ = 1.f;
    float mAtkChange_ = 1.f;
    std::vector<Handle<Node>> mScrollMapSrcObjects_;
    /// Slots, each with the groups of which one is drawn.
    std::vector<std::vector<ScrollMapClipData>> mScrollMapClipList_;

private:
    void OnStart() override;
    void Update() override;
    void Place(const ScrollMapClipAtomData& placement);

    bool mHadInitted_ = false;
};
