/*
 * Plays a claim on the duel pass from the click on a row to the saved section, with a scripted
 * server in between. The fixture sets up a three-level pass and the wins, and builds the rows from
 * the real prefab. A click on a reached free cell sends a request, the scripted answer grants gold
 * and a claimed bit, and the wallet, the row and the catalogue must then agree with it. A click on
 * a locked paid cell opens the pass purchase instead and claims nothing.
 */
#include <doctest/doctest.h>

#include "data/rewards/PassAward.h"
#include "engine/core/base/Format.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/modes/PvpStanding.h"
#include "game/state/Wallet.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"
#include "save/sections/offers/RewardSections.h"
#include "support/Screenshot.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/pass/PB_Bg_Reward_ItemSAComponent.h"
#include "ui/menu/pass/UI_TokenBuy_Popup.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// A pass of three levels at two wins each, so the totals needed are 2, 4 and 6. With 3 wins, level
// 0 alone is reached, which gives the test both a claimable row and unreached ones.
struct DuelPass : TaskServer {
    DuelPass() {
        // The claim is written to the current archive and read back at the end, so one must exist;
        // an archive already open is kept.
        if (!CurrentArchive()) Manager<PlayerArchive>().LoadOrCreateArchieve("duel-player");
        PvpCatalogue& pass = Running<PvpCatalogue>();
        pass.mPvpBattlePassDic_.clear();
        int total = 0;
        for (int level = 0; level < 3; ++level) {
            auto step = std::make_shared<PvpBattlePass>();
            step->mNeedWins_ = 2;
            total += 2;
            // The total is cumulative, and it is this number, not the level's own two wins, that
            // decides whether a level is reached.
            step->mCurrentNeedAllWins_ = total;
            step->mNormalAward_ = Reward{11, 4, 1000};
            step->mTokenAward_ = Reward{11, 5, 50};
            pass.mPvpBattlePassDic_[level] = step;
        }
        // Nothing is claimed on either track and the paid one is locked.
        pass.mNormalPvpPassBit_ = pass.mTokenPvpPassBit_ = 0;
        pass.mHasPvpPassToken_ = false;
        Manager<PvpStanding>().mPvpWins_ = 3;
    }
    /// The rows of the window's list, as its window makes them.
    std::vector<Handle<PB_Bg_Reward_ItemSAComponent>> Rows() {
        // The names Row0 to Row2 matter: the loop below finds each row by its level number.
        const Handle<Node> holder = game.Spawn(
            R"xml(<Node name="Holder" size="720 640"><Canvas/><Node name="List" anchor="stretch"><ColumnLayout/>)xml"
            R"xml(<Include path="Menu/Pass/PB_Bg_Reward_Item" name="Row0"/><Include path="Menu/Pass/PB_Bg_Reward_Item" name="Row1"/>)xml"
            R"xml(<Include path="Menu/Pass/PB_Bg_Reward_Item" name="Row2"/></Node></Node>)xml");
        std::vector<Handle<PB_Bg_Reward_ItemSAComponent>> rows;
        const PvpCatalogue& pass = Running<PvpCatalogue>();
        for (int level = 0; level < 3; ++level) {
            const auto row =
                holder->FindDescendant(Format("Row{0}", level))->GetComponent<PB_Bg_Reward_ItemSAComponent>();
            const auto& step = *pass.mPvpBattlePassDic_.TryGet(level);
            // The last argument says whether the level is reached: 3 >= 2 holds for level 0, while
            // 3 >= 4 and 3 >= 6 fail.
            row->InitWithData(step, level, Manager<PvpStanding>().mPvpWins_ >= step->mCurrentNeedAllWins_);
            rows.push_back(row);
        }
        game.RunSeconds(0.3);
        return rows;
    }
};

}  // namespace

TEST_CASE_FIXTURE(DuelPass,
                  "a reached duel level is claimed on the server and kept over a restart; the paid track "
                  "offers the pass while locked") {
    std::vector<int> asked;
    answer = [this, &asked](const auto& sent) {
        // Other requests get no reply from here, so they can neither add to the list nor grant
        // anything.
        if (sent.header.handler() != PlaneTcp::ClaimPvpPassReward) return;
        PlaneTcp::ReqClaimPvpPassReward claim;
        claim.ParseFromString(sent.payload);
        for (const int level : claim.freelevels()) asked.push_back(level);
        PlaneTcp::RespClaimPvpPassReward granted;
        granted.mutable_reward()->set_gold(1000);
        // Claimed levels are kept as bits: 1 has bit 0 set, which is level 0.
        granted.set_freebits(1);
        server->Reply(sent, granted);
    };
    const int gold = Running<Wallet>().GoldCount();
    auto rows = Rows();
    CHECK(rows[0]->Reward_Free->IsInteractable());
    CHECK_FALSE(rows[1]->Reward_Free->IsInteractable());
    CHECK(rows[1]->LockMask_Free->IsActiveSelf());
    // Locked, every paid cell offers the pass, reached or not.
    CHECK(rows[2]->Reward_Token->IsInteractable());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "PB_Bg_Reward_Item.png");

    rows[0]->Reward_Free->OnClick();
    game.RunSeconds(0.3);
    // Exactly one request for level 0, counted from zero; a doubled send would add a second entry.
    CHECK(asked == std::vector<int>{0});
    CHECK(Running<PvpCatalogue>().mNormalPvpPassBit_ == 1);
    // What the server granted, once.
    CHECK(Running<Wallet>().GoldCount() == gold + 1000);
    CHECK(rows[0]->Img_GotRewoard_Free->IsActiveSelf());
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_GotItem"));
    if (const auto got = UI_Manager::GetInstance()->GetWindow<UI_GotItem>("UI_GotItem")) got->Close(true);
    game.RunSeconds(1);
    // Clears away a purchase window that may already be open, so that the one found below can only
    // come from the click on the paid cell.
    UI_Manager::GetInstance()->RemoveWindowByName("PopUp", UI_TokenBuy_Popup::NAME, true);
    game.RunSeconds(0.5);

    rows[2]->Reward_Token->OnClick();
    game.RunSeconds(0.3);
    CHECK(UI_Manager::GetInstance()->IsWindowExist(std::string(UI_TokenBuy_Popup::NAME)));
    // Offering the pass must not mark the paid reward as taken.
    CHECK(Running<PvpCatalogue>().mTokenPvpPassBit_ == 0);

    // The section written at the claim brings the bit back.
    Running<PvpCatalogue>().mNormalPvpPassBit_ = 0;
    RewardSections::LoadPassInfo(CurrentArchive());
    CHECK(Running<PvpCatalogue>().mNormalPvpPassBit_ == 1);
}
