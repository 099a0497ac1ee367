// The lucky epic box of the shop page's chest section: while it runs, a row of prizes for obsidian chests opened, and
// the panel that claims one.

#include <charconv>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/shop/ShopEpicAwardData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/LayoutSize.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Draws.pb.h"
#include "protocol/common/Items.pb.h"
#include "ui/shop/EpicBoxCells.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The chest section grows by the prize row while the box runs.
constexpr float kChestGroupHeight = 860.f;
// Added in FitChestGroup only while the prize row is switched on, so the group is 860 high without
// the row and 1160 with it.
constexpr float kLuckyLayoutHeight = 300.f;
constexpr float kTallPanel = 400.f;
// Least heights of the panel: the first two prizes use the short one, later prizes the tall one.
// The short one also stands in when the panel has no UiRect to measure.
constexpr float kShortPanel = 290.f;
constexpr float kPanelGap = 24.f;
constexpr int kChoicesPerRow = 5;
constexpr float kChoiceRow = 100.f;
/// What a panel holds besides its choices: their margin, the description and the claim button.
constexpr float kPanelFrame = 208.f;
constexpr float kPanelSeconds = 0.1f;
constexpr float kScrollSeconds = 0.2f;
/// The sections above the one that the panel must show, and how far below their end it reaches.
constexpr int kSectionsAbovePanel = 4;
constexpr float kPanelReach = 400.f;
constexpr float kScreenHeight = 1280.f;
constexpr std::string_view kDescColour = "<color=#FF70FA>";

// Writes the height both as the layout's wish and as the rect's own size, keeping the rect's
// width. A null node or an absent component is passed over.
void SetHeight(const Handle<Node>& node, float height) {
    if (!node) return;
    if (const auto size = node->GetComponent<LayoutSize>()) size->SetWish(UiAxis::eAxisY, {-1.f, height, -1.f});
    if (const auto rect = node->GetComponent<UiRect>()) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

std::string Described(const BaseItemData& record) {
    return std::string(kDescColour) + record.mName_() + "</color>: " + record.mDescription_();
}

}  // namespace

// Shows the prize row only if the event runs and the catalogue has prizes. It can be called
// repeatedly, since InitEipcBoxUI guards itself.
void Page_ShopSAComponent::CheckLuckyEpic() {
    const auto& event = Running<TimedOffers>().mLuckyEpicBoxData;
    const bool active = LuckyEpicBoxEvent::IsRunning() && !Running<ShopCatalogue>().GetShopEpicAwardList().empty();
    // Stays set while event data exists but the row can't be shown yet, which makes
    // DoUpdateLuckyEpicBoxLogic try again. Showing the row clears it.
    UpdateLuckyEpicBoxTag = event && !active;
    OChest_Layout_0_1.SetActive(active);
    Title_Chest_Activity.SetActive(active);
    Title_Chest_NoActivity.SetActive(!active);
    if (active) {
        InitEipcBoxUI();
        mLuckyEpicEndTime = static_cast<int64_t>(event->endtime());
        Dividing_Line.SetActive(OChest_Layout_0 && OChest_Layout_0->IsActive());
    } else {
        Btn_WishingBottle.SetActive(Running<PlayerProgress>().mAchieveStage_ > UnLock_WishingBottle);
    }
    // The panel is closed before the fit, because FitChestGroup counts whatever is switched on at
    // that moment.
    Bg_SelectEquip.SetActive(false);
    FitChestGroup();
}

// Works the height out afresh from what is active, so callers must switch and size the row and
// panel first. With the row and a 400 panel it is 860 + 300 + 400 + 24 = 1584.
void Page_ShopSAComponent::FitChestGroup() {
    float height = kChestGroupHeight;
    if (OChest_Layout_0_1 && OChest_Layout_0_1->IsActiveSelf()) height += kLuckyLayoutHeight;
    if (Bg_SelectEquip && Bg_SelectEquip->IsActiveSelf()) {
        const auto rect = Bg_SelectEquip->GetComponent<UiRect>();
        height += (rect ? rect->SizeDelta().y : kShortPanel) + kPanelGap;
    }
    SetHeight(ChestGroup, height);
    ForceLayout();
}

// Waits for an event that was known but not showable. It gives up once the event data is gone; if
// the event runs but the catalogue is still empty, CheckLuckyEpic leaves the flag set and the next
// call tries again.
void Page_ShopSAComponent::DoUpdateLuckyEpicBoxLogic() {
    if (!UpdateLuckyEpicBoxTag) return;
    if (!Running<TimedOffers>().mLuckyEpicBoxData) {
        UpdateLuckyEpicBoxTag = false;
        return;
    }
    if (LuckyEpicBoxEvent::IsRunning()) CheckLuckyEpic();
}

// Runs once per page: a second pass would add the listeners and the prize cells twice. The prize
// list is copied from the catalogue here, and the places used elsewhere on the page index that
// copy.
void Page_ShopSAComponent::InitEipcBoxUI() {
    if (InitEipcBoxUITag) return;
    InitEipcBoxUITag = true;
    if (Btn_CloseSelectEquip)
        Btn_CloseSelectEquip->OnClick.Add(this, [this] {
            Bg_SelectEquip.SetActive(false);
            FitChestGroup();
        });
    if (Btn_SelectEquip_Claim) Btn_SelectEquip_Claim->OnClick.Add(this, [this] { ClaimEpicAward(); });
    // The prize's place arrives as text, and places outside the list are dropped.
    UI_Manager::Listen(this, "ShowCountEipcBoxAwards", [this](const std::string& text) {
        const int index = epic_box::ToIndex(text);
        if (index >= 0 && index < static_cast<int>(mShopEpicAwardData.size())) ShowEipcBoxAwards(index);
    });
    // Raised by ClaimEpicAward once a claim is booked: the progress and cells are redrawn, then
    // the panel closes and the group shrinks.
    UI_Manager::Listen(this, "RefreshCountEipcBoxState", [this] {
        RefreshEipcBox(false);
        Bg_SelectEquip.SetActive(false);
        FitChestGroup();
    });
    // No range check is needed here, because SelectEipcAwardEquip takes a place outside the pieces
    // as the random item.
    UI_Manager::Listen(this, "CountEipcBoxSelectAwardEquip",
                       [this](const std::string& text) { SelectEipcAwardEquip(epic_box::ToIndex(text)); });
    mShopEpicAwardData = Running<ShopCatalogue>().GetShopEpicAwardList();
    // The last prize's count serves as the full cycle, so the list has to end with the highest
    // one: counts of 10, 30 and 50 give 50.
    const int cycle = mShopEpicAwardData.empty() ? 0 : mShopEpicAwardData.back()->mCount_;
    if (Icon_OpenCountChest) {
        // The template itself stays hidden; copies beside it carry the prizes and are shown once
        // filled.
        Icon_OpenCountChest->GetNode().SetActive(false);
        for (const auto& prize : mShopEpicAwardData) {
            const Handle<Node> copy =
                Instantiate(Icon_OpenCountChest->GetNode(), Icon_OpenCountChest->GetNode().Parent());
            copy->SetName(Format("Icon_OpenCountChest_{0}", prize->mIndex_));
            const auto cell = copy->GetComponent<Icon_OpenCountChestSAComponent>();
            cell->InitWithData(prize, cycle);
            copy->SetActive(true);
            mEpicAwardItemList.push_back(cell);
        }
    }
    // The format must be read before RefreshEipcBox writes the label, or the placeholder for the
    // count would be overwritten.
    if (Text_OpenCount_Total) EipcBoxOpenCountStr = ItemLook::FormatOf(*Text_OpenCount_Total);
    RefreshEipcBox(true);
}

void Page_ShopSAComponent::RefreshEipcBox(bool init) {
    const LuckyEpicBoxEvent& event = Manager<LuckyEpicBoxEvent>();
    if (Text_OpenCount_Total) Text_OpenCount_Total->SetText(Format(EipcBoxOpenCountStr, event.mLuckyEpicBoxOpenCount_));
    if (Slider_OpenCount_1) Slider_OpenCount_1->SetValue(event.BarValue(mShopEpicAwardData));
    // On the first call the cells have just been filled by InitWithData, so only later calls
    // refresh them.
    if (init) return;
    for (const auto& cell : mEpicAwardItemList)
        if (cell) cell->RefreshState();
}

// Fills the panel for one prize, selects its first choice, sizes and unfolds the panel, then
// scrolls to it. Cells are kept between calls and reused for other prizes.
void Page_ShopSAComponent::ShowEipcBoxAwards(int index) {
    if (index < 0 || index >= static_cast<int>(mShopEpicAwardData.size()) || !Bg_SelectEquip) return;
    // Must be set before SelectEipcAwardEquip below, which looks the prize up through it.
    curEpicBoxIndex = index;
    const ShopEpicAwardData& prize = *mShopEpicAwardData[index];
    // The random item counts as one more choice after the pieces: three pieces and a random item
    // make four.
    const int choices = static_cast<int>(prize.mEquipList_.size()) + (prize.mRandEquipData_ ? 1 : 0);
    for (int i = 0; i < choices; ++i) {
        if (i >= static_cast<int>(mEpicEquipItemList.size())) {
            if (!ItemEpicEquip) break;
            // Cell 0 is the template itself, and only later cells are copies of it.
            Handle<ItemEpicEquipSAComponent> cell = *ItemEpicEquip;
            if (i > 0) {
                const Handle<Node> copy = Instantiate(ItemEpicEquip->GetNode(), ItemEpicEquip->GetNode().Parent());
                copy->SetName(Format("ItemEpicEquip_{0}", i));
                cell = copy->GetComponent<ItemEpicEquipSAComponent>();
            }
            mEpicEquipItemList.push_back(cell);
        }
        const auto& cell = mEpicEquipItemList[i];
        cell->GetNode().SetActive(true);
        if (i < static_cast<int>(prize.mEquipList_.size())) {
            cell->InitWithData(prize.mEquipList_[i], i);
        } else {
            cell->InitWithDataEx(prize.mRandEquipData_, i);
        }
        cell->mShowSelectedTag = choices > 1;
    }
    // Hides cells left from a prize with more choices: going from five to two hides places 2 to 4,
    // and SelectEipcAwardEquip then skips them.
    for (int i = choices; i < static_cast<int>(mEpicEquipItemList.size()); ++i)
        if (mEpicEquipItemList[i]) mEpicEquipItemList[i]->GetNode().SetActive(false);

    epic_box::ShowClaimState(*Text_SelectEquip_Claimed,
                             Btn_SelectEquip_Claim ? Handle(&Btn_SelectEquip_Claim->GetNode()) : Handle<Node>(),
                             *Btn_SelectEquip_Unfinished, prize, mShopEpicAwardData);
    // Replaces the choice left from the previous prize, so that a claim can't send a piece of
    // another prize.
    SelectEipcAwardEquip(0);

    // The later prizes offer more; a panel grows further if its choices take more rows.
    const int rows = (choices + kChoicesPerRow - 1) / kChoicesPerRow;
    // Rows round up: six choices take (6 + 4) / 5 = 2 rows and need 408, more than either least
    // height. Five choices need 308, which exceeds the short panel but not the tall one.
    const float needed = kPanelFrame + static_cast<float>(rows) * kChoiceRow;
    if (const auto rect = Bg_SelectEquip->GetComponent<UiRect>())
        rect->SetSizeDelta({rect->SizeDelta().x, std::max(index > 1 ? kTallPanel : kShortPanel, needed)});
    Bg_SelectEquip->SetActive(true);
    // Comes after the sizing and activation, since it reads both; the scroll check at the end then
    // measures the sections.
    FitChestGroup();
    for (int arrow = 0; arrow < static_cast<int>(epic_box::kArrowNames.size()); ++arrow) {
        if (const Handle<Node> node = Bg_SelectEquip->FindDescendant(epic_box::kArrowNames[arrow]))
            node->SetActive(arrow == index);
    }
    // The marker stays hidden while the panel unfolds and is placed on the first cell when the
    // tween ends. The first two prizes don't show it.
    Bg_SelectEquip_Selected.SetActive(false);
    Bg_SelectEquip->SetLocalScale(Vec3(1.f, 0.f, 0.f));
    const Handle<Page_ShopSAComponent> self(this);
    Tween(this)
        .Scale(Handle<Node>(Bg_SelectEquip), 1.f, kPanelSeconds)
        .SetEase(Ease::eOutBack)
        .OnComplete([self, index] {
            if (!self || index < 2 || self->mEpicEquipItemList.empty() || !self->mEpicEquipItemList[0]) return;
            if (!self->Bg_SelectEquip_Selected) return;
            self->Bg_SelectEquip_Selected->SetActive(true);
            self->Bg_SelectEquip_Selected->SetPosition(self->mEpicEquipItemList[0]->GetNode().Position());
        });
    CheckToScrollEpicAwardsSuitable();
}

// Makes one choice current and updates the description, marker and visible cells. A null
// curEpicEquipData stands for the random item, and ClaimEpicAward relies on that.
void Page_ShopSAComponent::SelectEipcAwardEquip(int index) {
    if (curEpicBoxIndex < 0 || curEpicBoxIndex >= static_cast<int>(mShopEpicAwardData.size())) return;
    const ShopEpicAwardData& prize = *mShopEpicAwardData[curEpicBoxIndex];
    // The random item is listed after the pieces: its place names no piece.
    if (index < 0 || index >= static_cast<int>(prize.mEquipList_.size())) {
        curEpicEquipData = nullptr;
        if (prize.mRandEquipData_ && Text_SelectEquip_Desc)
            Text_SelectEquip_Desc->SetText(Described(*prize.mRandEquipData_));
    } else {
        curEpicEquipData = prize.mEquipList_[index];
        if (Text_SelectEquip_Desc) Text_SelectEquip_Desc->SetText(Described(*curEpicEquipData));
    }
    if (index >= 0 && index < static_cast<int>(mEpicEquipItemList.size()) && mEpicEquipItemList[index] &&
        Bg_SelectEquip_Selected)
        Bg_SelectEquip_Selected->SetPosition(mEpicEquipItemList[index]->GetNode().Position());
    for (const auto& cell : mEpicEquipItemList)
        if (cell && cell->GetNode().IsActiveSelf()) cell->RefreshState(index);
}

// Scrolls only when the content's offset is beyond the target. With 900 of active sections above
// and content 2400 high, the target is min(1300, 1120) = 1120: an offset of 1500 moves there, one
// of 800 stays.
void Page_ShopSAComponent::CheckToScrollEpicAwardsSuitable() {
    if (!scrollContentRect) return;
    const auto rect = scrollContentRect->GetComponent<UiRect>();
    if (!rect) return;
    float above = 0.f;
    for (int i = 0; i < kSectionsAbovePanel && i < static_cast<int>(mScrollItems.size()); ++i) {
        const Handle<Node>& section = mScrollItems[i];
        // Hidden sections still count towards the four but add no height.
        if (!section || !section->IsActive()) continue;
        if (const auto size = section->GetComponent<UiRect>()) above += size->LocalRect().height;
    }
    // The cap keeps the target from passing the last full screen of content.
    const float target = std::min(above + kPanelReach, rect->LocalRect().height - kScreenHeight);
    if (rect->AnchoredPosition().y > target)
        Tween(this).MoveAnchored(Handle<Node>(scrollContentRect), Axis::eY, target, kScrollSeconds);
}

// Asks the server for the chosen piece, or for the random item when no piece is chosen; a prize
// with neither sends nothing. The panel changes only after the reply.
void Page_ShopSAComponent::ClaimEpicAward() {
    if (curEpicBoxIndex < 0 || curEpicBoxIndex >= static_cast<int>(mShopEpicAwardData.size())) return;
    // Prize and choice are copied for the reply, because the player may open another prize before
    // it arrives.
    const auto prize = mShopEpicAwardData[curEpicBoxIndex];
    const auto chosen = curEpicEquipData;
    int itemId = 0;
    if (chosen) {
        itemId = static_cast<int>(ItemConverters::ConvertFrom(*chosen).itemid());
    } else if (prize->mRandEquipData_) {
        itemId = static_cast<int>(ItemConverters::ConvertFrom(*prize->mRandEquipData_).itemid());
    } else {
        return;
    }
    const int index = curEpicBoxIndex;
    const int prizes = static_cast<int>(mShopEpicAwardData.size());
    // The claim is booked even when the page has gone meanwhile.
    PlaneTcpOp::OpenCumulativeBox(index, itemId, [prize, chosen, index, prizes](const PlaneTcp::EquipmentList& pieces) {
        // An empty reply books nothing and leaves the panel as it is.
        if (pieces.empty()) {
            Running<Tips>().ShowTips(Tips::kSilentTip);
            return;
        }
        // Booked before the refresh event, whose listener redraws the count and bar from this same
        // manager.
        Manager<LuckyEpicBoxEvent>().BookClaim(index, prizes);
        Manager<ServerSync>().Sync();
        UI_Manager::Refresh("RefreshCountEipcBoxState");
        std::shared_ptr<BaseItemData> shown = pieces.front();
        // If the first piece in the reply is null, the item that was asked for is shown instead.
        if (!shown) shown = chosen ? std::shared_ptr<BaseItemData>(chosen) : prize->mRandEquipData_;
        Running<RewardGrants>().ShowGotItems({shown});
    });
}
