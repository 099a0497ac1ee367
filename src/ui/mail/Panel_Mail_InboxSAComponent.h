#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class Email;

/// One mail of the list: its title, the day it came, the time until it expires and whether it is read or holds goods.
class Mail_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Mail_ItemSAComponent";
    /// A mail that lasts longer than this shows no count-down.
    static constexpr int64_t kNoCountDownMillis = 525'601'000;

    void Init(std::shared_ptr<Email> email);
    void Load();
    /// "yyyy-MM-dd" of the device's calendar.
    static std::string GetDateTime(uint64_t milliseconds);
    /// Only the largest unit: days, hours or minutes, by the numbered texts.
    static std::string FormatTimeDHM(int64_t seconds);
    void ShowLog(std::string_view text) const;

    View<Button> contentBtn{this, "contentBtn"};
    View<Text> Text_TMP_MailTitle{this, "Text_TMP_MailTitle"};
    View<Text> Text_ReceiveTime{this, "Text_ReceiveTime"};
    View<Text> Text_Countdown{this, "Text_Countdown"};
    View<Node> Icon_Notice_Text{this, "Icon_Notice_Text"};
    View<Node> Icon_Notice_Reward{this, "Icon_Notice_Reward"};
    View<Node> Icon_Notice_Null{this, "Icon_Notice_Null"};
    View<Node> Mark_Hint_Mail{this, "Mark_Hint_Mail"};

    std::shared_ptr<Email> mEmail_;
    std::string endTimerStr;

private:
    void Update() override;
    void ShowCountDown();

    bool mHasAttachment_ = false;
    bool mClickBound_ = false;
};

/// The list of the mail box, with its claim-all and delete-all buttons. It is built anew on "RefreshMailList".
class Panel_Mail_InboxSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Panel_Mail_InboxSAComponent";
    /// While the panel is open the server is asked for new mail once in so many frames.
    static constexpr int kPullFrames = 3600;

    void InitScrollView();
    void GetAllMailRewards();
    void DeleteAllEmails();
    void ShowLog(std::string_view text) const;

    View<ScrollView> Mail_ItemList{this, "Mail_ItemList"};
    View<Mail_ItemSAComponent> Mail_Item{this, "Mail_Item"};
    View<Node> Text_NoMail{this, "Text_NoMail"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Button> Btn_DeleteAll{this, "Btn_DeleteAll"};

    /// Where the rows go: the template's parent in the layout.
    Handle<Node> root;

private:
    /// The fewest rows that the list keeps room for, so that a box of one mail is still a box.
    static constexpr int kLeastRows = 3;

    void OnStart() override;
    void Update() override;
    Routine EnableListNextFrame();
    /// The window stands as tall as its rows need, up to the height that its prefab gives it.
    void FitToRows(int rows);
    /// The buttons shown stand one over the other at the foot, claim-all lowest, and the list reaches down to them.
    void StackButtons();
    int ButtonsShown() const;

    Handle<UiRect> mPanel_;
    float mTallest_ = 0;
    /// With both buttons shown.
    float mAround_ = 0;
    /// How far one button stands over the other: the room that each button shown takes under the list.
    float mButtonStep_ = 0;
};
