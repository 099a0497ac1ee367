#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class Email;

/// A mail without goods, read in full. Reading it is all that it is for: when the panel closes, the mail is claimed on
/// the server and leaves the list.
class Panel_Mail_TextSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Panel_Mail_TextSAComponent";

    void ShowMail(std::shared_ptr<Email> email);
    void ShowLog(std::string_view text) const;

    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Body{this, "Text_TMP_Body"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Delete_Mail{this, "Btn_Delete_Mail"};

    std::shared_ptr<Email> curShowMail_;

private:
    void OnStart() override;
    void Exit();
    void Delete();
};
