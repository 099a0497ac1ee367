/*
 * Shows one drawing of the forging event with its price, kind and target pieces, lets the player
 * mark one target and sends the purchase to the server. Init may run again on a redraw, so it
 * works out the bought state, the price and the kind each time, but makes the target buttons and
 * their listeners once. A tap goes through DoSelectTapLogic, which stores the index that Buy
 * reads. A successful answer reaches OnBought, which writes the shared ForgingProgress and then
 * sends the refresh.
 */
#include "ui/hangar/forge/Drawing_1SAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/events/ForgingProgress.h"
#include "game/session/DelayedActions.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/PriceButton.h"

namespace {

constexpr int kChooseTargetTip = 133;
/// A bought group's bit; bit numbers run modulo 32, as the mask has 32 of them.
constexpr int kBits = 32;
// An item's number holds the table index above bit 16 and the row index below it: table 2, row 5
// gives (2 << 16) | 5 = 131077.
constexpr int kTableShift = 16;

// The cast to unsigned keeps the remainder from being negative: group 33 gives bit 1, so the value
// 2, and group -1 gives bit 31.
uint32_t BitOf(int group) {
    return 1u << (static_cast<uint32_t>(group) % kBits);
}

// Gives empty text for a kind without an event, and OnBought then sends nothing.
std::string_view KindEvent(GoodType kind) {
    switch (kind) {
        case GoodType::eWeapon:
            return "text,EquBuilding_Arms";
        case GoodType::eAmor:
            return "text,EquBuilding_armor";
        case GoodType::eMicrochip:
            return "text,EquBuilding_chip";
        case GoodType::eWingman:
            return "text,EquBuilding_Wingman";
        default:
            return {};
    }
}

}  // namespace

// The mark is taken off before the null check, so a button without a piece also starts unmarked.
void Btn_DrawingSAComponent::Init(const std::shared_ptr<BaseEquipmentData>& piece) {
    Icon_Confirm.SetActive(false);
    if (!piece) return;
    ItemLook::ShowGlyph(*Icon_Drawing, ItemLook::GlyphOf(*piece));
    piece->GetIcon(ItemLook::Into(*Icon_Drawing));
}

void Btn_DrawingSAComponent::SetSelect(bool selected) {
    Icon_Confirm.SetActive(selected);
}

void Drawing_1SAComponent::Init(const ForgingEnergy::ForgingTypeData& choice, int index) {
    // A choice that is not priced in gems hides the whole drawing and leaves the rest of its state
    // as it was.
    if (!choice.mCostItem || choice.mCostItem->mItemType_ != ItemType::eDiamond) {
        GetNode().SetActive(false);
        return;
    }
    mDataIndex = index;
    // The mask has one bit for a bought drawing: a value of 5, binary 101, marks drawings 0 and 2
    // as bought.
    mBought = (static_cast<uint32_t>(Manager<ForgingProgress>().mForgedIndex) & BitOf(index)) != 0;
    Btn_Completed_Drawing.SetActive(mBought);
    Btn_Buy_Drawing.SetActive(!mBought);
    mPrice = choice.mCostItem->mCount_;
    ShowPrice();
    if (mBought) {
        // Bought drawings go to the end of the row.
        Manager<DelayedActions>().PushActionNextFrame([self = Handle<Drawing_1SAComponent>(this)] {
            // The drawing may be gone by the next frame, so the handle is tested first.
            if (self) self->GetNode().SetAsLastSibling();
        });
    }
    // Kept as a member, because Buy and OnBought read it long after this call has returned.
    mForgingTypeData_ = choice;
    // The order must follow the GoodType values from eWeapon on, as the kind's distance from
    // eWeapon is the index into this list.
    const std::vector<std::pair<Handle<Text>, Handle<Image>>> kinds{{*Text_Drawing_Weapon, *Icon_Weapon},
                                                                    {*Text_Drawing_Armor, *Icon_Armor},
                                                                    {*Text_Drawing_Chip, *Icon_Chip},
                                                                    {*Text_Drawing_Wingman, *Icon_Wingman}};
    // All four are hidden first, so that a redraw with another kind does not leave two of them
    // showing.
    for (const auto& [label, icon] : kinds) {
        label->GetNode().SetActive(false);
        icon->GetNode().SetActive(false);
    }
    const auto& targets = mForgingTypeData_.mSelectTargetList;
    if (!targets.empty() && targets[0]) {
        // The first target alone decides the kind; one outside the four leaves every label and
        // icon hidden.
        const int kind = static_cast<int>(targets[0]->mGoodType_) - static_cast<int>(GoodType::eWeapon);
        if (kind >= 0 && kind < static_cast<int>(kinds.size())) {
            kinds[static_cast<size_t>(kind)].first->GetNode().SetActive(true);
            kinds[static_cast<size_t>(kind)].second->GetNode().SetActive(true);
        }
    }
    // A second pass would add further copies of the buttons and a second purchase for each tap.
    if (!mInitted_) {
        for (size_t k = 0; k < targets.size(); ++k) {
            // The first target uses the template button itself and the later ones use copies:
            // three targets need two copies.
            Handle<Btn_DrawingSAComponent> button = *Btn_Drawing;
            if (k > 0) {
                const Handle<Node> copy = Instantiate(Btn_Drawing->GetNode(), Btn_Drawing->GetNode().Parent());
                button = copy ? copy->GetComponent<Btn_DrawingSAComponent>() : nullptr;
            }
            if (!button) continue;
            button->Init(targets[k]);
            if (!mBought) {
                button->SrcType->OnClick.Add(this, [this, k] { DoSelectTapLogic(static_cast<int>(k)); });
            }
            mItemShowList_.push_back(button);
        }
        Btn_Buy_Drawing->OnClick.Add(this, [this] { Buy(); });
        // Gems bought from the shortage's shop while the event is open make the price payable at once.
        UI_Manager::Listen(this, "ChangeGoldOrDiamond", [this] { ShowPrice(); });
        mInitted_ = true;
    }
    // On the redraw after a purchase the buttons still carry the handlers from when the drawing
    // was for sale; clearing them stops further choosing.
    if (mBought) {
        for (const auto& button : mItemShowList_) {
            if (!button) continue;
            button->SrcType->OnClick.Clear();
            button->SetSelect(false);
        }
    }
}

void Drawing_1SAComponent::ShowPrice() {
    if (const Handle<PriceButton> price = Btn_Buy_Drawing ? Btn_Buy_Drawing->GetComponent<PriceButton>() : nullptr)
        price->SetPrice(mPrice, Running<Wallet>().DiamondCount());
}

// The old mark goes before the new one comes, so a second tap on the same target leaves it marked.
void Drawing_1SAComponent::DoSelectTapLogic(int index) {
    const int count = static_cast<int>(mItemShowList_.size());
    if (mCurrentSelectIndex_ >= 0 && mCurrentSelectIndex_ < count && mItemShowList_[mCurrentSelectIndex_])
        mItemShowList_[mCurrentSelectIndex_]->SetSelect(false);
    mLastSelectIndex_ = index;
    mCurrentSelectIndex_ = index;
    if (index >= 0 && index < count && mItemShowList_[index]) mItemShowList_[index]->SetSelect(true);
}

void Drawing_1SAComponent::Buy() {
    const auto& targets = mForgingTypeData_.mSelectTargetList;
    // The index starts at -1, so a purchase without a chosen target ends here with the tip.
    if (mCurrentSelectIndex_ < 0 || mCurrentSelectIndex_ >= static_cast<int>(targets.size())) {
        Running<Tips>().ShowTips(kChooseTargetTip);
        return;
    }
    const int group = mForgingTypeData_.mDataIndex_;
    const BaseEquipmentData& target = *targets[static_cast<size_t>(mCurrentSelectIndex_)];
    const int item = target.mDataIndex_ | (target.mDataTypeIndex_ << kTableShift);
    if (group < 0) return;
    // The forging under way is recorded only once the server has sold the drawing: a refused purchase leaves no
    // forging that seems to run.
    const Handle<Drawing_1SAComponent> self(this);
    // Group and item are captured by value, so the answer books what was ordered even if another
    // target has been tapped since.
    PlaneTcpOp::ForgingTwoEnter(group, item, [self, group, item](bool success, int progress, int gems) {
        if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
        if (self) self->OnBought(group, item, progress, gems);
    });
}

void Drawing_1SAComponent::OnBought(int group, int item, int progress, int gems) {
    const auto& targets = mForgingTypeData_.mSelectTargetList;
    if (!targets.empty() && targets[0]) {
        if (const std::string_view data = KindEvent(targets[0]->mGoodType_); !data.empty())
            analytics::TrackEvent("EquBuilding", data);
    }
    ForgingProgress& forging = Manager<ForgingProgress>();
    forging.mCurrentForgingGroupIndex = group;
    // The bit is added to the mask, so earlier purchases stay: 1 with group 2 becomes 1 | 4 = 5.
    forging.mForgedIndex = static_cast<int>(static_cast<uint32_t>(forging.mForgedIndex) | BitOf(group));
    forging.mCurrentForgingItem = item;
    forging.mCurrentForgingProgress = static_cast<float>(progress);
    forging.mLastForgingProgress = 0.f;
    forging.mCurrentForgingDiscount = gems;
    // Sent last, so that whoever redraws on it reads the finished record.
    UI_Manager::Refresh("ForgingStateChanged");
}

REGISTER_CLASS(Btn_DrawingSAComponent, Component);
REGISTER_CLASS(Drawing_1SAComponent, Component);
