/*
 * Opens and closes the mail window and chooses the panel for a tapped mail. IsCanCheckEmail is
 * shared with the main menu: Init lowers it and OnDisposed raises it again, so the two must stay
 * paired.
 */
#include "ui/mail/UI_Mail.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/TestEntries.h"
#include "game/sync/Mailbox.h"
#include "game/sync/ServerSync.h"
#include "protocol/common/Announcements.pb.h"
#include "ui/mail/Panel_Mail_InboxSAComponent.h"
#include "ui/mail/Panel_Mail_RewardSAComponent.h"
#include "ui/mail/Panel_Mail_TextSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_Mail::Init() {
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [] { Leave(); });
    // The list asks for new mail itself while it is open.
    Manager<MainMenuFlags>().IsCanCheckEmail = false;
    TestEntries::ShowOrHideMainMenu(false);
}

// Static and by name, so that the back key and the inbox's button can both call it without holding
// the window.
void UI_Mail::Leave() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_Mail::ShowEmail(const std::shared_ptr<Email>& email, bool hasAttachment) {
    if (!email) return;
    if (hasAttachment) {
        Panel_Mail_Reward.SetActive(true);
        Panel_Mail_Reward->ShowMail(email);
        return;
    }
    // Only mails shown in the text panel are added to the viewed ones; the reward panel marks its
    // mail as read itself.
    Running<Mailbox>().AddEmailToViewed(email);
    Panel_Mail_Text.SetActive(true);
    Panel_Mail_Text->ShowMail(email);
}

void UI_Mail::ShowLog(std::string_view text) const {
    Log::Info("[ UI_Mail:]{}", text);
}

void UI_Mail::OnDisposed() {
    // When the whole game is taken down the managers may have gone first, so they are asked for
    // only while they exist.
    if (HasManager()) {
        Manager<ServerSync>().Sync();
        Manager<ServerSync>().UpLoadUserData(false);
        Manager<MainMenuFlags>().IsCanCheckEmail = true;
    }
    TestEntries::ShowOrHideMainMenu(true);
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Mail, UI_WindowBase);
