/*
 * Opens a fort chest as soon as the window starts, books the reply into the player's stock, and
 * then plays the cards that turn into rewards. Open sends the request, Book settles prices and
 * goods even without a window, and Present builds the slots and runs the long first show or the
 * short repeat. Cards, slots and reward cells sit in three lists that share one index, which
 * BuildSlots and NewCard fill in step and ClearOpening empties together. ShowResult then offers
 * another opening in the same currency, which leads through OpenAgain back to Open.
 */
#include "ui/homeland/UI_OpenFortChest.h"

#include <cmath>
#include <numbers>

#include "data/homeland/HomelandCannonBoxData.h"
#include "data/items/ItemData.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/LoginState.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "ui/shop/ChestReveal.h"
#include "ui/widgets/cells/HomelandRowCells.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

using chest_reveal::FromPool;

constexpr int kCannonCellPrototype = 119;
// These two values tell the server which currency pays for the opening.
constexpr int kGoldOpening = 1;
constexpr int kGemOpening = 0;
/// The server knows one fort chest.
constexpr int kRequestedChest = 0;
// Tip numbers for a wallet that is short of gold or of gems.
constexpr int kNoGoldTip = 4;
constexpr int kNoGemsTip = 7;
// Frames between two redraws of the countdown, which is about one second at 60 frames per second.
constexpr int kClockFrames = 60;
constexpr float kSlotSize = 125.f;

// Seconds of the first opening's flight.
constexpr float kOpenWait = 1.f;
constexpr float kStatusWait = 0.2f;
constexpr float kCardGap = 0.17f;
constexpr float kFlySeconds = 0.5f;
// Straightening starts at 0.3 and takes 0.2, so the card is upright just as its 0.5 second flight
// ends.
constexpr float kStraightenAt = 0.3f;
constexpr float kStraightenSeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kTurnSeconds = 0.3f;
constexpr float kResultWait = 0.5f;
// And of an opening again, on real time.
constexpr float kAgainStraightenAt = 0.15f;
constexpr float kAgainStraightenSeconds = 0.1f;
constexpr float kAgainGrowSeconds = 0.1f;
constexpr float kAgainTurnSeconds = 0.15f;

// Relies on the booster types lying side by side in ItemType: a type placed between these two ends
// counts as a booster, and one placed outside them goes with the ordinary goods.
bool IsBooster(const ItemData& item) {
    const auto type = static_cast<int>(item.mItemType_);
    return type >= static_cast<int>(ItemType::eBooster_FireLimitation1) &&
           type <= static_cast<int>(ItemType::eBooster_Slow);
}

/// Points a card along its flight from `from` to `to`, in degrees about its z axis.
float FlightAngle(Vec3 from, Vec3 to) {
    // Zero degrees points straight up and positive angles turn to the left. From (0, 0) to (100,
    // 100) gives atan2(-100, 100), which is -45 degrees, a lean to the right.
    return std::atan2(from.x - to.x, to.y - from.y) * 180.f / std::numbers::pi_v<float>;
}

// Gives the fallback for a negative index or one past the end, so a price list that is still short
// or empty can be read.
int At(const std::vector<int>& list, int index, int fallback) {
    return index >= 0 && index < std::ssize(list) ? list[static_cast<size_t>(index)] : fallback;
}

// Grows the list with zeros up to the index: storing at 2 in a list of one entry leaves three
// entries, with 0 at index 1. A negative index is ignored.
void Store(std::vector<int>& list, int index, int value) {
    if (index < 0) return;
    if (std::ssize(list) <= index) list.resize(static_cast<size_t>(index) + 1, 0);
    list[static_cast<size_t>(index)] = value;
}

}  // namespace

// Has to run before Init, which sends the request with these values at once. An empty callback
// leaves the one already set in place.
void UI_OpenFortChest::InitWith(int boxIndex, bool isCoin, std::function<void()> callback) {
    mBoxIndex_ = boxIndex;
    mIsCoinBox_ = isCoin;
    if (callback) mOpenBoxCallback_ = std::move(callback);
}

void UI_OpenFortChest::OnCreate() {
    // The pattern is kept here because RefreshTime overwrites the label with finished text, after
    // which its placeholder could not be filled again.
    mTimeStr_ = ItemLook::FormatOf(Text_Gold_Time);
    mLimitStr_ = ItemLook::FormatOf(Text_TimesLimit_FC);
}

void UI_OpenFortChest::ShowLog(std::string_view text) const {
    Log::Info("[ UI_OpenFortChest:]{}", text);
}

void UI_OpenFortChest::Init() {
    // Hides what belongs to the later stages. ItemNo_FC is the template that NewCard copies, so it
    // stays hidden itself while its copies are switched on.
    for (const Handle<Node>& node : {Handle<Node>(&Btn_Back->GetNode()), Handle<Node>(&Btn_BuyAgain_Gold->GetNode()),
                                     Handle<Node>(Text_Gold_Time ? &Text_Gold_Time->GetNode() : nullptr),
                                     Handle<Node>(&Btn_BuyAgain_Gem->GetNode()), Handle<Node>(Text_TMP_Again),
                                     Handle<Node>(&Text_TimesLimit_FC->GetNode()), Handle<Node>(Fx_Open),
                                     Handle<Node>(Fx_Status), Handle<Node>(ItemNo_FC)}) {
        if (node) node->SetActive(false);
    }
    Chest_FC.SetActive(true);
    mChest_ = Chest_FC->GetComponentInChildren<SkeletonGraphic>();
    // The chest loops this pose while the reply is awaited; Present replaces it with the opening
    // animation.
    if (mChest_) mChest_->Play("stand", true, 0);
    RefreshPrices();
    // The first opening needs no press: showing the window already spends the price once the
    // server agrees.
    Open(true);

    const auto leave = [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    };
    Btn_Back->OnClick.Add(this, leave);
    // The back key is bound to the same action from the start, while the button itself stays
    // hidden until a card has turned.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), leave);
    Btn_BuyAgain_Gold->OnClick.Add(this, [this] { OpenAgain(); });
    Btn_BuyAgain_Gem->OnClick.Add(this, [this] { OpenAgain(); });
}

// The price comes from a list that Book updates after each opening, so it can change from one
// opening to the next. A box without an entry costs 0 here.
int UI_OpenFortChest::GoldPrice(int boxIndex) {
    return At(Manager<PersonFields>().mCannonBoxOpenGoldList_, boxIndex, 0);
}

// Unlike the gold price this one is read from the chest's table row and is not changed by an
// opening; a missing row gives 0.
int UI_OpenFortChest::GemPrice(int boxIndex) {
    const auto chest = Running<HomelandCatalogue>().GetHomelandCannonBoxData(boxIndex);
    return chest ? chest->mCostDiamondCount_ : 0;
}

void UI_OpenFortChest::Open(bool first) {
    // The box and the currency are copied into the reply's handler, so booking does not depend on
    // the window, which is held by a handle and tested before it is used.
    PlaneTcpOp::GetCannonBoxReward(kRequestedChest, mIsCoinBox_ ? kGoldOpening : kGemOpening,
                                   [window = Handle(this), box = mBoxIndex_, coin = mIsCoinBox_, first](
                                       bool success, auto increase, auto change, unsigned int gold, unsigned int left) {
                                       // The request layer has shown the server's tip; the chest stands and the way out
                                       // stays open.
                                       if (!success) return;
                                       // What the server booked is the player's even when the window has gone.
                                       const Opening opening = Book(box, coin, increase ? *increase : RewardItems(),
                                                                    change ? *change : RewardItems(), gold, left);
                                       if (window) window->Present(first, opening);
                                   });
}

// Turns a reply into the lists that the show needs and applies it to the player's stock. It works
// from its arguments alone because it may run after the window has closed.
UI_OpenFortChest::Opening UI_OpenFortChest::Book(int boxIndex, bool isCoin, const RewardItems& increase,
                                                 const RewardItems& change, unsigned int nextGold,
                                                 unsigned int toDouble) {
    // The price that was shown before the reply, which the totals of the reply then settle.
    const int price = isCoin ? GoldPrice(boxIndex) : GemPrice(boxIndex);
    const ItemType paidWith = isCoin ? ItemType::eGold : ItemType::eDiamond;
    // The price has to be taken before the list is updated below, or the wallet would be charged
    // the price of the next opening.
    Running<Storage>().ConsumeStorageItem(paidWith, price, true);
    Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(paidWith, isCoin ? "open_available_coins" : "open_available_gems",
                                                      -price, false, false);

    Opening opening;
    // Cannons arrive in an array of their own and go to the homeland stock, while the other
    // rewards go to the common storage.
    for (const HLCannonItem& item : increase.cannonarray()) {
        opening.cannons.push_back(HomelandConverters::ConvertFrom(item));
    }
    for (const auto& record : BackEnd::ConvertFrom(increase)) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Records that are not items are left out; the rest are split by type, since boosters get
        // their own row and their own notice.
        if (!item) continue;
        (IsBooster(*item) ? opening.boosters : opening.goods).push_back(item);
    }

    PersonFields& fields = Manager<PersonFields>();
    // Both numbers describe the next opening and are stored whichever currency paid for this one.
    // ShowResult later draws the new price from here.
    Store(fields.mCannonBoxOpenGoldList_, boxIndex, static_cast<int>(nextGold));
    Store(fields.mCannonBoxOpenDoubleLeftTimesList_, boxIndex, static_cast<int>(toDouble));
    RewardGrants& grants = Running<RewardGrants>();
    grants.CheckGold(change.gold());
    grants.CheckDiamond(change.diamond());

    for (const auto& cannon : opening.cannons)
        if (cannon) Manager<HomelandStock>().AddHLCannonData(cannon, true);
    Storage& storage = Running<Storage>();
    for (const auto& item : opening.goods) storage.AddItemToStorage(item, true, false);
    for (const auto& item : opening.boosters) storage.AddItemToStorage(item, true, false);
    if (!opening.boosters.empty()) {
        // The flag is raised before the refresh is sent, so whoever answers the refresh finds it
        // already set.
        Manager<HomelandBoosters>().mIsShowBoosterPlat = true;
        UI_Manager::Refresh("GetBooster_Begain_Show", "");
    }
    return opening;
}

void UI_OpenFortChest::Present(bool first, const Opening& opening) {
    if (first && mChest_) mChest_->Play("show", false, 0);
    // The slots have to exist before either show starts, since both walk the list of slots to make
    // one card for each.
    BuildSlots(opening);
    first ? PresentFirst() : PresentAgain();
}

Handle<Node> UI_OpenFortChest::NewSlot(Handle<Node> list, const std::string& name) {
    const Handle<Node> slot = Node::Create(name, list);
    slot->AddComponent<UiRect>()->SetSize(Vec2(kSlotSize));
    // The position in this list is the slot's number. Each call must be followed by exactly one
    // entry in mItemList, or Reveal would switch on the wrong cell.
    mItemRootList.push_back(slot);
    return slot;
}

// Makes the slots in the order in which they are revealed: cannons, goods, boosters. A cannon with
// a count of 2, one item and one booster give slots 0 and 1 in the upper list, 2 in the middle one
// and 3 in the lower one.
void UI_OpenFortChest::BuildSlots(const Opening& opening) {
    int cannonSlots = 0;
    for (const auto& cannon : opening.cannons) {
        if (!cannon) continue;
        // A stack of cannons is spread out, one slot and one card for each unit, and its cells
        // share the same data.
        for (int unit = 0; unit < cannon->mCount_; ++unit) {
            const Handle<Node> slot =
                NewSlot(Handle<Node>(Equip_ItemList_Upper_FC), Format("CannonItem_{0}", cannonSlots++));
            const Handle<Node> source = Manager<SceneRegistry>().GetProtoTypeObject(kCannonCellPrototype);
            const Handle<Node> copy = source ? PoolManager::GetInstance()->GetPoolObject(source) : nullptr;
            const auto cell = copy ? copy->GetComponent<RowCell_HomeCannon>() : nullptr;
            if (cell) {
                copy->SetParent(slot, Keep::eLocal);
                copy->SetLocalPosition({});
                copy->SetLocalScale(Vec3(1.f));
                cell->SetData(cannon);
                cell->isOnlyShow = true;
                cell->SetEnableClick(true);
                // The cell waits hidden in its slot until Reveal switches it on in place of the
                // card.
                copy->SetActive(false);
            }
            // Pushed even when no cell could be made: the null keeps the later cells at the same
            // index as their slots.
            mItemList.push_back(copy);
        }
    }
    int itemSlots = 0;
    const auto addItem = [&](const std::shared_ptr<ItemData>& item, Handle<Node> list, const std::string& name,
                             bool booster) {
        const Handle<Node> slot = NewSlot(list, name);
        const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item);
        if (cell) {
            cell->GetNode().SetParent(slot, Keep::eLocal);
            cell->GetNode().SetLocalPosition({});
            // Boosters have their background replaced by the one that belongs to their quality.
            if (booster) {
                if (const auto back = cell->GetNode().GetComponent<Image>()) {
                    Running<EquipmentCatalogue>().GetBackIconByType(item->mQualityType_, ItemLook::Into(back));
                }
            }
            cell->GetNode().SetActive(false);
        }
        mItemList.push_back(cell ? Handle<Node>(&cell->GetNode()) : Handle<Node>());
    };
    for (const auto& item : opening.goods) {
        addItem(item, Handle<Node>(Equip_ItemList_Middle_FC), Format("Item_{0}", itemSlots++), false);
    }
    // The counter runs on from the goods, so after two goods the first booster's slot is named
    // Item_booster2.
    for (const auto& item : opening.boosters) {
        addItem(item, Handle<Node>(Equip_ItemList_Lower_FC), Format("Item_booster{0}", itemSlots++), true);
    }
}

// Makes one face-down card, unseen at scale 0 at the chest's place. Callers must go through the
// slots in order, because the card's index is simply its place in mItemNoList.
Handle<Node> UI_OpenFortChest::NewCard(int slot) {
    const Handle<Node> card = Instantiate(*ItemNo_FC, ItemNo_FC->Parent());
    card->SetActive(true);
    card->SetLocalScale(Vec3(0.f));
    // A local position is copied as it is, so the template and the chest need parents with the
    // same local space for the card to start on the chest.
    card->SetLocalPosition(Chest_FC->LocalPosition());
    FromPool("BoxEdgeGlowParticle", card, Vec3(0.f, 4.5f, 0.f), 100.f);
    mItemNoList.push_back(card);
    (void)slot;
    return card;
}

void UI_OpenFortChest::Reveal(int slot) {
    if (slot < std::ssize(mItemNoList) && mItemNoList[static_cast<size_t>(slot)]) {
        // The card is only shrunk out of sight here; it stays in the list until ClearOpening
        // destroys it.
        mItemNoList[static_cast<size_t>(slot)]->SetLocalScale(Vec3(0.f));
    }
    // A slot whose cell could not be made passes this test with nothing to show, and the burst
    // below still plays.
    if (slot < std::ssize(mItemList) && mItemList[static_cast<size_t>(slot)]) {
        mItemList[static_cast<size_t>(slot)]->SetActive(true);
    }
    FromPool("BoxEquipShowParticle", mItemRootList[static_cast<size_t>(slot)], {}, 150.f);
}

// Forces the layout at once. New slots get their places from their lists, and both shows read
// those places straight away to aim or set the cards.
void UI_OpenFortChest::LayOutSlots() {
    for (Node* list : {Equip_ItemList_Upper_FC.Get(), Equip_ItemList_Middle_FC.Get(), Equip_ItemList_Lower_FC.Get()})
        Layouts::RebuildNow(*list);
}

void UI_OpenFortChest::PresentFirst() {
    // Stops what this window still has running, so that no older sequence acts on the new slots.
    Tweens::OwnedBy(this).Kill();
    LayOutSlots();
    Tween(this)
        .AppendInterval(kOpenWait)
        .AppendCallback([this] { Fx_Open.SetActive(true); })
        .AppendInterval(kStatusWait)
        .AppendCallback([this] {
            Fx_Status.SetActive(true);
            for (int d = 0; d < std::ssize(mItemRootList); ++d) {
                const Handle<Node> slot = mItemRootList[static_cast<size_t>(d)];
                const Handle<Node> card = NewCard(d);
                // The card leaves the chest pointing at its slot; world positions are used because
                // the two have different parents.
                card->SetLocalRotation(Vec3(0.f, 0.f, FlightAngle(card->Position(), slot->Position())));
                // Before easing and delay, the card grows until 0.2, flies until 0.5 and turns
                // edge-on by 0.8. There the cell takes its place, hidden by the thin edge, and the
                // slot's own turn ends at 1.1. The result follows at 1.6.
                Tween(this)
                    .Append(Tween(this).Move(card, slot->Position(), kFlySeconds))
                    .Insert(kStraightenAt, Tween(this).RotateLocal(card, Vec3(0.f), kStraightenSeconds))
                    .Insert(0.f, Tween(this).Scale(card, 1.f, kGrowSeconds))
                    .Append(Tween(this).RotateLocal(card, Vec3(0.f, 90.f, 0.f), kTurnSeconds))
                    .AppendCallback([this, d] { Reveal(d); })
                    .Append(Tween(this).RotateLocal(slot, Vec3(0.f), kTurnSeconds))
                    .AppendCallback([this] {
                        // Runs at the end of each card's sequence, so the callback is called once
                        // for each slot and has to bear being repeated.
                        Btn_Back.SetActive(true);
                        if (mOpenBoxCallback_) mOpenBoxCallback_();
                    })
                    .AppendInterval(kResultWait)
                    .AppendCallback([this] { ShowResult(); })
                    .SetEase(Ease::eOutSine)
                    .Delay(static_cast<float>(d) * kCardGap);
            }
        });
}

// The short show for a repeat: the chest is already hidden, so the cards appear directly on their
// slots instead of flying.
void UI_OpenFortChest::PresentAgain() {
    LayOutSlots();
    for (int d = 0; d < std::ssize(mItemRootList); ++d) {
        const Handle<Node> slot = mItemRootList[static_cast<size_t>(d)];
        const Handle<Node> card = NewCard(d);
        // Overrides the chest's place that NewCard gave, so the layout must be up to date by now.
        card->SetPosition(slot->Position());
        // Before easing, the growth ends at 0.1, the straightening at 0.25, the turn to the edge
        // at 0.4 and the slot's turn at 0.55. All cards run together, with no gap between them.
        Tween(this)
            .Insert(kAgainStraightenAt, Tween(this).RotateLocal(card, Vec3(0.f), kAgainStraightenSeconds))
            .Insert(0.f, Tween(this).Scale(card, 1.f, kAgainGrowSeconds))
            .Append(Tween(this).RotateLocal(card, Vec3(0.f, 90.f, 0.f), kAgainTurnSeconds))
            .AppendCallback([this, d] { Reveal(d); })
            .Append(Tween(this).RotateLocal(slot, Vec3(0.f), kAgainTurnSeconds))
            .AppendCallback([this] {
                // Here the result comes before the callback and without the pause of the first
                // show.
                Btn_Back.SetActive(true);
                ShowResult();
                if (mOpenBoxCallback_) mOpenBoxCallback_();
            })
            .SetEase(Ease::eOutSine)
            .RealTime();
    }
}

// Swaps the chest for the buttons of another opening. Just the currency of this window is offered,
// and the countdown goes with gold alone. Running it again for a later card sets the same state.
void UI_OpenFortChest::ShowResult() {
    Chest_FC.SetActive(false);
    Btn_BuyAgain_Gold.SetActive(mIsCoinBox_);
    Text_Gold_Time->GetNode().SetActive(mIsCoinBox_);
    Btn_BuyAgain_Gem.SetActive(!mIsCoinBox_);
    // Lifts the lock that OpenAgain put on the pressed button.
    Btn_BuyAgain_Gold->SetInteractable(mIsCoinBox_);
    Btn_BuyAgain_Gem->SetInteractable(!mIsCoinBox_);
    Text_TMP_Again.SetActive(true);
    RefreshPrices();
}

void UI_OpenFortChest::OpenAgain() {
    const Handle<Button> pressed = mIsCoinBox_ ? Handle<Button>(Btn_BuyAgain_Gold) : Handle<Button>(Btn_BuyAgain_Gem);
    // Locked before anything else, so a second press cannot send another request; it is opened
    // again by ShowResult or by the refusal below.
    pressed->SetInteractable(false);
    Wallet& wallet = Running<Wallet>();
    // A wallet that holds exactly the price can pay: with 100 gold and a price of 100 the opening
    // goes ahead.
    const bool short_ =
        mIsCoinBox_ ? wallet.GoldCount() < GoldPrice(mBoxIndex_) : wallet.DiamondCount() < GemPrice(mBoxIndex_);
    if (short_) {
        Running<Tips>().ShowTips(mIsCoinBox_ ? kNoGoldTip : kNoGemsTip, true);
        pressed->SetInteractable(true);
        return;
    }
    // The old opening has to go first, because the new slots are numbered from 0 again and would
    // otherwise be appended after the old ones.
    ClearOpening();
    for (const Handle<Node>& node :
         {Handle<Node>(&Btn_Back->GetNode()), Handle<Node>(&Btn_BuyAgain_Gold->GetNode()),
          Handle<Node>(&Btn_BuyAgain_Gem->GetNode()), Handle<Node>(&Text_Gold_Time->GetNode()),
          Handle<Node>(Text_TMP_Again), Handle<Node>(&Text_TimesLimit_FC->GetNode())}) {
        node->SetActive(false);
    }
    RefreshPrices();
    Open(false);
}

void UI_OpenFortChest::ClearOpening() {
    for (const Handle<Node>& card : mItemNoList)
        if (card) card->Destroy();
    // The revealed cells are children of their slots and go with them, so mItemList only needs to
    // be emptied.
    for (const Handle<Node>& slot : mItemRootList)
        if (slot) slot->Destroy();
    mItemNoList.clear();
    mItemRootList.clear();
    mItemList.clear();
}

void UI_OpenFortChest::RefreshPrices() {
    // A price that the wallet cannot pay shows red, as on the chest's own window.
    const Wallet& wallet = Running<Wallet>();
    const std::vector<int>& gold = Manager<PersonFields>().mCannonBoxOpenGoldList_;
    // With no gold price known for this box the label keeps its text, instead of showing the 0
    // that GoldPrice would return.
    if (mBoxIndex_ >= 0 && mBoxIndex_ < std::ssize(gold)) {
        const int price = GoldPrice(mBoxIndex_);
        button_look::ShowPaying(Btn_BuyAgain_Gold->GetNode(), *Text_TMP_Num_Gold, price, wallet.GoldCount());
    }
    button_look::ShowPaying(Btn_BuyAgain_Gem->GetNode(), *Text_TMP_Num_Gem, GemPrice(mBoxIndex_),
                            wallet.DiamondCount());
    RefreshTime();
}

void UI_OpenFortChest::RefreshTime() {
    // The end of the day is stored in milliseconds and the clock counts seconds, hence the
    // division. An end at 7,200,000 with the clock at 7,000 leaves 200 seconds to format.
    const int64_t dayOver = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_) / 1000;
    Text_Gold_Time->SetText(
        Format(mTimeStr_, Calendar::FormatTimeHMS(static_cast<int32_t>(dayOver - Calendar::GetTimeStamp(false)))));
}

void UI_OpenFortChest::Update() {
    // The countdown is redrawn on every 60th frame and only while its label is switched on, which
    // ShowResult does for gold.
    if (Time::FrameCount() % kClockFrames == 0 && Text_Gold_Time->GetNode().IsActiveSelf()) RefreshTime();
}

void UI_OpenFortChest::OnDisposed() {
    // The key's action holds a bare pointer to this window, so it has to be taken off before the
    // window goes.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_Manager::Refresh("RefreshCannonShow", "");
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_OpenFortChest, UI_WindowBase);
