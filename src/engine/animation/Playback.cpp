/*
 * Keeps one list of running players for each of three phases and advances them once a step.
 * OnEnable puts a player on the list of its phase, and Step drops it once it has gone or no longer
 * runs. The flag mListed_ ties the two together, so that no player is listed twice.
 */
#include "engine/animation/Playback.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"

namespace engine {

template <Phase kPhase>
class Playback::List final : public System {
public:
    List() : System(kPhase) {}

    void Step() override {
        // Advance may enable other players, which grows this vector; an index survives that, an
        // iterator would not.
        for (size_t i = 0; i < players.size(); ++i) {
            Playback* player = players[i].Get();
            if (!player || !player->IsRunning()) continue;
            const float seconds = player->mRealTime_ ? Time::RealDelta() : Time::Delta();
            Guarded("an animation", [&] { player->Advance(seconds * std::max(player->mSpeed_, 0.f)); });
        }
        std::erase_if(players, [](const Handle<Playback>& player) {
            // Clearing the flag lets the next OnEnable list the player again.
            if (player) player->mListed_ = player->IsRunning();
            return !player || !player->mListed_;
        });
    }

    std::vector<Handle<Playback>> players;
};

void Playback::OnEnable() {
    // A player that was disabled and enabled again before the next sweep is still listed.
    if (std::exchange(mListed_, true)) return;
    if (mPhase_ == Phase::eTimelines) {
        Use<List<Phase::eTimelines>>().players.push_back(this);
    } else if (mPhase_ == Phase::eAnimators) {
        Use<List<Phase::eAnimators>>().players.push_back(this);
    } else {
        Use<List<Phase::eSkeletons>>().players.push_back(this);
    }
}

}  // namespace engine

REGISTER_CLASS(engine::Playback, engine::Component, mSpeed_, mRealTime_);
