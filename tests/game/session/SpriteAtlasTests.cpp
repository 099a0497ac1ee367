/*
 * Drives the sprite atlas callbacks by hand: atlases are announced first, then asked for by tag.
 * The answers collect in one list, so its length shows whether a request was met.
 */
#include <doctest/doctest.h>

#include "engine/assets/Assets.h"
#include "engine/render/assets/SpriteSheet.h"
#include "game/session/SpriteAtlasLoading.h"
#include "support/game/NewPlayer.h"

TEST_CASE("an atlas asked for by its tag comes built in, announced, or loaded, and an unknown one never comes") {
    NewPlayer game;
    game.Start();
    std::vector<std::shared_ptr<SpriteSheet>> answers;
    const auto answer = [&answers](std::shared_ptr<SpriteSheet> atlas) { answers.push_back(std::move(atlas)); };

    const auto common = Assets::Load<SpriteSheet>("Common");
    REQUIRE(common);
    SpriteAtlasLoading::SpriteAtlasManager_atlasRegistered(common);
    // Read between the two announcements, so that the later check can show that a second atlas
    // leaves this entry as it was.
    const auto first = SpriteAtlasLoading::mSADic_->at(common->Name());
    SpriteAtlasLoading::SpriteAtlasManager_atlasRegistered(Assets::Load<SpriteSheet>("Bullets"));
    CHECK(SpriteAtlasLoading::mSADic_->at(common->Name()) == first);

    SpriteAtlasLoading::SpriteAtlasManager_atlasRequested("Bullets", answer);
    REQUIRE(answers.size() == 1);
    CHECK(answers[0] == Assets::Load<SpriteSheet>("Bullets"));
    SpriteAtlasLoading::SpriteAtlasManager_atlasRequested(common->Name(), answer);
    CHECK(answers.size() == 2);

    // The extra steps give a late answer time to arrive; the count must still be 2.
    SpriteAtlasLoading::SpriteAtlasManager_atlasRequested("NoSuchAtlas", answer);
    game.Step(3);
    CHECK(answers.size() == 2);
}
