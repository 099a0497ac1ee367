/*
 * Runs the window in which the player picks one purple piece from a chest's pool and stores it as
 * the wish. Init wires the buttons, fills the shared list of pieces and then restores the stored
 * wish or shows the hint. Both ways of selecting a piece end in ShowChoice, which draws the
 * preview and decides which buttons are up; SetWish then commits the choice, through the server
 * when TCP is in use. Closing goes through Leave, which plays the bottle's flight first if the
 * saved mark says it has not been shown. Two flags, isActRule and mFlying_, keep taps and the back
 * key from cutting into a running animation.
 */
#include "ui/shop/UI_WishingBottle.h"

#include <algorithm>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rules/BoxDraw.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "tables/Chest.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

constexpr int kWishSetTip = 147;
/// The chest whose pool the wish is chosen from: the obsidian chest.
constexpr int kObsidianRow = 1;
/// A wish further down the list than this brings its row into view.
constexpr int kLastPlaceInView = 15;
// One fixed target for any far wish: a match at place 16 and one at place 30 both jump to this
// index, while one at place 15 does not scroll.
constexpr int kRowOfFarWish = 2;

}  // namespace

void UI_WishingBottle::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { Leave(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { Leave(); });
    RegisterBackKey();
    for (const Handle<Button> toggle : {Handle<Button>(Btn_Rule), Handle<Button>(Btn_Close_WishingBottleRule)})
        if (toggle) toggle->OnClick.Add(this, [this] { ToggleRule(); });
    if (Panel_WishingBottle_Rule) {
        Panel_WishingBottle_Rule->OnClick.Add(this, [this](const PointerEvent&) { ToggleRule(); });
        // The rule starts transparent, inactive and at scale zero, the state ToggleRule expects
        // before its first opening.
        if (const auto group = Panel_WishingBottle_Rule->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        Panel_WishingBottle_Rule->GetNode().SetActive(false);
    }
    if (PopupWishingBottleRule) PopupWishingBottleRule->SetLocalScale(Vec3(0.f));
    if (Btn_Confirm) Btn_Confirm->OnClick.Add(this, [this] { SetWish(); });
    if (Btn_View) Btn_View->OnClick.Add(this, [this] { ShowDetails(); });
    // The list must exist before a stored wish is selected, because SelectedItem searches it for
    // the matching piece. A wish of 0 means that none was made.
    BuildList();
    if (const int wish = Manager<BoxLuck>().mWishIndex_; wish != 0) {
        SelectedItem(wish);
    } else {
        Btn_Confirm.SetActive(false);
        Btn_View.SetActive(false);
        Text_PickHint.SetActive(true);
    }
    if (Text_Desc_Rate) Text_Desc_Rate->Format(std::string(kRateText));
}

void UI_WishingBottle::RegisterBackKey() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        // While the rule is still opening or closing the key is swallowed; with the rule open it
        // closes the rule only, and otherwise it leaves the window.
        if (isActRule) return;
        if (Panel_WishingBottle_Rule && Panel_WishingBottle_Rule->GetNode().IsActiveSelf()) return ToggleRule();
        Leave();
    });
}

void UI_WishingBottle::BuildList() {
    purpleList->clear();
    for (const DataLinkList& link : Links(tables::Chest::kTable, kObsidianRow)) {
        // Links to anything other than equipment fail the cast, give null and are dropped here
        // together with pieces of other qualities.
        const auto piece =
            std::dynamic_pointer_cast<BaseEquipmentData>(Storage::CreateBaseItem(link.table, link.row, 1));
        if (piece && piece->mQualityType_ == QualityType::ePurple) purpleList->push_back(piece);
    }
    if (purpleList->empty()) return;
    // Groups the pieces by type and orders each group by row. SelectedItem compares places in this
    // order with kLastPlaceInView, so a change of order also changes which wishes scroll.
    std::ranges::stable_sort(*purpleList, [](const auto& a, const auto& b) {
        if (a->mGoodType_ != b->mGoodType_) return a->mGoodType_ < b->mGoodType_;
        return a->mDataIndex_ < b->mDataIndex_;
    });
    if (Bg_SelectItem) Bg_SelectItem->SetData(purpleList);
}

void UI_WishingBottle::OverFly() {
    MenuMarks& marks = Manager<MenuMarks>();
    if (marks.mIsShowWishBattleFlyTag_) return;
    marks.mIsShowWishBattleFlyTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
}

void UI_WishingBottle::SelectedItem(int wishIndex) {
    int last = -1;
    for (int i = 0; i < static_cast<int>(purpleList->size()); ++i) {
        const auto& piece = (*purpleList)[i];
        // Splits the wish back into its parts: 12034 is table 12, row 34. This holds only while
        // rows stay below 1000.
        const bool match = piece->mDataTypeIndex_ == wishIndex / 1000 && piece->mDataIndex_ == wishIndex % 1000;
        // Every piece is written, not just the match, so the earlier choice loses its mark. The
        // states must be set before the refresh below is sent out.
        piece->mForceState_ = match ? 1 : 0;
        if (match) last = i;
    }
    // The jump is put off by one frame rather than made inside this call, and the scroller is
    // checked again when it runs.
    if (last > kLastPlaceInView) {
        CallAfter(Frames(1), [this] {
            if (Scroll_View) Scroll_View->JumpToDataIndex(kRowOfFarWish);
        });
    }
    UI_Manager::Refresh("UpdateItemSelectUIState");
    mCurSelectedEquipId = wishIndex;
    ShowChoice(wishIndex);
}

// Used when the piece itself is at hand. It marks by identity, so the piece must be one of those
// in purpleList for a mark to appear, and it never scrolls.
void UI_WishingBottle::SelectedItem(const std::shared_ptr<BaseEquipmentData>& data) {
    if (!data) return;
    for (const auto& piece : *purpleList) piece->mForceState_ = piece == data ? 1 : 0;
    UI_Manager::Refresh("UpdateItemSelectUIState");
    mCurSelectedEquipId = data->mDataIndex_ + data->mDataTypeIndex_ * 1000;
    ShowChoice(mCurSelectedEquipId);
}

// Brings the preview and the buttons in line with a choice. The preview is rebuilt only when the
// index changes, but the buttons are set on each call, since they also depend on the stored wish.
void UI_WishingBottle::ShowChoice(int wishIndex) {
    if (wishIndex != mLastIndex) {
        mLastIndex = wishIndex;
        const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(
            Storage::CreateBaseItem(wishIndex / 1000, wishIndex % 1000, 1));
        // One preview item serves the whole life of the window: it is taken from the pool for the
        // first choice and refilled for later ones.
        if (mEquipItem) {
            mEquipItem->InitWithData(piece);
        } else if (piece && EquipPos) {
            mEquipItem = ItemEquip::CreateItemEquipFromPool(piece);
            if (mEquipItem) {
                mEquipItem->GetNode().SetParent(*EquipPos, Keep::eLocal);
                mEquipItem->GetNode().SetLocalPosition({});
            }
        }
        if (mEquipItem) mEquipItem->SetShowDescribtion(true);
    }
    // Confirm is offered only for a choice that differs from the stored wish, so reopening the
    // window on the current wish shows the piece without it.
    Btn_Confirm.SetActive(wishIndex != Manager<BoxLuck>().mWishIndex_);
    Btn_View.SetActive(static_cast<bool>(mEquipItem));
    Text_PickHint.SetActive(!mEquipItem && wishIndex == Manager<BoxLuck>().mWishIndex_);
    Bg_Equip.SetActive(!mEquipItem);
}

void UI_WishingBottle::SetWish() {
    const Handle<UI_WishingBottle> self(this);
    // Copied now, because the player may pick another piece before the answer comes; what gets
    // stored is the wish that was sent.
    const int wish = mCurSelectedEquipId;
    const auto done = [self, wish](bool success, int rateCount) {
        if (!success) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        // The stored wish changes only after success, and both fields are set before the section
        // is saved. This happens even if the window has gone by then; only the closing needs it
        // alive.
        BoxLuck& luck = Manager<BoxLuck>();
        luck.mWishIndex_ = wish;
        luck.mWishrRateCount_ = rateCount;
        SaveSection(ArchiveSection::eOtherInfo);
        Running<Tips>().ShowTips(kWishSetTip, false);
        if (Running<PlayerProgress>().mAchieveStage_ > Page_ShopSAComponent::UnLock_WishingBottle)
            UI_Manager::Refresh("RefreshWishingBattleState");
        if (self) self->Leave();
    };
    // Without TCP the wish succeeds at once and the rate count stays as it was; with it, done
    // waits for the answer.
    if (!*SessionFlags::IsUseTcp) return done(true, Manager<BoxLuck>().mWishrRateCount_);
    PlaneTcpOp::WishingBottle(done, wish);
}

void UI_WishingBottle::ShowDetails() {
    // The popup shows the preview's own data, so there is nothing to open before a piece is
    // picked.
    if (!mEquipItem) return;
    const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup");
    if (!popup) return;
    popup->mIsChatShow_ = true;
    popup->InitWithData(mEquipItem->GetEquipData(), EquipGoodPos::eNone);
}

void UI_WishingBottle::Leave() {
    // During the flight further requests to leave are ignored, because Fly closes the window
    // itself. If the mark is already set, the window closes at once.
    if (mFlying_) return;
    if (!Manager<MenuMarks>().mIsShowWishBattleFlyTag_) {
        StartRoutine(Fly(), "Fly");
        return;
    }
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

Routine UI_WishingBottle::Fly() {
    mFlying_ = true;
    // The mark is saved before the animation, so a flight that is cut short does not play again
    // next time.
    Manager<MenuMarks>().mIsShowWishBattleFlyTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    Popup.SetActive(false);
    if (Panel) Panel->SetEnabled(false);
    // Registers the window with an empty handler, so the back key has nothing to run while the
    // bottle flies.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
    const bool wished = Manager<BoxLuck>().mWishIndex_ != 0;
    // The bottle flies in its lit or unlit form, depending on whether a wish is stored at this
    // moment.
    battleOn.SetActive(wished);
    battleOff.SetActive(!wished);
    if (FlyObj) {
        const Handle<Node> bottle(FlyObj);
        Tween sequence = Tween(this)
                             .Append(Tween(this).Scale(bottle, 2.4f, 0.5f).SetEase(Ease::eOutBack))
                             .AppendInterval(0.3f)
                             .Append(Tween(this).Move(bottle, mFlyPos, 0.8f).SetEase(Ease::eInOutSine));
        // Must equal the sum of the appended steps: 0.5 + 0.3 + 0.8 = 1.6 s. From there the window
        // fades until 2.0 s and the bottle shrinks until 2.4 s, and only then does the window
        // close.
        const float landing = 0.5f + 0.3f + 0.8f;
        if (const auto group = GetComponent<CanvasGroup>())
            sequence = sequence.Insert(landing, Tween(this).Fade(Handle(group), 0.f, 0.4f));
        sequence = sequence.Insert(landing, Tween(this).Scale(bottle, 1.f, 0.8f).SetEase(Ease::eInOutSine));
        co_await sequence;
    }
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_WishingBottle::ToggleRule() {
    // One method both opens and closes; the direction comes from whether the panel is active. The
    // flag rejects further calls until finish clears it.
    if (isActRule || !Panel_WishingBottle_Rule) return;
    isActRule = true;
    Node& rule = Panel_WishingBottle_Rule->GetNode();
    Btn_Close_WishingBottleRule->SetInteractable(false);
    Panel_WishingBottle_Rule->SetEnabled(false);
    const bool opening = !rule.IsActiveSelf();
    const auto group = rule.GetComponent<CanvasGroup>();
    // The panel has to be active for its animation to be seen, so opening turns it on here, while
    // closing turns it off only in finish.
    rule.SetActive(true);
    const Handle<UI_WishingBottle> self(this);
    const auto finish = [self, opening] {
        if (!self) return;
        if (!opening) self->Panel_WishingBottle_Rule->GetNode().SetActive(false);
        self->Btn_Close_WishingBottleRule->SetInteractable(true);
        self->Panel_WishingBottle_Rule->SetEnabled(true);
        self->isActRule = false;
    };
    if (group) Tween(this).Fade(Handle(group), opening ? 1.f : 0.f, opening ? 0.2f : 0.3f);
    if (PopupWishingBottleRule) {
        Tween(this)
            .Scale(Handle<Node>(PopupWishingBottleRule), opening ? 1.f : 0.f, 0.25f)
            .SetEase(opening ? Ease::eOutBack : Ease::eInBack)
            .OnComplete(finish);
    } else {
        // With no popup to animate there is no completion to wait for, so the controls are
        // released straight away.
        finish();
    }
}

void UI_WishingBottle::OnDisposed() {
    // The preview came from the pool and goes back to it. The key handler captures this window, so
    // it is removed before the base class finishes the disposal.
    if (mEquipItem) mEquipItem->PoolStore();
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_WishingBottle, UI_WindowBase);
