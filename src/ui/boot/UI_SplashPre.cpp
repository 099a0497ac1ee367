/*
 * Runs the boot steps in one pass from Init, then hands over to a coroutine that changes the
 * scene. The steps share state through the settings store: ApplyLanguage leaves a language under
 * "LocalLanguage", and ShowEditionLogo reads that key afterwards, so their order matters on a
 * first start. GoSplash outlasts Init and removes the game manager once the splash scene has
 * loaded.
 */
#include "ui/boot/UI_SplashPre.h"

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"
#include "framework/localization/Localizer.h"
#include "framework/sound/SoundManager.h"
#include "game/GameManager.h"
#include "game/session/SpriteAtlasLoading.h"
#include "game/state/outlets/Analytics.h"
#include "services/sdk/KeloSdk.h"
#include "ui/widgets/avatar/AvatarDownloadManager.h"

namespace {

constexpr float kBootSeconds = 0.1f;
constexpr std::string_view kTitleMusic = "bgm/title";

}  // namespace

void UI_SplashPre::Init() {
    SpriteAtlasLoading::RegisterSpriteAtlasManagerCallBack();
    AvatarDownloadManager::GetInstance();
    GameManager::GetInstance();
    ApplyLanguage();
    ShowEditionLogo(*this);
    PlayTitleMusic();
    KeloSdk::Instance().Init();
    // Analytics waits for its switch, which the splash turns on; this one is sent for the record.
    analytics::TrackEvent("opengl", "version,3.0");
    ShowLog("zqf=== graphicsDeviceType = OpenGLES3");
    GameManager::LoadNewInstance();
    Input::SetMultiTouch(false);
    StartRoutine(GoSplash());
}

// On a first start, a system language with no entry in the dictionary becomes English, which is
// stored for both text and sound. Later starts find that value and write nothing, so a sound
// language stored separately is kept. On both paths the language is set before InitDestFinder
// runs.
void UI_SplashPre::ApplyLanguage() {
    Settings& settings = Settings::Current();
    int stored = settings.GetInt("LocalLanguage", AppFrame::kLanguageNotChosen);
    if (stored == AppFrame::kLanguageNotChosen) {
        const auto language = AppFrame::TransLanguageDic(AppFrame::SystemLanguage());
        stored = static_cast<int>(language.value_or(AppFrame::Language::English));
        Localizer::Language(AppFrame::LanguageName(static_cast<AppFrame::Language>(stored)));
        settings.SetInt("LocalLanguage", stored);
        settings.SetInt("LocalLanguage_Sound", stored);
        Localizer::InitDestFinder();
        settings.Save();
        return;
    }
    Localizer::Language(AppFrame::LanguageName(static_cast<AppFrame::Language>(stored)));
    Localizer::InitDestFinder();
}

void UI_SplashPre::ShowEditionLogo(UI_WindowBase& window) {
    if (Settings::Current().GetInt("LocalLanguage", AppFrame::kLanguageNotChosen) !=
        static_cast<int>(AppFrame::Language::TW)) {
        return;
    }
    const Handle<Node> logo = window.GetNode().FindDescendant(kLogo);
    // The load may finish after the window's logo is gone, so both handles are checked on arrival.
    // If the template fails to load, the default logo stays visible.
    Assets::LoadPrefabAsync(&window, std::string(kTraditionalChineseLogo), [logo](Handle<Node> edition) {
        if (!edition || !logo) return;
        logo->SetActive(false);
        Instantiate(*edition, logo->Parent());
    });
}

void UI_SplashPre::PlayTitleMusic() {
    const Settings& settings = Settings::Current();
    const Handle<SoundManager> sound = SoundManager::GetInstance();
    // A stored 1 means muted. Without the key the mute state is left as it is; setting it before
    // playback keeps a muted player from hearing the opening.
    if (settings.Has("music")) sound->SetMusicMute(settings.GetInt("music") == 1);
    sound->PlayMusicFromResources(kTitleMusic, true);
}

void UI_SplashPre::ShowLog(std::string_view text) {
    Log::Info("[ UI_SplashPre:]{}", text);
}

Routine UI_SplashPre::GoSplash() {
    co_await Seconds(kBootSeconds);
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(kSplashScene);
    // The manager stays alive until the load reports done; the lambda holds its own reference to
    // the load while it is polled.
    co_await Until([load] { return load->done; });
    // The splash makes a manager of its own.
    if (const Handle<GameManager> manager = GameManager::GetInstance()) {
        manager->SetEnabled(true);
        manager->GetNode().DestroyNow();
    }
    ShowLog(Format("jx**** GoSplash  gm : {0}", GameManager::IsInstantiated()));
}

REGISTER_CLASS(UI_SplashPre, UI_WindowBase);
