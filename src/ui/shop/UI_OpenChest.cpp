/*
 * Opens a chest in a pop-up and lets the player open another from the same panel. UI_OpenChest
 * picks the single or the tenfold panel in SetOpenType, and that has to come before SetCallback,
 * which looks at the active panel. In the single panel each round runs from StartOpen through the
 * OpenBox routine to Reveal and RevealFinish, which brings the buttons back. The piece comes from
 * the server's list or from a local roll, depending on SessionFlags::IsUseTcp, and is stored
 * before the animation begins. Repeat purchases pay first and then call StartOpen again.
 */
#include "ui/shop/UI_OpenChest.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rules/BoxDraw.h"
#include "data/tasks/DailyTaskType.h"
#include "data/tasks/NoviceTaskData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/math/ColorExtension.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Counts.h"
#include "game/session/GuidePops.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/TaskCredit.h"
#include "game/state/rewards/TreasureChests.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "ui/shop/ChestReveal.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

using chest_reveal::FromPool;
using Pieces = OpenOnceSAComponent::Pieces;

// A window whose canvas is sorted above this order is moved down to 1 in Init.
constexpr int kHighestOwnOrder = 50;
constexpr int kOrderAfterChest = 100;
// The two ways to pay, as sent to the server with a repeat purchase.
constexpr int kModeKey = 2;
constexpr int kModeGems = 3;
constexpr int kWishOverTip = 146;
constexpr int kTutorialTable = 4;

std::string_view ChestSprite(TreasureType type) {
    if (type == TreasureType::eTreasureGold) return "Icons/Shop[chest_gold]";
    return "Icons/Shop[chest_obsidian]";
}

}  // namespace

// The single opening.

void OpenOnceSAComponent::InitWithData(TreasureType boxType, Handle<Image> chest, Handle<Node> epicEffect,
                                       bool isFirst) {
    mBoxType = boxType;
    mChest_ = chest;
    EpicEffect = epicEffect;
    // Both flags start equal but end apart: mFirstTag is cleared once the first local piece is
    // made, mDoTeach_ lasts until Back.
    mFirstTag = mDoTeach_ = isFirst;
    if (boxType != TreasureType::eTreasureGold) {
        mKeyType = ItemType::eKeyEpic;
        std::string skin(ChestSprite(boxType));
        const PersonFields& fields = Manager<PersonFields>();
        // The upgraded epic chest looks its own way.
        if (fields.mEpicChestNumber < fields.mCurrentBoxChestNumber &&
            (boxType == TreasureType::eTreasureLegend || boxType == TreasureType::eTreasureSuperLegend))
            skin = "Icons/Shop[chest_epic]";
        if (mChest_) ItemLook::ShowGlyph(*mChest_, skin);
        CreditDailyTask(DailyTaskType::eOpenLegendBox);
    } else {
        mKeyType = ItemType::eKeyGood;
        if (mChest_) ItemLook::ShowGlyph(*mChest_, ChestSprite(boxType));
        CreditDailyTask(DailyTaskType::eOpenGoldBox);
    }
}

void OpenOnceSAComponent::SetIsUseTcpAndEquipData(bool isTcp, Pieces equipData) {
    mIsUseTcp_ = isTcp;
    mEquipDataByTcp_ = std::move(equipData);
    // The wish is checked against the first piece at most. The min keeps the span valid for an
    // empty list, where first(1) would be out of range. Local rolls get the same check in
    // mEquipmentData.
    if (isTcp)
        chest_reveal::CheckWish(std::span(mEquipDataByTcp_).first(std::min<size_t>(1, mEquipDataByTcp_.size())), 1);
}

void OpenOnceSAComponent::CallOpenEndCallback() {
    if (!OpenEndCallback) return;
    // The callback is taken out before it runs, so it fires once per setting and may itself
    // install a new one.
    const auto callback = std::exchange(OpenEndCallback, nullptr);
    callback();
}

// Gives the piece of the current round. With the server in use that is the first piece of its
// answer, or null for an empty one. Otherwise the piece is made on the first call and cached, so
// later calls in the round return the same one until StartOpen clears it.
std::shared_ptr<BaseEquipmentData> OpenOnceSAComponent::mEquipmentData() {
    if (*SessionFlags::IsUseTcp) return mEquipDataByTcp_.empty() ? nullptr : mEquipDataByTcp_.front();
    if (mEquipmentData_) return mEquipmentData_;
    if (mFirstTag) {
        // The first opening of the tutorial takes a set item instead of a roll, and skips the wish
        // check.
        mEquipmentData_ = std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(kTutorialTable, 0, 1));
        mFirstTag = false;
        return mEquipmentData_;
    }
    const auto rolled = Running<TreasureChests>().GetBoxEquipments(mBoxType);
    // A single opening needs exactly one piece. On failure nothing is cached, so another call
    // would roll again; RevealFinish guards against that.
    if (!rolled || rolled->size() != 1) {
        Log::Error("OpenOnceSAComponent_StartOpenBox-Err!");
        return nullptr;
    }
    mEquipmentData_ = rolled->front();
    chest_reveal::CheckWish(std::span(&mEquipmentData_, 1), 1);
    return mEquipmentData_;
}

// Needs InitWithData to have run, since the price, the discount and the key all follow from the
// chest type. It ends by starting the first round itself.
void OpenOnceSAComponent::OnStart() {
    if (Btn_BuyAgain) Btn_BuyAgain->OnClick.Add(this, [this] { BuyAgain(true); });
    if (Btn_BuyAgain_OnePrice) Btn_BuyAgain_OnePrice->OnClick.Add(this, [this] { BuyAgain(false); });
    if (Btn_BuyAgain_Key) Btn_BuyAgain_Key->OnClick.Add(this, [this] { BuyAgainWithKey(); });
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Back(); });
    RegisterBackKey(false);
    if (const auto box = Running<TreasureChests>().GetTreasureBoxDataByType(mBoxType)) {
        mOriginCostCount = box->mCostCount;
        if (Text_TMP_OriginNum) Text_TMP_OriginNum->SetText(Counts::CountText(mOriginCostCount));
        if (Text_TMP_FakeNum) Text_TMP_FakeNum->SetText(Counts::CountText(mOriginCostCount));
        // The repeat price is the chest's listed cost less a fixed discount for its kind. Both
        // prices are kept, because RevealFinish offers one or the other.
        mCostCount = mOriginCostCount - (IsGold() ? kGoldRepeatDiscount : kLegendRepeatDiscount);
        if (Text_TMP_Num) Text_TMP_Num->SetText(Counts::CountText(mCostCount));
    }
    ImgKeyGood.SetActive(mKeyType == ItemType::eKeyGood);
    ImgKeyEpic.SetActive(mKeyType == ItemType::eKeyEpic);
    if (const auto keys = Running<Storage>().GetStorageItemByType(mKeyType)) mKeyCount = keys->mCount_;
    // Keys held against the one needed: three keys read "3/1".
    if (Text_TMP_Key_Num) Text_TMP_Key_Num->SetText(Format("{0}/1", mKeyCount));
    StartOpen();
}

// Registers an empty action while a round is running, and the closing one after the reveal, so the
// back key cannot close the window through this panel in mid-animation.
void OpenOnceSAComponent::RegisterBackKey(bool closes) {
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), closes ? BackKeyControl::Action([this] {
                                                      Manager<CurrentBattle>().IsClickResponse = false;
                                                      if (mEquipItem) mEquipItem->PoolStore();
                                                      if (mBgParticleObj)
                                                          PoolManager::GetInstance()->StoreObject(mBgParticleObj);
                                                      // The handles are emptied after the objects go back
                                                      // to the pool, so that OnDestroy does not store them
                                                      // a second time.
                                                      mEquipItem = {};
                                                      mBgParticleObj = {};
                                                      UI_Manager::GetInstance()->RemoveWindowByName(
                                                          UILayer::kPopUp, UI_OpenChest::kName, true);
                                                  })
                                                                             : BackKeyControl::Action());
}

// Resets the panel and begins a round; used for the first opening and for each repeat. For a
// server opening the new pieces must be set beforehand, because the piece is read here.
void OpenOnceSAComponent::StartOpen() {
    mRevealed_ = false;
    if (mBgParticleObj) PoolManager::GetInstance()->StoreObject(mBgParticleObj);
    mBgParticleObj = {};
    for (const Handle<Node> node :
         {Handle<Node>(Btn_BuyAgain ? &Btn_BuyAgain->GetNode() : nullptr),
          Handle<Node>(Btn_BuyAgain_OnePrice ? &Btn_BuyAgain_OnePrice->GetNode() : nullptr),
          Handle<Node>(Btn_BuyAgain_Key ? &Btn_BuyAgain_Key->GetNode() : nullptr),
          Handle<Node>(Btn_Back ? &Btn_Back->GetNode() : nullptr), Handle<Node>(Text_TimesLimit),
          Handle<Node>(Text_TMP_Again), Handle<Node>(Text_Epic_Tips1 ? &Text_Epic_Tips1->GetNode() : nullptr),
          Handle<Node>(Text_Epic_Tips2), Handle<Node>(EquipItem_Pos), EpicEffect}) {
        // Hiding the buttons also keeps the player from buying again until RevealFinish shows
        // them.
        if (node) node->SetActive(false);
    }
    RegisterBackKey(false);
    // Clearing the cache is what makes the next call roll a new piece instead of returning the
    // last one.
    mEquipmentData_ = nullptr;
    const auto piece = mEquipmentData();
    if (piece && EquipItem_Pos) {
        // The item widget of an earlier round is filled anew; only the first round takes one from
        // the pool.
        if (mEquipItem) {
            mEquipItem->InitWithData(piece);
        } else {
            mEquipItem = ItemEquip::CreateItemEquipFromPool(piece);
            if (mEquipItem) {
                mEquipItem->GetNode().SetParent(*EquipItem_Pos, Keep::eLocal);
                mEquipItem->GetNode().SetLocalPosition({});
            }
        }
        if (mEquipItem) mEquipItem->GetNode().SetActive(true);
    }
    if (piece) {
        // The piece enters the storage before any animation, so a window closed halfway does not
        // cost the player the piece.
        Running<Storage>().AddBaseItemToStorage(piece, true);
        Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "box_open_once", std::span(&piece, 1));
        if (mEquipItem) mEquipItem->SetClickEnable(false);
        EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
        const Color color =
            ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(piece->mQualityType_));
        if (Text_TMP_Name) {
            Text_TMP_Name->SetText(piece->mName_());
            Text_TMP_Name->SetColor(color);
        }
        if (Text_TMP_Quality) {
            Text_TMP_Quality->SetText(catalogue.GetQualityNameByType(piece->mQualityType_, piece->mNameKey_));
            Text_TMP_Quality->SetColor(color);
        }
    }
    if (ItemNo && mChest_) {
        // The card starts at the chest with no size, ready to grow as it flies out.
        ItemNo->SetLocalScale(Vec3(0.f));
        ItemNo->SetLocalPosition(mChest_->GetNode().LocalPosition());
    }
    if (mChest_) mChest_->GetNode().SetActive(true);
    StartRoutine(OpenBox(), "OpenBox");
    // The count is raised now, so the lucky draw counter that RevealFinish reads already includes
    // this opening.
    CountOpen(mBoxType);
}

// Books one opening. A golden chest counts only for its weekly task; the others also move the
// daily count, the lucky box event, the novice task and the lucky draw counter. It uses no panel,
// so KeepUnshown can call it after the panel is gone.
void OpenOnceSAComponent::CountOpen(TreasureType boxType) {
    if (boxType == TreasureType::eTreasureGold) {
        CreditWeekTask(DailyTaskType::eOpenGoldBox);
        return;
    }
    BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    ++behaviour.mOpenEpicBoxTimesEveryDay_;
    SaveSection(ArchiveSection::eUserProperties);
    analytics::SetUserProperty("draw_epic_chests", behaviour.mOpenEpicBoxTimesEveryDay_);
    Manager<LuckyEpicBoxEvent>().CheckToAddOpenCount(1);
    CreditWeekTask(DailyTaskType::eOpenLegendBox);
    CreditNoviceTask(NoviceSevenDayTaskType::NST_eOpenEpicBox);
    BoxLuck& luck = Manager<BoxLuck>();
    // The counter runs from 0 to LuckDrawCount - 1 and then starts over. If the count were 10, the
    // tenth opening would set it back to 0.
    if (++luck.mLuckyDrawDoTimes_ >= BoxLuck::LuckDrawCount) luck.mLuckyDrawDoTimes_ = 0;
    SaveSection(ArchiveSection::eOtherInfo);
}

Routine OpenOnceSAComponent::OpenBox() {
    const bool gold = IsGold();
    GameSounds& sounds = Manager<GameSounds>();
    const Handle<Node> chest = mChest_ ? Handle(&mChest_->GetNode()) : nullptr;
    if (chest) {
        FromPool(gold ? "BoxOpenParticleFast" : "BoxOpenParticle", Handle(&GetNode()), chest->LocalPosition(), 100.f);
        // The chest jolts as its lid gives, twice as fast for the golden one.
        Tween(this).PunchScale(chest, Vec3(0.15f), gold ? 0.4f : 0.8f, 6);
    }
    sounds.PlaySound(GD_ID_MainOption_Se_BoxEquipMove_String);
    sounds.PlaySound(GD_ID_MainOption_Se_BoxDrop_String);
    co_await Seconds(gold ? 0.8f : 1.3f);
    sounds.PlaySound(GD_ID_MainOption_Se_BoxOpen_String);
    co_await Seconds(0.4f);
    if (ItemNo && EquipItem_Pos) {
        const float fly = gold ? 0.2f : 0.6f;
        const float turnAt = gold ? 0.2f : 0.7f;
        const float turn = gold ? 0.2f : 0.3f;
        // Flight and growth run together from the start, and the quarter turn begins at turnAt.
        // For a golden chest that is just as the flight ends, at 0.2; for the others it is 0.1
        // seconds after it, at 0.7 against 0.6.
        co_await Tween(this)
            .Append(Tween(this).MoveLocal(*ItemNo, EquipItem_Pos->LocalPosition(), fly))
            .Insert(0.f, Tween(this).Scale(*ItemNo, 1.f, fly))
            .Insert(turnAt, Tween(this).RotateLocal(*ItemNo, Vec3(0.f, 90.f, 0.f), turn));
    }
    Reveal();
}

// Finishes the flip. The card has turned to 90 degrees, where it cannot be seen, so it is put away
// and the piece takes over from -90 and turns to face the player.
void OpenOnceSAComponent::Reveal() {
    if (ItemNo) {
        ItemNo->SetLocalScale(Vec3(0.f));
        ItemNo->SetLocalRotation(Vec3(0.f));
        if (mChest_) ItemNo->SetLocalPosition(mChest_->GetNode().LocalPosition());
    }
    if (mEquipItem) mEquipItem->GetNode().SetLocalRotation(Vec3(0.f, -90.f, 0.f));
    EquipItem_Pos.SetActive(true);
    if (EquipItem_Pos) FromPool("BoxEquipShowParticle", *EquipItem_Pos, {}, 200.f);
    // The end callback comes after RevealFinish, so it finds the buttons and the back key already
    // restored.
    const auto finish = [this] {
        RevealFinish();
        CallOpenEndCallback();
    };
    if (mEquipItem) {
        Tween(this).RotateLocal(Handle(&mEquipItem->GetNode()), Vec3(0.f), 0.3f).OnComplete(finish);
    } else {
        // Without an item widget there is no turn to wait for, and the round must still end or the
        // buttons would stay hidden.
        finish();
    }
}

void OpenOnceSAComponent::RevealFinish() {
    mRevealed_ = true;
    // Asks for the piece only if one exists. After a failed roll a plain call would roll again and
    // show a piece that was never stored. Without a piece the white look is used.
    const auto piece = mEquipDataByTcp_.empty() && !mEquipmentData_ ? nullptr : mEquipmentData();
    const QualityType quality = piece ? piece->mQualityType_ : QualityType::eWhite;
    const auto [glow, sound] = chest_reveal::LookOf(quality);
    if (quality == QualityType::ePurple && EpicEffect) {
        EpicEffect->SetActive(true);
        if (const auto action = EpicEffect->GetComponent<UI_Base>()) action->RunEnterAction(false);
    }
    Manager<GameSounds>().PlaySound(sound);
    if (EquipItem_Pos) mBgParticleObj = FromPool(glow, *EquipItem_Pos, {}, 1.5f);
    // A held key comes before gems. Without one, the last payment decides: after gems the
    // discounted button is shown, after a key the full-price one.
    if (mKeyCount >= 1) {
        Btn_BuyAgain_Key.SetActive(true);
    } else {
        Btn_BuyAgain_Key.SetActive(false);
        Btn_BuyAgain.SetActive(!mLastCostKeyTag);
        Btn_BuyAgain_OnePrice.SetActive(mLastCostKeyTag);
    }
    if (!IsGold()) {
        // Tells how far the lucky draw is. If LuckDrawCount were 10, kLast would be 9: a counter
        // of 3 shows 6 openings to go, a counter of 9 shows the second tip instead, and after the
        // wrap to 0 the text shows 9.
        constexpr int kLast = BoxLuck::LuckDrawCount - 1;
        const int done = Manager<BoxLuck>().mLuckyDrawDoTimes_;
        if (done < kLast) {
            Text_Epic_Tips1.SetActive(true);
            ItemLook::ShowCount(Text_Epic_Tips1, kLast - done);
        } else if (done == kLast) {
            Text_Epic_Tips2.SetActive(true);
        } else {
            Text_TMP_Again.SetActive(true);
        }
    } else {
        Text_TMP_Again.SetActive(true);
    }
    Btn_Back.SetActive(true);
    if (mChest_) mChest_->GetNode().SetActive(false);
    RegisterBackKey(true);
    if (mDoTeach_ && !Manager<TutorialFlags>().mNotCallForceTudor_) Manager<GuidePops>().RunTutorEquip();
    HangarRequests& requests = Manager<HangarRequests>();
    // The notice waits until the reveal is over and is shown once. While the player's stage is too
    // low the request stays set for a later reveal.
    if (requests.mReadyToShowWishOver_ &&
        Running<PlayerProgress>().mAchieveStage_ > Page_ShopSAComponent::UnLock_WishingBottle) {
        requests.mReadyToShowWishOver_ = false;
        Running<Tips>().ShowTips(kWishOverTip);
    }
}

// Takes the gems and reports the spending. The cost is positive for the storage and the own event,
// but negative in the goods change, where it stands for a loss.
void OpenOnceSAComponent::DoBoxDotLogic(int cost) {
    const bool gold = IsGold();
    Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, cost, true, gold ? "gem_OpenBox" : "gem_OpenLegendBox");
    analytics::TrackOwnEvent(gold ? "legendarychest_gems" : "epicchest_gems", "value," + std::to_string(cost));
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eDiamond, gold ? "buy_gold_box" : "buy_legend_box",
                                                      -cost, false, false);
}

// Opens the same chest again for gems, at the reduced or the full price. The balance is checked
// before anything else, so a player short of gems gets the tip and no request goes out.
void OpenOnceSAComponent::BuyAgain(bool discounted) {
    const int cost = discounted ? mCostCount : mOriginCostCount;
    if (Running<Wallet>().DiamondCount() < cost) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true, discounted ? "fromLuckyOnce" : "", false, -1);
        return;
    }
    if (!*SessionFlags::IsUseTcp) {
        // Even a local roll is refused without a network connection, and this is checked before
        // any gems are taken.
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        mLastCostKeyTag = false;
        mIsUseTcp_ = false;
        DoBoxDotLogic(cost);
        StartOpen();
        return;
    }
    const Handle<OpenOnceSAComponent> self(this);
    const TreasureType box = mBoxType;
    PlaneTcpOp::BuyBoxNew(
        static_cast<int>(mBoxType), kModeGems, discounted ? 1 : 0,
        [self, cost, box](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish, int wishRate) {
            if (!chest_reveal::TakeReply(pieces && !pieces->empty(), wish, wishRate)) return;
            // The panel may have closed while the request was under way. The server has granted
            // the pieces by then, so payment and pieces are still booked, just without the show.
            if (!self) return KeepUnshown(box, ItemType::eDiamond, cost, *pieces);
            self->mLastCostKeyTag = false;
            self->DoBoxDotLogic(cost);
            // The new pieces must be in place before StartOpen, which would otherwise show and
            // store the previous answer's piece again.
            self->SetIsUseTcpAndEquipData(true, Pieces(pieces->begin(), pieces->end()));
            self->StartOpen();
        });
}

// Opens the same chest again for one key. As with gems, a server purchase takes the key only once
// the answer has brought pieces.
void OpenOnceSAComponent::BuyAgainWithKey() {
    if (mKeyCount < 1) return;
    // Shared by the local and the server path. It lowers the panel's own count along with the
    // storage, since mKeyCount is read from the storage only in OnStart and decides which button
    // comes next.
    const auto spendKey = [](const Handle<OpenOnceSAComponent>& panel) {
        panel->mLastCostKeyTag = true;
        Running<Storage>().ConsumeStorageItem(panel->mKeyType, 1, true);
        --panel->mKeyCount;
        if (panel->Text_TMP_Key_Num) panel->Text_TMP_Key_Num->SetText(Format("{0}/1", panel->mKeyCount));
    };
    if (!*SessionFlags::IsUseTcp) {
        if (!NetManager::CheckNetConnectAndPopTips()) return;
        mIsUseTcp_ = false;
        spendKey(Handle<OpenOnceSAComponent>(this));
        StartOpen();
        return;
    }
    const Handle<OpenOnceSAComponent> self(this);
    // Key and chest type are copied because the answer may need them when the panel no longer
    // exists.
    const ItemType key = mKeyType;
    const TreasureType box = mBoxType;
    PlaneTcpOp::BuyBoxNew(
        static_cast<int>(mBoxType), kModeKey, 0,
        [self, spendKey, key, box](const std::optional<PlaneTcp::EquipmentList>& pieces, int wish, int wishRate) {
            if (!chest_reveal::TakeReply(pieces && !pieces->empty(), wish, wishRate)) return;
            if (!self) return KeepUnshown(box, key, 1, *pieces);
            spendKey(self);
            self->SetIsUseTcpAndEquipData(true, Pieces(pieces->begin(), pieces->end()));
            self->StartOpen();
        });
}

// Does for a closed panel what SetIsUseTcpAndEquipData and StartOpen would have done: the wish
// check on the first piece and the count of the opening. Payment and pieces are then passed on to
// chest_reveal.
void OpenOnceSAComponent::KeepUnshown(TreasureType boxType, ItemType paidWith, int price, const Pieces& pieces) {
    chest_reveal::CheckWish(std::span(pieces).first(std::min<size_t>(1, pieces.size())), 1);
    CountOpen(boxType);
    chest_reveal::KeepUnshown(paidWith, price, pieces);
}

void OpenOnceSAComponent::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    mDoTeach_ = false;
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_OpenChest::kName, true);
}

// Returns what the panel borrowed from the pools. The managers are tested first, as they can
// already be gone when everything is torn down.
void OpenOnceSAComponent::OnDestroy() {
    if (mEquipItem) mEquipItem->PoolStore();
    if (mBgParticleObj && PoolManager::GetInstance()) PoolManager::GetInstance()->StoreObject(mBgParticleObj);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
}

// The window.

void UI_OpenChest::Init() {
    // An order up to 50 is kept, while 60, for example, becomes 1.
    if (const auto canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kHighestOwnOrder)
        canvas->SetSortingOrder(1);
    UI_Manager::GetInstance()->ResetWindowsSortingOder(kOrderAfterChest);
}

// The two super types go to the tenfold panel, all others to the single one. The server's pieces
// are handed over after InitWithData, and only if there was a server answer.
void UI_OpenChest::SetOpenType(TreasureType boxType, bool keyOpen, bool isUseTcp, const Pieces& equipData) {
    if (boxType == TreasureType::eTreasureSuperLegend || boxType == TreasureType::eTreasureSuperGold) {
        OpenOnce.SetActive(false);
        OpenTen.SetActive(true);
        if (!OpenTen) return;
        OpenTen->InitWithData(boxType, Chest, Fx_Epic, keyOpen);
        if (isUseTcp) OpenTen->SetIsUseTcpAndEquipData(true, equipData);
        return;
    }
    OpenOnce.SetActive(true);
    OpenTen.SetActive(false);
    if (!OpenOnce) return;
    OpenOnce->InitWithData(boxType, Chest, Fx_Epic, mIsEquipTeach_);
    OpenOnce->SetKeyTag(keyOpen);
    if (isUseTcp) OpenOnce->SetIsUseTcpAndEquipData(true, equipData);
}

void UI_OpenChest::SetCallback(std::function<void()> action) {
    // The tenfold panel gets the callback only while it is active, so a call before SetOpenType
    // could reach the wrong panel.
    if (OpenTen && OpenTen->GetNode().IsActiveSelf()) {
        OpenTen->OpenEndCallback = std::move(action);
        return;
    }
    if (OpenOnce) OpenOnce->OpenEndCallback = std::move(action);
}

void UI_OpenChest::OnDisposed() {
    // Keys may have been spent in here, so the shop behind is told to redraw its key counts.
    UI_Manager::Refresh("UpdateShopUI_RefreshKeyCount");
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(OpenOnceSAComponent, Component);
REGISTER_CLASS(UI_OpenChest, UI_WindowBase);
