/*
 * Shows a mail that has only text, and finishes with it when the panel closes. Exit takes the mail
 * out of curShowMail_, reports it to the server where the session uses TCP, and removes it from
 * the Mailbox without waiting for the reply. Delete is the other way out and hides the panel only
 * when the server agrees.
 */
#include "ui/mail/Panel_Mail_TextSAComponent.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/SessionFlags.h"
#include "game/sync/Mailbox.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"

namespace {

void Refreshed() {
    UI_Manager::Refresh("RefreshMailList");
    UI_Manager::Refresh("RefreshMailTips");
}

// Takes in the box first, because the refresh rebuilds the list from the Mailbox. A reply without
// a box still refreshes.
void TakeBox(const PlaneTcp::MailOps::MaybeMails& box) {
    if (box) Running<Mailbox>().CheckEmails(*box, false);
    Refreshed();
}

}  // namespace

void Panel_Mail_TextSAComponent::OnStart() {
    Btn_Close->OnClick.Add(this, [this] { Exit(); });
    if (const auto touch = GetComponent<UI_EventExtend>())
        touch->OnClick.Add(this, [this](const PointerEvent&) { Exit(); });
    Btn_Delete_Mail->OnClick.Add(this, [this] { Delete(); });
}

void Panel_Mail_TextSAComponent::ShowMail(std::shared_ptr<Email> email) {
    curShowMail_ = std::move(email);
    if (!curShowMail_) return;
    Text_TMP_Title->SetText(curShowMail_->title());
    Text_TMP_Body->SetText(curShowMail_->desc());
    if (const Handle<Node> parent = Text_TMP_Body->GetNode().Parent()) Layouts::RebuildNow(*parent);
}

void Panel_Mail_TextSAComponent::Exit() {
    GetNode().SetActive(false);
    UI_Manager::Refresh("RefreshViewedEmails");
    // Emptying the member at once means that a second Exit finds no mail and cannot report it
    // twice.
    const std::shared_ptr<Email> mail = std::exchange(curShowMail_, nullptr);
    // A mail with goods is neither reported nor removed here, so closing the panel cannot lose
    // them.
    if (!mail || RewardSets::IsHaveAttachment(*mail)) return;
    // A text mail is done with once it is read: the server books it, and it leaves the list at once.
    if (*SessionFlags::IsUseTcp) {
        PlaneTcpOp::NewGetEmailReword(
            {mail->id()},
            [](bool success, const PlaneTcp::ItemList&, const PlaneTcp::MailOps::MaybeMails& box) {
                if (success) TakeBox(box);
            },
            false);
    }
    Running<Mailbox>().DeleteEmail(*mail, true);
    Refreshed();
}

void Panel_Mail_TextSAComponent::Delete() {
    if (!curShowMail_) return;
    const PlaneTcp::MailOps::Ids ids{curShowMail_->id()};
    PlaneTcpOp::NewDealEmail(&ids, [panel = Handle(this)](bool success, const PlaneTcp::MailOps::MaybeMails& box) {
        if (!success) return;
        if (box) Running<Mailbox>().CheckEmails(*box, false);
        // Hides the node directly instead of calling Exit, which would go on to report and remove
        // the mail that was just deleted.
        if (panel) panel->GetNode().SetActive(false);
        Refreshed();
    });
}

void Panel_Mail_TextSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Panel_Mail_TextSAComponent:]{}", text);
}

REGISTER_CLASS(Panel_Mail_TextSAComponent, Component);
