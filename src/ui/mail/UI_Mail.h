#pragma once

#include <memory>
#include <string_view>

#include "framework/windows/UI_WindowBase.h"

class Email;
class Panel_Mail_InboxSAComponent;
class Panel_Mail_RewardSAComponent;
class Panel_Mail_TextSAComponent;

/// The mail box: the list of the player's mails, and the panel of the one opened, its text or its goods. While it is
/// open the game's own check for new mail rests, and the list asks the server now and then instead.
class UI_Mail final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Mail";

    void Init() override;
    /// Opens the mail: a mail with goods in the reward panel, any other in the text panel, which counts it as read.
    void ShowEmail(const std::shared_ptr<Email>& email, bool hasAttachment);
    /// Goes, and lets the next tap through.
    static void Leave();
    void ShowLog(std::string_view text) const;

    View<Panel_Mail_InboxSAComponent> Panel_Mail_Inbox{this, "Panel_Mail_Inbox"};
    View<Panel_Mail_TextSAComponent> Panel_Mail_Text{this, "Panel_Mail_Text"};
    View<Panel_Mail_RewardSAComponent> Panel_Mail_Reward{this, "Panel_Mail_Reward"};

private:
    void OnDisposed() override;
};
