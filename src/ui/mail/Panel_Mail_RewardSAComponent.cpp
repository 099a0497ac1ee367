/*
 * Shows one mail with its goods and carries out the claim or the deletion that the player asks
 * for. mMail_ is the mail on display, and a null one means that there is nothing to act on.
 * Replies may arrive after the panel has closed or moved on to another mail, so they hold the
 * panel by a handle, and a claim also compares the mail. Each successful change goes into the
 * Mailbox before the refresh that rebuilds the inbox.
 */
#include "ui/mail/Panel_Mail_RewardSAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/Mailbox.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

void Refreshed() {
    UI_Manager::Refresh("RefreshMailList");
    UI_Manager::Refresh("RefreshMailTips");
}

}  // namespace

void Panel_Mail_RewardSAComponent::OnStart() {
    Btn_Claim->OnClick.Add(this, [this] { Claim(); });
    Btn_Close->OnClick.Add(this, [this] { CloseThis(); });
    if (const auto touch = GetComponent<UI_EventExtend>())
        touch->OnClick.Add(this, [this](const PointerEvent&) { CloseThis(); });
    Btn_Delete_Reward->OnClick.Add(this, [this] { Delete(); });
}

// Cells of the mail before are cleared ahead of the null test, so a null mail leaves no old goods
// behind.
void Panel_Mail_RewardSAComponent::ShowMail(std::shared_ptr<Email> email) {
    mMail_ = std::move(email);
    GetNode().SetActive(true);
    ClearCells();
    if (!mMail_) return;
    const SharedList<BaseItemData> rewards = RewardSets::ConvertFrom(mMail_->rewards());
    mRewards_.assign(rewards.begin(), rewards.end());
    for (const auto& reward : mRewards_) {
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(reward);
        // A reward without a cell is left out of mShowItems but stays in mRewards_, so the two
        // must not be matched by index.
        if (!cell) continue;
        cell->GetNode().SetParent(*ScrollContent, Keep::eLocal);
        cell->SetClickEnable(true);
        if (const auto equipment = cell->GetComponent<ItemEquip>()) equipment->JustShowEquipment(true);
        mShowItems.push_back(cell);
    }
    Text_TMP_Title->SetText(mMail_->title());
    Text_TMP_Body->SetText(mMail_->desc());
    // The body's length differs from mail to mail, so its parent is laid out again at once.
    if (const Handle<Node> parent = Text_TMP_Body->GetNode().Parent()) Layouts::RebuildNow(*parent);
    const bool expired = static_cast<int64_t>(mMail_->endtime()) < Calendar::GetTimeStamp(true);
    ShowButtons(!expired && !mMail_->isrewardgotten());
    if (mMail_->ischecked()) return;
    // Set before the request goes out, so that opening the mail again does not send a second one.
    mMail_->set_ischecked(true);
    PlaneTcpOp::NewCheckEmail({mMail_->id()}, [](bool success, const PlaneTcp::MailOps::MaybeMails& box) {
        if (!success || !box) return;
        Running<Mailbox>().CheckEmails(*box, false);
        Refreshed();
    });
}

// Exactly one of the two buttons shows at a time.
void Panel_Mail_RewardSAComponent::ShowButtons(bool claimable) {
    Btn_Claim.SetActive(claimable);
    Btn_Delete_Reward.SetActive(!claimable);
}

void Panel_Mail_RewardSAComponent::CloseThis() {
    GetNode().SetActive(false);
    // Also tells a claim still under way that its mail is no longer on display. The cells stay
    // until the next ShowMail or OnDestroy.
    mMail_ = nullptr;
}

void Panel_Mail_RewardSAComponent::Claim() {
    if (!mMail_) return;
    // This copy keeps the mail alive until the reply and shows whether the panel still displays
    // the same one.
    const std::shared_ptr<Email> mail = mMail_;
    PlaneTcpOp::NewGetEmailReword(
        {mail->id()},
        [panel = Handle(this), mail](bool success, const PlaneTcp::ItemList& items,
                                     const PlaneTcp::MailOps::MaybeMails& box) {
            if (!success) return;
            if (box) Running<Mailbox>().CheckEmails(*box, false);
            // Marks the held mail even when the reply brings no box. It comes before
            // GrantAndReport, whose refresh makes the inbox read the mails' states again.
            mail->set_isrewardgotten(true);
            GrantAndReport(items);
            if (panel && panel->mMail_ == mail) panel->ShowButtons(false);
        },
        true);
}

// Static, so that goods are shown and reported even when the panel is gone. Diamonds and gold are
// reported one by one, equipment together in one report, and planes and pilots are put into
// storage; other items are only shown.
void Panel_Mail_RewardSAComponent::GrantAndReport(const PlaneTcp::ItemList& items) {
    if (!items.empty()) {
        if (const auto shown = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            shown->InitWithData(UI_GotItem::Goods(items.begin(), items.end()), true, true, "gem_Mail");
    }
    std::vector<std::shared_ptr<BaseEquipmentData>> pieces;
    for (const auto& item : items) {
        // Casting a null pointer gives null, so an empty entry falls through both casts and is
        // stopped by the test of item in the last branch.
        if (const auto goods = std::dynamic_pointer_cast<ItemData>(item)) {
            if (goods->mItemType_ == ItemType::eDiamond || goods->mItemType_ == ItemType::eGold)
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(goods->mItemType_, "get_email_reward", goods->mCount_,
                                                                  false, false);
        } else if (auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item)) {
            pieces.push_back(std::move(piece));
        } else if (item && (item->mBaseItemType_ == BaseItemType::ePlaneItem ||
                            item->mBaseItemType_ == BaseItemType::ePilotItem)) {
            // Owning it twice changes nothing; this only makes sure that it is owned.
            Running<Storage>().AddBaseItemToStorage(item, true, {});
        }
    }
    if (!pieces.empty()) Manager<AnalyticsEvents>().doEquipmentChangeDot(true, "email_reward", pieces);
    Refreshed();
}

void Panel_Mail_RewardSAComponent::Delete() {
    if (!mMail_) return;
    const PlaneTcp::MailOps::Ids ids{mMail_->id()};
    // The panel closes only on success; after a failure the mail stays open and can be deleted
    // again.
    PlaneTcpOp::NewDealEmail(&ids, [panel = Handle(this)](bool success, const PlaneTcp::MailOps::MaybeMails& box) {
        if (!success) return;
        if (box) Running<Mailbox>().CheckEmails(*box, false);
        if (panel) panel->CloseThis();
        Refreshed();
    });
}

void Panel_Mail_RewardSAComponent::ClearCells() {
    // Cells go back to their pool instead of being destroyed; one that is gone already is passed
    // over.
    for (const auto& cell : mShowItems)
        if (cell) cell->PoolStore();
    mShowItems.clear();
    mRewards_.clear();
}

void Panel_Mail_RewardSAComponent::OnDestroy() {
    // The cells hang under this panel, so they are handed back before they would go down with it.
    ClearCells();
}

void Panel_Mail_RewardSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Panel_Mail_RewardSAComponent:]{}", text);
}

REGISTER_CLASS(Panel_Mail_RewardSAComponent, Component);
