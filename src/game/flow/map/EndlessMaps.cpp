/*
 * Hands out endless map paths and notes each in a set, so that random picks avoid repeats within a
 * cycle. Both getters first renew a spent cycle and then record their choice through
 * TakeEndlessMap. The paths must be distinct, since the set's size is compared with the list's.
 */
#include "game/flow/map/EndlessMaps.h"

#include "framework/Prelude.h"

namespace {

using Paths = std::vector<std::string>;

bool HasPlace(const Paths& paths, int place) {
    return place >= 0 && place < std::ssize(paths);
}

std::string AnyOf(const Paths& paths) {
    return paths.empty() ? "" : paths[Random::Range(0, static_cast<int>(paths.size()))];
}

}  // namespace

std::string EndlessMaps::GetEndlessMapPath(int endlessMapindex) {
    BeginCycleIfSpent();
    const Paths& all = mAllEndlessMapPathList_;
    return TakeEndlessMap(HasPlace(all, endlessMapindex) ? all[endlessMapindex] : AnyOf(all));
}

std::string EndlessMaps::GetRandEndlessMapPath() {
    BeginCycleIfSpent();
    Paths unused = mAllEndlessMapPathList_;
    std::erase_if(unused, [this](const std::string& path) { return mEndlessMapRandSet_.contains(path); });
    return TakeEndlessMap(AnyOf(unused));
}

std::string EndlessMaps::GetEndlessMapSpecialShowPath() const {
    const Paths& effects = mAllEndlessMapShowEffectPathList_;
    return HasPlace(effects, mEndlessMapIndex_) ? effects[mEndlessMapIndex_] : "";
}

void EndlessMaps::BeginCycleIfSpent() {
    // With three maps used and the last at place 2, the set restarts with that one alone, leaving
    // places 0 and 1 to pick from.
    if (mEndlessMapRandSet_.size() < mAllEndlessMapPathList_.size()) return;
    mEndlessMapRandSet_.clear();
    // The last map of one cycle must not be the first of the next.
    if (HasPlace(mAllEndlessMapPathList_, mLastMapIndex)) {
        mEndlessMapRandSet_.insert(mAllEndlessMapPathList_[mLastMapIndex]);
    }
}

std::string EndlessMaps::TakeEndlessMap(std::string path) {
    // With nothing to hand out, the current map and the cycle stay unchanged.
    if (path.empty()) return path;
    const Paths& all = mAllEndlessMapPathList_;
    mLastMapIndex = mEndlessMapIndex_ = static_cast<int>(std::ranges::find(all, path) - all.begin());
    mEndlessMapRandSet_.insert(path);
    return path;
}
