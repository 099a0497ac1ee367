/*
 * Shows how far the chest openings have come, the prizes along the way and the time left. Init
 * makes one cell per prize from a hidden template and subscribes to two messages: one opens a
 * prize's panel, the other redraws after a change. Whatever shows or hides that panel calls
 * FitToPrize afterwards, as the height and the place of the shop button follow from what is
 * active. Update polls the event and closes the window once it no longer runs. Claiming is left to
 * a separate window, and a small rules window is kept here too.
 */
#include "ui/shop/UI_Tips_MainShop_EpicChest.h"

#include <charconv>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/shop/ShopEpicAwardData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/RightToLeftMirror.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/GameQueries.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "protocol/common/Draws.pb.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_MainShop_ChestEquip_Claim.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The event is looked at once a second.
constexpr int kCheckEveryFrames = 60;
constexpr float kPanelSeconds = 0.1f;
constexpr int kShopTarget = 0;
/// The pop-up's height without a prize's panel, which ends below the row of prizes and the way to the chests, and
/// with it, which stands between that row and the buttons.
constexpr float kShutHeight = 820.f;
constexpr float kOpenHeight = 1088.f;

}  // namespace

void UI_Tips_MainShop_EpicChest::Init() {
    // Without event data the end time stays 0, which stands for "no countdown" in the rest of the
    // window.
    if (const auto& event = Running<TimedOffers>().mLuckyEpicBoxData) mLuckyEpicEndTime = event->endtime();
    // The label's text is its pattern and has to be read before RefreshEipcBox writes the first
    // number over it.
    if (Text_OpenCountEpicChest_Total) EipcBoxOpenCountStr = ItemLook::FormatOf(*Text_OpenCountEpicChest_Total);
    if (Text_Chest_Activity) {
        // The time left shows from the first frame, not the pattern that waits for it.
        mEndsInStr = ItemLook::FormatOf(*Text_Chest_Activity);
        std::string left;
        if (mLuckyEpicEndTime != 0) Manager<Calendar>().GetRemainingTimeStr(mLuckyEpicEndTime, left);
        Text_Chest_Activity->SetText(left.empty() ? std::string() : Format(mEndsInStr, left));
    }
    mShopEpicAwardData = Running<ShopCatalogue>().GetShopEpicAwardList();
    if (Icon_OpenCountChest_EpicChestTips) {
        Node& templ = Icon_OpenCountChest_EpicChestTips->GetNode();
        templ.SetActive(false);
        // The count of the last prize in the list is the length of the whole cycle, and every cell
        // gets it. An empty list gives 0, and then no cell is made.
        const int cycle = mShopEpicAwardData.empty() ? 0 : mShopEpicAwardData.back()->mCount_;
        for (const auto& prize : mShopEpicAwardData) {
            // The template itself stays hidden; the copies are its siblings and have to be
            // switched on, as it was switched off before copying.
            const Handle<Node> copy = Instantiate(templ, templ.Parent());
            copy->SetName(Format("Tier_{0}", prize->mIndex_));
            copy->SetActive(true);
            const auto cell = copy->GetComponent<Icon_OpenCountChest_EpicChestTipsSAComponent>();
            cell->InitWithData(prize, cycle);
            mEpicAwardItemList.push_back(cell);
        }
    }
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    if (Btn_SelectEquip_Claim) Btn_SelectEquip_Claim->OnClick.Add(this, [this] { Claim(); });
    if (Btn_Rule)
        Btn_Rule->OnClick.Add(this,
                              [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_MainShop_Epicbox_Rule"); });
    if (BtnCloseEpicSelectEquip)
        BtnCloseEpicSelectEquip->OnClick.Add(this, [this] {
            Bg_SelectEquip_EpicChest.SetActive(false);
            FitToPrize();
        });
    if (Btn_Go)
        Btn_Go->OnClick.Add(this, [this] {
            Manager<GameQueries>().GoToTarget(kShopTarget);
            // The shop's page has to be there before it can scroll.
            Manager<CurrentBattle>().IsClickResponse = false;
            const std::string chests = std::to_string(Page_ShopSAComponent::PageShopIndex_ChestGroup);
            DelayedActions& later = Manager<DelayedActions>();
            // One push inside another puts the scroll message two frames away. The text is
            // captured by value and the window is not captured at all, because it closes right
            // below and the message must still go out.
            later.PushActionNextFrame([chests] {
                Manager<DelayedActions>().PushActionNextFrame(
                    [chests] { UI_Manager::Refresh("UpdateShopUI_ScrollTo", chests); });
            });
            Close();
        });
    // The cells have just been given their data, so this first call sets only the number and the
    // bar.
    RefreshEipcBox(true);
    Listen("ShowCountEipcBoxAwards1", [this](const std::string& text) {
        const int index = epic_box::ToIndex(text);
        if (index < static_cast<int>(mShopEpicAwardData.size())) ShowEipcBoxAwards(index);
    });
    // The claim buttons are set only when a prize is shown, so an open panel would keep the
    // earlier state. It is put away, and the next tap on a prize draws it anew.
    Listen("RefreshCountEipcBoxState", [this] {
        RefreshEipcBox(false);
        Bg_SelectEquip_EpicChest.SetActive(false);
        FitToPrize();
    });
    FitToPrize();
    // Checks at once instead of after the first 60 frames. It comes last because it may close the
    // window.
    CheckEvent();
}

// Reads the active flags of the prize's panel and claim controls, so call it after they have been
// switched, not before.
void UI_Tips_MainShop_EpicChest::FitToPrize() {
    // The pop-up is as tall as what it shows: a prize's panel, once a prize is tapped, makes room for itself.
    const bool open = Bg_SelectEquip_EpicChest && Bg_SelectEquip_EpicChest->IsActiveSelf();
    if (const Handle<Node> panel = GetNode().Find("Panel"))
        UiRect::Of(*panel).SetHeight(open ? kOpenHeight : kShutHeight);
    // The way to the chests stands alone in the middle, or beside the prize's claim on the side where a line ends.
    if (!Btn_Go) return;
    const bool paired = (Btn_SelectEquip_Claim && Btn_SelectEquip_Claim->GetNode().IsActiveSelf()) ||
                        (Btn_SelectEquip_Unfinished && Btn_SelectEquip_Unfinished->IsActiveSelf()) ||
                        (Text_SelectEquip_Claimed && Text_SelectEquip_Claimed->IsActiveSelf());
    UiRect& go = UiRect::Of(Btn_Go->GetNode());
    // Half of the free width moves a centred button flush to the edge: in a parent 600 wide, a
    // button of 200 shifts by 200. Where the layout is mirrored the shift becomes -200.
    const float side = (UiRect::Of(*go.GetNode().Parent()).Width() - go.Width()) * 0.5f;
    const float toward = RightToLeftMirror::TurnedAt(go.GetNode()) ? -1.f : 1.f;
    go.SetAnchoredPosition(eAxisX, paired ? side * toward : 0.f);
}

// Counts first and then tests, so the first check falls on the 60th frame.
void UI_Tips_MainShop_EpicChest::Update() {
    if (++mTimes_ % kCheckEveryFrames == 0) CheckEvent();
}

// Closing depends on the event itself, not on the countdown. The end time drives only the label.
void UI_Tips_MainShop_EpicChest::CheckEvent() {
    if (!LuckyEpicBoxEvent::IsRunning()) return Close();
    if (mLuckyEpicEndTime == 0) return;
    // The timestamp is multiplied by 1000 to match the unit of the end time. A stamp of 1700
    // becomes 1700000, which is still before an end of 1700500; at 1701 the end has passed.
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(false)) * 1000;
    if (now >= mLuckyEpicEndTime) {
        // From here on the label is left alone, and later checks look only at whether the event
        // still runs.
        mLuckyEpicEndTime = 0;
        return;
    }
    std::string left;
    Manager<Calendar>().GetRemainingTimeStr(mLuckyEpicEndTime, left);
    if (Text_Chest_Activity) Text_Chest_Activity->SetText(Format(mEndsInStr, left));
}

void UI_Tips_MainShop_EpicChest::RefreshEipcBox(bool init) {
    const LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    if (Text_OpenCountEpicChest_Total)
        Text_OpenCountEpicChest_Total->SetText(Format(EipcBoxOpenCountStr, event.mLuckyEpicBoxOpenCount_));
    if (Slider_OpenCount_EpicChest) Slider_OpenCount_EpicChest->SetValue(event.BarValue(mShopEpicAwardData));
    if (init) return;
    for (const auto& cell : mEpicAwardItemList)
        if (cell) cell->RefreshState();
}

// Fills the panel with the prize's fixed pieces, then its random one if it has one, and unfolds
// it. An index outside the list changes nothing, so the prize shown before stays current.
void UI_Tips_MainShop_EpicChest::ShowEipcBoxAwards(int index) {
    if (index < 0 || index >= static_cast<int>(mShopEpicAwardData.size()) || !ItemEpicEquip_EpicChestTips) return;
    curEpicBoxIndex = index;
    const ShopEpicAwardData& prize = *mShopEpicAwardData[index];
    int filled = 0;
    // Hands out cells in order and creates one only when the pool is used up. The first is the
    // template itself, later ones are copies of it. A prize with 2 fixed pieces and a random one
    // makes the pool 3 long; a following prize with 1 and a random one reuses the first 2.
    const auto next = [&]() -> Handle<ItemEpicEquip_EpicChestTipsSAComponent> {
        if (filled < static_cast<int>(mEpicEquipItemList.size())) return mEpicEquipItemList[filled++];
        Handle<ItemEpicEquip_EpicChestTipsSAComponent> cell = *ItemEpicEquip_EpicChestTips;
        if (filled > 0) {
            Node& templ = ItemEpicEquip_EpicChestTips->GetNode();
            cell = Instantiate(templ, templ.Parent())->GetComponent<ItemEpicEquip_EpicChestTipsSAComponent>();
        }
        mEpicEquipItemList.push_back(cell);
        ++filled;
        return cell;
    };
    for (int a = 0; a < static_cast<int>(prize.mEquipList_.size()); ++a) {
        const auto cell = next();
        cell->GetNode().SetActive(true);
        cell->InitWithData(prize.mEquipList_[a], a);
    }
    if (prize.mRandEquipData_) {
        const auto cell = next();
        cell->GetNode().SetActive(true);
        // next() has already raised the counter, so the cell's own index is one less: after 2
        // fixed pieces the random one gets index 2.
        cell->InitWithDataEx(prize.mRandEquipData_, filled - 1);
    }
    // Cells left over from a longer prize are hidden, not destroyed, so that they can be used
    // again.
    for (int i = filled; i < static_cast<int>(mEpicEquipItemList.size()); ++i)
        mEpicEquipItemList[i]->GetNode().SetActive(false);

    // Must come before FitToPrize, which places the shop button by which of these three is active.
    epic_box::ShowClaimState(*Text_SelectEquip_Claimed,
                             Btn_SelectEquip_Claim ? Handle(&Btn_SelectEquip_Claim->GetNode()) : Handle<Node>(),
                             *Btn_SelectEquip_Unfinished, prize, mShopEpicAwardData);
    if (!Bg_SelectEquip_EpicChest) return;
    Bg_SelectEquip_EpicChest->SetActive(true);
    FitToPrize();
    // Only the arrow with the prize's own number stays on. A prize beyond the last arrow name
    // switches all of them off.
    for (int arrow = 0; arrow < static_cast<int>(epic_box::kArrowNames.size()); ++arrow) {
        if (const auto node = Bg_SelectEquip_EpicChest->FindDescendant(epic_box::kArrowNames[arrow]))
            node->SetActive(arrow == index);
    }
    // The panel starts flat and the tween brings its height back to 1. The selection mark stays
    // hidden until then and takes its position from the first cell only when the panel has its
    // full size.
    Bg_SelectEquip_EpicChest->SetLocalScale(Vec3(1.f, 0.f, 0.f));
    Bg_SelectEquip_Selected.SetActive(false);
    const Handle<UI_Tips_MainShop_EpicChest> self(this);
    Tween(this)
        .Scale(Handle<Node>(Bg_SelectEquip_EpicChest), 1.f, kPanelSeconds)
        .SetEase(Ease::eOutBack)
        .OnComplete([self] {
            // The handle is tested because the tween's end is a later callback, and the window may
            // have been closed by then.
            if (!self || self->mEpicEquipItemList.empty() || !self->Bg_SelectEquip_Selected) return;
            self->Bg_SelectEquip_Selected->SetActive(true);
            self->Bg_SelectEquip_Selected->SetPosition(self->mEpicEquipItemList[0]->GetNode().Position());
        });
}

void UI_Tips_MainShop_EpicChest::Claim() {
    // Covers an empty prize list too: the index starts at 0, which is then already out of range.
    if (curEpicBoxIndex < 0 || curEpicBoxIndex >= static_cast<int>(mShopEpicAwardData.size())) return;
    const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_MainShop_ChestEquip_Claim");
    if (!window) return;
    const auto claim = window->GetComponent<UI_MainShop_ChestEquip_Claim>();
    if (!claim) return;
    // No piece is ever chosen here: the claim offers the prize's random one.
    if (curEpicEquipData) {
        claim->InitWithData(curEpicEquipData, curEpicBoxIndex);
    } else {
        claim->InitWithDataEx(mShopEpicAwardData[curEpicBoxIndex]->mRandEquipData_, curEpicBoxIndex);
    }
}

// Shared by the close button, the backdrop and the back key. The way to the shop lowers the same
// flag itself, while CheckEvent closes without touching it.
void UI_Tips_MainShop_EpicChest::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Tips_MainShop_EpicChest::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_MainShop_Epicbox_Rule::Init() {
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { Close(); });
    // The registration lasts as long as the window: OnDisposed takes it back, since the callback
    // holds this object.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        Manager<CurrentBattle>().IsClickResponse = false;
        Close();
    });
}

void UI_MainShop_Epicbox_Rule::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Tips_MainShop_EpicChest, UI_WindowBase);
REGISTER_CLASS(UI_MainShop_Epicbox_Rule, UI_WindowBase);
