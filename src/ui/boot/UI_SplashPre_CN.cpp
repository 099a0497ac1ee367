/*
 * Brings the Chinese edition from its first scene to the splash. OnCreate and OnEnable set up what
 * the start leans on, and Init hands over to the GoSplash routine, which runs DoInit in one go,
 * holds at the age notice on a first start and then loads the scene. The privacy answer comes in
 * from the SDK listener on its own path and ends in the same Settings store that keeps the age
 * mark.
 */
#include "ui/boot/UI_SplashPre_CN.h"

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/session/LanguageSetting.h"
#include "game/session/SpriteAtlasLoading.h"
#include "services/sdk/KeloSdk.h"
#include "services/sdk/KeloSdkListener.h"
#include "ui/boot/UI_SplashPre.h"
#include "ui/menu/prompts/UI_SLTS_12Plus.h"

namespace {

constexpr float kBootSeconds = 3.f;
constexpr std::string_view kLabelName = "Label";

}  // namespace

void UI_SplashPre_CN::OnCreate() {
    SpriteAtlasLoading::RegisterSpriteAtlasManagerCallBack();
    GameManager::LoadNewInstance();
    Input::SetMultiTouch(false);
    if (!mLabelObject_) mLabelObject_ = TransformExtension::GetChildByName(Handle<Node>(&GetNode()), kLabelName);
    // The label stays hidden until DoInit has read the channel, so an unlabelled build does not
    // flash it at the start.
    if (mLabelObject_) mLabelObject_->SetActive(false);
}

void UI_SplashPre_CN::OnEnable() {
    // Removing the old id first leaves one listener when OnEnable runs twice without an OnDisable
    // between.
    KeloSdkListener::OnPrivacyAcceptEvent->Remove(mPrivacyListener_);
    mPrivacyListener_ = KeloSdkListener::OnPrivacyAcceptEvent->Add(this, [this](bool on) { OnPrivacyAccept(on); });
}

void UI_SplashPre_CN::OnDisable() {
    KeloSdkListener::OnPrivacyAcceptEvent->Remove(mPrivacyListener_);
}

void UI_SplashPre_CN::OnStarted() {
    UI_WindowBase::OnStarted();
    UI_SplashPre::PlayTitleMusic();
}

void UI_SplashPre_CN::Init() {
    StartRoutine(GoSplash(), "GoSplash");
}

void UI_SplashPre_CN::DoInit() {
    const std::string chinese(AppFrame::LanguageName(AppFrame::Language::Chinese));
    Localizer::DefaultLanguage = chinese;
    Localizer::Language(chinese);
    Localizer::ReloadLanguage();
    Localizer::InitDestFinder();
    KeloSdk::Instance().Init();
    GameManager::LoadNewInstance();
    Manager<LanguageSetting>().mLocalLanguage_(static_cast<int>(AppFrame::Language::Chinese));
    const std::string channel = KeloSdk::Instance().GetConfig(KeloSdk::CONFIG_KEY_CHANNEL);
    if (mLabelObject_) mLabelObject_->SetActive(channel != kUnlabelledChannel);
}

void UI_SplashPre_CN::OnPrivacyAccept(bool accepted) {
    if (!accepted) return;
    Settings::Current().SetInt("GameProtocolDialog", 1);
    Settings::Current().Save();
}

Routine UI_SplashPre_CN::GoSplash() {
    DoInit();
    Settings& settings = Settings::Current();
    if (settings.GetInt("OfTheRightAge", 0) == 0) {
        // The mark is saved before the notice opens, so a start broken off while it is up does not
        // show it again.
        settings.SetInt("OfTheRightAge", 1);
        settings.Save();
        const Handle<Node> notice =
            UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_SLTS_12Plus::NAME, UILayer::kPopUp);
        co_await UntilDestroyed(notice);
    }
    // The wait counts from the closing of the notice, or from DoInit when there was none.
    co_await Seconds(kBootSeconds);
    // Unlike the other edition's boot, this one leaves the manager to the splash as it is.
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(UI_SplashPre::kSplashScene);
    co_await Until([load] { return load->done; });
}

REGISTER_CLASS(UI_SplashPre_CN, UI_WindowBase);
