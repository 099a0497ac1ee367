/*
 * Draws one level of the duel pass and handles the taps on its free and paid reward. What is
 * claimed lives in two bit masks of the shared PvpCatalogue, one bit per level index, so each
 * redraw starts from there. InitWithData builds the items and fills the cells, then RefreshState
 * derives buttons, marks and locks from the masks and the win count. A tap passes through TapFree
 * or TapToken to Claim, which marks the bit at once without TCP and waits for the server's answer
 * with it.
 */
#include "ui/menu/pass/PB_Bg_Reward_ItemSAComponent.h"

#include "data/items/ItemData.h"
#include "data/rewards/PassAward.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/PvpStanding.h"
#include "game/payments/Payments.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/menu/pass/TokenParticle.h"
#include "ui/menu/pass/UI_TokenBuy_Popup.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kKeyGoodRow = 7;
constexpr int kKeyEpicRow = 8;
constexpr std::string_view kRefresh = "UI_PvpBattlePass_RefreshUI";

// An index outside 0 to 31 reads as unclaimed, because shifting by it would be undefined. With
// bits 5 (binary 101), index 2 is set and index 1 is not.
bool Bit(int bits, int index) {
    return index >= 0 && index < 32 && (static_cast<uint32_t>(bits) >> index & 1u) != 0;
}

// Sets the bit on unsigned values, so that index 31 works too, and keeps the others: bits 5 with
// index 1 gives 7. The index must lie in 0 to 31.
int WithBit(int bits, int index) {
    return static_cast<int>(static_cast<uint32_t>(bits) | (1u << index));
}

// Null stands for a level without a reward on that track; Fill, RefreshState and the taps all test
// for it.
std::shared_ptr<BaseItemData> ItemOf(const std::optional<Reward>& reward) {
    return reward ? Storage::CreateBaseItem(reward->table, reward->row, reward->count) : nullptr;
}

// A null item hides the cell and leaves its text and icon untouched.
void Fill(const std::shared_ptr<BaseItemData>& item, Button& cell, Text& count, const Handle<Image>& icon) {
    cell.GetNode().SetActive(item != nullptr);
    if (!item) return;
    count.SetText(Counts::TileCountText(item->mCount_));
    // The row number counts only for an ItemData: an item of another kind with row 7 or 8 stays
    // still.
    if (std::dynamic_pointer_cast<ItemData>(item) &&
        (item->mDataIndex_ == kKeyGoodRow || item->mDataIndex_ == kKeyEpicRow)) {
        if (const auto skeleton = cell.GetNode().GetComponentInChildren<SkeletonGraphic>())
            skeleton->Play("animation2", true, 0);
    }
    ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(*item));
    item->GetIcon(ItemLook::Into(icon));
}

}  // namespace

void PB_Bg_Reward_ItemSAComponent::OnStart() {
    Reward_Free->OnClick.Add(this, [this] { TapFree(); });
    Reward_Token->OnClick.Add(this, [this] { TapToken(); });
    mTokenParticle = token_particle::Attach(*Reward_Token);
}

void PB_Bg_Reward_ItemSAComponent::OnDestroy() {
    token_particle::Release(mTokenParticle);
}

// The items must be built before RefreshState, which skips a track whose item is null. Index 0 is
// shown as level 1. Null data sets only the number.
void PB_Bg_Reward_ItemSAComponent::InitWithData(std::shared_ptr<PvpBattlePass> data, int index, bool active) {
    mData = std::move(data);
    mIndex = index;
    mActive = active;
    Text_TMP_Token_Level_Pre->SetText(ToText(index + 1));
    if (!mData) return;
    mNormalItemData = ItemOf(mData->mNormalAward_);
    mTokenItemData = ItemOf(mData->mTokenAward_);
    Fill(mNormalItemData, *Reward_Free, *Text_TMP_ItemNum_Free, Icon_Item_Free);
    Fill(mTokenItemData, *Reward_Token, *Text_TMP_ItemNum_Token, Icon_Item_Token);
    RefreshState();
}

void PB_Bg_Reward_ItemSAComponent::RefreshState() {
    const PvpCatalogue& pass = Running<PvpCatalogue>();
    // The live win count replaces the flag given by the caller: a level that needs 3 wins is
    // locked at 2 and reached at 3. A level the dictionary does not hold keeps the flag it had.
    if (const auto* level = pass.mPvpBattlePassDic_.TryGet(mIndex); level && *level)
        mActive = Manager<PvpStanding>().mPvpWins_ >= (*level)->mCurrentNeedAllWins_;
    const bool f = Bit(pass.mNormalPvpPassBit_, mIndex);
    const bool p = Bit(pass.mTokenPvpPassBit_, mIndex);
    const bool unlocked = pass.mHasPvpPassToken_;
    const auto enable = [](Button& button, bool on) {
        button.SetInteractable(on);
        if (const auto pointer = button.GetNode().GetComponent<UI_EventExtend>()) pointer->SetEnabled(on);
    };
    if (mNormalItemData) {
        enable(*Reward_Free, mActive && !f);
        Img_Canlaim_Free.SetActive(!f && mActive);
        Img_GotRewoard_Free.SetActive(f);
        LockMask_Free.SetActive(!mActive);
    }
    if (mTokenItemData) {
        // While the token is not owned the paid cell takes taps at any level, since the tap opens
        // the offer. Once it is owned, only a reached and unclaimed level does.
        enable(*Reward_Token, !unlocked || (mActive && !p));
        CanClaim_Token.SetActive(!p && mActive && unlocked);
        GotRewoard_Token.SetActive(p);
        LockMask_Token.SetActive(!mActive || !unlocked);
    }
}

void PB_Bg_Reward_ItemSAComponent::Show(const std::shared_ptr<BaseItemData>& item) const {
    const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>();
    if (!got) return;
    got->InitWithData(item, true, "gem_PvpBattlePass");
    Manager<Payments>().CheckShowTokenBuy(Handle<Node>(&got->GetNode()));
}

void PB_Bg_Reward_ItemSAComponent::TapFree() {
    PvpCatalogue& pass = Running<PvpCatalogue>();
    // Repeats the button's conditions against the live mask, so a row drawn before a change cannot
    // claim twice.
    if (!mNormalItemData || !mActive || Bit(pass.mNormalPvpPassBit_, mIndex)) return;
    Claim(false);
}

void PB_Bg_Reward_ItemSAComponent::Claim(bool token) {
    const int index = mIndex;
    // Captures the index and the track by value and not the row, because the server's answer may
    // come after the row is gone. The catalogue is looked up anew for the same reason.
    const auto mark = [index, token] {
        PvpCatalogue& claims = Running<PvpCatalogue>();
        int& bits = token ? claims.mTokenPvpPassBit_ : claims.mNormalPvpPassBit_;
        bits = WithBit(bits, index);
        RewardSections::SavePassInfo(CurrentArchive(), true);
        UI_Manager::Refresh(kRefresh);
    };
    // Without the server the bit is saved before the goods are shown, so a further tap finds the
    // level claimed.
    if (!*SessionFlags::IsUseTcp) {
        mark();
        RefreshState();
        return token ? ShowToken(mTokenItemData, true) : Show(mNormalItemData);
    }
    // The server grants it and rolls what is random; its goods are the ones shown.
    const std::vector<int> level{index};
    // The first list names free levels and the second paid ones: a paid claim of index 4 sends an
    // empty list and {4}.
    PlaneTcpOp::ClaimPvpPassReward(
        token ? std::vector<int>{} : level, token ? level : std::vector<int>{},
        [mark, token, row = Handle<PB_Bg_Reward_ItemSAComponent>(this)](bool success, const RewardItems* reward) {
            // A failed claim leaves the bit unset, so the level can be tapped again.
            if (!success || !reward) return;
            mark();
            // Booking the claim does not need the row; only the redraw does.
            if (row) row->RefreshState();
            for (const auto& item : BackEnd::ConvertFrom(*reward)) {
                if (token) {
                    ShowToken(item, false);
                } else if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>()) {
                    got->InitWithData(SharedList<BaseItemData>{item}, true, false, "gem_PvpBattlePass");
                    Manager<Payments>().CheckShowTokenBuy(Handle<Node>(&got->GetNode()));
                }
            }
        });
}

// addToStorage is true for a claim made on the device and false for goods the server has granted,
// which would otherwise be added a second time.
void PB_Bg_Reward_ItemSAComponent::ShowToken(const std::shared_ptr<BaseItemData>& item, bool addToStorage) {
    if (const Handle<UI_GotItem> got = UI_Manager::Open<UI_GotItem>())
        got->InitWithData(SharedList<BaseItemData>{item}, true, addToStorage, "gem_PvpBattlePass");
}

void PB_Bg_Reward_ItemSAComponent::TapToken() {
    PvpCatalogue& pass = Running<PvpCatalogue>();
    if (!mTokenItemData) return;
    if (pass.mHasPvpPassToken_) {
        if (!mActive || Bit(pass.mTokenPvpPassBit_, mIndex)) return;
        return Claim(true);
    }
    int claimed = 0;
    int withoutFree = 0;
    for (const auto& [index, level] : pass.mPvpBattlePassDic_) {
        // A level that is null or has no free reward is counted apart, so that it cannot keep the
        // sum below the level count.
        if (!level || !level->mNormalAward_) {
            ++withoutFree;
        } else if (Bit(pass.mNormalPvpPassBit_, index)) {
            ++claimed;
        }
    }
    const int levels = static_cast<int>(pass.mPvpBattlePassDic_.size());
    // The sum reaches the level count when no free reward is left to claim: of 10 levels, 3
    // without one and 7 claimed give 10, while 6 claimed give 9.
    if (const auto offer = UI_Manager::Open<UI_TokenBuy_Popup>())
        offer->SetLastTag(claimed != 2 && claimed + withoutFree >= levels);
}

void PB_Bg_Reward_ItemSAComponent::ShowLog(const std::string& content) const {
    Log::Info("[ PB_Bg_Reward_ItemSAComponent:]{}", content);
}

REGISTER_CLASS(PB_Bg_Reward_ItemSAComponent, Component);
