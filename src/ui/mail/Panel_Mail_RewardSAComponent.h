#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ops/OperationTypes.h"

class BaseItemData;
class Email;
class ItemShow;

/// A mail with goods: its text and what it holds, which the player claims here. It counts as read when it is first
/// shown, and can be deleted once its goods are claimed, or when it has expired.
class Panel_Mail_RewardSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Panel_Mail_RewardSAComponent";

    void ShowMail(std::shared_ptr<Email> email);
    void CloseThis();
    /// Shows the goods that a claim brought, and reports them.
    static void GrantAndReport(const PlaneTcp::ItemList& items);
    void ShowLog(std::string_view text) const;

    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Text> Text_TMP_Body{this, "Text_TMP_Body"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Node> MailReward_List{this, "MailReward_List"};
    View<Node> ScrollContent{this, "ScrollContent"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_Delete_Reward{this, "Btn_Delete_Reward"};
    View<Button> Btn_Close{this, "Btn_Close"};

    std::shared_ptr<Email> mMail_;
    std::vector<std::shared_ptr<BaseItemData>> mRewards_;
    std::vector<Handle<ItemShow>> mShowItems;

private:
    void OnStart() override;
    void OnDestroy() override;
    void Claim();
    void Delete();
    void ShowButtons(bool claimable);
    void ClearCells();
};
