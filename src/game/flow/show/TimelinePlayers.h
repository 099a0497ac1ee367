#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/Facets.h"

namespace engine {
class TimelineDirector;
}

/// A facet of GameManager: plays the battle's timelines by name, and hears what they report back.
class TimelinePlayers : public ManagerFacet {
public:
    /// The first director of a name keeps it.
    void RegisterTimeLinePlayer(std::string name, Handle<TimelineDirector> director);
    void UnRegisterTimeLinePlayer(const std::string& name) { mTimelinePlayerList.erase(name); }
    Handle<TimelineDirector> GetTimeLinePlayerByName(std::string_view name) const;

    /// A name that is not registered plays nothing.
    void PlayTimeLine(std::string_view name);
    /// For a timeline that is no part of the scene: makes the prefab of its name, which the caller destroys later.
    Handle<Node> CreateAndPlayTimeLine(std::string_view name);
    /// Until an end marker has set mTLOverTag, or the battle's scene is left.
    Wait UntilTimeLineOver() const;
    /// Holds only the timelines that are stepped by hand.
    void PauseOrResumeTimeLine(bool pause);
    void SetTLOverTag(bool over) { mTLOverTag = over; }
    /// The text of a marker that a timeline has reached.
    void RunCustomTimelineEvent(std::string_view event);

    /// Set by a timeline's end marker. Whoever waits for one clears it first.
    bool mTLOverTag = false;
    /// The entry of a homeland raid has come to where the base moves in.
    bool mHLMapMoveTag = false;

private:
    Routine PlayTimeCoroutine(double duration, Handle<TimelineDirector> director);

    std::map<std::string, Handle<TimelineDirector>, std::less<>> mTimelinePlayerList;
    bool pauseTimeLine_ = false;
};
