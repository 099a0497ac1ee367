#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/Facets.h"

class LoopMapDataAsset;
class LoopMapSystem;

/// A facet of GameManager: chooses the map over which a battle scrolls, and hands it to the scene's loop map.
class BattleMaps {
public:
    /// One of a stage's alternatives, with the number under which its bundle lists it.
    struct Choice {
        int number = 0;
        std::string path;
    };

    /// The scene's; may be empty.
    Handle<LoopMapSystem> LoopMap() const;

    void InitLoopMapSystem();
    /// For a scroll map that hands over to the loop map. That starts at the node registered as "InitLoopMapSystem".
    void InitLoopMapSystemInActivityMode();
    /// Swaps one endless map for the next.
    void RefreshLoopMapSystem(const std::string& newMapAssetPath);
    /// Lets go of the map that the last swap replaced, once its pieces are gone from the scene.
    void ReleaseReplacedMap();
    void HideLoopMapSystem();

    /// Of alternatives that are joined by "|", the one of the present world boss, or else the first.
    Choice OfWorldBoss(std::string_view alternatives) const;

    int SwitchWorldBossIndex = 0;
    /// The number under which the bundle of the endless map is held; -1 for none.
    int mLastEndlessMapIndexInBundle_ = -1;

private:
    Choice ChooseMap();
    Choice ChooseHonorRoadMap();

    /// The map that this handed to the loop map last, and the one that it replaced.
    std::shared_ptr<LoopMapDataAsset> mShownMap_;
    std::shared_ptr<LoopMapDataAsset> mReplacedMap_;
};
