/*
 * Runs the opening of a ten-chest pack: it obtains the pieces, stores them, flies face-down cards
 * from the chest to the slots, turns them over and then offers another pack. StartOpenBox begins
 * each round, FlyBoxes plays the flight, and OpenItemNo, Skip and SkipAct all end in OpenAll,
 * which leads to OfferMore. Pieces come either from a server reply or from a local roll, and
 * mIsUseTcp_ tells mDataList which. They are in storage before the animation starts, so cutting it
 * short costs the player nothing. Replies may arrive after the panel has closed and are then
 * booked without it.
 */
#include "ui/shop/OpenTenSAComponent.h"

#include <cmath>
#include <numbers>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rules/BoxDraw.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "ui/shop/ChestReveal.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_OpenChest.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

using chest_reveal::FromPool;
using Pieces = OpenTenSAComponent::Pieces;

// Tells BuyBoxNew how the pack is paid for: with keys here, with gems below.
constexpr int kModeKey = 2;
constexpr int kModeGems = 3;
constexpr int kWishOverTip = 146;
/// What ten chests would cost one by one, shown struck through beside the pack's price.
constexpr std::string_view kLegendFakePrice = "x3000";
constexpr std::string_view kGoldFakePrice = "x600";

// Seconds of the flight.
constexpr float kDropSeconds = 1.2f;
constexpr float kLidSeconds = 0.8f;
constexpr float kFlySeconds = 0.5f;
// Straightening starts at 0.3 and takes 0.2, so it ends together with the 0.5 second flight.
constexpr float kStraightenAt = 0.3f;
constexpr float kStraightenSeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;
// Shorter than the flight, so up to three cards are in the air at once.
constexpr float kCardGap = 0.17f;
constexpr float kTurnSeconds = 0.3f;
// Two turns of 0.3 each, the card away and the piece in, so the offer appears when the last piece
// faces the player.
constexpr float kOfferDelay = 0.6f;

/// Points a card along its flight from `from` to `to`, in degrees about its z axis.
float FlightAngle(Vec3 from, Vec3 to) {
    // Zero points straight up and angles grow anticlockwise: a target directly to the right gives
    // -90, one up and to the left at equal distances gives 45.
    return std::atan2(from.x - to.x, to.y - from.y) * 180.f / std::numbers::pi_v<float>;
}

int Held(ItemType type) {
    const auto stack = Running<Storage>().GetStorageItemByType(type);
    return stack ? stack->mCount_ : 0;
}

}  // namespace

// Has to run before OnStart, which reads the box type for prices and art and starts the first
// opening itself.
void OpenTenSAComponent::InitWithData(TreasureType boxType, Handle<Image> chest, Handle<Node> epicEffect,
                                      bool openKey) {
    mBoxType = boxType;
    mChest_ = chest;
    EpicEffect = epicEffect;
    mKeyOpenTag = openKey;
}

void OpenTenSAComponent::SetIsUseTcpAndEquipData(bool isTcp, Pieces equipData) {
    mIsUseTcp_ = isTcp;
    mEquipDataByTcp_ = std::move(equipData);
    // The wish is checked here for server pieces because mDataList returns them without checking;
    // rolled pieces are checked there. Either way a batch counts once.
    if (isTcp) chest_reveal::CheckWish(mEquipDataByTcp_, kCards);
}

void OpenTenSAComponent::CallOpenEndCallback() {
    if (!OpenEndCallback) return;
    // Emptied before the call, so the callback runs once even though OfferMore comes round after
    // each repeat, and a callback that sets a new one doesn't lose it.
    const auto callback = std::exchange(OpenEndCallback, nullptr);
    callback();
}

// Rolls at most once per round: the first call fills the list and later calls return the same
// pieces until StartOpenBox clears mRolled_. A roll that yields nothing gives an empty list, which
// StartOpenBox rejects.
const Pieces& OpenTenSAComponent::mDataList() {
    if (mIsUseTcp_) return mEquipDataByTcp_;
    if (!mRolled_) {
        mRolled_ = true;
        const auto rolled = Running<TreasureChests>().GetBoxEquipments(mBoxType);
        mEquipDataByTcp_ = rolled ? *rolled : Pieces{};
        chest_reveal::CheckWish(mEquipDataByTcp_, kCards);
    }
    return mEquipDataByTcp_;
}

void OpenTenSAComponent::OnStart() {
    if (Btn_BuyAgain) Btn_BuyAgain->OnClick.Add(this, [this] { BuyAgain(); });
    if (Btn_BuyAgain_10Key) Btn_BuyAgain_10Key->OnClick.Add(this, [this] { BuyAgainWithKeys(); });
    if (Btn_Continue) Btn_Continue->OnClick.Add(this, [this] { OpenItemNo(); });
    if (Btn_Skip) Btn_Skip->OnClick.Add(this, [this] { Skip(); });
    if (Btn_SkipAct) Btn_SkipAct->OnClick.Add(this, [this] { SkipAct(); });
    backClickCallFunc = [] {
        Manager<CurrentBattle>().IsClickResponse = false;
        UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_OpenChest::kName, true);
    };
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { backClickCallFunc(); });
    // No closing action yet: the back key gets one only when Btn_Back is shown.
    RegisterBackKey(false);

    if (Slots) {
        for (int i = 0; i < Slots->ChildCount() && static_cast<int>(mItemObjList.size()) < kCards; ++i)
            mItemObjList.push_back(Slots->Child(i));
    }
    mItemList.assign(kCards, {});
    if (ItemNo) {
        // The template serves as the last card, so one copy fewer than kCards is made. All copies
        // exist before the glows are attached; otherwise they would duplicate the template's glow.
        for (int i = 1; i < kCards; ++i) mItemNoList.push_back(Instantiate(*ItemNo, ItemNo->Parent()));
        mItemNoList.push_back(Handle<Node>(ItemNo));
        for (const Handle<Node>& card : mItemNoList) {
            const Handle<Node> glow = FromPool("BoxEdgeGlowParticle", card, Vec3(0.f, 4.5f, 0.f), 100.f);
            // FromPool leaves the rotation alone, so one left from earlier use is cleared.
            if (glow) glow->SetLocalRotation(Vec3(0.f));
            mItemBgPtcList.push_back(glow);
        }
    }
    if (const auto box = Running<TreasureChests>().GetTreasureBoxDataByType(mBoxType)) mCostCount = box->mCostCount;
    if (Text_TMP_Num) Text_TMP_Num->SetText(Counts::CountText(mCostCount));
    if (IsLegend()) {
        if (Text_TMP_FakeNum) Text_TMP_FakeNum->SetText(std::string(kLegendFakePrice));
        const PersonFields& fields = Manager<PersonFields>();
        if (mChest_)
            ItemLook::ShowGlyph(*mChest_, fields.mEpicChestNumber < fields.mCurrentBoxChestNumber
                                              ? "Icons/Shop[chest_epic]"
                                              : "Icons/Shop[chest_obsidian]");
    } else {
        if (Text_TMP_FakeNum) Text_TMP_FakeNum->SetText(std::string(kGoldFakePrice));
        if (mChest_) ItemLook::ShowGlyph(*mChest_, "Icons/Shop[chest_gold]");
    }
    // Comes last, since the round needs the slots, cards and price prepared above.
    StartOpenBox(false);
}

void OpenTenSAComponent::OnDestroy() {
    // The glows and cells hang under this panel's nodes, so they are handed back before those
    // nodes go. Empty handles can be in the lists and are skipped.
    if (const auto pool = PoolManager::GetInstance()) {
        for (const Handle<Node>& glow : mEquipBgPtcList)
            if (glow) pool->StoreObject(glow);
        for (const Handle<Node>& glow : mItemBgPtcList)
            if (glow) pool->StoreObject(glow);
    }
    for (const Handle<ItemEquip>& cell : mItemList)
        if (cell) cell->PoolStore();
    mItemList.clear();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
}

void OpenTenSAComponent::RegisterBackKey(bool closes) {
    BackKeyControl::GetInstance()->registUIWindow(
        Handle(&GetNode()), closes ? BackKeyControl::Action(backClickCallFunc) : BackKeyControl::Action());
}

// Takes the box type as an argument because KeepUnshown also calls it when no panel is left to
// ask.
void OpenTenSAComponent::CountOpens(TreasureType boxType) {
    if (boxType == TreasureType::eTreasureSuperLegend) {
        BehaviourOffers& behaviour = Manager<BehaviourOffers>();
        behaviour.mOpenEpicBoxTimesEveryDay_ += kCards;
        SaveSection(ArchiveSection::eUserProperties);
        analytics::SetUserProperty("draw_epic_chests", behaviour.mOpenEpicBoxTimesEveryDay_);
        Manager<LuckyEpicBoxEvent>().CheckToAddOpenCount(kCards);
        CreditDailyTask(DailyTaskType::eOpenLegendBox, kCards);
        CreditWeekTask(DailyTaskType::eOpenLegendBox, kCards);
        CreditNoviceTask(NoviceSevenDayTaskType::NST_eOpenEpicBox, kCards);
    } else {
        CreditDailyTask(DailyTaskType::eOpenGoldBox, kCards);
        CreditWeekTask(DailyTaskType::eOpenGoldBox, kCards);
    }
}

// Does for a closed panel what OpenAgain and StartOpenBox do for an open one: wish, counters,
// payment and pieces, without the show. The caller must have stored the reply's wish already.
void OpenTenSAComponent::KeepUnshown(TreasureType boxType, ItemType paidWith, int price, const Pieces& pieces) {
    chest_reveal::CheckWish(pieces, kCards);
    CountOpens(boxType);
    chest_reveal::KeepUnshown(paidWith, price, pieces);
}

// Resets the panel for a first or repeated round. With `skipOp` the flight can be skipped and all
// cards turn by themselves; without it the player turns them one by one or skips.
void OpenTenSAComponent::StartOpenBox(bool skipOp) {
    CountOpens(mBoxType);
    if (const auto pool = PoolManager::GetInstance()) {
        for (const Handle<Node>& glow : mEquipBgPtcList)
            if (glow) pool->StoreObject(glow);
    }
    mEquipBgPtcList.clear();
    // Cells are hidden and not returned to the pool, since TurnCard refills them with the next
    // pieces.
    for (const Handle<ItemEquip>& cell : mItemList)
        if (cell) cell->GetNode().SetActive(false);

    mIndex = 0;
    for (const Handle<Node> node :
         {Handle<Node>(Btn_BuyAgain ? &Btn_BuyAgain->GetNode() : nullptr),
          Handle<Node>(Btn_BuyAgain_10Key ? &Btn_BuyAgain_10Key->GetNode() : nullptr), Handle<Node>(Text_TimesLimit),
          Handle<Node>(Btn_Back ? &Btn_Back->GetNode() : nullptr),
          Handle<Node>(Btn_Continue ? &Btn_Continue->GetNode() : nullptr),
          Handle<Node>(Btn_Skip ? &Btn_Skip->GetNode() : nullptr),
          Handle<Node>(Btn_SkipAct ? &Btn_SkipAct->GetNode() : nullptr), Handle<Node>(Text_TMP_Again), EpicEffect}) {
        if (node) node->SetActive(false);
    }
    RegisterBackKey(false);
    const Vec3 chestAt = mChest_ ? mChest_->GetNode().LocalPosition() : Vec3(0.f);
    // Cards go back to the chest at scale zero, invisible until their flight makes them grow.
    for (const Handle<Node>& card : mItemNoList) {
        if (!card) continue;
        card->SetLocalScale(Vec3(0.f));
        card->SetLocalPosition(chestAt);
        card->SetLocalRotation(Vec3(0.f));
    }

    mDataList_.clear();
    // Forces a new roll; without it a local repeat would hand out the previous pieces again.
    // Server pieces are not affected.
    mRolled_ = false;
    mDataList_ = mDataList();
    if (static_cast<int>(mDataList_.size()) != kCards) {
        Log::Error("OpenTenSAComponent_StartOpenBox-Err!");
        // Nothing was added: let the player leave.
        Btn_Back.SetActive(true);
        RegisterBackKey(true);
        return;
    }
    // Stored before anything moves, then saved once for the whole batch, so closing or skipping
    // can't lose a piece.
    for (const auto& piece : mDataList_) Running<Storage>().AddBaseItemToStorage(piece, false);
    SaveSection(ArchiveSection::eEquipment);

    if (mChest_) {
        mChest_->GetNode().SetActive(true);
        Tween(this).PunchScale(Handle(&mChest_->GetNode()), Vec3(0.15f), kDropSeconds, 8);
    }
    // Kept so that SkipAct can stop the flight midway.
    mBoxCor = StartRoutine(FlyBoxes(skipOp), "FlyBoxes");
}

Routine OpenTenSAComponent::FlyBoxes(bool skipOp) {
    GameSounds& sounds = Manager<GameSounds>();
    if (skipOp) Btn_SkipAct.SetActive(true);
    sounds.PlaySound(GD_ID_MainOption_Se_BoxDrop_String);
    if (mChest_) {
        mBoxParticle = FromPool("BoxOpenTenParticle", Handle(&GetNode()), {}, 100.f);
        // FromPool places by local position, so the effect is moved to the chest's world position
        // afterwards.
        if (mBoxParticle) mBoxParticle->SetPosition(mChest_->GetNode().Position());
    }
    sounds.PlaySound(GD_ID_MainOption_Se_BoxEquipMove_String);
    co_await Seconds(kDropSeconds);
    sounds.PlaySound(GD_ID_MainOption_Se_BoxOpen_String);
    co_await Seconds(kLidSeconds);
    // A card flies only if it has a slot to land in.
    const size_t cards = std::min(mItemNoList.size(), mItemObjList.size());
    for (size_t i = 0; i < cards && i < kCards; ++i) {
        const Handle<Node> card = mItemNoList[i];
        const Handle<Node> slot = mItemObjList[i];
        sounds.PlaySound(GD_ID_MainOption_Se_BoxItemFly_String);
        if (mChest_) Tween(this).PunchScale(Handle(&mChest_->GetNode()), Vec3(0.08f), 0.3f, 4);
        if (card && slot) {
            // The card leans towards its slot on leaving and is turned upright just before it
            // lands.
            card->SetLocalRotation(Vec3(0.f, 0.f, FlightAngle(card->Position(), slot->Position())));
            Tween(this)
                .Append(Tween(this).Move(card, slot->Position(), kFlySeconds))
                .Insert(kStraightenAt, Tween(this).RotateLocal(card, Vec3(0.f), kStraightenSeconds))
                .Insert(0.f, Tween(this).Scale(card, 1.f, kGrowSeconds))
                .SetEase(Ease::eOutSine);
        }
        co_await Seconds(kCardGap);
    }
    // The loop has already waited one gap after the last launch, so 0.5 - 0.17 = 0.33 seconds of
    // its flight remain.
    co_await Seconds(kFlySeconds - kCardGap);
    if (skipOp) {
        // Hidden before OpenAll, so a late tap can't run OpenAll again and schedule a second
        // offer.
        Btn_SkipAct.SetActive(false);
        OpenAll();
    } else {
        Btn_Continue.SetActive(true);
        Btn_Skip.SetActive(true);
    }
    if (mChest_) mChest_->GetNode().SetActive(false);
}

// Turns one card over in two halves: the back swings to its edge and vanishes, then the piece
// swings in from its edge, and glow and `last` follow. An index without a piece or slot returns at
// once and `last` is not called.
void OpenTenSAComponent::TurnCard(int index, bool withSound, std::function<void()> last) {
    if (index < 0 || index >= static_cast<int>(mDataList_.size()) || index >= static_cast<int>(mItemObjList.size()))
        return;
    const auto& piece = mDataList_[index];
    const Handle<Node> slot = mItemObjList[index];
    // OnStart gave this list kCards entries, and a round goes on only with exactly kCards pieces,
    // so the index is in range here.
    Handle<ItemEquip>& cell = mItemList[index];
    if (!cell) {
        cell = ItemEquip::CreateItemEquipFromPool(piece);
        if (cell && slot) {
            cell->GetNode().SetParent(slot, Keep::eLocal);
            cell->GetNode().SetLocalPosition({});
        }
    } else {
        cell->InitWithData(piece);
    }
    if (cell) {
        cell->SetClickEnable(false);
        // Edge-on and hidden, ready to continue the turn at the point where the card's back stops.
        cell->GetNode().SetLocalRotation(Vec3(0.f, -90.f, 0.f));
        cell->GetNode().SetActive(false);
    }
    const auto look = chest_reveal::LookOf(piece->mQualityType_);
    if (withSound) Manager<GameSounds>().PlaySound(look.sound);
    const Handle<Node> card = index < static_cast<int>(mItemNoList.size()) ? mItemNoList[index] : Handle<Node>();
    // The callbacks run later, so they hold a handle of their own and not the reference into the
    // list.
    const Handle<ItemEquip> shown = cell;
    const bool purple = piece->mQualityType_ == QualityType::ePurple;
    const auto faceUp = [this, slot, shown, look, purple, last = std::move(last)] {
        const auto glowUp = [this, slot, look, purple, last] {
            // Remembered so that the next round or OnDestroy can return it to the pool.
            if (slot) mEquipBgPtcList.push_back(FromPool(look.glow, slot, {}, 1.1f));
            if (purple && EpicEffect) {
                EpicEffect->SetActive(true);
                if (const auto action = EpicEffect->GetComponent<UI_Base>()) action->RunEnterAction(false);
            }
            if (last) last();
        };
        // Without a cell the glow and `last` still run, so the sequence doesn't stall.
        if (!shown) return glowUp();
        shown->GetNode().SetActive(true);
        if (slot) FromPool("BoxEquipShowParticle", slot, {}, 150.f);
        Tween(this).RotateLocal(Handle(&shown->GetNode()), Vec3(0.f), kTurnSeconds).OnComplete(glowUp);
    };
    if (!card) return faceUp();
    // At 90 degrees the card is seen from its edge, so the exchange for the piece isn't noticed.
    Tween(this).RotateLocal(card, Vec3(0.f, 90.f, 0.f), kTurnSeconds).OnComplete([card, faceUp] {
        if (card) card->SetLocalScale(Vec3(0.f));
        faceUp();
    });
}

void OpenTenSAComponent::OpenItemNo() {
    // Both buttons stay hidden during the turn: mIndex moves on only when it ends, so a second tap
    // would turn the same card again.
    Btn_Continue.SetActive(false);
    Btn_Skip.SetActive(false);
    TurnCard(mIndex, true, [this] {
        ++mIndex;
        // The last card isn't left for a tap. With ten cards, the ninth turn raises mIndex to 9,
        // which exceeds 8, and OpenAll turns the tenth.
        if (mIndex > kCards - 2) {
            OpenAll();
            return;
        }
        Btn_Continue.SetActive(true);
        Btn_Skip.SetActive(true);
    });
}

void OpenTenSAComponent::Skip() {
    Btn_Skip.SetActive(false);
    Btn_Continue.SetActive(false);
    OpenAll();
}

void OpenTenSAComponent::SkipAct() {
    Btn_SkipAct.SetActive(false);
    if (mChest_) mChest_->GetNode().SetActive(false);
    // Stopped so that the routine doesn't reach its own OpenAll. Its final step, hiding the chest,
    // is therefore done above. Cards that never left the chest don't matter, as the pieces appear
    // in the slots.
    mBoxCor.Stop();
    if (mBoxParticle) mBoxParticle->Destroy();
    mBoxParticle = {};
    OpenAll();
}

void OpenTenSAComponent::OpenAll() {
    // One sound stands for all remaining cards, which is why TurnCard is called without its own.
    if (mIndex < kCards) Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_BoxOpenTen_String);
    // Reports the whole pack, including pieces already turned one by one.
    if (IsLegend()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "box_open_ten", mDataList_);
    for (int i = mIndex; i < kCards; ++i) TurnCard(i, false, {});
    // Marks all as turned, so a further call would turn none.
    mIndex = kCards;
    CallAfter(Seconds(kOfferDelay), [this] { OfferMore(); });
}

void OpenTenSAComponent::OfferMore() {
    Text_TMP_Again.SetActive(true);
    const int keys = Held(KeyType());
    // Keys take precedence as soon as they pay for a full pack: with ten cards, 10 keys show the
    // key button and 9 the gem button.
    const bool byKeys = keys > kCards - 1;
    Btn_BuyAgain.SetActive(!byKeys);
    Btn_BuyAgain_10Key.SetActive(byKeys);
    if (byKeys) {
        if (Text_10Key_Count) Text_10Key_Count->SetText(Format("{0}/10", keys));
        Icon_10KeyEpic.SetActive(IsLegend());
        Icon_10KeyGold.SetActive(!IsLegend());
    }
    Btn_Back.SetActive(true);
    if (mChest_) mChest_->GetNode().SetActive(false);
    RegisterBackKey(true);
    CallOpenEndCallback();
    HangarRequests& requests = Manager<HangarRequests>();
    // The flag is cleared only when the tip is shown. Until the required stage is passed it stays
    // set, and a later round can still announce the wish.
    if (requests.mReadyToShowWishOver_ &&
        Running<PlayerProgress>().mAchieveStage_ > Page_ShopSAComponent::UnLock_WishingBottle) {
        requests.mReadyToShowWishOver_ = false;
        Running<Tips>().ShowTips(kWishOverTip);
    }
}

// Takes the gems as well as reporting them, so callers must not charge separately.
void OpenTenSAComponent::DoBoxDotLogic(int cost) {
    const bool legend = IsLegend();
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, cost, true,
                                          legend ? "gem_OpenLegendBox10" : "gem_OpenBox10");
    // A repeat reports as the shop's own first ten chests do.
    analytics::TrackOwnEvent(legend ? "epicchest_gems" : "ten_legendarychest_gems", "value," + std::to_string(cost));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(
        ItemType::eDiamond, legend ? "buy_legend_box" : "buy_super_gold_box", -cost, false, false);
}

// Payment follows the reply, so a purchase that brought no pieces costs nothing. The pieces must
// be handed over before StartOpenBox, which reads them through mDataList.
void OpenTenSAComponent::OpenAgain(const Pieces& pieces, bool keys) {
    if (keys) {
        Running<Storage>().ConsumeStorageItem(KeyType(), kCards, true);
    } else {
        DoBoxDotLogic(mCostCount);
    }
    mKeyOpenTag = keys;
    SetIsUseTcpAndEquipData(true, pieces);
    StartOpenBox(true);
}

void OpenTenSAComponent::BuyAgain() {
    if (Running<Wallet>().DiamondCount() < mCostCount) {
        if (IsLegend()) {
            // The event is sent only if the tip really appeared.
            if (Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, "fromLuckyTen"))
                analytics::TrackEvent("Lucky_ten", "text,Lucky_ten_epicchestBuy_show");
        } else {
            Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, "");
        }
        return;
    }
    if (!*SessionFlags::IsUseTcp) {
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        // An earlier server round may have left this true, and mDataList would then return that
        // round's pieces instead of rolling.
        mIsUseTcp_ = false;
        DoBoxDotLogic(mCostCount);
        mKeyOpenTag = false;
        StartOpenBox(true);
        return;
    }
    // The reply may arrive after the panel is gone, so cost and box type are copied now and the
    // panel is reached only through a handle.
    const Handle<OpenTenSAComponent> self(this);
    const int cost = mCostCount;
    const TreasureType box = mBoxType;
    PlaneTcpOp::BuyBoxNew(
        static_cast<int>(mBoxType), kModeGems, 1,
        [self, cost, box](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish, int wishRate) {
            // Comes before the panel test, so the wish is kept even when nobody is left to show
            // the pieces.
            if (!chest_reveal::TakeReply(pieces && !pieces->empty(), wish, wishRate)) return;
            if (!self) return KeepUnshown(box, ItemType::eDiamond, cost, *pieces);
            self->OpenAgain(Pieces(pieces->begin(), pieces->end()), false);
        });
}

// Doesn't count the keys itself: OfferMore shows this button only when a full pack of them is
// held.
void OpenTenSAComponent::BuyAgainWithKeys() {
    if (!*SessionFlags::IsUseTcp) {
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        mIsUseTcp_ = false;
        Running<Storage>().ConsumeStorageItem(KeyType(), kCards, true);
        mKeyOpenTag = true;
        StartOpenBox(true);
        return;
    }
    const Handle<OpenTenSAComponent> self(this);
    // KeyType needs the panel, so its answer is copied for the case where the panel has closed.
    const ItemType key = KeyType();
    const TreasureType box = mBoxType;
    PlaneTcpOp::BuyBoxNew(
        static_cast<int>(mBoxType), kModeKey, 0,
        [self, key, box](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish, int wishRate) {
            if (!chest_reveal::TakeReply(pieces && !pieces->empty(), wish, wishRate)) return;
            // The price is a number of keys here, one for each chest of the pack.
            if (!self) return KeepUnshown(box, key, kCards, *pieces);
            self->OpenAgain(Pieces(pieces->begin(), pieces->end()), true);
        });
}

REGISTER_CLASS(OpenTenSAComponent, Component);
