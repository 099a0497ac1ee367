#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class HVPageView;

/// The bar across the top of the main menu: avatar, level and experience in the membership frame, stamina with the
/// count-down to the next point, gold and gems, and their shortcuts. It also runs the stamina's recovery once a
/// second while the menu is up, and switches the menu's pages when other code asks it to.
class TopbarSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "TopbarSAComponent";

    void RefreshExpAndLevel();
    void RefreshStaminaAndMoney();
    void RefreshLevelFrames();
    /// `from` is the refresh's text: "isFromSetting" takes the social profile as stored, without asking the SDK.
    void RefreshAvatar(const std::string& from = {});
    /// Seconds per stamina point now: half while the honour card runs.
    int RecoverPeriod() const;
    /// Books the stamina that has come due and shows the wait for the next point, as the bar does once a second.
    void RecoverStamina();

    Handle<HVPageView> mPageView;
    Handle<Node> mMainMenu;
    int mStaminaRecoverTime_ = 720;
    /// Seconds towards the next tick; it starts near 1 so that the first tick comes soon.
    float timeInterval = 0.9f;

    View<Button> Bg_Player{this, "Bg_Player"};
    View<Slider> Bg_Exp{this, "Bg_Exp"};
    View<Text> Text_TMP_PlayerLevel{this, "Text_TMP_PlayerLevel"};
    View<Node> Bg_Level_Normal{this, "Bg_Level_Normal"};
    View<Node> Bg_Level_Super{this, "Bg_Level_Super"};
    View<Node> Bg_Level_Glod{this, "Bg_Level_Glod"};
    View<Node> Bg_Level_Silver{this, "Bg_Level_Silver"};
    View<Image> Img_Avatar{this, "Img_Avatar"};
    View<Button> Btn_Sp_Add{this, "Btn_Sp_Add"};
    View<Text> Text_TMP_SpNum{this, "Text_TMP_SpNum"};
    View<Text> Text_TMP_Time{this, "Text_TMP_Time"};
    View<Node> ConsumeSp{this, "ConsumeSp"};
    View<Text> Text_TMP_CostNum{this, "Text_TMP_CostNum"};
    View<Button> Btn_Coin_Add{this, "Btn_Coin_Add"};
    View<Text> Text_TMP_CoinNum{this, "Text_TMP_CoinNum"};
    View<Button> Btn_Gem_Add{this, "Btn_Gem_Add"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};

private:
    void OnStart() override;
    void Update() override;
    void ListenAll();
    void SkipToPage(const std::string& text);
    void ShowShopGroup(int group);
    void OnSpConsumed(const std::string& text);
    static void ShowLog(std::string_view text);

    std::string mRankLvStr;
};
