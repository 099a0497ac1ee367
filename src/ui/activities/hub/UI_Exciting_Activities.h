#pragma once

#include <array>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/windows/UI_WindowBase.h"

class GoTo_EventSAComponent;

/// The hub of rewards, offers and timed activities: a strip of tabs that scrolls sideways with paging arrows, each
/// tab showing its page. It opens on one tab when asked, and hosts the go-to panel of a timed activity and the rules
/// of a subscription.
class UI_Exciting_Activities final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Exciting_Activities";

    /// The positions by which callers name the tabs; the strip lays them out in this order.
    enum TabPosition {
        eWonderfulActivity = 0,
        eLoyaltyCard = 1,
        eDailyGift = 2,
        eFreeRewards = 3,
        eMonthlyPack = 4,
        eLevelFund = 5,
        eDailyReward = 6,
        eVip = 7,
        kTabCount = 8,
    };
    /// What a tab is called in the layout, and the page that it shows.
    struct TabNames {
        std::string_view tab;
        std::string_view page;
    };
    static constexpr std::array<TabNames, kTabCount> kTabs{{
        {"WonderfulActivity_Item", "WonderfulActivity_Ex"},
        {"LoyaltyCard_Item", "LoyaltyCard_CN_Ex"},
        {"DailyGift_Item", "DailyGift_Ex"},
        {"FreeRewards_Item", "FreeRewards_Ex"},
        {"Monthly_Pack_Item", "Monthly_Pack_Ex"},
        {"Levelup_Item", "Levelup_Ex"},
        {"DailyReward_Item", "DailyReward_Ex"},
        {"Vip_Item", "Vip_Ex"},
    }};

    /// Opens the hub on "PopUp" at one tab; with `isShowOtherItem` false the other tabs are hidden.
    static Handle<UI_Exciting_Activities> OpenAt(int index, bool isShowOtherItem = true);

    void Init() override;
    /// Takes effect when the window initialises: call it in the frame that made the window.
    void GoToSelectItem(int index, bool isShowOtherItem);
    void ShowSubscriptionRule();

    Handle<Node> CurrentPage() const { return mCurrentPage; }
    Handle<Node> TabAt(int index) const;
    /// The normalised step of one paging arrow; 0 when the tabs fit or none is shown.
    float PageStep() const { return mPageStep_; }

private:
    void OnDisposed() override;

    void AskForgingProgress();
    void SetUpTabs();
    void OnTabChanged(int index, bool isOn);
    void CheckTab(int index);
    void CheckFirstVisibleTab();
    Routine InitLeftRightButton();
    void Page(float direction);
    void OnBackKey();
    void ShowGoTo(std::string_view type);

    Handle<Node> mCurrentPage;
    bool mIsGoTo_ = false;
    int mGoToIndex_ = 0;
    bool mIsShowOtherItem = true;
    /// By position; empty where the layout has no such tab.
    std::array<Handle<Node>, kTabCount> mCheckBoxItemList_{};
    std::array<Handle<Node>, kTabCount> mPageList_{};
    float mPageStep_ = 0.f;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<ScrollView> Tabs{this, "Tabs"};
    View<Node> Pages{this, "Pages"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Node> Subscription_Rule{this, "Subscription_Rule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Button> Bg_Rule{this, "Bg_Rule"};
    View<Button> Btn_TermsOfUse{this, "Btn_TermsOfUse"};
    View<Button> Btn_PrivacyPolicy{this, "Btn_PrivacyPolicy"};
    View<Node> Btn_Restore{this, "Btn_Restore"};
    View<GoTo_EventSAComponent> GoTo_Event{this, "GoTo_Event"};
};
