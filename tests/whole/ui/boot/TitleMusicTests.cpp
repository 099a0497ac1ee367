/*
 * Boots the game and checks, half a second in, that the music source holds the very clip loaded as
 * bgm/title.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "framework/sound/SoundManager.h"
#include "support/player/Journey.h"

TEST_CASE("the title music plays from the start") {
    Journey game;
    game.Begin();
    game.RunSeconds(0.5);
    const auto& playing = SoundManager::GetInstance()->mMusicAudioSource_->Clip();
    REQUIRE(playing);
    CHECK(playing == Assets::Load<AudioClip>("bgm/title"));
}
