/*
 * Runs the dice board's window: it lays out the cells and the star shop rows, carries a throw from
 * the button to the piece's walk, and then shows and books what the walk brought. A throw starts
 * in OnThrow or ThrowChosen, gets its rolls from the die, the device or the server, and goes on in
 * SingleWalk or MultiWalk, whose closing callback calls Rewards and then EndWalk. The piece's cell
 * lives in the DiceBoard manager, not in the window, so answers can be booked after it is gone.
 * Init fills the cell list before it places the piece or opens the throw.
 */
#include "ui/activities/dice/UI_FlyingCheckers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Camera.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/events/DiceBoard.h"
#include "game/offers/ActivityCounts.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/IdleGold.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/RewardSets.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/progress/ActivityCountSection.h"
#include "ui/activities/dice/DiceStarShop.h"
#include "ui/hangar/ModelStage.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/dice/DiceForce.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// A day in milliseconds, 24 * 60 * 60 * 1000. RefreshTime takes it off the period's end to find
// when the throws stop and only the shop stays open.
constexpr int64_t kDayMillis = 86'400'000;
// The first argument to CreateBaseItem, both for the replaced cell's item and for the stars of a
// lap.
constexpr int kItemTable = 11;
constexpr int kEvolutionRow = 49;
constexpr int kEvolutionCount = 10;
// Counted from zero as the cell list is, so this is the seventh entry. The swap needs a stage
// above kLateStage, so it starts at stage 16.
constexpr int kReplacedCell = 6;
constexpr int kLateStage = 15;
/// A cell's picture, smaller than a tile's so that its count fits beneath it, and how far above the cell's middle it
/// stands, in the board's pixels.
constexpr float kStartCellScale = 0.7f;
constexpr float kCellScale = 0.55f;
constexpr float kStartCellLift = 12.f;
constexpr float kCellLift = 14.f;
constexpr float kPackCellScale = 0.8f;
/// Where the piece's picture stands from its cell's middle, in the board's pixels: on the cell's upper left corner,
/// clear of the cell's picture and of its count.
constexpr Vec3 kPieceCorner{-40.f, 40.f, 0.f};
constexpr float kTurnSeconds = 0.05f;
constexpr float kMultiTurnSeconds = 0.1f;
constexpr float kStepSeconds = 0.2f;
constexpr float kPauseSeconds = 0.1f;
constexpr float kFadeIn = 0.2f;
constexpr float kFadeOut = 0.3f;
constexpr float kScaleSeconds = 0.25f;
/// The die, and how the model camera looks at it: from in front of its floor, tilted down, seeing this far on each
/// side of its centre.
constexpr std::string_view kDiePrefab = "Activities/DiceActivity_DiceMode";
constexpr Vec3 kDieCameraOffset{0.f, 3.2f, -2.f};
constexpr Vec3 kDieCameraEuler{55.f, 0.f, 0.f};
constexpr float kDieViewSize = 0.95f;

// The one switch between the two boards. It is read afresh on every call, and the die, the event
// category, the period and the counters below all follow it, so they agree with one another.
bool NewPlayerBoard() {
    return Manager<PersonFields>().mIsNewUser7Day;
}

ItemType DieOfBoard() {
    return NewPlayerBoard() ? ItemType::eNewUserDice : ItemType::eDice;
}

const char* Category() {
    return NewPlayerBoard() ? "Newflight_activity" : "Flight_activity";
}

// A reference to the pointer that TimedOffers holds. It can be null, which RefreshTime tests
// before it reads the times.
const std::shared_ptr<DiceConfigData>& Period() {
    const TimedOffers& offers = Running<TimedOffers>();
    return NewPlayerBoard() ? offers.mNewUserDiceConfigData_ : offers.mDiceConfigData_;
}

// Takes the same counter's two members, the regular board's first, and returns the running board's
// by reference, so that callers raise it in place. The change reaches the archive with
// SaveCounters.
int& Counter(int ActivityCounts::* regular, int ActivityCounts::* newPlayer) {
    return Manager<ActivityCounts>().*(NewPlayerBoard() ? newPlayer : regular);
}

void SaveCounters() {
    ActivityCountSection::SaveActivtyCountTrack(CurrentArchive(), true);
}

/// The number that the text reads as, or the fallback when it is no number.
int ParseInt(std::string_view text, int fallback) {
    // The whole text has to be the number: "12" reads as 12 and "-3" as -3, while "12a", " 12", an
    // empty text and a value too large for an int give the fallback.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// The cell the piece stands on, by reference. Both walks write the landing cell here before the
// piece starts to move, so during a walk it already names the walk's end and not the cell the
// piece is seen on.
int& StartCell() {
    return Manager<DiceBoard>().mDiceActivityGridStartPos_;
}

}  // namespace

void UI_FlyingCheckers::ShowLog(std::string_view text) const {
    Log::Info("[ UI_FlyingCheckers:]{}", text);
}

// An open window is handed back as it is, so that a second call does not open another over it.
Handle<UI_FlyingCheckers> UI_FlyingCheckers::Open() {
    if (const auto open = UI_Manager::Find<UI_FlyingCheckers>()) return open;
    return UI_Manager::Open<UI_FlyingCheckers>();
}

int UI_FlyingCheckers::CurrentCell() const {
    return StartCell();
}

// A bag without a stack of the board's die counts as none held.
int UI_FlyingCheckers::DiceHeld() const {
    const auto dice = Running<Storage>().GetStorageItemByType(DieOfBoard());
    return dice ? dice->mCount_ : 0;
}

// The idle gold rate as a whole percentage, rounded up: a rate of 1.234 gives 124. BuildCells
// scales the gold cells by it, and the throw requests send it along, so that the server gets the
// ratio too.
int UI_FlyingCheckers::CoinRatio() const {
    return static_cast<int>(std::ceil(Running<IdleGold>().GetTimeCollecGoldVal(false) * 100.f));
}

// Fills the texts, wires the buttons and messages, and then builds the board. The order matters in
// places: the cell count comes before BuildCells, the cells before PlacePiece, and the camera's
// own pose is kept before ShowDie moves it.
void UI_FlyingCheckers::Init() {
    Text_Dice_Tips_Str = ItemLook::CountedFormatOf(Text_Dice_Tips, kLapStars);
    int& shows = Counter(&ActivityCounts::mTrackDiceShowCount, &ActivityCounts::mTrackDiceShowCount_New);
    ++shows;
    analytics::TrackEvent(Category(), "text,Flight_Show,value," + ToText(shows));
    // Both boards pay the same for a lap, as the server does: the tip and the rules say that figure and the gems of a
    // throw without a die, from the figures the throw itself uses.
    Text_Dice_Tips->SetText(Format(Text_Dice_Tips_Str, kLapStars));
    Text_Rule->SetText(Format(ItemLook::CountedFormatOf(Text_Rule, kLapStars), kLapStars, DiceThrow::kGemPrice));
    // With no die and at least 50 gems the day's dice check is marked. The status record is made
    // when there is none yet, and the update goes out only while IsUseTcp is set.
    if (DiceHeld() == 0 && Running<Wallet>().DiamondCount() > 49) {
        auto& status = Manager<PersonFields>().mActivityDayCheckStatus_;
        if (!status) status = std::make_shared<ActivityDayCheckStatus>();
        status->set_dicecheck(true);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateActivityDayStatus();
    }
    SaveCounters();
    // The list is set up before its size is taken. That size is the board's length from here on:
    // the walks wrap around by it, and BuildCells compares it with the nodes it finds.
    Running<OfferLists>().InitDiceData();
    mMaxGridCount = static_cast<int>(Running<ShopCatalogue>().mDiceDataList_.size());
    // The formats are kept because RefreshTime writes the filled text over the same labels again
    // and again.
    mActivityEndTimeStr_ = ItemLook::FormatOf(Text_EndTime_FlyingCheckers);
    mActivityOverEndTimeStr_ = ItemLook::FormatOf(Text_EndTime_TimeOver);

    // The pop-ups start inactive, transparent and at scale zero. TogglePopup reads an inactive
    // node as closed and animates alpha and scale up to one, so this is the state its first
    // opening counts on.
    for (const auto& [panel, body] :
         {std::pair{Handle<Node>(&Panel_FlyingCheckers_Exchange->GetNode()), Handle<Node>(PopupFlyingCheckersExchange)},
          std::pair{Handle<Node>(&Panel_FlyingCheckers_ContinuousThrow->GetNode()), Handle<Node>(PopupContinuousThrow)},
          std::pair{Handle<Node>(&Panel_FlyingCheckers_Exchanges_Rule->GetNode()),
                    Handle<Node>(PopupFlyingCheckersExchangeRule)}}) {
        if (const Handle<CanvasGroup> group = panel->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        panel->SetActive(false);
        body->SetLocalScale(Vec3(0.f));
    }
    mPriceStr_ = ItemLook::FormatOf(Text_Price_Interstellar_Material);
    if (const auto pack = Running<Purchases>().GetChargeInfoByType(ChargeType::eDiceActivityPake))
        Text_Price_Interstellar_Material->SetText(Format(mPriceStr_, pack->price_real));

    // Taken by reference, so the swap changes the catalogue's own list. It has to come before
    // BuildCells, which copies the rewards and makes the pictures from that list. A board of six
    // cells or fewer is left alone.
    auto& cells = Running<ShopCatalogue>().mDiceDataList_;
    if (Running<PlayerProgress>().mAchieveStage_ > kLateStage && static_cast<int>(cells.size()) > kReplacedCell)
        cells[kReplacedCell] = Storage::CreateBaseItem(kItemTable, kEvolutionRow, kEvolutionCount);

    // The message carries the row's index in the shop's list as text. Text that is not a number
    // opens the panel on row 0.
    Listen("DiceShopRedeemMore", [this](const std::string& text) {
        if (Panel_Redeem_FlyingCheckers) {
            Panel_Redeem_FlyingCheckers->GetNode().SetActive(true);
            Panel_Redeem_FlyingCheckers->RefreshExchangeMoreUI(ParseInt(text, 0));
        }
    });
    BuildCells();
    // The window cannot be left by this button during a throw. The back key below goes by IsBusy
    // instead.
    Btn_Back->OnClick.Add(this, [this] {
        if (!mThrow_.InProgress()) Close();
    });
    // The back key takes one layer at a time: the first open pop-up in the order rules, chooser,
    // star shop is closed, and the window itself goes only when none of the three is open.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        if (IsBusy()) return;
        if (Panel_FlyingCheckers_Exchanges_Rule->GetNode().IsActiveSelf()) return TogglePopup(PopType::eRule);
        if (Panel_FlyingCheckers_ContinuousThrow->GetNode().IsActiveSelf()) return TogglePopup(PopType::eBuyDice);
        if (Panel_FlyingCheckers_Exchange->GetNode().IsActiveSelf()) return TogglePopup(PopType::eStarShop);
        Close();
    });
    Btn_Info->OnClick.Add(this, [this] {
        if (!IsBusy()) TogglePopup(PopType::eRule);
    });
    Btn_Star_Exchange->OnClick.Add(this, [this] {
        if (!IsBusy()) TogglePopup(PopType::eStarShop);
    });
    Btn_Close_FlyingCheckersExchangeRule->OnClick.Add(this, [this] {
        if (Panel_FlyingCheckers_Exchanges_Rule->GetNode().IsActiveSelf()) TogglePopup(PopType::eRule);
    });
    Btn_Close_FlyingCheckersExchange->OnClick.Add(this, [this] {
        if (Panel_FlyingCheckers_Exchange->GetNode().IsActiveSelf()) TogglePopup(PopType::eStarShop);
    });
    Btn_Close_ContinuousThrow->OnClick.Add(this, [this] {
        mThrow_.Cancel();
        if (Panel_FlyingCheckers_ContinuousThrow->GetNode().IsActiveSelf()) TogglePopup(PopType::eBuyDice);
    });
    // A click on the pop-up's own panel closes it. While a pop-up is still moving, mActType_ holds
    // its type and the click is dropped, so the movement is not turned around halfway.
    const std::pair<View<UI_EventExtend>*, PopType> panels[] = {
        {&Panel_FlyingCheckers_Exchanges_Rule, PopType::eRule},
        {&Panel_FlyingCheckers_ContinuousThrow, PopType::eBuyDice},
        {&Panel_FlyingCheckers_Exchange, PopType::eStarShop}};
    for (const auto& [panel, type] : panels) {
        (*panel)->OnClick.Add(this, [this, type](const PointerEvent&) {
            if (mActType_ == PopType::eNone) TogglePopup(type);
        });
    }
    Btn_Throw->OnClick.Add(this, [this] { OnThrow(); });
    Btn_Minus->OnClick.Add(this, [this] { ChooserMinus(); });
    Btn_Plus->OnClick.Add(this, [this] { ChooserPlus(); });
    Btn_Maximum->OnClick.Add(this, [this] { ChooserMaximum(); });
    Bg_Input_Num->OnEndEdit.Add(this, [this](const std::string& text) { ChooserTyped(text); });
    Btn_ContinuousThrow->OnClick.Add(this, [this] { ThrowChosen(); });
    Btn_Buy_Interstellar_Material->OnClick.Add(this, [this] { BuyPack(); });
    Listen("RefreshDiceShopUI", [this] { RefreshUI(); });
    // A change of gold or gems bears on the throw's price and button, so the stars and the shop
    // rows are left out of this refresh.
    Listen("ChangeGoldOrDiamond", [this] { RefreshUI(true); });
    // The message comes for payments of other kinds too, so the charge type is worked out from the
    // payload's pay id, and only the dice pack refreshes the counts and raises the bought counter.
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        if (offer::ChargeTypeOf(offer::LenientPayId(text)) != static_cast<int>(ChargeType::eDiceActivityPake)) return;
        RefreshUI();
        int& bought = Counter(&ActivityCounts::mTrackDiceBuySupply, &ActivityCounts::mTrackDiceBuySupply_New);
        ++bought;
        SaveCounters();
        analytics::TrackEvent(Category(), "text,Flight_FuelBuy,value," + ToText(bought));
    });
    // Needs the cells that BuildCells has collected: before that CellPosition has no node to read
    // and would put the piece at zero.
    PlacePiece();
    Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
    // The die lies on the scene's model stage, which the window's die view shows; a scene without the stage reads a
    // fair roll of the device's own.
    const SceneRegistry& scene = Manager<SceneRegistry>();
    mPlaneObj_Equip = scene.GetRegisterGameObject("PlaneObj_equip");
    mDiceObj_Show = scene.GetRegisterGameObject("DiceObj_show");
    mModelCamera_ = scene.GetRegisterGameObject("ModelCamera");
    if (mDiceObj_Show) {
        // What an earlier user left on the stage is cleared away before the die is loaded onto it.
        for (const Handle<Node>& child : mDiceObj_Show->Children()) child->Destroy();
    }
    if (mModelCamera_) {
        // The pose and size the camera had before the die, taken before the first ShowDie moves
        // it. ShowDie(false) puts them back for the other users of the stage.
        mCameraPosition_ = mModelCamera_->Position();
        mCameraRotation_ = mModelCamera_->Rotation();
        if (const auto camera = mModelCamera_->GetComponent<Camera>()) mCameraSize_ = camera->size;
    }
    // Only the text "true" stands for the plane; with any other text the die is shown.
    Listen("ShowPlaneOrDice", [this](const std::string& text) { ShowDie(text != "true"); });
    ShowDie(true);
    // Loading goes on after Init has returned. Until it ends, or without a stage, mDiceForceScript
    // is empty and the throws take their face from the device's random numbers.
    if (mDiceObj_Show) StartRoutine(LoadDie());
    BuildShopCells();
    ShowPack();
    RefreshTime();
    RefreshUI();
}

// Collects the cell nodes, then gives each its reward record, its picture and its count. The
// reward list is kept in step with the cell numbers, because LocalRewards looks a landing up by
// its cell.
void UI_FlyingCheckers::BuildCells() {
    const auto& board = Running<ShopCatalogue>().mDiceDataList_;
    mGridObjectList_.clear();
    if (Grid) {
        // The nodes are numbered from 0 without a gap, and the first missing number ends the
        // search.
        for (int i = 0;; ++i) {
            const Handle<Node> cell = Grid->FindDescendant(Format("Item_Grid_{0}", i));
            if (!cell) break;
            mGridObjectList_.push_back(cell);
        }
    }
    // The pictures are made only when the scene has exactly as many cells as the catalogue.
    // Otherwise the reward list stays empty, and LocalRewards finds nothing but the stars of a
    // lap.
    if (mMaxGridCount <= 0 || static_cast<int>(mGridObjectList_.size()) != mMaxGridCount) return;
    const int ratio = CoinRatio();
    for (int i = 0; i < mMaxGridCount; ++i) {
        const auto source = std::dynamic_pointer_cast<ItemData>(board[static_cast<size_t>(i)]);
        if (!source) {
            // An entry that is no ItemData still takes its place in the list. Without the null the
            // later rewards would move one cell forward.
            mDiceRewardDataList_.push_back(nullptr);
            continue;
        }
        // The cell gets a record of its own, so that scaling the gold does not write into the
        // catalogue and get scaled again when the window next opens.
        auto copy = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(source->mDataTypeIndex_, source->mDataIndex_, source->mCount_));
        if (!copy) copy = source;
        // Multiplied first and divided after, in whole numbers, with the fraction dropped: a ratio
        // of 124 and a count of 30 give 3720 / 100 = 37.
        if (copy->mItemType_ == ItemType::eGold) copy->mCount_ = ratio * source->mCount_ / 100;
        mDiceRewardDataList_.push_back(copy);
        const Handle<Node> cell = mGridObjectList_[static_cast<size_t>(i)];
        if (const Handle<ItemNormal> item = ItemNormal::CreateItemFromPool(copy)) {
            item->SetBackgroundVisible(false);
            item->HideCountText(true);
            item->GetNode().SetParent(*cell, Keep::eLocal);
            item->GetNode().SetLocalPosition(Vec3(0.f, i == 0 ? kStartCellLift : kCellLift, 0.f));
            item->GetNode().SetLocalScale(Vec3(i == 0 ? kStartCellScale : kCellScale));
            item->SetClickEnable(false);
            // Kept so that OnDisposed can give the pooled items back.
            mItemNormalList_.push_back(item);
        }
        if (Text_Cell_Num) {
            const Handle<Node> count = Instantiate(Text_Cell_Num->GetNode(), cell);
            count->SetActive(true);
            if (const auto text = count->GetComponent<Text>()) {
                text->SetText(Counts::TileCountText(copy->mCount_));
                mCellCounts_.push_back(text);
            }
        }
    }
    // The counts are drawn at one size, the one at which the longest fits its cell: a large amount of gold is not
    // written smaller than a handful of keys beside it.
    float size = Text_Cell_Num ? Text_Cell_Num->FontSize() : 0.f;
    // Starts at the template's size and only goes down: with a template of 30 and best fits of 30,
    // 22 and 26, all counts are drawn at 22.
    for (const auto& text : mCellCounts_) size = std::min(size, text->BestFitSizeOf(text->GetText()));
    for (const auto& text : mCellCounts_) {
        text->SetFontSize(size);
        // Best fit goes off once the size is set, or a text would choose its own size again and
        // the counts would differ.
        text->SetBestFit(false);
    }
}

void UI_FlyingCheckers::BuildShopCells() {
    Mark_Hint_Star_Exchange.SetActive(false);
    if (!Redeem_Item_Dice) return;
    const auto& rows = Running<ShopCatalogue>().mDiceShopDataList_;
    // The indices are sorted and not the rows, because a row is known elsewhere by its place in
    // the shop's own list. Sort ids of 3, 1, 2 give the order 1, 2, 0, and rows with equal ids
    // keep the order of the list.
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::ranges::stable_sort(order, [&](int a, int b) {
        return rows[static_cast<size_t>(a)].mSortId_ < rows[static_cast<size_t>(b)].mSortId_;
    });
    // The scene's own row is only the template: it is hidden, and its copies are switched on one
    // by one beside it.
    Redeem_Item_Dice->SetActive(false);
    for (const int index : order) {
        const Handle<Node> copy = Instantiate(*Redeem_Item_Dice, Redeem_Item_Dice->Parent());
        copy->SetActive(true);
        if (const auto cell = copy->GetComponent<Redeem_Item_DiceSAComponent>()) {
            cell->Init(rows[static_cast<size_t>(index)], index);
            mShopCells_.push_back(cell);
        }
    }
}

// The cell's local position, so it fits only things that share the cells' frame. A cell out of
// range, or one whose node is gone, gives zero instead of reading past the list.
Vec3 UI_FlyingCheckers::CellPosition(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(mGridObjectList_.size()) || !mGridObjectList_[static_cast<size_t>(cell)])
        return Vec3(0.f);
    return mGridObjectList_[static_cast<size_t>(cell)]->LocalPosition();
}

// Puts the piece back where the last walk left it, with the heading that walk stored. The masks
// are set without the light, so no landing sound is played.
void UI_FlyingCheckers::PlacePiece() {
    if (Chessman) {
        Chessman->SetLocalPosition(CellPosition(StartCell()));
        Chessman->SetLocalEuler(Vec3(0.f, 0.f, Manager<DiceBoard>().mLastPlaneAngle_));
    }
    SetMasks(StartCell(), false);
}

// Marks the target cell. The start cell has a mask of its own and larger effects, so the ordinary
// mask is moved only when the piece's cell is another one. With light set, the landing effect and
// its sound are played too.
void UI_FlyingCheckers::SetMasks(int target, bool light) {
    const bool atStart = StartCell() == 0;
    const Vec3 at = CellPosition(target);
    if (!atStart && Item_Grid_Mask) Item_Grid_Mask->SetLocalPosition(at);
    Item_Grid_Start_Mask.SetActive(atStart);
    Item_Grid_Mask.SetActive(!atStart);
    if (FX_glow_huodong) {
        FX_glow_huodong->SetLocalPosition(at);
        FX_glow_huodong->SetLocalScale(Vec3(atStart ? 1.5f : 1.32f));
        FX_glow_huodong->SetActive(true);
    }
    if (FX_ligjt_huodong) {
        FX_ligjt_huodong->SetLocalPosition(at);
        FX_ligjt_huodong->SetLocalScale(Vec3(atStart ? 1.38f : 1.f));
        // Switched off first, so that the light goes from off to on at this landing even if it is
        // still on from the one before.
        FX_ligjt_huodong->SetActive(false);
        if (light) {
            FX_ligjt_huodong->SetActive(true);
            if (HasManager()) Manager<GameSounds>().PlaySoundsFramePath("Sounds/upgrade");
        }
    }
}

// Opens the pop-up when its node is inactive and closes it otherwise. Until the movement's closing
// callback, mActType_ holds the type, and the close button and the panel take no input.
void UI_FlyingCheckers::TogglePopup(PopType type) {
    const View<UI_EventExtend>* panel = type == PopType::eRule      ? &Panel_FlyingCheckers_Exchanges_Rule
                                        : type == PopType::eBuyDice ? &Panel_FlyingCheckers_ContinuousThrow
                                                                    : &Panel_FlyingCheckers_Exchange;
    const View<Node>* body = type == PopType::eRule      ? &PopupFlyingCheckersExchangeRule
                             : type == PopType::eBuyDice ? &PopupContinuousThrow
                                                         : &PopupFlyingCheckersExchange;
    const View<Button>* close = type == PopType::eRule      ? &Btn_Close_FlyingCheckersExchangeRule
                                : type == PopType::eBuyDice ? &Btn_Close_ContinuousThrow
                                                            : &Btn_Close_FlyingCheckersExchange;
    const Handle<Node> node(&(*panel)->GetNode());
    const bool opening = !node->IsActiveSelf();
    // A pop-up closed while it still opens, as the chooser by its throw: the opening's end must not enable the close
    // button again under the closing, which would let it call off the throw that has just gone out.
    Tween& sequence = mPopupMoves_[static_cast<size_t>(type)];
    sequence.Kill();
    mActType_ = type;
    (*close)->SetInteractable(false);
    (*panel)->SetEnabled(false);
    // An opening pop-up has to be active before it fades in. A closing one is switched off only in
    // the callback, or it would vanish without its fade.
    if (opening) node->SetActive(true);
    const Handle<CanvasGroup> group = node->GetComponent<CanvasGroup>();
    sequence = Tween(this);
    if (group) sequence.Append(Tween(this).Fade(group, opening ? 1.f : 0.f, opening ? kFadeIn : kFadeOut));
    sequence.Join(Tween(this)
                      .Scale(Handle<Node>(*body), opening ? 1.f : 0.f, kScaleSeconds)
                      .SetEase(opening ? Ease::eOutBack : Ease::eInBack));
    // The callback keeps the direction it was started with and does not read the node again. The
    // panel and close pointers lead to the window's own members, so they hold only as long as the
    // window does.
    sequence.AppendCallback([this, node, opening, panel, close] {
        if (!opening && node) node->SetActive(false);
        mActType_ = PopType::eNone;
        (*close)->SetInteractable(true);
        (*panel)->SetEnabled(true);
    });
}

// Throwing.

DiceThrow::Hooks UI_FlyingCheckers::Hooks() {
    // The hooks keep a handle and not a bare this, since an answer can come after the window has
    // closed; they test it before they touch the window.
    const Handle<UI_FlyingCheckers> self(this);
    DiceThrow::Hooks hooks;
    hooks.resetDie = [self] {
        if (self && self->mDiceForceScript) self->mDiceForceScript->ResetDiceObjectPos();
    };
    // Goes straight to the wallet and needs no window, so gems can be given back while the window
    // is being closed.
    hooks.refund = [](int gems) { Running<Wallet>().ChangeGoldOrDiamond(ItemType::eDiamond, gems, false); };
    // Without IsUseTcp there is no send hook, and a throw is settled on the device, with the walk
    // started by OnDieFace.
    if (*SessionFlags::IsUseTcp) {
        hooks.send = [self](int face, bool paidWithGems) {
            if (!self) return;
            // The cell is taken when the request goes out, so that the walk, or the booking
            // without a window, starts from where the throw was made.
            const int start = StartCell();
            PlaneTcpOp::DiceActivity(
                [self, start, shown = face, cells = self->mMaxGridCount](
                    bool success, const std::vector<unsigned int>& rolls, std::shared_ptr<RewardItems> reward,
                    unsigned int diceLeft) {
                    // The face is the server's roll, whatever the die showed: the die turns to it before the walk.
                    const int face =
                        rolls.size() == 1 && IsDieFace(static_cast<int>(rolls[0])) ? static_cast<int>(rolls[0]) : shown;
                    // With the window gone nothing can be shown, but a successful answer still
                    // moves the piece's cell and books the goods and the dice. The cell count was
                    // copied into the callback for this.
                    if (!self) {
                        if (success)
                            BookAnswerUnshown(cells, start, std::array{face}, std::move(reward),
                                              static_cast<int>(diceLeft));
                        return;
                    }
                    // The throw's state is told of the answer before the result is looked at, so a
                    // failure reaches it too. On failure no walk follows, and the cell stays as it
                    // was.
                    self->mThrow_.OnReply(success, self->Hooks());
                    if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                    if (self->mDiceForceScript) self->mDiceForceScript->ShowFace(face);
                    self->SingleWalk(start, face, std::move(reward), static_cast<int>(diceLeft), true);
                },
                1, face, paidWithGems, self->CoinRatio());
        };
    }
    return hooks;
}

// What happens depends on the dice held: with none the throw is paid in gems, with one it goes out
// at once, and with more the chooser opens. The face then comes back through OnDieFace. Without a
// connection or a valid network time nothing starts.
void UI_FlyingCheckers::OnThrow(int deviceFace) {
    if (!NetManager::IsNetConnect() || !Manager<Calendar>().NetTimeValid())
        return void(Running<Tips>().ShowTips(kNoNetworkTip));
    if (mThrow_.InProgress()) return;
    const int held = DiceHeld();
    if (held == 0) {
        // Checked before the throw begins, so a lack of gems leaves no throw in progress and only
        // brings the tip and its counter.
        if (Running<Wallet>().DiamondCount() < DiceThrow::kGemPrice) {
            Running<Tips>().ShowTips(kTooFewGemsTip, true, "Flight_people");
            int& shown = Counter(&ActivityCounts::mTrackDiceShowShopGem, &ActivityCounts::mTrackDiceShowShopGem_New);
            ++shown;
            SaveCounters();
            analytics::TrackEvent("Flight_activity", "text,Flight_Gemshow,value," + ToText(shown));
            return;
        }
        // The throw is marked as paid with gems, and the gems are taken now, before the die has
        // shown a face. The refund hook is the way back for them.
        mThrow_.Begin(true);
        mUseDiamondThrow_ = true;
        Running<Storage>().ConsumeStorageItem(ItemType::eDiamond, DiceThrow::kGemPrice, true);
    } else if (held > 1) {
        // The chooser starts at one die each time. No throw has begun here: that is left to
        // ThrowChosen, so closing the chooser costs nothing.
        mDiceChooseNum_ = 1;
        Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
        if (mActType_ == PopType::eNone) TogglePopup(PopType::eBuyDice);
        return;
    } else {
        mThrow_.Begin(false);
    }
    if (mDiceForceScript) {
        // The die takes time to come to rest. Its face arrives later, through the callback that
        // LoadDie has set.
        mDiceForceScript->DoDiceThrowLogic(mForceOffsetPos);
    } else {
        // No die in the window: the device rolls the face itself.
        OnDieFace(IsDieFace(deviceFace) ? deviceFace : Random::Range(1, 7));
    }
}

// Lends the model stage to the die or hands it back. The plane is hidden for the die but not
// switched on again here; the refresh message at the end goes out in both cases.
void UI_FlyingCheckers::ShowDie(bool show) {
    if (mPlaneObj_Equip && show) mPlaneObj_Equip->SetActive(false);
    if (mDiceObj_Show) mDiceObj_Show->SetActive(show);
    if (mModelCamera_) {
        const auto camera = mModelCamera_->GetComponent<Camera>();
        if (show && mDiceObj_Show) {
            // Looking down on the die's floor from in front, wide enough for a throw's highest bounce.
            mModelCamera_->SetPosition(mDiceObj_Show->Position() + kDieCameraOffset);
            mModelCamera_->SetRotation(FromEuler(kDieCameraEuler));
            if (camera) camera->size = kDieViewSize;
        } else {
            mModelCamera_->SetPosition(mCameraPosition_);
            mModelCamera_->SetRotation(mCameraRotation_);
            if (camera) camera->size = mCameraSize_;
        }
    }
    UI_Manager::Refresh("UpdateEquipUI_RefreshPlane", "");
}

engine::Routine UI_FlyingCheckers::LoadDie() {
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(*this, std::string(kDiePrefab), prefab);
    // The stage can disappear while the prefab is loading, so it is tested again after the wait
    // along with the prefab.
    if (!prefab || !mDiceObj_Show) co_return;
    mDiceModel_ = ModelStage::Place(*prefab, mDiceObj_Show);
    mDiceForceScript = mDiceModel_->GetComponent<DiceForce>();
    // Set once the die has its script: from here on a throw by the die ends in OnDieFace, the same
    // entry that the device's own roll uses.
    if (mDiceForceScript) mDiceForceScript->SetSleepingCallback([this](int face) { OnDieFace(face); });
}

void UI_FlyingCheckers::OnDieFace(int face) {
    if (!IsDieFace(face)) Log::Error("point = {0}", face);
    // Read before the face is handed on, as the walk has to start from the cell the throw was made
    // on.
    const int start = StartCell();
    const bool walkNow = mThrow_.OnFace(face, Hooks());
    mUseDiamondThrow_ = false;
    // A walk on the device alone has no reward from the server, so the cells' own records pay, and
    // SettleDice leaves the dice count passed here unread.
    if (walkNow) SingleWalk(start, face, nullptr, DiceHeld(), false);
}

void UI_FlyingCheckers::ChooserMinus() {
    if (mDiceChooseNum_ > 0) --mDiceChooseNum_;
    Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
}

void UI_FlyingCheckers::ChooserPlus() {
    // Stops at the dice held, so the button cannot choose more than can be thrown.
    if (mDiceChooseNum_ < DiceHeld()) ++mDiceChooseNum_;
    Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
}

void UI_FlyingCheckers::ChooserMaximum() {
    mDiceChooseNum_ = DiceHeld();
    Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
}

// Keeps a typed count between 1 and the dice held: with 8 held, "20" becomes 8 and "0" becomes 1.
// The upper bound is at least 1, because clamp needs its bounds in order even when no die is held.
// The field is then rewritten, so it shows the count in use.
void UI_FlyingCheckers::ChooserTyped(std::string_view text) {
    constexpr int kNoNumber = INT32_MIN;
    // Text that is not a number keeps the count.
    if (const int typed = ParseInt(text, kNoNumber); typed != kNoNumber)
        mDiceChooseNum_ = std::clamp(typed, 1, std::max(DiceHeld(), 1));
    Bg_Input_Num->SetText(ToText(mDiceChooseNum_));
}

// Throws the chosen number of dice. One die goes the way of a plain throw, over the die on the
// stage. For more, the rolls come all at once, from the server or from the device, and go to
// MultiWalk.
void UI_FlyingCheckers::ThrowChosen() {
    const int chosen = mDiceChooseNum_;
    // Minus can bring the count down to 0, and the dice held can change while the chooser is open,
    // so both ends are tested again here.
    if (chosen < 1 || chosen > DiceHeld()) return;
    // Begin can refuse, and then nothing is sent and the chooser stays as it is.
    if (!mThrow_.Begin(false)) return;
    if (chosen > 1) {
        if (*SessionFlags::IsUseTcp) {
            PlaneTcpOp::DiceActivity(
                [self = Handle<UI_FlyingCheckers>(this), cells = mMaxGridCount](
                    bool success, const std::vector<unsigned int>& rolls, std::shared_ptr<RewardItems> reward,
                    unsigned int diceLeft) {
                    // The window has closed in the meantime: the walk is worked out from the
                    // board's current cell, and its goods and dice are booked without being shown.
                    if (!self) {
                        const std::vector<int> list(rolls.begin(), rolls.end());
                        if (success)
                            BookAnswerUnshown(cells, StartCell(), list, std::move(reward), static_cast<int>(diceLeft));
                        return;
                    }
                    if (!success) {
                        // No walk will follow that could finish the throw, so it is called off
                        // here; otherwise it would stay in progress and block the next one.
                        self->mThrow_.Cancel();
                        return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                    }
                    std::vector<int> list(rolls.begin(), rolls.end());
                    self->MultiWalk(std::move(list), std::move(reward), static_cast<int>(diceLeft), true);
                },
                chosen, 0, false, CoinRatio());
        } else {
            std::vector<int> rolls;
            for (int i = 0; i < chosen; ++i) rolls.push_back(Random::Range(1, 7));
            MultiWalk(std::move(rolls), nullptr, DiceHeld(), false);
        }
    } else if (mDiceForceScript) {
        mDiceForceScript->DoDiceThrowLogic(mForceOffsetPos);
    } else {
        OnDieFace(Random::Range(1, 7));
    }
    if (Panel_FlyingCheckers_ContinuousThrow->GetNode().IsActiveSelf()) TogglePopup(PopType::eBuyDice);
}

// Walking.

float UI_FlyingCheckers::AngleTo(Vec3 from, Vec3 to) const {
    // The heading in degrees from the x axis, counter-clockwise, between -180 and 180. The arc
    // cosine gives only 0 to 180, so the sign comes from dy: a step straight up gives 90 and one
    // straight down -90. Two equal points give 0.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.f) return 0.f;
    // Rounding can push the quotient a little past 1 or -1, where acos has no value, hence the
    // clamp.
    const float degrees = std::acos(std::clamp(dx / length, -1.f, 1.f)) * 180.f / 3.14159265f;
    return dy < 0.f ? -degrees : degrees;
}

void UI_FlyingCheckers::SingleWalk(int start, int face, std::shared_ptr<RewardItems> reward, int diceLeft,
                                   bool fromServer) {
    // At least 1, since a board without cells would otherwise divide by zero below.
    const int n = std::max(mMaxGridCount, 1);
    mExtraAddItemList_.clear();
    // Reaching or passing the start cell completes a lap: on 24 cells, a 4 thrown from cell 22
    // gives 26 / 24 = 1, and the piece lands on 26 % 24 = 2. The list is cleared first, so stars
    // of an earlier walk are not paid again.
    if ((start + face) / n >= 1)
        mExtraAddItemList_.push_back(Storage::CreateBaseItem(kItemTable, static_cast<int>(DiceBoardStar()), kLapStars));
    // Moved at once and not at the end of the animation, so a window closed during the walk leaves
    // the piece on its landing cell.
    StartCell() = (start + face) % n;
    mLastSteps_.clear();
    Tween sequence(this);
    float angle = Manager<DiceBoard>().mLastPlaneAngle_;
    // The piece goes cell by cell and turns towards the next before it steps. The first step is
    // measured from where the piece really stands, the later ones from the cell before. The last
    // angle is the heading to keep.
    for (int k = 1; k <= face; ++k) {
        const int target = (start + k) % n;
        const Vec3 origin =
            k == 1 ? (Chessman ? Chessman->LocalPosition() : Vec3(0.f)) : CellPosition((start + k - 1) % n);
        angle = AngleTo(origin, CellPosition(target));
        mLastSteps_.push_back(target);
        if (Chessman) {
            const Handle<Node> piece(*Chessman);
            sequence.Append(Tween(this).RotateLocal(piece, Vec3(0.f, 0.f, angle), kTurnSeconds));
            sequence.Append(Tween(this).MoveLocal(piece, CellPosition(target), kStepSeconds));
        }
    }
    const int landing = StartCell();
    // What the walk still owes, kept until its callback runs, so that OnDisposed can book it if
    // the window closes first. The lap's stars must be in their list by now, because LocalRewards
    // adds them.
    mUnbooked_ = Unbooked{reward, LocalRewards({landing}), diceLeft, fromServer, 1};
    sequence.AppendCallback([this, landing, reward, angle, diceLeft, fromServer] {
        // Cleared before the rewards are shown, so that closing the window later does not book the
        // same walk a second time.
        mUnbooked_.reset();
        SetMasks(landing, true);
        // The start cell pays nothing itself; landing on it brings only the stars of the lap.
        Rewards(landing == 0 ? std::vector<int>{} : std::vector<int>{landing}, reward);
        Manager<DiceBoard>().mLastPlaneAngle_ = angle;
        if (mDiceForceScript) mDiceForceScript->ResetDiceObjectPos();
        EndWalk(diceLeft, fromServer, 1);
    });
    sequence.AppendInterval(kPauseSeconds);
}

// Walks the rolls from landing to landing, without the cells between them, and shows all the
// rewards together at the end. WalkOf works out the landings, the laps and the end cell
// beforehand.
void UI_FlyingCheckers::MultiWalk(std::vector<int> rolls, std::shared_ptr<RewardItems> reward, int diceLeft,
                                  bool fromServer) {
    const int n = std::max(mMaxGridCount, 1);
    const DiceWalk walk = WalkOf(StartCell(), rolls, n);
    mExtraAddItemList_.clear();
    // One stack for each lap, so two laps add two stacks and not one of double size.
    for (int lap = 0; lap < walk.laps; ++lap)
        mExtraAddItemList_.push_back(Storage::CreateBaseItem(kItemTable, static_cast<int>(DiceBoardStar()), kLapStars));
    const int chosen = static_cast<int>(rolls.size());
    StartCell() = walk.endCell;
    mLastSteps_ = walk.landings;
    // Only the number on display counts down during the walk: with 5 held and 3 rolls it reads 4,
    // 3, 2. The dice themselves leave the bag in SettleDice, when the walk is over.
    int shown = DiceHeld();
    Tween sequence(this);
    for (size_t i = 0; i < walk.landings.size(); ++i) {
        const Vec3 origin =
            i == 0 ? (Chessman ? Chessman->LocalPosition() : Vec3(0.f)) : CellPosition(walk.landings[i - 1]);
        const int target = walk.landings[i];
        if (Chessman) {
            const Handle<Node> piece(*Chessman);
            sequence.Append(Tween(this).RotateLocal(piece, Vec3(0.f, 0.f, AngleTo(origin, CellPosition(target))),
                                                    kMultiTurnSeconds));
            sequence.Append(Tween(this).MoveLocal(piece, CellPosition(target), kStepSeconds).SetEase(Ease::eInOutCirc));
        }
        --shown;
        sequence.AppendCallback([this, target, shown] {
            SetMasks(target, true);
            Text_Dice_Num_1->SetText(ToText(std::max(shown, 0)));
            // The throws are counted one by one at their landings here, which is why EndWalk
            // counts only a walk of a single die.
            TrackThrow();
        });
        sequence.AppendInterval(kPauseSeconds);
    }
    const std::vector<int> landings = walk.landings;
    mUnbooked_ = Unbooked{reward, LocalRewards(landings), diceLeft, fromServer, chosen};
    sequence.AppendCallback([this, landings, reward, diceLeft, fromServer, chosen] {
        mUnbooked_.reset();
        std::vector<int> paying;
        for (const int cell : landings)
            if (cell != 0) paying.push_back(cell);
        Rewards(paying, reward);
        // The heading is read off the piece itself, as no angle is carried through the loop here.
        if (Chessman) Manager<DiceBoard>().mLastPlaneAngle_ = Chessman->LocalEuler().z;
        EndWalk(diceLeft, fromServer, chosen);
    });
    sequence.AppendInterval(kPauseSeconds);
    // Outside the callback, so this is reported when the walk starts. Without a reward from the
    // server the list is empty, and nothing is reported.
    for (const auto& stack : reward ? RewardSets::ConvertFrom(*reward) : SharedList<BaseItemData>{}) {
        const auto item = std::dynamic_pointer_cast<ItemData>(stack);
        if (item && item->mItemType_ == ItemType::eMoreLife)
            Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eMoreLife, "getmorelife_batter_flyDice",
                                                              item->mCount_, false, false);
    }
}

void UI_FlyingCheckers::TrackThrow() {
    int& used = Counter(&ActivityCounts::mTrackDiceUseCount, &ActivityCounts::mTrackDiceUseCount_New);
    ++used;
    SaveCounters();
    analytics::TrackEvent(Category(), "text,Flight_Throw,value," + ToText(used));
}

// The dice are settled before the refresh, so that the labels show the new count, and the throw is
// finished last, so that no other can begin before this one is booked.
void UI_FlyingCheckers::EndWalk(int diceLeft, bool fromServer, int spent) {
    SettleDice(diceLeft, fromServer, spent);
    if (spent == 1) TrackThrow();
    RefreshUI(true);
    mThrow_.Finish();
}

// Takes the dice spent and then matches the bag to the server's count. With 5 held and 2 spent, 3
// are left; if the server says 4, one is added, and if it says 2, one more is taken. A throw
// settled on the device stops after the first part.
void UI_FlyingCheckers::SettleDice(int diceLeft, bool fromServer, int spent) {
    Storage& storage = Running<Storage>();
    const auto held = [&storage] {
        const auto dice = storage.GetStorageItemByType(DieOfBoard());
        return dice ? dice->mCount_ : 0;
    };
    // The device's count never goes below none, as after a throw paid with gems.
    const int take = std::min(spent, held());
    if (take > 0) storage.ConsumeStorageItem(DieOfBoard(), take, true);
    if (!fromServer) return;
    // Looked up again, because the count has changed if dice were taken just above.
    const int now = held();
    if (diceLeft > now) storage.AddItemToStorage(DieOfBoard(), diceLeft - now, true);
    if (diceLeft < now) storage.ConsumeStorageItem(DieOfBoard(), now - diceLeft, true);
}

// Books a walk whose end nobody sees: the server's goods when it sent them, otherwise the local
// ones, and then the dice. It touches no part of the window's display.
void UI_FlyingCheckers::BookUnshown(const Unbooked& walk) {
    Storage& storage = Running<Storage>();
    for (const auto& record : walk.reward ? RewardSets::ConvertFrom(*walk.reward) : walk.local) {
        if (!record) continue;
        // The board's own records stay as they are: the bag gets a stack of its own.
        const bool stacks =
            record->mBaseItemType_ == BaseItemType::eItem || record->mBaseItemType_ == BaseItemType::eCrystal;
        const auto granted = stacks ? Storage::CloneBaseItem(*record) : record;
        storage.AddBaseItemToStorage(granted ? granted : record, false, "gem_dice");
    }
    SettleDice(walk.diceLeft, walk.fromServer, walk.spent);
}

// For an answer that arrives after its window has closed, so everything it needs is passed in. The
// end cell is worked out from the rolls. There are no local records to fall back on, so an answer
// without a reward books only the dice.
void UI_FlyingCheckers::BookAnswerUnshown(int cells, int start, std::span<const int> rolls,
                                          std::shared_ptr<RewardItems> reward, int diceLeft) {
    StartCell() = WalkOf(start, rolls, std::max(cells, 1)).endCell;
    BookUnshown(Unbooked{std::move(reward), {}, diceLeft, true, static_cast<int>(rolls.size())});
}

// The cells' records for these landings, followed by the stars of the laps. Landings on 6, 0 and 3
// with one lap give the records of 6 and 3 and one stack of stars. The records are the board's own
// and not copies, so they must not be changed.
std::vector<std::shared_ptr<BaseItemData>> UI_FlyingCheckers::LocalRewards(const std::vector<int>& landings) const {
    std::vector<std::shared_ptr<BaseItemData>> local;
    for (const int cell : landings) {
        if (cell > 0 && cell < static_cast<int>(mDiceRewardDataList_.size()) && mDiceRewardDataList_[cell])
            local.push_back(mDiceRewardDataList_[cell]);
    }
    for (const auto& lap : mExtraAddItemList_)
        if (lap) local.push_back(lap);
    return local;
}

// Shows the walk's goods in one pop-up, the server's if there are any and the local ones
// otherwise. The tracking goes by the local records in both cases.
void UI_FlyingCheckers::Rewards(const std::vector<int>& landings, const std::shared_ptr<RewardItems>& reward) {
    const std::vector<std::shared_ptr<BaseItemData>> local = LocalRewards(landings);
    mLastLocalRewards_ = local;
    TrackRewards(local);
    const UI_GotItem::Goods shown =
        reward ? RewardSets::ConvertFrom(*reward) : UI_GotItem::Goods(local.begin(), local.end());
    // With nothing to show there is no pop-up whose closing would refresh the window, so it is
    // done here.
    if (shown.empty()) return RefreshUI();
    const auto windows = UI_Manager::GetInstance();
    const auto popup = windows ? windows->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME) : nullptr;
    if (!popup) return;
    popup->InitWithData(shown, true, true, "gem_dice");
    // The stars and the shop rows are refreshed when the pop-up closes. The pop-up can outlast
    // this window, hence the handle and its test.
    popup->OnDestroyCallBack.Add([self = Handle<UI_FlyingCheckers>(this)] {
        if (!self) return;
        self->RefreshUI();
        self->mExtraAddItemList_.clear();
    });
    std::vector<std::shared_ptr<BaseEquipmentData>> pieces;
    for (const auto& record : shown)
        if (auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) pieces.push_back(std::move(piece));
    if (!pieces.empty()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "dice_act_reward", pieces);
}

// Counts rewards by their exact amount: 120 stars raise the second star counter and send
// Flight_Stars2, and 80 gems send Flight_Gem80. Other amounts and other goods pass unreported.
void UI_FlyingCheckers::TrackRewards(const std::vector<std::shared_ptr<BaseItemData>>& rewards) {
    ActivityCounts& counts = Manager<ActivityCounts>();
    const bool fresh = NewPlayerBoard();
    for (const auto& record : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item) continue;
        const int count = item->mCount_;
        if (item->mItemType_ == ItemType::eAdventureStar) {
            const std::pair<int, std::pair<int ActivityCounts::*, int ActivityCounts::*>> stars[] = {
                {60, {&ActivityCounts::mTrackDiceGetStar60Count, &ActivityCounts::mTrackDiceGetStar60Count_New}},
                {120, {&ActivityCounts::mTrackDiceGetStar120Count, &ActivityCounts::mTrackDiceGetStar120Count_New}},
                {500, {&ActivityCounts::mTrackDiceGetStar500Count, &ActivityCounts::mTrackDiceGetStar500Count_New}}};
            for (size_t k = 0; k < std::size(stars); ++k) {
                if (count != stars[k].first) continue;
                int& counter = counts.*(fresh ? stars[k].second.second : stars[k].second.first);
                ++counter;
                analytics::TrackEvent(Category(), Format("text,Flight_Stars{0},value,{1}", k + 1, counter));
            }
        } else if (item->mItemType_ == ItemType::eNewUserAdventureStar) {
            // The new player's star sends its event without a counter, so no value goes with it.
            const int levels[] = {60, 120, 500};
            for (size_t k = 0; k < std::size(levels); ++k)
                if (count == levels[k])
                    analytics::TrackEvent("Flight_activity_NewUser", Format("text,Flight_Stars{0}_NewUser", k + 1));
        } else if (item->mItemType_ == ItemType::eDiamond) {
            const std::pair<int, std::pair<int ActivityCounts::*, int ActivityCounts::*>> gems[] = {
                {40, {&ActivityCounts::mTrackDiceGetGem40Count, &ActivityCounts::mTrackDiceGetGem40Count_New}},
                {60, {&ActivityCounts::mTrackDiceGetGem60Count, &ActivityCounts::mTrackDiceGetGem60Count_New}},
                {80, {&ActivityCounts::mTrackDiceGetGem80Count, &ActivityCounts::mTrackDiceGetGem80Count_New}},
                {100, {&ActivityCounts::mTrackDiceGetGem100Count, &ActivityCounts::mTrackDiceGetGem100Count_New}}};
            for (const auto& [amount, counters] : gems) {
                if (count != amount) continue;
                int& counter = counts.*(fresh ? counters.second : counters.first);
                ++counter;
                analytics::TrackEvent(Category(), Format("text,Flight_Gem{0},value,{1}", amount, counter));
            }
        }
    }
}

// The pack, the counts and the clock.

void UI_FlyingCheckers::ShowPack() {
    const auto pack = Running<Purchases>().GetChargeInfoByType(ChargeType::eDiceActivityPake);
    if (!pack || !Interstellar_Material) return;
    for (const auto& record : pack->rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item) continue;
        if (const Handle<ItemNormal> cell = ItemNormal::CreateItemFromPool(item)) {
            cell->GetNode().SetParent(*Interstellar_Material, Keep::eLocal);
            cell->GetNode().SetLocalScale(Vec3(kPackCellScale));
            cell->SetClickEnable(false);
            mPackCells_.push_back(cell);
        }
    }
}

// Only starts the purchase. The refresh and the counter follow when the payment message reaches
// the listener set in Init.
void UI_FlyingCheckers::BuyPack() {
    if (mThrow_.InProgress()) return;
    const auto pack = Running<Purchases>().GetChargeInfoByType(ChargeType::eDiceActivityPake);
    if (!pack) return;
    offer::BuyWithRewards(pack->payID, pack->rewards);
}

// Shows the dice and the price of a throw, and with diceOnly stops there; the full call goes on to
// the stars, the hint and the shop rows.
void UI_FlyingCheckers::RefreshUI(bool diceOnly) {
    const int dice = DiceHeld();
    Text_Dice_Num_1->SetText(ToText(dice));
    Text_Dice_Num_2->SetText(ToText(dice));
    Dice.SetActive(dice > 0);
    Gem.SetActive(dice < 1);
    // With no die the throw costs gems: while they are not held, the price is red and the button greyed, its tap
    // still saying what is lacking.
    if (dice < 1) {
        button_look::ShowPayingBeside(Btn_Throw->GetNode(), *Text_Gem, DiceThrow::kGemPrice,
                                      Running<Wallet>().DiamondCount());
    } else {
        button_look::ShowPriceBeside(*Text_Gem, DiceThrow::kGemPrice,
                                     Running<Wallet>().DiamondCount() >= DiceThrow::kGemPrice);
        button_look::ShowCanAct(Btn_Throw->GetNode(), true);
    }
    if (diceOnly) return;
    const int stars = DiceBoardStarsHeld();
    Text_Star_Num_1->SetText(ToText(stars));
    Text_Star_Num_2->SetText(ToText(stars));
    const int cheapest = Running<ShopCatalogue>().GetConsumeItemMinCount();
    // A cheapest price below 1 means there is nothing to redeem, and without that test the mark
    // would light up even with no stars.
    Mark_Hint_Star_Exchange.SetActive(cheapest >= 1 && stars >= cheapest);
    for (const auto& cell : mShopCells_)
        if (cell) cell->RefreshUI();
}

// The picture's place is local to the turning piece, so the heading is taken out of the corner
// first. At 90 degrees (-40, 40) becomes (40, 40), which the piece's own turn brings back to (-40,
// 40).
void UI_FlyingCheckers::LateUpdate() {
    // The piece turns to its heading on its cell's middle; its picture keeps to the cell's upper left corner in the
    // board's own frame, whatever the heading, so that the cell's picture and count stay readable.
    if (Chessman && Chessman_Plane)
        Chessman_Plane->SetLocalPosition(glm::inverse(Chessman->LocalRotation()) * kPieceCorner);
}

// The clock is redrawn about once a second and not on each frame.
void UI_FlyingCheckers::Update() {
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    RefreshTime();
}

// Splits the period in two: throws run until a day before the end, and on the last day the throw
// button and the pack are hidden while the star shop stays. Without a period both time lines are
// hidden.
void UI_FlyingCheckers::RefreshTime() {
    const auto& period = Period();
    if (!period) {
        Text_EndTime_FlyingCheckers->GetNode().SetActive(false);
        Text_EndTime_TimeOver->GetNode().SetActive(false);
        return;
    }
    const auto now = Calendar::GetTimeStamp(true);
    const auto start = static_cast<int64_t>(period->diceactivitystarttime());
    const auto end = static_cast<int64_t>(period->diceactivityendtime());
    // With an end at 864,000,000, the last day begins just after 777,600,000 and includes the end
    // itself.
    const bool lastDay = now > end - kDayMillis && now <= end;
    Text_EndTime_FlyingCheckers->GetNode().SetActive(now <= end - kDayMillis);
    Text_EndTime_TimeOver->GetNode().SetActive(lastDay);
    Btn_Throw->GetNode().SetActive(!lastDay);
    Bg_Interstellar_Material.SetActive(!lastDay);
    // While throws are running the clock counts down to their end, a day before the period's; at
    // other times it counts down to the period's end.
    const int64_t target = start <= now && now < end - kDayMillis ? end - kDayMillis : end;
    std::string left;
    if (Manager<Calendar>().GetRemainingTimeStr(static_cast<uint64_t>(target), left)) {
        // The throws' line goes on past the time, to when the shop closes.
        Text_EndTime_FlyingCheckers->SetText(Format(mActivityEndTimeStr_, std::string(Trim(left))));
        Text_EndTime_TimeOver->SetText(Format(mActivityOverEndTimeStr_, left));
    }
    // The notice is for the regular board only. As this method runs again and again, showEnd keeps
    // it to one showing; the window closes when the notice calls back.
    if (now >= target && target == end && !NewPlayerBoard() && !showEnd) {
        showEnd = true;
        UI_Date_Update::ShowTimeExpiredWindow([self = Handle<UI_FlyingCheckers>(this)] {
            if (self) self->Close();
        });
    }
}

// Settles what is still open before the window goes: first a throw without its walk, then a walk
// without its booking. After that the stage, the pooled items and the back key are handed back,
// and the base class comes last.
void UI_FlyingCheckers::OnDisposed() {
    // When the application shuts down the managers can be gone already, and there is nothing left
    // to book into.
    if (HasManager()) {
        mThrow_.Abandon(Hooks());
        // The exchange empties the member as it is read, so the walk is booked once.
        if (const auto unbooked = std::exchange(mUnbooked_, std::nullopt)) BookUnshown(*unbooked);
    }
    ShowDie(false);
    if (mDiceModel_) mDiceModel_->Destroy();
    for (const auto& cell : mItemNormalList_)
        if (cell) cell->PoolStore();
    for (const auto& cell : mPackCells_)
        if (cell) cell->PoolStore();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_FlyingCheckers, UI_WindowBase);
