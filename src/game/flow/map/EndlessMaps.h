#pragma once

#include <set>
#include <string>
#include <vector>

/// A facet of GameManager: the maps of an endless run, none of which comes again before all have been flown.
class EndlessMaps {
public:
    /// The map at that place, used or not; any map for a place outside the list. It becomes the current one.
    std::string GetEndlessMapPath(int endlessMapindex);
    /// One that this cycle has not used, or the empty text. It becomes the current one.
    std::string GetRandEndlessMapPath();
    /// What a falling enemy leaves on the current map.
    std::string GetEndlessMapSpecialShowPath() const;

    static bool IsChangeEndlessMap(int) { return true; }
    static bool IsChangeSceneMap(int stageIndex) { return stageIndex != 2 && (stageIndex - 2) % 10 == 0; }

    std::vector<std::string> mAllEndlessMapPathList_;
    /// One for each map.
    std::vector<std::string> mAllEndlessMapShowEffectPathList_;
    /// The maps of this cycle so far.
    std::set<std::string> mEndlessMapRandSet_;
    /// The places of the current map, and of the last one handed out; -1 for none.
    int mEndlessMapIndex_ = -1;
    int mLastMapIndex = -1;

private:
    void BeginCycleIfSpent();
    std::string TakeEndlessMap(std::string path);
};
