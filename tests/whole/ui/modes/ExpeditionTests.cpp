#include <doctest/doctest.h>

#include <set>

#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "data/expedition/ExpeditionModeData.h"
#include "data/items/ItemData.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/PersonFields.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Holdings.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/Differences.h"
#include "support/LogWatch.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "support/client/ServedRequests.h"
#include "support/game/ExpeditionCells.h"
#include "support/game/NewPlayer.h"
#include "support/journey/Playthrough.h"
#include "support/player/Pilot.h"
#include "ui/menu/activities/GoTo_EventSAComponent.h"
#include "ui/menu/activities/UI_Adv_Activity.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_Difficulty.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/modes/expedition/UI_Expedition_QA.h"
#include "ui/modes/expedition/UI_Expedition_Start.h"
#include "ui/modes/expedition/UI_Expedition_WaitResurrection.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ProvingGroundDetour.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

constexpr int kStagesCleared = 10;

/// Whether the difficulty window comes within ten seconds; a holiday's window that the menu opens meanwhile is backed
/// out of.
bool ReachesDifficulty(Journey& game) {
    return game.RunUntil(
        [&] {
            if (game.IsOpen("UI_Expedition_Difficulty")) return true;
            for (const std::string& window : game.OpenWindows())
                if (window.starts_with("UI_Holiday")) game.PressBack();
            return false;
        },
        10);
}

/// A player in the menu while the expedition runs, as the activity list shows it after a login.
struct ExpeditionMenu : PlayPageFixture {
    ExpeditionMenu() {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow("Expedition");
        // Such a player has met the equipment page, which opens the hub's timed events.
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
        PlaneTcpOp::UpdateTeachVars();
        game.RunSeconds(1);
        game.Relaunch();
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
        REQUIRE(
            game.RunUntil([] { return UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0; }, 20));
        // Far enough in the campaign for the expedition, on the server as in the game.
        backend::Database db(ServerStore());
        const std::string uuid = PlayerOnServer(db);
        db.InTransaction([&] {
            PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
            record.mutable_stage()->set_chapter(kStagesCleared);
            backend::Accounts::SaveRecord(db, uuid, record);
        });
        Running<PlayerProgress>().mAchieveStage_ = kStagesCleared;
        OpenPage(true);
        // The menu announces what the cleared stages opened; each announcement is tapped away.
        for (int round = 0; round < 10; ++round) {
            game.RunSeconds(1.5);
            if (!game.IsOpen("UI_Main_SkillEquip_Unlock")) break;
            game.Tap("UI_Main_SkillEquip_Unlock/Panel");
        }
        game.RunSeconds(1);
    }

    /// From the expedition's advert, which the menu shows while it runs, to the map. Its choice opens when no other
    /// pop-up shows, so the holiday's window that came in meanwhile is put away with the back key first.
    Handle<UI_Expedition_Main> OpenMap() {
        UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        game.RunSeconds(0.5);
        const auto advert = UI_Manager::Open<UI_Adv_Activity>();
        REQUIRE(advert);
        advert->InitWithType(UI_Adv_Activity::AdvActivityType::TypeExpeditionMain);
        game.RunSeconds(1);
        game.Tap("UI_Adv_Activity/Btn_Select");
        REQUIRE(ReachesDifficulty(game));
        game.WaitFor("UI_Expedition_Difficulty");
        game.RunSeconds(0.5);
        game.Tap("UI_Expedition_Difficulty/Btn_Enter");
        game.WaitFor("UI_Expedition_Main");
        const auto map = UI_Manager::Find<UI_Expedition_Main>();
        REQUIRE(map);
        // The cells fade in once all their pictures have come.
        REQUIRE(game.RunUntil([&] { return !map->IsFading(); }, 10));
        game.RunSeconds(8);
        return map;
    }

    /// The map, with its cell at 2-9 made a question, paid for and asked: the question's window, to be answered.
    Handle<UI_Expedition_QA> AskQuestion() {
        OpenMap();
        Manager<ExpeditionMap>().GetExpeditionDataByPos(2, 9)->mExpeditionEventType_ = ExpeditionEventType::eFAQ;
        UI_Manager::Refresh("ExpeditionModeRefreshUI");
        game.RunSeconds(1);
        game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
        game.WaitFor("UI_Expedition_Start");
        game.RunSeconds(0.5);
        game.Tap("UI_Expedition_Start/Btn_StartGame");
        game.WaitFor("UI_Expedition_QA");
        const auto question = UI_Manager::Find<UI_Expedition_QA>();
        REQUIRE(question);
        game.RunSeconds(0.5);
        return question;
    }

    /// Flies into the enemy until the plane is down, leaves the revive offer and the settlement, and waits for the
    /// menu, which opens the map again.
    void LoseBattle() {
        REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
        Pilot pilot(game);
        pilot.SeekHarm(true);
        const auto tapIfShown = [&](std::string_view button) {
            const auto found = Journey::FindAll(button.substr(button.find('/') + 1));
            if (!found.empty() && found.front()->IsActive()) game.Tap(button);
        };
        const bool back = pilot.FlyUntil(
            [&] {
                if (game.IsOpen("UI_Revive")) {
                    game.LiftFinger();
                    game.RunSeconds(1);
                    tapIfShown("UI_Revive/Btn_Close");
                }
                if (game.IsOpen("UI_GameOver")) {
                    game.LiftFinger();
                    tapIfShown("UI_GameOver/Btn_Ok");
                    tapIfShown("UI_GameOver/Panel_CanTap");
                }
                return Scenes::CurrentName() == "Scene_MainMenu" && game.IsOpen("UI_Expedition_Main");
            },
            180);
        REQUIRE(back);
        game.RunSeconds(2);
    }
};

}  // namespace

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a fresh expedition offers only its start; a lost battle waits an hour, which two videos end") {
    const auto map = OpenMap();
    CHECK(OpenExpeditionCells() == ExpeditionPlaces{{2, 9}});
    const auto start = map->CellAt(2, 9);
    REQUIRE(start);
    CHECK(start->GetNode().Find("NowModel"));
    CHECK(start->GetNode().Find("ModeEffect"));

    // The start is a battle: its stamina goes, the server's with it, and the battle is flown and lost.
    const int stamina = Running<Wallet>().mStamina_;
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().mStamina_ == stamina - 10; }, 5));
    LoseBattle();
    ExpeditionRun& run = Manager<ExpeditionRun>();
    REQUIRE(run.mIsNeedRevive_);
    CHECK(OpenExpeditionCells() == ExpeditionPlaces{{2, 9}});

    // The lost cell opens the wait: an hour from the loss, one gem a whole minute left.
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_WaitResurrection");
    game.Step(2);
    const auto wait = UI_Manager::Find<UI_Expedition_WaitResurrection>();
    REQUIRE(wait);
    const int64_t left = run.mReviveTime_ + 3600 - Calendar::GetTimeStamp(false);
    CHECK(left > 3500);
    CHECK(wait->CostGems() == left / 60);
    CHECK(game.Read("UI_Expedition_WaitResurrection/Text_Time").starts_with("00:5"));

    // Two videos take half an hour each off it, and the wait is over.
    for (int video = 0; video < 2; ++video) {
        game.Tap("UI_Expedition_WaitResurrection/Btn_SkipVideo");
        game.WaitFor("UI_PretendAd");
        game.RunSeconds(0.5);
        game.Tap("UI_PretendAd/Btn_Confirm");
        if (video == 0)
            REQUIRE(game.RunUntil([&] { return run.mReviveTime_ + 3600 - Calendar::GetTimeStamp(false) < 2000; }, 10));
    }
    game.WaitUntilGone("UI_Expedition_WaitResurrection");
    CHECK_FALSE(run.mIsNeedRevive_);

    // The next login finds the map and the wait as the game has them.
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a battle asked for from the map is the expedition's, though the map is left before it flies") {
    OpenMap();
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    // The player closes the cell's window and backs out of the map while the battle is on its way.
    game.Tap("UI_Expedition_Start/Btn_Close");
    game.Tap("UI_Expedition_Main/Btn_Back");
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().IsMode(GameModeType::eActivityMode));
    CHECK(Manager<CurrentBattle>().mActivityModeType_ == expedition::kActivity);
    // Its settlement is the expedition's, which the server books.
    LoseBattle();
    CHECK(Manager<ExpeditionRun>().mIsNeedRevive_);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(ExpeditionMenu, "right after a loss the wait reads an hour and sixty gems") {
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mCurrentDifficult_ = 0;
    run.mIsNeedRevive_ = true;
    run.mReviveCount_ = 0;
    run.mReviveTime_ = Calendar::GetTimeStamp(false);
    const auto wait = UI_Manager::Open<UI_Expedition_WaitResurrection>();
    game.Step(2);
    REQUIRE(wait);
    CHECK(game.Read("UI_Expedition_WaitResurrection/Text_Time") == "01:00:00");
    CHECK(wait->CostGems() == 60);
    // The price stands over its button, as the video's saving over the other, and not on its edge.
    const auto rectOf = [&wait](std::string_view name) {
        return wait->GetNode().FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    for (const std::string price : {"Gem", "Text_GemNum"}) {
        CAPTURE(price);
        CHECK(rectOf(price).y >= rectOf("Btn_SkipGem").Max().y);
    }
    CHECK(rectOf("Text_VideoTime").y >= rectOf("Btn_SkipVideo").Max().y);
    // With 59 seconds left, the gems cost nothing.
    run.mReviveTime_ -= 3600 - 59;
    game.Step(2);
    CHECK(wait->CostGems() == 0);
}

TEST_CASE_FIXTURE(ExpeditionMenu, "with easy completed, the choice falls on normal and the run starts there") {
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mdiffDifficultDic_ = {{0, true}, {1, false}, {2, false}};
    const auto activity = Running<ActivitySchedule>().GetActivityByAcID(expedition::kActivity);
    REQUIRE(activity);
    GoTo_EventSAComponent::GoTo(TLActivityType::eExpedition, activity->endtime());
    game.WaitFor("UI_Expedition_Difficulty");
    game.RunSeconds(0.5);
    const auto choice = UI_Manager::Find<UI_Expedition_Difficulty>();
    REQUIRE(choice);
    CHECK(choice->SelectedDifficulty() == 1);
    REQUIRE(choice->Cells().size() == 3);
    CHECK_FALSE(choice->Cells()[0]->Toggle_Select->IsInteractable());
    game.Tap("UI_Expedition_Difficulty/Btn_Enter");
    game.WaitFor("UI_Expedition_Main");
    CHECK(run.mCurrentDifficult_ == 1);
    CHECK(run.mdiffDifficultDic_.at(0));
}

TEST_CASE_FIXTURE(ExpeditionMenu, "a question answered right pays its gems once and passes the cell") {
    OpenMap();
    ExpeditionMap& cells = Manager<ExpeditionMap>();
    cells.GetExpeditionDataByPos(2, 9)->mExpeditionEventType_ = ExpeditionEventType::eFAQ;
    UI_Manager::Refresh("ExpeditionModeRefreshUI");
    game.RunSeconds(1);
    const int stamina = Running<Wallet>().mStamina_;
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    game.WaitFor("UI_Expedition_QA");
    CHECK(Running<Wallet>().mStamina_ == stamina - 10);
    const auto question = UI_Manager::Find<UI_Expedition_QA>();
    REQUIRE(question);
    game.RunSeconds(0.5);
    game.Tap(question->Answer() ? "UI_Expedition_QA/Btn_True" : "UI_Expedition_QA/Btn_False");
    // A second press counts for nothing.
    game.Step();
    if (question) question->Btn_True->OnClick();
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 10; }, 10));
    game.WaitUntilGone("UI_Expedition_QA");
    CHECK(cells.GetExpeditionDataByPos(2, 9)->mIsPass_);
    CHECK(OpenExpeditionCells() == ExpeditionPlaces{{1, 8}, {2, 8}, {3, 8}});
    CHECK(Running<Wallet>().DiamondCount() == gems + 10);
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "an unknown cell is paid once and draws one of six events, which it becomes for good") {
    OpenMap();
    ExpeditionMap& cells = Manager<ExpeditionMap>();
    const auto cell = cells.GetExpeditionDataByPos(2, 9);
    cell->mExpeditionEventType_ = ExpeditionEventType::eRandom;
    UI_Manager::Refresh("ExpeditionModeRefreshUI");
    game.RunSeconds(1);
    const int stamina = Running<Wallet>().mStamina_;
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    game.Step(2);
    const auto start = UI_Manager::Find<UI_Expedition_Start>();
    REQUIRE(start);
    CHECK(start->IsDrawing());
    CHECK(cell->mExpeditionEventType_ != ExpeditionEventType::eRandom);
    CHECK(cell->mExpeditionEventType_ != ExpeditionEventType::eBossBattle);
    // The draw shows its pictures for about three seconds, then starts what the cell became.
    game.WaitUntilGone("UI_Expedition_Start");
    CHECK(Running<Wallet>().mStamina_ == stamina - 10);
    const ExpeditionEventType rolled = cell->mExpeditionEventType_;
    CAPTURE(static_cast<int>(rolled));
    switch (rolled) {
        case ExpeditionEventType::eNormalBattle:
        case ExpeditionEventType::eEliteBattle:
            REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
            break;
        case ExpeditionEventType::eFAQ:
            game.WaitFor("UI_Expedition_QA");
            break;
        case ExpeditionEventType::eBusinessman:
            game.WaitFor("UI_InGame_Shop_Exp");
            break;
        default:
            game.WaitFor("UI_Supply");
            break;
    }
    // Whatever it became, the server took the stamina once.
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a cell the server will not open gives its stamina back, and the start can be tapped again") {
    OpenMap();
    // A wait that the server holds and the game does not know of: the server refuses the battle.
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        record.mutable_expeditionbattledata()->set_isneedrevive(true);
        record.mutable_expeditionbattledata()->set_revivetime(static_cast<uint64_t>(Calendar::GetTimeStamp(false)));
        backend::Accounts::SaveRecord(db, uuid, record);
    });
    const int stamina = Running<Wallet>().mStamina_;
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    {
        const ExpectedError refused("error code:");
        game.Tap("UI_Expedition_Start/Btn_StartGame");
        game.RunSeconds(2);
    }
    CHECK(Running<Wallet>().mStamina_ == stamina);
    const auto start = UI_Manager::Find<UI_Expedition_Start>();
    REQUIRE(start);
    CHECK(start->Btn_StartGame->IsInteractable());
    CHECK(Scenes::CurrentName() == "Scene_MainMenu");
}

TEST_CASE_FIXTURE(ExpeditionMenu, "a box that the server refuses closes with its pop-up, and the map offers it again") {
    OpenMap();
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Expedition_Main::kName);
    game.RunSeconds(0.5);
    // The game believes its boss beaten; the server saw no boss battle.
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mIsAllPass_ = true;
    const auto activity = Running<ActivitySchedule>().GetActivityByAcID(expedition::kActivity);
    REQUIRE(activity);
    {
        const ExpectedError refused("error code:");
        GoTo_EventSAComponent::GoTo(TLActivityType::eExpedition, activity->endtime());
        game.WaitFor("UI_Expedition_OpenChest");
        game.WaitUntilGone("UI_Expedition_OpenChest");
    }
    CHECK_FALSE(game.IsOpen("UI_GotItem"));
    CHECK(game.IsOpen("UI_Expedition_Main"));
    CHECK(run.mIsAllPass_);
    CHECK(run.mCurrentDifficult_ == 0);
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a box whose boss the server saw beaten opens over the map with the goods that it gave, and the "
                  "goods' tap closes both") {
    OpenMap();
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Expedition_Main::kName);
    game.RunSeconds(0.5);
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mIsAllPass_ = true;
    BossFoughtOnServer(0);
    std::optional<bool> uploaded;
    PlaneTcpOp::ExpeditionAboutData(nullptr, [&](bool success, const RewardItems*) { uploaded = success; }, false);
    REQUIRE(game.RunUntil([&] { return uploaded.has_value(); }, 10));
    REQUIRE(*uploaded);
    const auto activity = Running<ActivitySchedule>().GetActivityByAcID(expedition::kActivity);
    REQUIRE(activity);
    const int gems = Running<Wallet>().DiamondCount();
    GoTo_EventSAComponent::GoTo(TLActivityType::eExpedition, activity->endtime());
    game.WaitFor("UI_Expedition_OpenChest");
    // The box plays its opening, then what the server gave comes over it, and the run is over.
    const auto goods = [] {
        const auto got = UI_Manager::Find<UI_GotItem>();
        return got ? got->Shown() : UI_GotItem::Goods{};
    };
    REQUIRE(game.RunUntil([&] { return !goods().empty(); }, 10));
    CHECK(game.IsOpen("UI_Expedition_OpenChest"));
    CHECK(game.IsOpen("UI_Expedition_Main"));
    const UI_GotItem::Goods shown = goods();
    const auto gemsShown = std::ranges::find_if(shown, [](const auto& good) {
        const auto item = std::dynamic_pointer_cast<ItemData>(good);
        return item && item->mItemType_ == ItemType::eDiamond;
    });
    REQUIRE(gemsShown != shown.end());
    CHECK(Running<Wallet>().DiamondCount() == gems + (*gemsShown)->mCount_);
    CHECK(run.mCurrentDifficult_ == -1);
    CHECK_FALSE(run.mIsAllPass_);
    game.RunSeconds(1);
    game.Tap("UI_GotItem/Btn_Close");
    game.WaitUntilGone("UI_Expedition_OpenChest");
    CHECK_FALSE(game.IsOpen("UI_Expedition_Main"));
    CheckNoDifferences(CheckLedgerMirrorsGame());
}

TEST_CASE_FIXTURE(ExpeditionMenu, "a cell that draws nothing still lets the map fade in") {
    ExpeditionMap& cells = Manager<ExpeditionMap>();
    cells.CreateExpeditionModeDataArrayByRule();
    // A kind that the event table lacks.
    cells.GetExpeditionDataByPos(0, 3)->mExpeditionEventType_ = static_cast<ExpeditionEventType>(12);
    const auto map = OpenMap();
    CHECK_FALSE(map->IsFading());
    for (const auto& [col, row] : {std::pair{0, 3}, std::pair{2, 9}, std::pair{4, 0}}) {
        const auto cell = map->CellAt(col, row);
        REQUIRE(cell);
        CHECK(cell->GetNode().LocalScale().x == doctest::Approx(1.f));
    }
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "the events button's hub shows the timed page, whose expedition cell goes to the run") {
    const auto shown = [](std::string_view node) { return !Journey::FindAll(node).empty(); };
    // Past the first week, when the hub lists the expedition among the timed events.
    Manager<PersonFields>().mIsNewUser7Day = false;
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    game.RunSeconds(0.5);
    game.Tap("Btn_WonderfulActivity");
    game.WaitFor("UI_Exciting_Activities");
    game.RunSeconds(1);
    // The hub opens on the timed tab; a tap on that tab keeps its page.
    CHECK(shown("UI_Exciting_Activities/WonderfulActivity_Ex"));
    game.Tap("UI_Exciting_Activities/WonderfulActivity_Item/CheckBox");
    game.RunSeconds(0.5);
    CAPTURE(game.Describe("UI_Exciting_Activities/Strip"));
    REQUIRE(shown("UI_Exciting_Activities/WonderfulActivity_Ex"));
    CHECK(shown("UI_Exciting_Activities/WonderfulActivity_Item/CheckBox/On"));
    // Away to another tab, which the right arrow brings into view, and back again.
    game.Tap("UI_Exciting_Activities/Btn_Right");
    game.RunSeconds(0.5);
    game.Tap("UI_Exciting_Activities/DailyGift_Item/CheckBox");
    game.RunSeconds(0.5);
    CHECK(shown("UI_Exciting_Activities/DailyGift_Ex"));
    CHECK_FALSE(shown("UI_Exciting_Activities/WonderfulActivity_Ex"));
    game.Tap("UI_Exciting_Activities/Btn_Left");
    game.RunSeconds(0.5);
    game.Tap("UI_Exciting_Activities/WonderfulActivity_Item/CheckBox");
    game.RunSeconds(1.5);
    REQUIRE(shown("UI_Exciting_Activities/WonderfulActivity_Ex"));
    game.Tap("UI_Exciting_Activities/WonderfulActivity_Ex/Expedition");
    REQUIRE(ReachesDifficulty(game));
    game.RunSeconds(0.5);
    game.Tap("UI_Expedition_Difficulty/Btn_Enter");
    game.WaitFor("UI_Expedition_Main");
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "an advert that the play page asks for while a wrong answer's battle waits for its curtain does not "
                  "open, so nothing in it can start another battle in place of the one paid for") {
    proving_ground_detour::OpenFirstLevel();
    const auto question = AskQuestion();
    // A wrong answer sends the player into an elite battle, a second after the server has opened it.
    const ServedRequests entries(PlaneTcp::ExpeditionEnter);
    game.Tap(question->Answer() ? "UI_Expedition_QA/Btn_False" : "UI_Expedition_QA/Btn_True");
    REQUIRE(expedition::IsBattleOnItsWay());
    // The server's yes has come; the curtain is a second away.
    REQUIRE(game.RunUntil([&] { return entries.Count() == 1; }, 5));
    game.RunSeconds(0.1);
    REQUIRE(Manager<CurrentBattle>().GetGameState() != GameState::eReadyPlay);
    // A second is short: the player taps as soon as each window is there.
    CHECK_FALSE(proving_ground_detour::Follow(game, 0.1));
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 30));
    CHECK(Manager<CurrentBattle>().IsActivity(ActivityType::eExpedition));
    CHECK_FALSE(Manager<CurrentBattle>().IsTrialFieldActivity());
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a cell's start tapped while another battle's hand-over is under way takes nothing and asks for "
                  "nothing, and the battle on its way is flown") {
    OpenMap();
    game.Tap("UI_Expedition_Main/item[2-9]/SrcType");
    game.WaitFor("UI_Expedition_Start");
    game.RunSeconds(0.5);
    const int stamina = Running<Wallet>().mStamina_;
    const ServedRequests entries(PlaneTcp::ExpeditionEnter);
    // A campaign stage's start waits for its curtain, as one tapped a moment before would.
    playthrough::BeginCampaignHandOver(game);
    game.Tap("UI_Expedition_Start/Btn_StartGame");
    playthrough::CheckCampaignFlown(game);
    CHECK(entries.Count() == 0);
    CHECK(Running<Wallet>().mStamina_ == stamina);
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "a question answered while another battle's hand-over is under way opens no elite battle, and the "
                  "battle on its way is flown") {
    const auto question = AskQuestion();
    const ServedRequests entries(PlaneTcp::ExpeditionEnter);
    // A campaign stage's start waits for its curtain, as one tapped a moment before would.
    playthrough::BeginCampaignHandOver(game);
    // A wrong answer would open the elite battle.
    game.Tap(question->Answer() ? "UI_Expedition_QA/Btn_False" : "UI_Expedition_QA/Btn_True");
    CHECK_FALSE(expedition::IsBattleOnItsWay());
    playthrough::CheckCampaignFlown(game);
    CHECK(entries.Count() == 0);
}

TEST_CASE("a passed cell shows one tick, its sprite's, and no second mark on its rim") {
    NewPlayer game;
    game.Start();
    const Handle<Node> cell = game.Spawn(R"xml(
<Node name="Window"><Canvas/><Image color="#0B1026"/>
  <Node name="Cell" size="118"/>
</Node>)xml")
                                  ->Find("Cell");
    Handle<Node> picture;
    expedition::LoadPicture(UiRect::Of(*cell), *cell, "Model", "Icons/Expedition[passed]", true,
                            [&](Handle<Node> loaded) { picture = loaded; });
    REQUIRE(game.RunUntil([&] { return picture != nullptr; }, 5));
    game.Step(2);
    CHECK(picture->Children().empty());
    // The green of the tick and the rim, and none outside the cell's circle.
    const Rect cellOnScreen = UiRect::Of(*cell).ScreenRect();
    constexpr const char* kGreen = "#4ADE80";
    const Screenshot shot;
    CHECK(shot.Count(cellOnScreen, kGreen) > 400);
    int outside = 0;
    for (float y = cellOnScreen.y; y < cellOnScreen.Max().y; ++y)
        for (float x = cellOnScreen.x; x < cellOnScreen.Max().x; ++x)
            if (glm::distance(Vec2(x, y), cellOnScreen.Center()) > cellOnScreen.width / 2.f &&
                shot.Shows(Vec2(x, y), kGreen))
                ++outside;
    CHECK(outside == 0);
}

TEST_CASE_FIXTURE(ExpeditionMenu,
                  "the map joins each cell to the cells that passing it opens, lit where it was passed") {
    ExpeditionMap& cells = Manager<ExpeditionMap>();
    cells.CreateExpeditionModeDataArrayByRule();
    const auto map = OpenMap();
    // Each cell to the cell above it and to its side neighbours towards the boss: 44 cells, the boss opens nothing.
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> drawn;
    for (const auto& route : map->Routes()) {
        REQUIRE(route.line);
        drawn.insert({route.from, route.to});
        const auto from = map->CellAt(route.from.first, route.from.second);
        const auto to = map->CellAt(route.to.first, route.to.second);
        REQUIRE(from);
        REQUIRE(to);
        // The line runs from the one cell's centre to the other's.
        const Rect line = UiRect::Of(route.line->GetNode()).ScreenRect();
        const Vec2 middle =
            (UiRect::Of(from->GetNode()).ScreenRect().Center() + UiRect::Of(to->GetNode()).ScreenRect().Center()) / 2.f;
        CHECK(glm::distance(line.Center(), middle) < 2.f);
    }
    CHECK(drawn.size() == map->Routes().size());
    CHECK(drawn.contains({{2, 9}, {2, 8}}));
    CHECK(drawn.contains({{2, 9}, {1, 8}}));
    CHECK(drawn.contains({{0, 3}, {1, 3}}));
    CHECK_FALSE(drawn.contains({{2, 0}, {2, -1}}));
    for (const auto& route : map->Routes()) {
        for (const auto& [col, row] : ExpeditionMap::WaysOn(route.from.first, route.from.second))
            if (map->CellAt(col, row)) CHECK(drawn.contains({route.from, {col, row}}));
    }
    // Passing the start lights the routes out of it and no other.
    const auto colour = [&](std::pair<int, int> from, std::pair<int, int> to) {
        for (const auto& route : map->Routes())
            if (route.from == from && route.to == to) return route.line->GetColor();
        return Color{};
    };
    const Color before = colour({2, 9}, {2, 8});
    cells.mCurrentExpeditionModeData_ = cells.GetExpeditionDataByPos(2, 9);
    cells.DoPassLevelLogicByExpeditionMode();
    game.RunSeconds(0.5);
    CHECK(colour({2, 9}, {2, 8}) != before);
    CHECK(colour({2, 9}, {3, 8}) == colour({2, 9}, {2, 8}));
    CHECK(colour({2, 8}, {2, 7}) == before);
}
