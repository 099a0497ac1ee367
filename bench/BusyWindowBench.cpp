#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Bench.h"
#include "app/LocalServer.h"
#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/ActivityTips.h"
#include "game/session/TutorialFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/offers/OfferSections.h"
#include "support/client/HomeDecks.h"
#include "support/player/Journey.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/shop/offers/FighterPackCarousels.h"

namespace {

constexpr int kSamples = 20;
constexpr int kStagesCleared = 30;
constexpr int64_t kEightDaysMillis = 8 * int64_t{86'400'000};
constexpr double kPatience = 60;

constexpr std::string_view kEvents[] = {"LuckyChest",  "EpicLotto",  "GemWheel",      "DiceBoard", "Forging",
                                        "GemCarnival", "Expedition", "ProvingGround", "BallPass",  "TotalPay",
                                        "CustomGift",  "NoonSupply", "NightSupply"};

void Require(bool holds, std::string_view what) {
    if (!holds) throw std::runtime_error(std::string(what));
}

bool IsInMenu() {
    return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin;
}

/// A player past the first week and the thirtieth stage, in the menu, with every timed event running and what the
/// menu puts up by itself put away.
void ReachMenuWithEvents(Journey& game) {
    game.Begin();
    Require(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, kPatience), "no first battle");
    Manager<TutorialFlags>().mBattleTutorialMoveTag_ = true;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    Manager<ActivityTips>().mNewUser7DayTipsTime = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    Manager<ActivityTips>().mNoviceTaskUnlock = true;
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
    Manager<UserDistinctOffer>().UD_CheckLogicTag_ = true;
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
    PlaneTcpOp::UpdateTeachVars();
    game.RunSeconds(1);
    {
        backend::Database db(Engine::Current().DataFolder() / "backend" / "store.sqlite");
        std::string uuid;
        db.Query("SELECT uuid FROM accounts ORDER BY last_login_ms DESC LIMIT 1", {},
                 [&](const backend::Row& row) { uuid = row.Text(0); });
        Require(!uuid.empty(), "no player on the server");
        db.InTransaction([&] {
            db.Execute("UPDATE accounts SET registered_ms = registered_ms - ? WHERE uuid = ?",
                       {kEightDaysMillis, uuid});
            PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
            record.mutable_stage()->set_chapter(kStagesCleared);
            backend::Accounts::SaveRecord(db, uuid, record);
        });
    }
    game.Relaunch();
    Require(game.RunUntil(IsInMenu, kPatience), "no menu");
    for (const std::string_view event : kEvents)
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(event);
    TimedRefreshInfoManager::GetInstance()->Execute();
    game.RunSeconds(3);
    for (int round = 0; round < 20 && UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) > 0; ++round) {
        game.PressBack();
        game.RunSeconds(1.5);
    }
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    game.RunSeconds(1);
}

constexpr int kSettlingFrames = 30;

using Opener = std::function<Handle<Node>()>;

Opener ByName(std::string_view name) {
    return [name] { return UI_Manager::GetInstance()->CreateAndAddWindowByName(name); };
}

/// A window opened, a frame run and the window closed again, as a share of a 60 Hz frame, the first opening, which
/// reads its prefab and pictures, aside; and the slowest of the frames after its first, while what it fills in one
/// item a frame comes in.
void ReportOpening(Journey& game, std::string_view figure, const Opener& opener) {
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto open = [&] {
        const Handle<Node> window = opener();
        Require(bool(window), figure);
        game.Step();
        return window;
    };
    windows.RemoveWindowByObj(open(), true);
    game.Step();
    Bench::Report(std::string(figure) + "_frame_share",
                  Bench::MedianSeconds(kSamples, [&] { windows.RemoveWindowByObj(open(), true); }) / Time::kStep);
    const Handle<Node> window = open();
    double slowest = 0.;
    game.TimeFrames([&](double seconds) { slowest = std::max(slowest, seconds); });
    game.Step(kSettlingFrames);
    game.TimeFrames({});
    Require(bool(window), figure);
    Bench::Report(std::string(figure) + "_settling_frame_share", slowest / Time::kStep);
    windows.RemoveWindowByObj(window, true);
    game.Step();
}

void MeasureBusiestWindows() {
    Journey game;
    ReachMenuWithEvents(game);
    ReportOpening(game, "window_busiest_events_hub", [] {
        const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
        return hub ? Handle<Node>(&hub->GetNode()) : Handle<Node>();
    });
    ReportOpening(game, "window_busiest_offer_carousel", ByName(UI_OfferGift_FighterPack_All::kName));
    Manager<HomelandLayouts>().RefreshHLPlatformConfigData(FullDecks());
    ReportOpening(game, "window_busiest_home_defence", ByName("UI_HomeDefense"));
}

const Bench kBusiestWindows("window_busiest", MeasureBusiestWindows);

}  // namespace
