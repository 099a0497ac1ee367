/*
 * Drives the settings window and its three pages: the settings themselves, the language and the
 * voice. UI_Setting opens the two smaller pages from buttons on the first. The toggles of the
 * first page write straight into the shared settings and battle objects, while the other two pages
 * note a choice and apply it as they close. Pages tell each other of changes through UI_Manager's
 * named events, such as VoiceTypeChange, which redraws the voice label. The settings are saved to
 * the archive when the window goes.
 */
#include "ui/menu/settings/UI_Setting.h"

#include "data/Edition.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/Settings.h"
#include "engine/input/Input.h"
#include "engine/text/LineBreaks.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/helpers/VibrationHelper.h"
#include "framework/localization/Localizer.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/session/DelayedActions.h"
#include "game/session/LanguageSetting.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerSettings.h"
#include "game/sync/Mailbox.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"
#include "net/NetHost.h"
#include "net/http/NetConfig.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Profile.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/ProfileSections.h"
#include "save/sections/account/SettingsSections.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/menu/profile/SdkProfile.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr int kCopiedTip = 44;
// Named for the toggle and not for the feature: the On tip of a pair shows when the toggle goes
// on, which switches the feature off.
constexpr int kSlowOnTip = 141, kSlowOffTip = 140;
constexpr int kSkipOnTip = 143, kSkipOffTip = 142;
constexpr int kNumbersOnTip = 145, kNumbersOffTip = 144;
constexpr int kSecondsPerDay = 86400;
// Frames between two redraws of the server clock: about one second at 60 frames a second, two at
// 30.
constexpr int kClockFrames = 60;
constexpr float kLanguageOpenSeconds = 0.3f;
constexpr float kLanguageFadeOutSeconds = 0.5f;
constexpr std::string_view kFromSetting = "isFromSetting";
constexpr std::string_view kRedeemWindow = "UI_RedeemCode_Popup";
constexpr std::string_view kVoiceKey = "Voice_Sound";

void ShowTip(int tip) {
    Running<Tips>().ShowTips(tip);
}

void SetActive(View<Node>& node, bool active) {
    // A view without a node is passed over, so a layout may lack one of these parts.
    if (node) node->SetActive(active);
}

void ClearClickResponse() {
    // The manager may be gone while the game shuts down, and there is then no flag to clear.
    if (HasManager()) Manager<CurrentBattle>().IsClickResponse = false;
}

}  // namespace

// The settings page.

void Page_SettingSAComponent::OnStart() {
    Btn_Close->OnClick.Add(this, [this] { ClosePage(); });
    if (const auto backdrop = GetComponent<UI_EventExtend>())
        backdrop->OnClick.Add(this, [this](const PointerEvent&) { ClosePage(); });
    // Drawn before the listeners are added, so that showing the stored state is not taken for a
    // change by the player.
    ShowStates();
    ListenToChanges();
    RefreshVoiceLabel();
    UI_Manager::Listen(this, "VoiceTypeChange", [this] { RefreshVoiceLabel(); });
    SetActive(AppleConnect_Object, false);
    SetActive(Redeem, true);
    SetActive(DeleteSave, false);
    Btn_DeleteSave->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_DeleteSave"); });
    RefreshIdentity();
    UI_Manager::Listen(this, "CheckOpen", [this] { RefreshIdentity(); });
    SetUpAccountRow();
    // The remote switch outranks the edition: when it is on, the language row shows in the China
    // edition too. When it is off, that edition hides the row and others keep it as the layout has
    // it.
    if (KeloSdk::Instance().GetRemoteConfigBoolean("op_force_show_languagesettings")) {
        SetActive(Language, true);
    } else if (Edition::IsChina) {
        SetActive(Language, false);
    }
    Text_Server_Time.SetActive(false);
    Text_Server_Refresh.SetActive(false);
    RefreshServerClock();
    Text_Server_Time.SetActive(true);
    Text_Server_Refresh.SetActive(true);
}

void Page_SettingSAComponent::ClosePage() {
    ClearClickResponse();
    // A page with its own UI_Base runs out through that; otherwise the window around it is closed.
    if (const auto base = GetComponent<UI_Base>()) {
        base->RunOutAction(true);
    } else if (const auto window = GetNode().GetComponentInParent<UI_WindowBase>()) {
        window->Close(true);
    }
}

// Most of these toggles mean "off", so the stored value is turned round: with vibration enabled,
// Btn_Shake is not on. Everything is set silently, because a value that is only being shown must
// not run the handlers, with their tips.
void Page_SettingSAComponent::ShowStates() {
    const PlayerSettings& settings = Running<PlayerSettings>();
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const Handle<SoundManager> sound = SoundManager::GetInstance();
    RedrawQuality();
    Btn_Number->SetOnSilently(!settings.mNewIsShowHurtText_());
    Btn_Shake->SetOnSilently(!settings.mVibrateTag_);
    Btn_Music->SetOnSilently(sound && sound->IsMusicMute());
    Btn_Sound->SetOnSilently(sound && sound->IsSoundMute());
    Btn_Slow->SetOnSilently(!battle.mEnableUntouchSlow_);
    Btn_PickUpExp->SetOnSilently(!settings.mAutoSkipAngleEvil_);
    // The template starts with the first of each pair on; only the second is switched here.
    if (battle.mPlayerControlMode_ == PlayerControlMode::eFollowFinger) Btn_Controls_2->SetOnSilently(true);
    if (battle.mPilotSkillMode_ == PilotSkillMode::eFollowPlayer) Btn_Controls_4->SetOnSilently(true);
}

// Toggles, check marks and pictures all follow from the one stored flag, so the two choices cannot
// both look chosen. Setting them silently also keeps the quality listener, which calls this
// method, from calling itself again.
void Page_SettingSAComponent::RedrawQuality() {
    const bool high = Running<PlayerSettings>().mUseHighQuality_;
    Btn_Quality_Normal->SetOnSilently(!high);
    Btn_Quality_High->SetOnSilently(high);
    SetActive(Checkmark_Normal, !high);
    SetActive(Checkmark_High, high);
    SetActive(Img_Set_Normal, !high);
    SetActive(Img_Set_High, high);
}

void Page_SettingSAComponent::ListenToChanges() {
    // Both toggles lead to the same flag: Normal going off means the same as High going on. A
    // click that switches High off while it is chosen gives high = false, and the redraw then
    // lights Normal.
    const auto quality = [this](bool high) {
        Running<PlayerSettings>().mUseHighQuality_ = high;
        RedrawQuality();
        Manager<RemoteSettings>().ChangeQuality(high, false, false);
    };
    Btn_Quality_High->OnValueChanged.Add(this, [quality](bool on) { quality(on); });
    Btn_Quality_Normal->OnValueChanged.Add(this, [quality](bool on) { quality(!on); });
    Btn_Number->OnValueChanged.Add(this, [](bool on) {
        PlayerSettings& settings = Running<PlayerSettings>();
        settings.mIsShowHurtText_ = !on;
        settings.mIsChangedHurtText_ = true;
        ShowTip(on ? kNumbersOnTip : kNumbersOffTip);
    });
    Btn_Shake->OnValueChanged.Add(this, [](bool on) {
        Running<PlayerSettings>().mVibrateTag_ = !on;
        VibrationHelper::SetVibrationEnable(!on);
    });
    Btn_Music->OnValueChanged.Add(this, [](bool on) { SettingsSections::SetMusicMute(on); });
    Btn_Sound->OnValueChanged.Add(this, [](bool on) { SettingsSections::SetSoundMute(on); });
    Btn_Slow->OnValueChanged.Add(this, [](bool on) {
        Manager<CurrentBattle>().mEnableUntouchSlow_ = !on;
        ShowTip(on ? kSlowOnTip : kSlowOffTip);
    });
    Btn_PickUpExp->OnValueChanged.Add(this, [](bool on) {
        Running<PlayerSettings>().mAutoSkipAngleEvil_ = !on;
        ShowTip(on ? kSkipOnTip : kSkipOffTip);
    });
    // In each pair of controls only the toggle that goes on acts. The one that goes off is
    // ignored, so it cannot set its mode over the new one.
    Btn_Controls_1->OnValueChanged.Add(this, [](bool on) {
        if (on) Manager<CurrentBattle>().SetPlayerControlMode(PlayerControlMode::eOffsetFinger);
    });
    Btn_Controls_2->OnValueChanged.Add(this, [](bool on) {
        if (on) Manager<CurrentBattle>().SetPlayerControlMode(PlayerControlMode::eFollowFinger);
    });
    Btn_Controls_3->OnValueChanged.Add(this, [](bool on) {
        if (on) Manager<CurrentBattle>().SetPilotSkillMode(PilotSkillMode::eStayScreen);
    });
    Btn_Controls_4->OnValueChanged.Add(this, [](bool on) {
        if (on) Manager<CurrentBattle>().SetPilotSkillMode(PilotSkillMode::eFollowPlayer);
    });
    // Each tab sets both panels, so the two events of one switch agree in whatever order they
    // come: Btn_Setting off and Btn_Setting_Game on both leave Bg_Setting_Game showing.
    Btn_Setting->OnValueChanged.Add(this, [this](bool on) {
        SetActive(Bg_Setting, on);
        SetActive(Bg_Setting_Game, !on);
    });
    Btn_Setting_Game->OnValueChanged.Add(this, [this](bool on) {
        SetActive(Bg_Setting_Game, on);
        SetActive(Bg_Setting, !on);
    });
}

void Page_SettingSAComponent::RefreshVoiceLabel() {
    using enum VoiceSetting::VoiceType;
    // Whatever is neither Chinese nor English is shown as Japanese.
    const VoiceSetting::VoiceType voice = Manager<VoiceSetting>().VoiceTypeLanguage();
    // The Chinese voice is named in the player's own script (simplified or traditional).
    Text_TMP_SelectedVoice->SetText(voice == Chinese   ? Localizer::Get("Settings_VoiceChinese")
                                    : voice == English ? std::string("English")
                                                       : std::string("日本語"));
}

void Page_SettingSAComponent::RefreshIdentity() {
    // An id is one word: best fit makes it smaller rather than end its line at a hyphen.
    Text_UID->SetText(engine::KeptWhole(NetHost::Current().LoginUuid()));
    Text_Version->SetText(" " + NetHost::Current().AppVersion() + NetConfig::AddrPrefix() + " ");
}

void Page_SettingSAComponent::RefreshServerClock() {
    // The time since the server's day began, from the seconds that remain of it: with 3600 left,
    // 86400 - 3600 = 82800 seconds, or 23 hours. If nothing has elapsed, the text keeps what it
    // showed.
    const int32_t elapsed = kSecondsPerDay - Manager<Calendar>().TodayReamaingSeconds();
    if (elapsed > 0) Text_Server_Time->SetText(Calendar::FormatTimeHMS(elapsed));
}

void Page_SettingSAComponent::Update() {
    if (Time::FrameCount() % kClockFrames == 0) RefreshServerClock();
}

// The two account buttons are a pair of which one is visible, chosen here by the stored login flag
// and switched later by the logout click and by OnSnsEvent.
void Page_SettingSAComponent::SetUpAccountRow() {
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    Btn_FbLogin->GetNode().SetActive(!social.islogin());
    Btn_FbLogout->GetNode().SetActive(social.islogin());
    Btn_FbLogin->OnClick.Add(this, [] { KeloSdk::Instance().Login(); });
    Btn_FbLogout->OnClick.Add(this, [this] {
        KeloSdk::Instance().Logout();
        Btn_FbLogin->GetNode().SetActive(true);
        Btn_FbLogout->GetNode().SetActive(false);
        // The id, name and picture stay until the next sign-in overwrites them.
        Manager<SocialAccount>().mFbInformation_->set_islogin(false);
        // The flag is cleared before the save, and the save comes before the sync, so that both
        // work with the signed-out state. The event comes last, when listeners can already read
        // it.
        ProfileSections::SaveFbLoginData(CurrentArchive(), true);
        Manager<ServerSync>().Sync();
        UI_Manager::Refresh("RefreshFbLogin");
    });
    SetActive(Redeem, true);
    Btn_Redeem->OnClick.Add(this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(kRedeemWindow); });
    Btn_Copy->OnClick.Add(this, [] {
        const std::string id = NetHost::Current().LoginUuid();
        Input::SetClipboard(id);
        Log::Info("**** copyed {}", id);
        ShowTip(kCopiedTip);
    });
}

void Page_SettingSAComponent::OnEnable() {
    // Added when the page is enabled and removed when it is disabled, so a page that is switched
    // off and on again does not handle one login twice.
    mSnsListener_ =
        KeloSdkListener::OnSNSEvent->Add(this, [this](KeloSdk::SnsEventType kind, int id) { OnSnsEvent(kind, id); });
}

void Page_SettingSAComponent::OnDisable() {
    KeloSdkListener::OnSNSEvent->Remove(mSnsListener_);
}

// A failed login is only logged, and other kinds of event are ignored. After a success the profile
// is read into the shared record and marked as signed in before it is saved and synced. The
// refresh carries isFromSetting, so that its listeners can tell a login made here.
void Page_SettingSAComponent::OnSnsEvent(KeloSdk::SnsEventType kind, int) {
    if (kind == KeloSdk::SnsEventType::LoginFailed) return Log::Info("------------login fail");
    if (kind != KeloSdk::SnsEventType::LoginSuccess) return;
    Btn_FbLogin->GetNode().SetActive(false);
    Btn_FbLogout->GetNode().SetActive(true);
    KeloSdk& sdk = KeloSdk::Instance();
    if (!sdk.IsLogin()) return;
    FbInformation& social = *Manager<SocialAccount>().mFbInformation_;
    ReadSdkProfile(social);
    social.set_islogin(true);
    Log::Info("--------setPicURL--{}", social.fbpicture());
    ProfileSections::SaveFbLoginData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    UI_Manager::Refresh("RefreshFbLogin", std::string(kFromSetting));
    Log::Info("------------login success");
}

REGISTER_CLASS(Page_SettingSAComponent, Component);

// The language page.

void Page_LanguageSAComponent::OnStart() {
    Btn_Close->OnClick.Add(this, [this] { ClosePage(); });
}

void Page_LanguageSAComponent::Open() {
    GetNode().SetActive(true);
    // Lowered on each opening, or ClosePage would take the page for one that is still closing and
    // do nothing.
    mClosing_ = false;
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { ClosePage(); });
    const Handle<CanvasGroup> group = GetComponent<CanvasGroup>();
    if (group) {
        group->SetAlpha(0.f);
        Tween(this).Fade(group, 1.f, kLanguageOpenSeconds);
    }
    const Handle<Node> panel(&Bg_Language->GetNode());
    // Starts with no height and full width, so the panel unfolds vertically; eOutBack carries it a
    // little past full size before it settles.
    panel->SetLocalScale(Vec3(1.f, 0.f, 1.f));
    Tween(this).Scale(panel, Vec3(1.f), kLanguageOpenSeconds).SetEase(Ease::eOutBack);
    // The rest is done on the first opening only. Run again, it would add a second listener to
    // each toggle.
    if (std::exchange(mShown_, true)) return;

    // A toggle's place in this list is used as its Language value, so the children must stand in
    // the order of that enum. Children without a Toggle are skipped and take no number.
    if (mLanguageToggles.empty()) {
        if (const auto list = GetNode().FindDescendant("Languages")) {
            for (const Handle<Node>& child : list->Children()) {
                if (const auto toggle = child->GetComponent<Toggle>()) mLanguageToggles.push_back(toggle);
            }
        }
    }
    const int current = Manager<LanguageSetting>().mLocalLanguage_();
    mSwitchedLanguage = static_cast<AppFrame::Language>(current);
    // A stored language outside the list selects nothing. The toggle is set silently and before
    // the listeners are added, so the present language does not count as a change.
    if (current >= 0 && current < static_cast<int>(mLanguageToggles.size()))
        mLanguageToggles[current]->SetOnSilently(true);
    for (int i = 0; i < static_cast<int>(mLanguageToggles.size()); ++i) {
        // Only notes the choice; nothing is loaded until the page closes, so the player may go
        // through several languages first. The mail flag stays up even if the player ends on the
        // language they began with.
        mLanguageToggles[i]->OnValueChanged.Add(this, [this, i](bool on) {
            if (!on) return;
            isChangeEmail = true;
            mSwitchedLanguage = static_cast<AppFrame::Language>(i);
        });
    }
}

void Page_LanguageSAComponent::ClosePage() {
    // Stops a second close while the page is still folding up, by button or back key, which would
    // apply the language twice.
    if (std::exchange(mClosing_, true)) return;
    if (const Handle<CanvasGroup> group = GetComponent<CanvasGroup>())
        Tween(this).Fade(group, 0.f, kLanguageFadeOutSeconds);
    const Handle<Node> panel(&Bg_Language->GetNode());
    // The end hangs on this shrink of 0.3 seconds, not on the longer fade of 0.5. The language is
    // applied last, as that may remove the whole window.
    Tween(this).Scale(panel, Vec3(1.f, 0.f, 1.f), kLanguageOpenSeconds).SetEase(Ease::eInBack).OnComplete([this] {
        GetNode().SetActive(false);
        if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
        ApplyLanguage();
    });
}

void Page_LanguageSAComponent::ApplyLanguage() {
    LanguageSetting& language = Manager<LanguageSetting>();
    const int chosen = static_cast<int>(mSwitchedLanguage);
    // An unchanged choice ends here, so merely looking at the page does not rebuild the menu.
    if (chosen == language.mLocalLanguage_()) return;
    language.mLocalLanguage_(chosen);
    Localizer::Language(AppFrame::LanguageName(mSwitchedLanguage));
    // The new texts are loaded now, not only with the menu that the reload builds: the curtain and the loading
    // screen come first, and their tip is to be read in the language that the player has just chosen.
    Localizer::InitDestFinder();
    language.mNeedReloadLanguage_ = true;
    // This removes the window that holds the page, so the steps below use only managers and no
    // member of the page.
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_Setting::NAME, true);
    Manager<CurrentBattle>().SetGameState(GameState::eNormal);
    // The curtain closes and the menu is built again, in the new language.
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void Page_LanguageSAComponent::OnDestroy() {
    // Gone with its window while open, it must not be closed by the back key later.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The mails are pulled again only if a language toggle was switched on, and not while the game
    // is shutting down.
    if (!isChangeEmail || !HasManager() || Engine::Current().IsQuitting()) return;
    PlaneTcpOp::PullEmailList(nullptr, [](const SharedList<Email>& mails) {
        // Asked again because the reply may come when the managers have gone.
        if (HasManager()) Running<Mailbox>().CheckEmails(mails, false);
    });
}

REGISTER_CLASS(Page_LanguageSAComponent, Component);

// The voice page.

void Page_VoiceSAComponent::OnStart() {
    Btn_Close->OnClick.Add(this, [this] { ClosePage(); });
}

void Page_VoiceSAComponent::Open() {
    GetNode().SetActive(true);
    if (std::exchange(mShown_, true)) return;
    // The toggle is set a frame after the page is switched on. The page may have gone by then,
    // hence the handle. Later openings skip this and keep the toggles as the player left them.
    Manager<DelayedActions>().PushActionNextFrame([self = Handle<Page_VoiceSAComponent>(this)] {
        if (!self) return;
        using enum VoiceSetting::VoiceType;
        const VoiceSetting::VoiceType voice = Manager<VoiceSetting>().VoiceTypeLanguage();
        (voice == Chinese ? self->Btn_zhCN : voice == English ? self->Btn_en : self->Btn_jp)->SetOn(true);
    });
}

void Page_VoiceSAComponent::ClosePage() {
    using enum VoiceSetting::VoiceType;
    // The choice is read from the toggles only now, at the close; with neither English nor Chinese
    // on, it is Japanese.
    const VoiceSetting::VoiceType voice = Btn_en->IsOn() ? English : Btn_zhCN->IsOn() ? Chinese : Japene;
    // Set before the save and the event: the label on the settings page asks the manager for the
    // voice as soon as VoiceTypeChange arrives.
    Manager<VoiceSetting>().mVoiceType_ = voice;
    SettingsSections::SaveSettingInfo(CurrentArchive(), true);
    // The voice is also kept outside the archive, as a number in the engine's own settings.
    engine::Settings::Current().SetInt(kVoiceKey, static_cast<int>(voice));
    engine::Settings::Current().Save();
    UI_Manager::Refresh("VoiceTypeChange");
    GetNode().SetActive(false);
}

REGISTER_CLASS(Page_VoiceSAComponent, Component);

// The window.

void UI_Setting::Init() {
    Page_Setting->Btn_Language->OnClick.Add(this, [this] { Page_Language->Open(); });
    Page_Setting->Btn_Voice->OnClick.Add(this, [this] { Page_Voice->Open(); });
    // Both pages start hidden and are shown by their Open methods, which also do their first
    // set-up.
    Page_Language->GetNode().SetActive(false);
    Page_Voice->GetNode().SetActive(false);
    // The back key clears the click flag like the page's own close button, then lets the window
    // run out if it has a UI_Window, or closes it directly.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] {
        ClearClickResponse();
        if (const auto window = GetComponent<UI_Window>()) {
            window->RunOutAction();
        } else {
            Close(true);
        }
    });
}

void UI_Setting::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    // The toggle handlers do not call SaveSettingInfo themselves; it is done once here, however
    // the window was closed. Without the managers the save is skipped.
    if (HasManager()) SettingsSections::SaveSettingInfo(CurrentArchive(), true);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Setting, UI_WindowBase);
