/*
 * Checks that the game and its server agree on idle gold. The first case claims through the real
 * reward window, then compares the wallet, the claim time the game holds and the one in the
 * server's login reply, before and after a restart. The second calls both sides' per-minute
 * formulas directly on the same progress, with no request between them.
 */
#include <doctest/doctest.h>

#include "backend/ServerRig.h"
#include "backend/core/GameTables.h"
#include "backend/handlers/LackGold.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Node.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/TimedLogin.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/IdleGold.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "save/PlayerArchive.h"
#include "ui/menu/rewards/UI_TimeReward.h"

TEST_CASE_FIXTURE(ClientServerRig,
                  "the idle reward claimed in its window is booked by the server, and the next "
                  "login counts from that claim") {
    LogIn();
    if (!CurrentArchive()) Manager<PlayerArchive>().LoadOrCreateArchieve(uuid);
    // Never claimed: the whole cap has gathered.
    CHECK(Manager<TimedLogin>().mOfflineRewardSeconds_ == 0);
    const Handle<Node> holder =
        game.Spawn(R"xml(<Node name="Holder"><Canvas/><Include path="Windows/Rewards/UI_TimeReward"/></Node>)xml");
    const auto window = holder->GetComponentInChildren<UI_TimeReward>();
    REQUIRE(window);
    game.RunSeconds(0.5);
    const int gold = window->CountOf(UI_TimeReward::kGoldKey);
    // With a count of zero the balance check below would pass though nothing was paid.
    REQUIRE(gold > 0);
    const int before = Running<Wallet>().GoldCount();
    window->Btn_Claim->OnClick();
    REQUIRE(game.RunUntil([&] { return Manager<TimedLogin>().mOfflineRewardSeconds_ != 0; }));
    // The claim time may change before the gold has settled; the extra seconds also let a second
    // payment show, which the exact sum would catch.
    game.RunSeconds(3);
    CHECK(Running<Wallet>().GoldCount() == before + gold);
    const int64_t claimed = Manager<TimedLogin>().mOfflineRewardSeconds_;

    // A fresh login reply carries the server's own record, so a claim time set only in the game
    // fails here.
    const PlaneTcp::Person person = Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::ReqLoginStepTwo()).person();
    CHECK(person.timerecords().offlinerewardtime().seconds() == claimed);
    CheckMirroredAfterRestart();
    // The relaunched game counts from the booked claim, not from nothing.
    CHECK(Manager<TimedLogin>().mOfflineRewardSeconds_ == claimed);
}

TEST_CASE_FIXTURE(ClientServerRig,
                  "the server counts a minute's idle gold as the game does, in every band of the campaign") {
    std::shared_ptr<const DataSets> tables;
    // The loop doesn't stop at a match, so the last folder that holds the dataset supplies the
    // tables.
    for (const std::filesystem::path& folder : Engine::Current().Options().assetFolders) {
        if (std::filesystem::exists(folder / "GameData.dataset")) tables = backend::LoadGameTables(folder);
    }
    REQUIRE(tables);
    // Before, at and past each band's teaser, which is a row of the stage table but no stage.
    for (const int stage : {0, 14, 15, 16, 29, 30, 31, 42}) {
        CAPTURE(stage);
        // This is the running game's own progress, changed in place; the record below gets the
        // same figures, so stage 15 becomes chapter 15, both at wave 3.
        PlayerProgress& progress = Running<PlayerProgress>();
        progress.mAchieveStage_ = stage;
        progress.mAchieveWave_ = 3;
        PlaneTcp::Person record;
        record.mutable_stage()->set_chapter(static_cast<uint32_t>(stage));
        record.mutable_stage()->set_wave(3);
        CHECK(backend::LackShopPerMinute(*tables, record) == Running<IdleGold>().GetTimeCollecGoldVal(false));
    }
}
