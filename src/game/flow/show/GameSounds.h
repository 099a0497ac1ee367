#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Facets.h"
#include "game/flow/show/OrvelGameDataId.h"

namespace engine {
class AudioClip;
}

/// A facet of GameManager: the game's way to its sounds and music. A missing clip plays nothing.
class GameSounds {
public:
    /// An effect, whose pitch follows the time scale.
    void PlaySound(OrvelGameDataId id) const;
    /// The music that is playing already is not started again.
    void PlayMusic(OrvelGameDataId id, bool loop) const;
    /// A path in one of the voice folders is taken from the folder of the chosen voice language.
    void PlaySoundsFramePath(std::string_view path, bool timeScaled = true) const;
    /// Decodes the effects and the music that a fight plays, so that none is decoded in one of its frames. They stay
    /// decoded while the list is held. The table's effects among them are then played without looking up their files
    /// again.
    std::vector<std::shared_ptr<AudioClip>> ReadyBattleSounds();
    /// The current stage's battle or boss music.
    void PlayBGMInBattleScene(bool boss);
    void PlayBGMInEndlessMode(bool boss);
    /// For the start of an endless battle: reads its two tunes, and forgets which one played last.
    void LoadEndlessMusicPaths();

    std::string mEndlessBatlleMusicPath_;
    std::string mEndlessBossMusicPath_;
    /// The endless tune that was started last.
    std::string LastBattleMusicPath;

private:
    /// The current battle's tune and its bosses'; empty where the tables name none.
    std::vector<std::string> BattleMusicPaths() const;

    /// The clips of the table's effects as a fight's start found them, in the voice language of then.
    std::vector<std::pair<OrvelGameDataId, std::shared_ptr<AudioClip>>> mReadEffects_;
    std::string_view mReadEffectsVoice_;
};
