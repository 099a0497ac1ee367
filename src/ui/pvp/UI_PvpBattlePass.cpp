/*
 * Shows the duel pass and claims its rewards, working from the win count, the pass levels and two
 * bit masks in PvpCatalogue that record which free and token rewards are taken. Init copies the
 * levels into mPassDataDic_, and a level's position there is also its bit number. Refreshing and
 * claiming apply the same test of wins, token and bit. A claim sets its bits and saves at once
 * when played locally, or after the server's success reply, and then opens the reward window.
 */
#include "ui/pvp/UI_PvpBattlePass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/rewards/PassAward.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/PvpStanding.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/pass/PB_Bg_Reward_ItemSAComponent.h"
#include "ui/pvp/PvpPassHeader.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kSortingCap = 50;
constexpr int kPopUpSortingOrder = 62;
constexpr int kFirstScrolledRow = 3;
constexpr const char* kGemEvent = "gem_PvpBattlePassAll";

// Bit 0 belongs to the first level: a mask of 5 has levels 0 and 2 taken and level 1 open. An
// index outside 0 to 31 reads as not taken, which also keeps the shift within the width of the
// mask.
bool Bit(int bits, int index) {
    return index >= 0 && index < 32 && (static_cast<uint32_t>(bits) >> index & 1u) != 0;
}

int Wins() {
    return Manager<PvpStanding>().mPvpWins_;
}

/// The purchase that opens the paid track: the duel pass's own product, or the season pass's, which opens both.
bool IsPassPurchase(int chargeType) {
    return chargeType == static_cast<int>(ChargeType::eBattlePass) ||
           chargeType == static_cast<int>(ChargeType::eBattlePassNew);
}

/// The server's goods come by kind, gems before gold: they are shown in the levels' order, as the local claim shows
/// them, each kind where the levels first name it, and what they do not name last.
void InLevelsOrder(SharedList<BaseItemData>& goods, const SharedList<BaseItemData>& gains) {
    // Repeated kinds can stay in the list, since the search below stops at the first match.
    std::vector<std::pair<int, int>> kinds;
    for (const auto& gain : gains) kinds.emplace_back(gain->mDataTypeIndex_, gain->mDataIndex_);
    // An item's place is the position of its kind in the gains. A kind that is not found gives the
    // list's size, the same as a null item, so both sort last.
    const auto place = [&kinds](const std::shared_ptr<BaseItemData>& item) {
        return item ? std::ranges::find(kinds, std::pair(item->mDataTypeIndex_, item->mDataIndex_)) - kinds.begin()
                    : std::ssize(kinds);
    };
    // Stable, so goods with equal places keep the server's order. If the gains run gold, gems,
    // gold, then goods of gems, gold and an unnamed kind get places 1, 0 and 3 and come out as
    // gold, gems, unnamed.
    std::ranges::stable_sort(goods, {}, place);
}

}  // namespace

void UI_PvpBattlePass::Init() {
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kSortingCap)
        canvas->SetSortingOrder(kSortingCap);
    UI_Manager::GetInstance()->ResetWindowsSortingOder(kPopUpSortingOrder);
    const Purchases& purchases = Running<Purchases>();
    // The pass's own product comes first and the season pass's is the fallback. With neither,
    // mChargeInfo stays null: the price is left blank and BuyToken does nothing.
    mChargeInfo = purchases.GetChargeInfoByType(ChargeType::eBattlePass);
    if (!mChargeInfo) mChargeInfo = purchases.GetChargeInfoByType(ChargeType::eBattlePassNew);
    for (const auto& [index, level] : Running<PvpCatalogue>().mPvpBattlePassDic_) mPassDataDic_.push_back(level);

    Btn_Back->OnClick.Add(this, [this] { Back(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Back(); });
    Btn_ClaimAll->OnClick.Add(this, [this] { ClaimAll(); });
    Btn_BuyToken->OnClick.Add(this, [this] { BuyToken(); });
    Listen("PaymentResultWithPayload", [this](const std::string& text) { OnPaymentResult(text); });
    Listen("UI_PvpBattlePass_RefreshUI", [this] { RefreshUI(); });
    // The order matters: InitUI ends in RefreshUI, which finds the level to scroll to,
    // InitScrollRect builds the rows, and the scroll then uses both. The levels must already be in
    // mPassDataDic_.
    InitUI();
    InitScrollRect();
    AutoScrollToWillGetItem();
}

void UI_PvpBattlePass::InitUI() {
    // A pass that no season was given yet is in its first.
    const int season = std::max(1, Running<PvpCatalogue>().mPvpPassSeasonInt_);
    Text_Event_Name->SetText(Format(ItemLook::FormatOf(*Text_Event_Name), season));
    const PvpPassProgress progress = PvpPassProgress::Of(Wins());
    Text_TMP_Level->SetText(std::to_string(progress.label));
    // A level of -1 means that every level is passed, so there is no count left to show and no
    // blocks are built.
    if (progress.level < 0) {
        Text_WinTimes.SetActive(false);
        Text_TMP_LadderPassNum.SetActive(false);
    } else {
        Text_TMP_LadderPassNum->SetText(
            Format(ItemLook::FormatOf(*Text_TMP_LadderPassNum), progress.shown, progress.need));
        Text_WinTimes->SetText(Format(ItemLook::FormatOf(*Text_WinTimes), progress.need - progress.shown));
        if (PB_LadderPass_HollowBlock) {
            // This node is the template: it stays hidden and one copy is switched on for each win
            // needed. With 1 win towards a first level of 3, three blocks appear, the first is
            // filled, and the text beside them says 2 are left.
            Node& block = *PB_LadderPass_HollowBlock;
            block.SetActive(false);
            for (int k = 0; k < progress.need; ++k) {
                const Handle<Node> copy = Instantiate(block, block.Parent());
                copy->SetActive(true);
                if (const auto cell = copy->GetComponent<PB_LadderPass_HollowBlockSAComponent>())
                    cell->SetShow(k < progress.shown);
            }
        }
    }
    Text_TMP_MedalPrice->SetText(mChargeInfo ? mChargeInfo->price_real : std::string());
    RefreshUI();
}

void UI_PvpBattlePass::RefreshUI() {
    const PvpCatalogue& pass = Running<PvpCatalogue>();
    int due = -1;
    // Stops at the first level with anything to claim; that one index decides both the claim
    // button and the scroll target.
    for (size_t i = 0; i < mPassDataDic_.size() && due < 0; ++i) {
        const PvpBattlePass& level = *mPassDataDic_[i];
        if (Wins() < level.mCurrentNeedAllWins_) continue;
        const int k = static_cast<int>(i);
        const bool free = level.mNormalAward_ && !Bit(pass.mNormalPvpPassBit_, k);
        const bool paid = pass.mHasPvpPassToken_ && level.mTokenAward_ && !Bit(pass.mTokenPvpPassBit_, k);
        if (free || paid) due = k;
    }
    // Kept from the first refresh that finds a due level, so later refreshes after a claim or a
    // purchase do not change the target.
    if (due >= 0 && mAutoScrollIndex == -1) mAutoScrollIndex = due;
    Btn_ClaimAll.SetActive(due >= 0);
    Btn_BuyToken.SetActive(!pass.mHasPvpPassToken_);
    Text_TMP_Holder.SetActive(pass.mHasPvpPassToken_);
    if (pass.mHasPvpPassToken_) KeloSdk::Instance().TrackVelkEvent("show_vantor_medal", "");
    if (BtnGroup) {
        Layouts::MarkDirty(*BtnGroup);
        Layouts::RebuildNow(*BtnGroup);
    }
}

void UI_PvpBattlePass::RefreshItemState() {
    for (const auto& row : mPassItemList_)
        if (row) row->RefreshState();
}

void UI_PvpBattlePass::InitScrollRect() {
    if (!PB_Bg_Reward_Item) return;
    Node& row = *PB_Bg_Reward_Item;
    row.SetActive(false);
    for (size_t i = 0; i < mPassDataDic_.size(); ++i) {
        const Handle<Node> copy = Instantiate(row, row.Parent());
        copy->SetActive(true);
        const auto cell = copy->GetComponent<PB_Bg_Reward_ItemSAComponent>();
        if (!cell) continue;
        // Whether the level is reached is worked out here once, from the wins at the time the row
        // is built; RefreshItemState later asks the rows to refresh themselves without passing it
        // again.
        cell->InitWithData(mPassDataDic_[i], static_cast<int>(i), Wins() >= mPassDataDic_[i]->mCurrentNeedAllWins_);
        mPassItemList_.push_back(cell);
    }
}

void UI_PvpBattlePass::AutoScrollToWillGetItem() {
    // The first three rows need no scrolling. Level 4 moves the content by 4 * 195 = 780.
    if (mAutoScrollIndex >= kFirstScrolledRow && Content)
        Content->SetLocalPosition(Vec3(0.f, static_cast<float>(mAutoScrollIndex) * kRowHeight, 0.f));
}

// Gathers what is due without changing anything, so that a claim the server turns down leaves the
// masks as they were.
void UI_PvpBattlePass::ClaimAll() {
    PvpCatalogue& pass = Running<PvpCatalogue>();
    SharedList<BaseItemData> gains;
    std::vector<int> freeLevels;
    std::vector<int> tokenLevels;
    for (size_t i = 0; i < mPassDataDic_.size(); ++i) {
        const PvpBattlePass& level = *mPassDataDic_[i];
        if (Wins() < level.mCurrentNeedAllWins_) continue;
        const int k = static_cast<int>(i);
        // Within a level the token reward goes before the free one, and this order is also the one
        // that the server's goods are sorted into.
        if (pass.mHasPvpPassToken_ && level.mTokenAward_ && !Bit(pass.mTokenPvpPassBit_, k)) {
            if (auto item = Storage::CreateBaseItem(level.mTokenAward_->table, level.mTokenAward_->row,
                                                    level.mTokenAward_->count))
                gains.push_back(std::move(item));
            // The level is listed even when no item could be created for it, so it is still marked
            // as claimed.
            tokenLevels.push_back(k);
        }
        if (level.mNormalAward_ && !Bit(pass.mNormalPvpPassBit_, k)) {
            if (auto item = Storage::CreateBaseItem(level.mNormalAward_->table, level.mNormalAward_->row,
                                                    level.mNormalAward_->count))
                gains.push_back(std::move(item));
            freeLevels.push_back(k);
        }
    }
    if (freeLevels.empty() && tokenLevels.empty()) return;
    // Holds its own copies of the level lists, because with the server it runs after ClaimAll has
    // returned. It sets bits by OR, so claims recorded in the meantime are kept.
    const auto mark = [freeLevels, tokenLevels] {
        PvpCatalogue& claims = Running<PvpCatalogue>();
        for (const int k : freeLevels) claims.mNormalPvpPassBit_ |= 1 << k;
        for (const int k : tokenLevels) claims.mTokenPvpPassBit_ |= 1 << k;
        RewardSections::SavePassInfo(CurrentArchive(), true);
    };
    if (!*SessionFlags::IsUseTcp) {
        mark();
        RefreshUI();
        RefreshItemState();
        if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>())
            got->InitWithData(gains, true, true, kGemEvent);
        return;
    }
    // The server rolls what is random, and its goods are the ones shown.
    const Pin pin(this);
    PlaneTcpOp::ClaimPvpPassReward(
        freeLevels, tokenLevels,
        [mark, gains, window = Handle<UI_PvpBattlePass>(this)](bool success, const RewardItems* reward) {
            // A refusal or an empty reply sets no bit, and the levels remain due.
            if (!success || !reward) return;
            mark();
            // The window may be gone when the reply comes. The claim is recorded and the goods are
            // shown all the same; just the refresh is left out.
            if (window) {
                window->RefreshUI();
                window->RefreshItemState();
            }
            SharedList<BaseItemData> goods = BackEnd::ConvertFrom(*reward);
            InLevelsOrder(goods, gains);
            if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>())
                got->InitWithData(goods, true, false, kGemEvent);
        });
}

void UI_PvpBattlePass::BuyToken() {
    if (Running<PvpCatalogue>().mHasPvpPassToken_ || !mChargeInfo) return;
    Manager<Payments>().PayChargePoint(*mChargeInfo);
}

void UI_PvpBattlePass::OnPaymentResult(const std::string& text) {
    // The event carries the result of any purchase, so text that is not a number and products
    // other than the two passes are passed over.
    const auto payId = TryParse<int>(text);
    if (!payId || !IsPassPurchase(Running<ChargePoints>().GetChargeInfoTypeFromPayId(*payId))) return;
    // The token flag is not set here: the refresh shows what the catalogue holds by the time this
    // event arrives.
    RefreshUI();
    RefreshItemState();
    RewardSections::SavePassInfo(CurrentArchive(), true);
}

void UI_PvpBattlePass::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::Refresh("PvpMenu_RefreshPassTips");
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, kName, true);
}

void UI_PvpBattlePass::OnDisposed() {
    // The back key's entry is tied to this node, so it is taken out before the base class disposes
    // of the window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_PvpBattlePass, UI_WindowBase);
