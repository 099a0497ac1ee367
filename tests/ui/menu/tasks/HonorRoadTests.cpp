/*
 * Tests the road of stage awards, from deciding which are earned to claiming them all at once. The
 * HonorRoad fixture puts the player at a known point, replaces the game's award list with four
 * rows around it, and turns the server off so that claims are settled on the device. The last test
 * uses the server instead, and holds its reply until the road has been destroyed. In both cases
 * the claimed marks live on the shared awards, not on the cells, so they can be checked without
 * the road.
 */
#include <doctest/doctest.h>

#include "data/items/BaseItemData.h"
#include "data/stages/StageAward.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/rewards/StageAwards.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/tasks/Bg_Road_HonorSAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// One index fills both index fields, so a row's place in the test's list is also its place for
// rewards.
std::shared_ptr<StageAward> Award(int stage, int wave, int index, std::vector<Reward> goods) {
    auto award = std::make_shared<StageAward>();
    award->mStage_ = stage;
    award->mWave_ = wave;
    award->mIndex_ = index;
    award->mRewardIndex_ = index;
    award->mAwardList_ = std::move(goods);
    return award;
}

/// The road of a player at stage 2 (counted from 0), wave 5, with awards on both sides of that point.
struct HonorRoad {
    // The flag and the progress are set before the road is spawned, so that it is built from them.
    HonorRoad() {
        game.Start();
        SessionFlags::IsUseTcp = false;
        Running<PlayerProgress>().mAchieveStage_ = 2;
        Running<PlayerProgress>().mAchieveWave_ = 5;
        auto& awards = Running<StageAwards>().GetStageAwardList();
        // The list is taken by reference, so this replaces the game's own rows. Against stage 2,
        // wave 5, the first two rows lie behind, the third is exactly reached, and the fourth is
        // one wave ahead.
        awards = {Award(0, 3, 0, {{11, 5, 10}}), Award(1, 1, 1, {{11, 4, 500}, {11, 5, 20}}),
                  Award(2, 5, 2, {{11, 5, 30}}), Award(2, 6, 3, {{11, 5, 99}})};
        const Handle<Node> holder =
            game.Spawn(R"xml(<Node name="Holder"><Canvas/><Include path="Menu/Tasks/Bg_Road_Honor"/></Node>)xml");
        road = holder->GetComponentInChildren<Bg_Road_HonorSAComponent>();
        game.RunSeconds(0.5);
        REQUIRE(road);
    }
    // The flag is static and outlives the test, so it is put back for the tests that expect a
    // server.
    ~HonorRoad() { SessionFlags::IsUseTcp = true; }

    NewPlayer game;
    Handle<Bg_Road_HonorSAComponent> road;
};

}  // namespace

TEST_CASE_FIXTURE(HonorRoad, "an award at the reached stage and wave is earned, and one wave on is not") {
    const auto& awards = Running<StageAwards>().GetStageAwardList();
    CHECK(road->IsEarned(*awards[2]));
    CHECK_FALSE(road->IsEarned(*awards[3]));
    // The furthest comes first, and the first feature's announcement stands above the award of its place.
    REQUIRE(road->List().size() >= 4);
    // The road runs the opposite way to the award list: the last row, stage 2 wave 6, is at the
    // front, and stage 0 at the back.
    CHECK(road->List().front() == awards[3]);
    CHECK(road->List().back() == awards[0]);
    CHECK(road->Btn_ClaimAll_Road_Honor->GetNode().IsActive());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "Bg_Road_Honor.png");
    const std::vector<std::string> faults = WindowFaults(road->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
}

TEST_CASE_FIXTURE(HonorRoad, "claiming all merges equal goods into one pop-up and greys the button") {
    const auto& awards = Running<StageAwards>().GetStageAwardList();
    // Goods of one kind are added up across awards: the gems make 10 + 20 + 30 = 60, and the 500
    // stands alone. The gems lead because the first award holds them.
    const auto merged = Bg_Road_HonorSAComponent::MergedGoods({awards[0], awards[1], awards[2]});
    REQUIRE(merged.size() == 2);
    CHECK(merged[0]->mCount_ == 60);
    CHECK(merged[1]->mCount_ == 500);

    const int gems = Running<Wallet>().DiamondCount();
    road->Btn_ClaimAll_Road_Honor->OnClick();
    game.RunSeconds(0.2);
    CHECK(UI_Manager::Find<UI_GotItem>());
    CHECK(awards[0]->mGotTag_);
    CHECK(awards[2]->mGotTag_);
    // The unreached award keeps its 99 gems, which is why the wallet grows by 60 below and not by
    // 159.
    CHECK_FALSE(awards[3]->mGotTag_);
    CHECK_FALSE(road->Btn_ClaimAll_Road_Honor->GetNode().IsActive());
    CHECK(road->Btn_UnableClaim_Road_Honor->IsActive());
    game.RunSeconds(1.5);
    CHECK(Running<Wallet>().DiamondCount() == gems + 60);
}

TEST_CASE_FIXTURE(TaskServer, "a claim of all that the server answers after the road has gone still brings its goods") {
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Running<PlayerProgress>().mAchieveWave_ = 0;
    auto& awards = Running<StageAwards>().GetStageAwardList();
    // The marks are cleared so that the button has awards to claim at stage 3.
    for (const auto& award : awards) award->mGotTag_ = false;
    REQUIRE(awards.size() > 2);
    std::vector<ScriptedServer::Request> held;
    // Requests are stored instead of answered, which leaves the time of the reply to the test.
    answer = [&held](const auto& sent) { held.push_back(sent); };
    const Handle<Node> holder =
        game.Spawn(R"xml(<Node name="Holder"><Canvas/><Include path="Menu/Tasks/Bg_Road_Honor"/></Node>)xml");
    const auto road = holder->GetComponentInChildren<Bg_Road_HonorSAComponent>();
    game.RunSeconds(0.5);
    REQUIRE(road);
    road->Btn_ClaimAll_Road_Honor->OnClick();
    REQUIRE(game.RunUntil([&] { return Count(PlaneTcp::DealAllChapterProgressNew) == 1; }));
    // The road goes while its request is still open. The handle has to be false before the reply
    // is sent, or the test would prove nothing.
    holder->Destroy();
    game.Step(2);
    REQUIRE_FALSE(road);

    const int gems = Running<Wallet>().DiamondCount();
    PlaneTcp::RespDealAllChapterProgressNew booked;
    // The text has one character per award, in list order, with '1' for claimed. For a list of
    // four awards it would read "1100".
    std::string bits(awards.size(), '0');
    bits[0] = bits[1] = '1';
    booked.set_stageawardgetbits(bits);
    booked.mutable_rewarditems()->set_diamond(77);
    for (const auto& sent : held) server->Reply(sent, booked);
    game.RunSeconds(1);
    if (const auto popup = UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME)) popup->Close();
    game.RunSeconds(1);
    // The server's marks and its gems are the game's, as it booked them.
    CHECK(awards[0]->mGotTag_);
    CHECK(awards[1]->mGotTag_);
    CHECK(Running<Wallet>().DiamondCount() == gems + 77);
}
