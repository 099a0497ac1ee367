/*
 * Drops coins, gems, items and skill boxes on a battlefield without enemies and checks what the
 * player is credited with, what the first gem's lesson shows and saves, and when hits show
 * numbers. Most cases start from a fixture that opens a stage, removes its wave and marks the
 * lesson as had; those about the lesson clear that mark again before they drop a gem. Game time
 * moves only when a case runs it, so a check straight after a call tests what the call does at
 * once.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "battle/enemies/Enemy.h"
#include "battle/field/DropExp.h"
#include "battle/field/DroppedItem.h"
#include "battle/field/ItemObject.h"
#include "battle/field/SkillItem.h"
#include "battle/objects/FloatingText.h"
#include "battle/waves/WaveController.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkillType.h"
#include "engine/core/base/Format.h"
#include "engine/render/Screen.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/GameRunningData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/PlayerSettings.h"
#include "game/state/outlets/ArchiveSections.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "support/KeepScreen.h"
#include "support/net/ArchiveFiles.h"
#include "support/player/Journey.h"

namespace {

/// A battle whose first wave has been taken away, so that only what the test drops is on the field.
struct EmptyField : Journey {
    EmptyField() {
        Begin({.chooseBattle = [] { Manager<CurrentBattle>().SetCurrentStageIndex(2); }});
        // The wave's controller appears some time after the launch, and has to be there before it
        // can be taken away.
        REQUIRE(RunUntil([] { return static_cast<bool>(Game().mCurrentWaveController_); }, 60));
        Game().mCurrentWaveController_->GetNode().DestroyNow();
        // Set only after the stage has opened, so the opening itself still goes as for a player
        // without the lesson. From here on a dropped gem brings no tip unless a test clears the
        // flag.
        Game().mGetDropExpTeachTag_ = true;
    }

    static GameManager& Game() { return Manager<GameManager>(); }
    static GameRunningData& Data() { return Running<GameRunningData>(); }
    static Node& At(float x, float y) {
        const Handle<Node> node = Node::Create();
        node->SetPosition({x, y, 0.f});
        return *node;
    }
    // Adds up the coins' own values, so that a test can compare the credit with what really lies
    // on the field and not with the amount it asked for.
    static int GoldOnField() {
        int gold = 0;
        for (const auto& coin : Data().mRegisterGoldObjectSet_) gold += coin->mValue_;
        return gold;
    }
};

}  // namespace

TEST_CASE_FIXTURE(EmptyField, "every coin is credited once") {
    Game().DropCoins(10, {0.f, 3.f, 0.f}, 5);
    RunSeconds(0.2);
    int gold = GoldOnField();
    REQUIRE(gold > 0);

    // Empty on purpose: doctest runs the whole case anew for each subcase, and here the coins are
    // left to fly home by themselves.
    SUBCASE("when it reaches the counter") {}
    SUBCASE("when it is called in on its way") {
        RunSeconds(0.9);
        Data().ColletAllDropGoldObject();
    }
    // The first coin is put below the field and given a moment to be dealt with before another
    // drop can use its object again. The new coin's value is added to the expected sum, so a coin
    // that is lost, or credited twice, through the reuse makes the totals differ.
    SUBCASE("when it has fallen off the field and was used again") {
        Data().mRegisterGoldObjectSet_[0]->GetNode().SetPosition({0.f, -9.f, 0.f});
        RunSeconds(0.05);
        Game().DropCoins(500, {0.f, 3.f, 0.f}, 1);
        gold += Data().mRegisterGoldObjectSet_.back()->mValue_;
        Data().ColletAllDropGoldObject();
    }
    RunSeconds(4);
    CHECK(Data().GetPlayerGoldInBattleScene() == gold);
}

TEST_CASE_FIXTURE(EmptyField, "the last gem calls the items in, and each waiting level-up is a choice of a skill") {
    ItemObject::Drop(ItemData::Create(ItemType::eGoldChest, 2), {0.f, 5.f});
    for (int gem = 0; gem < 3; ++gem) Game().DropExp(At(1.f, 4.f), false);
    // Two level-ups are put in the queue by hand, so the routine has to open the skill window
    // twice.
    Data().mSavedLevelUpInfoList_ = {1, 2};
    const RoutineHandle betweenWaves = Game().StartRoutine(Game().DoGetExpAndLevelUpLogic());
    for (int level = 0; level < 2; ++level) {
        WaitFor("UI_SelectSkill");
        // Until the last reel has stopped no skill can be taken.
        RunSeconds(2.5);
        Tap("UI_SelectSkill/Bg_Skill_Item");
        // The window must be seen to close before the next pass, or the wait there could be met by
        // the old window.
        CHECK(RunUntil([] { return !UI_Manager::GetInstance()->IsWindowExist("UI_SelectSkill"); }, 2));
    }
    CHECK_FALSE(Data().IsExistLevelUpInfoInBattleScene());

    // The routine must end by itself once the choices are made; the checks after it read the state
    // that it leaves behind.
    REQUIRE(RunUntil([&] { return !betweenWaves.IsRunning(); }, 5));
    CHECK(Data().mExpInBattle_ == 3);
    CHECK(Game().GetDropItemCountInBattleScene(720918) == 2);
    CHECK(Game().GetGameState() == GameState::ePlaying);
}

TEST_CASE_FIXTURE(EmptyField, "a skill box counts as a level, and grants the skill that it shows") {
    SkillItem::Drop(plane::GetNode()->Position());
    // No time has run since the drop, so the level counts at once, while the skill is checked only
    // after half a second.
    CHECK(Data().GetPlayerLevelInBattleScene() == 2);
    RunSeconds(0.5);
    CHECK(Data().IsStageSkillLearned(StageSkillType::ePlayerWeaponUpgrand));
    CHECK(Data().mPullOutSkillsBox_.empty());
}

TEST_CASE_FIXTURE(EmptyField, "flying coins add up to the amount") {
    int total = 0;
    // The amounts sit on either side of each change in the icon count. From 11 up the pairs fit
    // one icon for every 100, rounded up, with at least 5 and at most 25: 501 gives 6, and 2501
    // would give 26 but stays at 25.
    for (const auto [amount, icons] : {std::pair{10, 1}, {11, 5}, {500, 5}, {501, 6}, {2500, 25}, {2501, 25}}) {
        CHECK(HudFlights::CoinIconCount(amount) == icons);
        // Several amounts don't divide evenly among their icons: 11 over 5 leaves 1, and 2501 over
        // 25 leaves 1. A share rounded down without its remainder would leave the total short of
        // 6023.
        Game().ShowBattleGoldCollectEffect(amount, nullptr);
        total += amount;
    }
    RunSeconds(2);
    CHECK(Data().GetPlayerGoldInBattleScene() == total);
}

TEST_CASE_FIXTURE(EmptyField, "a player's first gem waits under a tip, among the other pick-ups and texts") {
    Game().mGetDropExpTeachTag_ = false;
    Game().DropExp(At(0.f, 3.f), false);
    SkillItem::Drop({-0.5f, 4.5f, 0.f});
    ItemObject::Drop(ItemData::Create(ItemType::eGoldChest, 1), {0.5f, 4.f});
    RunSeconds(0.8);
    // The coins and texts come after the slower pick-ups have had their time, so that all are in
    // the kept picture together.
    Game().DropCoins(5, {-0.8f, 2.f, 0.f}, 8);
    Game().ShowLevelUpPlayerEffect();
    Game().ShowHpRecoverEffect(At(1.f, 1.f), 120, 1.f);
    FloatingText::ShowHurt(At(-1.f, 5.f), 148);
    FloatingText::ShowCritical(At(0.f, 5.f), 1296);
    FloatingText::ShowDodge(At(1.f, 5.f), "Miss");
    RunSeconds(0.3);
    KeepScreen("pickups");

    // The gem is still counted as one to come, so it has been held back under its tip and not
    // collected.
    CHECK(Data().mWillGetExpCount_ == 1);
    CHECK(Game().mGetDropExpTeachTag_);
    CHECK(Game().GetRegisterGameObject("BattleShowCanvas")->Find("Item_Tutorial")->IsActive());
}

TEST_CASE_FIXTURE(EmptyField, "the first gem's words leave the level, the skills and the pause button in sight") {
    const CurrentBattle& field = Manager<CurrentBattle>();
    // The outermost points where a gem comes to rest, and one in the open.
    const float left = field.mMinLeftScreenX_ + 0.72f;
    const float right = field.mMinRightScreenX_ - 0.72f;
    const float top = field.mMaxScreenY_ - 1.8f;
    struct Place {
        const char* name;
        float x, y;
    };
    for (const Place& place : {Place{"top left", left, top}, Place{"top right", right, top},
                               Place{"top middle", 0.f, top}, Place{"in the open", left, 2.f}}) {
        // Each place has a name of its own, so doctest enters one per run and each starts on a
        // fresh field.
        SUBCASE(place.name) {
            Game().mGetDropExpTeachTag_ = false;
            Game().DropExp(At(0.f, 3.f), false);
            RunSeconds(0.8);
            REQUIRE(Data().mRegisterExpObjectSet_.size() == 1);
            // The gem is moved by hand once it is on the field, and the half second after lets the
            // tip settle at the new place.
            Data().mRegisterExpObjectSet_[0]->GetNode().SetPosition({place.x, place.y, 0.f});
            RunSeconds(0.5);
            KeepScreen(Format("GemWords {0}", place.name));
            const Handle<Node> words = Game().GetRegisterGameObject("BattleShowCanvas")->Find("Item_Tutorial/Words");
            REQUIRE(words);
            const Rect shown = UiRect::Of(*words).ScreenRect();
            CHECK(Screen::kRect.Contains(shown.Min()));
            // One pixel is taken off the far corner, so that words ending flush with the screen's
            // edge still pass.
            CHECK(Screen::kRect.Contains(shown.Max() - Vec2(1.f)));
            const Handle<Node> hud = UI_Manager::GetInstance()->GetWindow("UI_InGame");
            REQUIRE(hud);
            for (const char* part : {"PlayerInfo", "LevelExp_ItemList", "BtnPause"}) {
                CAPTURE(part);
                const Handle<Node> node = hud->FindDescendant(part);
                REQUIRE(node);
                CHECK_FALSE(UiRect::Of(*node).ScreenRect().Overlaps(shown));
            }
        }
    }
}

TEST_CASE_FIXTURE(EmptyField,
                  "a first gem's tip has its letters drawn ahead while the stage opens, placed when the "
                  "gem drops, and its words built then, so showing them draws nothing") {
    // A new player's stage: the letters wait off the atlas' pages until the gem drops.
    CHECK(Use<GlyphAtlas>().WaitingCount() > 0);
    Game().mGetDropExpTeachTag_ = false;
    Game().DropExp(At(0.f, 3.f), false);
    // No frame has run since the drop, so the letters were placed within the call itself, while
    // the tip is still hidden.
    CHECK(Use<GlyphAtlas>().WaitingCount() == 0);
    const Handle<Node> tip = Game().GetRegisterGameObject("BattleShowCanvas")->Find("Item_Tutorial");
    REQUIRE(tip);
    REQUIRE_FALSE(tip->IsActive());
    const size_t drawn = Use<GlyphAtlas>().GlyphCount();
    REQUIRE(RunUntil([&] { return tip->IsActive(); }, 2));
    // One more step, so that the tip has been through a frame while active before the glyphs are
    // counted again.
    Step();
    CHECK(Use<GlyphAtlas>().GlyphCount() == drawn);
    const Handle<Node> words = tip->Find("Words");
    CHECK(words->GetComponent<Text>()->GetText() == words->GetComponent<LocalizerUITextGUI>()->GetLocalizeredText());
}

TEST_CASE("a player who has had the first gem's lesson has none of its letters drawn ahead") {
    Journey game;
    // The flag is set before the battle is chosen, since the letters are made ready while the
    // stage opens; setting it afterwards, as the fixture does, would be too late here.
    game.Begin({.chooseBattle = [] {
        Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
        Manager<CurrentBattle>().SetCurrentStageIndex(2);
    }});
    REQUIRE(game.RunUntil([] { return static_cast<bool>(Manager<CurrentBattle>().mCurrentWaveController_); }, 60));
    CHECK(Use<GlyphAtlas>().WaitingCount() == 0);
}

TEST_CASE_FIXTURE(EmptyField, "the first gem's lesson is in the archive's file as soon as the gem drops") {
    // Reads the file and not the game's memory. The section is a string that itself holds JSON,
    // hence the second parse.
    const auto lessonSaved = [] {
        const Json archive = Json::parse(ArchiveJson(CurrentArchive()->FileName()));
        return Json::parse(archive.at("_mOtherInfos_").get<std::string>()).at("GetDropExpTeachTag").get<bool>();
    };
    Game().mGetDropExpTeachTag_ = false;
    // Puts the cleared flag in the file first, so that a true found later can only have come from
    // the drop.
    SaveSection(ArchiveSection::eOtherInfo);
    REQUIRE_FALSE(lessonSaved());
    Game().DropExp(At(0.f, 3.f), false);
    CHECK(lessonSaved());
}

TEST_CASE_FIXTURE(EmptyField,
                  "a hit shows its number only when the pause window's switch says so, a beginner's default too") {
    struct Case {
        int stage;
        bool changed;
        bool remoteShows;
        bool shown;
    };
    // Until they touch the switch, players of the first stages get the remote default, whatever is stored.
    const Case cases[] = {
        {0, false, false, false}, {0, false, true, true}, {3, false, false, true}, {0, true, false, true}};
    // The plane's own shots would add numbers of their own to the count.
    plane::SetFiring(false);
    const Handle<Node> canvas = Game().GetRegisterGameObject("BattleShowCanvas");
    REQUIRE(canvas);
    const auto texts = [&] { return Journey::FindAll("BattleShowCanvas/Damage").size(); };
    for (const Case& c : cases) {
        CAPTURE(c.stage);
        CAPTURE(c.changed);
        CAPTURE(c.remoteShows);
        Running<PlayerProgress>().mAchieveStage_ = c.stage;
        PlayerSettings& settings = Running<PlayerSettings>();
        // The stored switch is on in every case, so a hidden number can only come from the remote
        // default. The first case hides it at stage 0 with the switch untouched; the third shows
        // it under the same default because stage 3 is past the beginner's stages, and the fourth
        // because the switch was touched.
        settings.mIsShowHurtText_ = true;
        settings.mIsChangedHurtText_ = c.changed;
        Manager<SessionFlags>().mBattleNumDeafaultShowTag_ = c.remoteShows;
        REQUIRE(settings.mNewIsShowHurtText_() == c.shown);
        const Handle<Enemy> enemy = Spawn(R"(<Include path="Enemies/Gunship" position="0 3"/>)")->GetComponent<Enemy>();
        RunSeconds(2);
        // Numbers from an earlier case may still be on the canvas, so only a rise in the count
        // tells that this hit showed one.
        const size_t before = texts();
        enemy->ShowHpReduceText(25);
        Step();
        CHECK((texts() > before) == c.shown);
    }
}
