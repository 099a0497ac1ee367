#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/session/AppFrame.h"
#include "game/session/VoiceSetting.h"
#include "services/sdk/KeloSdk.h"

/// The general and game tabs of the settings: quality, language and voice rows, the account, the redeem code, the
/// player id and the server clock; then the switches of sound, music, vibration, slow-down, the angel and devil
/// offers and damage numbers, and the two control choices. Every switch of the game tab is on when its feature is off.
class Page_SettingSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Page_SettingSAComponent";

    View<Toggle> Btn_Setting{this, "Btn_Setting"};
    View<Toggle> Btn_Setting_Game{this, "Btn_Setting_Game"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Bg_Setting{this, "Bg_Setting"};
    View<Node> LanguageObj{this, "LanguageObj"};
    View<Node> Language{this, "Language"};
    View<Button> Btn_Language{this, "Btn_Language"};
    View<Text> Text_TMP_SelectedLanguage{this, "Text_TMP_SelectedLanguage"};
    View<Button> Btn_Voice{this, "Btn_Voice"};
    View<Text> Text_TMP_SelectedVoice{this, "Text_TMP_SelectedVoice"};
    View<Node> AppleConnect_Object{this, "AppleConnect_Object"};
    View<Button> Btn_FbLogin{this, "Btn_FbLogin"};
    View<Button> Btn_FbLogout{this, "Btn_FbLogout"};
    View<Node> Btn_LoginCN{this, "Btn_LoginCN"};
    View<Node> Btn_LogoutCN{this, "Btn_LogoutCN"};
    View<Toggle> Btn_Quality_Normal{this, "Btn_Quality_Normal"};
    View<Node> Checkmark_Normal{this, "Checkmark_Normal"};
    View<Node> Img_Set_Normal{this, "Img_Set_Normal"};
    View<Toggle> Btn_Quality_High{this, "Btn_Quality_High"};
    View<Node> Checkmark_High{this, "Checkmark_High"};
    View<Node> Img_Set_High{this, "Img_Set_High"};
    View<Node> Redeem{this, "Redeem"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Button> Btn_Copy{this, "Btn_Copy"};
    View<Text> Text_UID{this, "Text_UID"};
    View<Node> Text_Server_Refresh{this, "Text_Server_Refresh"};
    View<Text> Text_Server_Time{this, "Text_Server_Time"};
    View<Text> Text_Version{this, "Text_Version"};
    View<Node> DeleteSave{this, "DeleteSave"};
    View<Button> Btn_DeleteSave{this, "Btn_DeleteSave"};
    View<Node> Bg_Setting_Game{this, "Bg_Setting_Game"};
    View<Toggle> Btn_Sound{this, "Btn_Sound/Track"};
    View<Toggle> Btn_Music{this, "Btn_Music/Track"};
    View<Toggle> Btn_Shake{this, "Btn_Shake/Track"};
    View<Toggle> Btn_Slow{this, "Btn_Slow/Track"};
    View<Toggle> Btn_PickUpExp{this, "Btn_PickUpExp/Track"};
    View<Toggle> Btn_Number{this, "Btn_Number/Track"};
    View<Node> Controls_Move{this, "Controls_Move"};
    View<Toggle> Btn_Controls_1{this, "Btn_Controls_1"};
    View<Toggle> Btn_Controls_2{this, "Btn_Controls_2"};
    View<Node> Controls_Skill{this, "Controls_Skill"};
    View<Toggle> Btn_Controls_3{this, "Btn_Controls_3"};
    View<Toggle> Btn_Controls_4{this, "Btn_Controls_4"};

    void RefreshVoiceLabel();
    void RefreshIdentity();
    void RefreshServerClock();
    /// For a signed-in result of the social network.
    void OnSnsEvent(KeloSdk::SnsEventType kind, int id);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ShowStates();
    void ListenToChanges();
    void RedrawQuality();
    void SetUpAccountRow();
    void ClosePage();

    ListenerId mSnsListener_ = ListenerId::eNone;
};

/// The languages of the texts, one toggle each in the order of AppFrame::Language. The choice is applied as the page
/// closes: the menu is built again in the new language.
class Page_LanguageSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Page_LanguageSAComponent";

    void Open();
    void ClosePage();
    AppFrame::Language GetSelectedLanguage() const { return mSwitchedLanguage; }

    AppFrame::Language mSwitchedLanguage = AppFrame::Language::Chinese;
    std::vector<Handle<Toggle>> mLanguageToggles;
    /// A toggle has been switched on, so the mail is fetched again in the language chosen.
    bool isChangeEmail = false;

    View<Image> Bg_Language{this, "Bg_Language"};
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Toggle> Btn_en{this, "Btn_en"};
    View<Toggle> Btn_zhCN{this, "Btn_zhCN"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void ApplyLanguage();

    bool mShown_ = false;
    bool mClosing_ = false;
};

/// The language of the pilots' voices, kept as the page closes.
class Page_VoiceSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Page_VoiceSAComponent";

    void Open();
    void ClosePage();

    View<Image> Bg_Voice{this, "Bg_Voice"};
    View<Text> Text_TMP_Title{this, "Text_TMP_Title"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Toggle> Btn_en{this, "Btn_en"};
    View<Toggle> Btn_zhCN{this, "Btn_zhCN"};
    View<Toggle> Btn_jp{this, "Btn_jp"};

private:
    void OnStart() override;

    bool mShown_ = false;
};

/// The settings pop-up of the main menu, which holds the three pages. Closing it saves the settings.
class UI_Setting final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Setting";

    void Init() override;

    View<Page_SettingSAComponent> Page_Setting{this, "Page_Setting"};
    View<Page_LanguageSAComponent> Page_Language{this, "Page_Language"};
    View<Page_VoiceSAComponent> Page_Voice{this, "Page_Voice"};

private:
    void OnDisposed() override;
};
