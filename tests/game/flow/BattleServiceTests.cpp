/*
 * Checks the services a battle relies on: finding scene objects by name, easing time in and out of
 * a pause, and finding the clips for music, effects and voices. The first two cases look at what
 * happens when a later request overrides an earlier one. The sound cases walk through the game's
 * own tables and assets, so a missing file or a wrong path fails here with the id or path in the
 * message.
 */
#include <doctest/doctest.h>

#include "data/hangar/PilotData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/runtime/Settings.h"
#include "framework/actions/SoundActions.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/Roster.h"
#include "support/game/NewPlayer.h"
#include "tables/Paths.h"

TEST_CASE("a name belongs to the object that took it last") {
    TestGame game;
    SceneRegistry& registry = Manager<SceneRegistry>();
    const Handle<Node> first = game.Spawn(R"(<Node name="Spot"><RegisteredObject/></Node>)");
    // The second object takes the name although it is inactive. Destroying the first afterwards
    // must not remove an entry that is no longer its own.
    const Handle<Node> second = game.Spawn(R"(<Node active="false"><RegisteredObject name="Spot"/></Node>)");
    first->DestroyNow();
    CHECK(registry.GetRegisterGameObject("Spot") == second);
    // An object holds one name at a time, so registering it as "Other" gives up "Spot".
    registry.RegisterGameObject("Other", second);
    CHECK_FALSE(registry.GetRegisterGameObject("Spot"));
}

TEST_CASE("a resume takes over from a pause that is under way") {
    TestGame game;
    Manager<GamePause>().PauseGame(true, 0.6f, Ease::eLinear);
    game.RunSeconds(0.3);
    // Half of a linear pause of 0.6 seconds brings the scale from 1 to 0.5. That fits a tween that
    // runs in real time, not in the time it is slowing down.
    CHECK(Time::Scale() == doctest::Approx(0.5).epsilon(0.05));
    Manager<GamePause>().PauseGame(false, 1.f, Ease::eLinear);
    game.RunSeconds(0.5);
    // The resume starts from the 0.5 reached so far and not from 0: half of its second covers half
    // of the remaining distance, which gives 0.75.
    CHECK(Time::Scale() == doctest::Approx(0.75).epsilon(0.05));
    Manager<GamePause>().PauseGame(true, 0.f);
    // Even a pause of no length is checked only after a step.
    game.Step();
    CHECK(Time::Scale() == 0.f);
}

TEST_CASE("every sound id has a clip, and a stage has its two tunes") {
    NewPlayer game;
    for (int id = GD_ID_MainOption_Bgm_MainMenu_String; id <= GD_ID_MainOption_Se_BoxItemFly_String; ++id) {
        // These ids share the path table but name pictures, so they are not expected to load as
        // clips.
        const bool isPicture = (id >= 17 && id <= 20) || id == 46;
        CAPTURE(id);
        CHECK((isPicture || Assets::Load<AudioClip>(Cell(Column<std::string>{tables::Paths::kTable, id}, 0))));
    }

    Manager<CurrentBattle>().SetCurrentStageIndex(0);
    const auto tune = [](bool boss) {
        Manager<GameSounds>().PlayBGMInBattleScene(boss);
        return SoundManager::GetInstance()->mMusicAudioSource_->Clip();
    };
    const auto battle = tune(false);
    // Without a first clip the comparison below would prove nothing.
    REQUIRE(battle);
    CHECK(tune(true) != battle);
}

TEST_CASE("every spoken line is found in each voice language: the pilots', the klaxons, hurt and the merchant's") {
    NewPlayer game;
    auto& pilots = Running<Roster>().GetAllPilotDataDic();
    // The dictionary is filled in place, so the reference taken above sees the pilots.
    if (pilots.empty()) Running<Roster>().InitAllPilotData();
    REQUIRE(pilots.size() == 7);
    std::vector<std::string> lines{"Sounds/Voice/warning", "Sounds/Voice/warning1", "Sounds/Player/hurt1",
                                   "Sounds/Npc/npc03_4"};
    for (const auto& [type, pilot] : pilots) {
        // Seven lines for each of seven pilots, with the four fixed ones above, make 53 lines to
        // look up in every language.
        for (const std::string* line :
             {&pilot->mSound_Get, &pilot->mSound_Select, &pilot->mSound_Upgrade, &pilot->mSound_Battle1,
              &pilot->mSound_Battle2, &pilot->mSound_Victory, &pilot->mSound_Fail})
            lines.push_back(*line);
    }
    for (const int voice : {1, 2, 3}) {
        Settings::Current().SetInt("Voice_Sound", voice);
        for (const std::string& line : lines) {
            const std::string played = Action_Common_PlaySoundEx::CheckSoundPath(line);
            CAPTURE(played);
            // A changed path shows that a version for the chosen language was picked. Loading it
            // then shows that the file exists.
            CHECK(played != line);
            CHECK(Assets::Load<AudioClip>(played));
        }
    }
}
