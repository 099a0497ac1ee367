/*
 * Pauses running battles and follows how they stop, resume or get settled, with the time scale and
 * the open windows as evidence. Cases that need a settled pause start from Paused; those that time
 * a shot or a window themselves start from a bare battle. Quitting leads from the pause window
 * through a question to the settlement, and several cases let a revive offer run underneath to see
 * that it disturbs nothing. The rest read the pause window's own contents: skill cells, two-way
 * choices and switch labels.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

#include "battle/player/Player.h"
#include "data/skills/StageSkill.h"
#include "data/skills/StageSkillType.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/Localizer.h"
#include "framework/sound/SoundManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/HeldSkills.h"
#include "support/Screenshot.h"
#include "support/UiChecks.h"
#include "support/framework/Language.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/battle/pause/SkillListCells.h"
#include "ui/battle/pause/UI_Pause.h"

namespace {

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

/// The second stage's first wave, with an empty window in place of the settlement.
void BeginWithBareSettlement(Journey& game) {
    // Added before the game begins, so that whatever opens the settlement later finds this layout
    // and nothing in it that acts.
    game.AddFile("Windows/Battle/UI_GameOver.xml", R"(<Node name="UI_GameOver"><Canvas/></Node>)");
    game.Begin({.chooseBattle = [] { Battle().SetCurrentStageIndex(1); }});
    game.WaitForWave(0);
}

/// A battle whose pause button has come alive, with an empty window in place of the settlement. The plane takes
/// the skills given before the pause.
struct Paused : Journey {
    explicit Paused(std::initializer_list<StageSkillType> skills = {}) {
        BeginWithBareSettlement(*this);
        plane::SetInvincible(true);
        // The order and the repeats matter: a type given twice is taken twice, which the case on
        // skill cells relies on.
        for (const StageSkillType type : skills)
            Running<HeldSkills>().AddStageSkillToPlayer(HeldOrNewSkill(type), false, false);
        RunSeconds(3);
        Tap("UI_InGame/BtnPause");
        WaitFor(UI_Pause::kName);
        // The window exists before the battle has quite stopped; this wait lets the slowdown
        // finish, so cases start at a time scale of 0.
        RunSeconds(0.7);
    }
};

}  // namespace

TEST_CASE("the pause window stops the battle, changes nothing by opening, and its sound switch silences the music") {
    Paused game;
    // A copy, because a reference would compare the settings with themselves.
    const PlayerSettings before = Running<PlayerSettings>();
    CHECK(Time::Scale() == doctest::Approx(0.f));
    CHECK_FALSE(Battle().mNeedShowPauseUIWhenLoseFocus_);
    CHECK(Running<PlayerSettings>().mVibrateTag_ == before.mVibrateTag_);
    CHECK(Running<PlayerSettings>().mAutoSkipAngleEvil_ == before.mAutoSkipAngleEvil_);
    // The music must be audible first, or the tap below would turn it on instead of off.
    CHECK_FALSE(SoundManager::GetInstance()->IsMusicMute());

    game.Tap("UI_Pause/Btn_Sound/Track");
    CHECK(SoundManager::GetInstance()->IsMusicMute());
    // Btn_Sound governs the music alone; the sound effects keep their own state.
    CHECK_FALSE(SoundManager::GetInstance()->IsSoundMute());
    // The value in force is read through the call, and the tap must store its opposite in the
    // plain field and mark it as changed by the player.
    const bool numbers = Running<PlayerSettings>().mNewIsShowHurtText_();
    game.Tap("UI_Pause/Btn_Number/Track");
    CHECK(Running<PlayerSettings>().mIsShowHurtText_ == !numbers);
    CHECK(Running<PlayerSettings>().mIsChangedHurtText_);

    game.Tap("UI_Pause/Btn_Continue");
    game.WaitUntilGone(UI_Pause::kName);
    // The time scale climbs back gradually, so it is read only after a second.
    game.RunSeconds(1);
    CHECK(Time::Scale() == doctest::Approx(1.f));
    CHECK(Battle().mNeedShowPauseUIWhenLoseFocus_);
}

TEST_CASE("quitting asks first, once the pause window has gone, and a quit battle is settled") {
    Paused game;
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    CHECK_FALSE(game.IsOpen(UI_Pause::kName));

    // Each subcase runs the whole case again from the top, with a battle of its own.
    SUBCASE("keep fighting") {
        game.RunSeconds(0.5);
        game.Tap("UI_Tips_QuitStage/Btn_Continue");
        game.WaitUntilGone("UI_Tips_QuitStage");
        game.RunSeconds(1);
        CHECK(Time::Scale() == doctest::Approx(1.f));
        CHECK_FALSE(game.IsOpen("UI_GameOver"));
    }
    SUBCASE("leave") {
        game.RunSeconds(0.5);
        game.Tap("UI_Tips_QuitStage/Btn_Quit");
        game.WaitFor("UI_GameOver");
        CHECK_FALSE(game.IsOpen("UI_Tips_QuitStage"));
    }
}

TEST_CASE(
    "a plane lost as the pause window opens is settled once when the player quits the battle, whether the revive "
    "offer under the pause has run out or still runs") {
    // Shot down while the battle slows to its stop: the revive offer runs under the pause window, unseen, and opens
    // the settlement when it runs out, five real seconds after it opened.
    const char* under = "UI_GameOver";
    double shownWithin = 15;
    double afterQuit = 1;
    // An empty body keeps the defaults: up to 15 seconds for the settlement to open under the
    // pause, then one second after quitting.
    SUBCASE("the offer has run out into the settlement") {}
    SUBCASE("the quit settles the battle before the offer runs out") {
        under = "UI_Revive";
        shownWithin = 5;
        // Longer than the offer's five seconds, so an offer still running at the quit has ended by
        // the count below, and a second settlement would show.
        afterQuit = 7;
    }
    Journey game;
    BeginWithBareSettlement(game);
    game.RunSeconds(3);
    game.Tap("UI_InGame/BtnPause");
    // Long enough for the pause to begin, short enough that the battle still moves and the loss is
    // taken in.
    game.RunSeconds(0.2);
    Player::Current()->ChangeHp(-1'000'000);
    REQUIRE(game.RunUntil([&] { return game.IsOpen(under); }, shownWithin));
    REQUIRE(game.IsOpen(UI_Pause::kName));

    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    game.Tap("UI_Tips_QuitStage/Btn_Quit");
    game.WaitUntilGone("UI_Tips_QuitStage");
    REQUIRE(game.IsOpen("UI_GameOver"));
    game.RunSeconds(afterQuit);
    // Counting the names catches both a missing settlement and a second one on top of the first,
    // which IsOpen could not tell apart.
    CHECK(std::ranges::count(game.OpenWindows(), std::string("UI_GameOver")) == 1);
}

TEST_CASE("the battle behind a quit battle's settlement stays stopped when the revive offer under it runs out") {
    // The journey has not logged in: the settlement's report waits for its answer, and the window stands.
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.WaitForWave(0);
    game.RunSeconds(3);
    game.Tap("UI_InGame/BtnPause");
    game.RunSeconds(0.2);
    Player::Current()->ChangeHp(-1'000'000);
    REQUIRE(game.RunUntil([&] { return game.IsOpen("UI_Revive"); }, 5));
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    game.Tap("UI_Tips_QuitStage/Btn_Quit");
    game.WaitUntilGone("UI_Tips_QuitStage");
    REQUIRE(game.IsOpen("UI_GameOver"));
    game.RunSeconds(0.5);

    float fastest = 0.f;
    // Records the highest time scale on every frame it is asked, then says whether the offer has
    // gone. The comma keeps both in one condition, so no frame of the wait escapes the record.
    const auto watch = [&] { return fastest = std::max(fastest, Time::Scale()), !game.IsOpen("UI_Revive"); };
    REQUIRE(game.RunUntil(watch, 6));
    (void)game.RunUntil([&] { return watch(), false; }, 1);
    // Exactly zero, since even one moving frame would raise the maximum. The extra second of
    // watching above covers a restart that comes just after the offer closes.
    CHECK(fastest == 0.f);
    CHECK(game.IsOpen("UI_GameOver"));
}

TEST_CASE("a plane shot down behind the settlement of a quit battle is offered no revive once the battle is left") {
    Journey game;
    BeginWithBareSettlement(game);
    game.RunSeconds(3);
    game.Tap("UI_InGame/BtnPause");
    game.WaitFor(UI_Pause::kName);
    game.Tap("UI_Pause/Btn_Menu");
    game.WaitFor("UI_Tips_QuitStage");
    game.Tap("UI_Tips_QuitStage/Btn_Quit");
    game.WaitFor("UI_GameOver");
    // A shot still lands while the settlement stands; the settlement then leads away, as its confirm button does.
    Player::Current()->ChangeHp(-1'000'000);
    // The loss is taken in before the state changes, so the battle is left with a plane already
    // shot down.
    game.Step(2);
    Battle().SetGameState(GameState::eEndPlay);
    // RunUntil gives false when its time runs out, so the case passes only after six seconds
    // without the offer.
    CHECK_FALSE(game.RunUntil([&] { return game.IsOpen("UI_Revive"); }, 6));
}

TEST_CASE("the pause window names each skill collected under its icon, with the level that it reached then") {
    using enum StageSkillType;
    Paused game({ePlayerWeaponUpgrand, eWingmanUpgrand, ePlayerWeaponUpgrand});
    const std::vector<Handle<Node>> cells = Journey::FindAll("UI_Pause/Bg_Skill_Item_Pause");
    // One cell for each taking, not for each skill: the weapon upgrade has two.
    REQUIRE(cells.size() == 3);
    const HeldSkills& held = Running<HeldSkills>();
    const int weapon = held.HeldLevel(ePlayerWeaponUpgrand);
    // The cells keep the level of their own moment. If the weapon ends at level 2, its first cell
    // says 1 and its last says 2, with the wingman's between them.
    const std::vector<std::pair<StageSkillType, int>> expected{{ePlayerWeaponUpgrand, weapon - 1},
                                                               {eWingmanUpgrand, held.HeldLevel(eWingmanUpgrand)},
                                                               {ePlayerWeaponUpgrand, weapon}};
    for (size_t i = 0; i < cells.size(); ++i) {
        CAPTURE(i);
        const auto [type, level] = expected[i];
        REQUIRE(level >= 1);
        CHECK(Named<Text>(cells[i], "Text_SkillName").GetText() == held.GetGettedStageSkillByType(type)->mName_());
        CHECK(Named<Text>(cells[i], "Text_SkillLevel").GetText() == Format(Localizer::Get("Common_Level"), level));
    }
    const Handle<Node> window = UI_Manager::GetInstance()->GetWindow(UI_Pause::kName);
    REQUIRE(window);
    const std::vector<std::string> faults = WindowFaults(*window);
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PauseSkills");

    // All three cells share this path; the description that opens must be that of the first.
    game.Tap("UI_Pause/Bg_Skill_Item_Pause/Icon_Skill");
    game.RunSeconds(0.5);
    CHECK(game.Read("UI_Pause/Pause_Item_Desc/Text_Name") == Named<Text>(cells[0], "Text_SkillName").GetText());
}

TEST_CASE("the connecting indicator and the network error window ease the battle's pause in and out over 0.4 s") {
    // The eased scale, 0.4 s of frames after the tween's start.
    constexpr int kFrames = 24;
    // Rises from 0 at frame 0 through about 0.71 at frame 12 to 1 at frame 24. The clamp holds it
    // flat before the start and after the end. A pause uses one minus this, so about 0.29 at frame
    // 12.
    const auto outSine = [](int frame) {
        return std::sin(std::clamp(frame / float(kFrames), 0.f, 1.f) * std::numbers::pi_v<float> / 2.f);
    };
    // The scales of the frames from now on, until it settles, match the ease begun at one of the next frames.
    const auto eases = [&](Journey& game, bool pausing) {
        std::vector<float> scales;
        // Six frames beyond the ease leave room for a late start and for some settled frames at
        // the end.
        for (int frame = 0; frame < kFrames + 6; ++frame) {
            game.Step();
            scales.push_back(Time::Scale());
        }
        CAPTURE(scales);
        bool matched = false;
        // A start of -1 means that the first sample is already one frame into the ease. All
        // samples must fit the same start. Near its steepest the curve moves about 0.065 a frame,
        // so the tolerance of 0.02 does not hide a shift by one frame.
        for (int start = -1; start <= 2 && !matched; ++start) {
            matched = std::ranges::all_of(std::views::iota(size_t(0), scales.size()), [&](size_t frame) {
                const float eased = outSine(int(frame) - start);
                return std::abs(scales[frame] - (pausing ? 1.f - eased : eased)) < 0.02f;
            });
        }
        CHECK(matched);
    };
    for (const std::string_view name : {"UI_Tips_Network_Connect", "UI_Tips_Network_Error"}) {
        CAPTURE(name);
        Journey game;
        BeginWithBareSettlement(game);
        plane::SetInvincible(true);
        game.RunSeconds(1);
        REQUIRE(Time::Scale() == doctest::Approx(1.f));
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName(name, UILayer::kTopMost);
        REQUIRE(window);
        eases(game, true);
        // The first ease has settled by now, so the way out starts from a full stop.
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        eases(game, false);
    }
}

TEST_CASE("each of the pause window's two-way choices ticks its chosen side, and the tick follows a change") {
    Paused game;
    const auto ticked = [](const Node& tab) {
        // The tabs name their ticks differently, so each name is tried and the first active one
        // counts. A tab with none active is unticked.
        for (const char* name : {"Tick", "Checkmark_Normal", "Checkmark_High"}) {
            const Handle<Node> tick = tab.FindDescendant(name);
            if (!tick || !tick->IsActive()) continue;
            // The tick stands beside the label, never over it.
            const Rect label = tab.FindDescendant("Label")->GetComponent<UiRect>()->ScreenRect();
            CHECK_FALSE(tick->GetComponent<UiRect>()->ScreenRect().Overlaps(label));
            return true;
        }
        return false;
    };
    // Looks the tab up afresh each time and gives an empty handle when the window or the name is
    // not there.
    const auto tab = [](std::string_view name) {
        const auto window = UI_Manager::Find<UI_Pause>();
        return window ? window->GetNode().FindDescendant(name) : Handle<Node>();
    };
    const auto check = [&] {
        for (const auto& [first, second] :
             {std::pair{"Btn_Controls_1", "Btn_Controls_2"}, std::pair{"Btn_PilotSkill_1", "Btn_PilotSkill_2"},
              std::pair{"Btn_Quality_Normal", "Btn_Quality_High"}}) {
            CAPTURE(first);
            const auto one = tab(first);
            const auto other = tab(second);
            // The second pair of parentheses is needed because doctest cannot take apart a
            // condition with && in it.
            REQUIRE((one && other));
            // A choice that is not on show is passed over.
            if (!one->IsActive()) continue;
            const bool firstOn = one->GetComponent<Toggle>()->IsOn();
            // Exactly one side may be on: both on or both off fails here, before the ticks are
            // compared.
            CHECK(firstOn != other->GetComponent<Toggle>()->IsOn());
            CHECK(ticked(*one) == firstOn);
            CHECK(ticked(*other) == !firstOn);
        }
    };
    check();
    game.Tap("UI_Pause/Btn_Controls_2");
    // Tapped only where it is shown, since this choice may be hidden.
    if (tab("Btn_PilotSkill_2")->IsActive()) game.Tap("UI_Pause/Btn_PilotSkill_2");
    game.Step();
    CHECK(tab("Btn_Controls_2")->GetComponent<Toggle>()->IsOn());
    check();
}

TEST_CASE("in every language each of the pause window's switches stands clear of its label") {
    Paused game;
    for (const std::string_view language :
         {"English", "Chinese", "TW", "JA", "KO", "PT", "FR", "DE", "RU", "ES", "ID", "IT", "AR", "TR"}) {
        CAPTURE(language);
        // A window takes its texts as it opens, so the pause is opened again in each language.
        game.Tap("UI_Pause/Btn_Continue");
        game.WaitUntilGone(UI_Pause::kName);
        UseLanguage(language);
        game.RunSeconds(0.5);
        game.Tap("UI_InGame/BtnPause");
        game.WaitFor(UI_Pause::kName);
        game.RunSeconds(0.7);
        for (const std::string_view name :
             {"Btn_Sound", "Btn_Music", "Btn_Shake", "Btn_Slow", "Btn_PickUpExp", "Btn_Number"}) {
            CAPTURE(name);
            const std::vector<Handle<Node>> rows = Journey::FindAll(Format("UI_Pause/{0}", name));
            REQUIRE(rows.size() == 1);
            const Node& row = *rows.front();
            const std::optional<float> gap = SwitchLabelGap(row);
            // The gap is optional, so a row where none could be measured stops the case instead of
            // passing.
            REQUIRE(gap);
            CHECK(*gap >= 20.f);
        }
    }
    UseLanguage("English");
}
