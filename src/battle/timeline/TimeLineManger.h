#pragma once

#include <map>
#include <string>

#include "framework/singletons/Singleton.h"

/// Named numbers by which the game tells a looping timeline to go on.
class TimeLineManger final : public Singleton<TimeLineManger> {
public:
    /// -1 for a name that was never set.
    int GetControlValue(const std::string& name) const {
        const auto found = mTimeLineControlDataSaver_.find(name);
        return found == mTimeLineControlDataSaver_.end() ? -1 : found->second;
    }
    void SetControlValue(const std::string& name, int value) { mTimeLineControlDataSaver_[name] = value; }
    /// A name that was never set starts from 0.
    void ChangeControlValue(const std::string& name, int by) { mTimeLineControlDataSaver_[name] += by; }

private:
    std::map<std::string, int> mTimeLineControlDataSaver_;
};
