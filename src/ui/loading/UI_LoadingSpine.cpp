/*
 * Runs the curtain in one of three ways, chosen by which Show method is called after Init.
 * ShowClose and ShowOpen start a clip and set mDoUpdate_; Update then waits for the clip's end and
 * acts once, going to the loading scene or removing the window according to IsClose.
 * ShowFirstEnterBattle bypasses Update and loads the scene from the end of its own fade.
 */
#include "ui/loading/UI_LoadingSpine.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/SceneTransitions.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/Tips.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr float kBlackoutSeconds = 1.f;
constexpr const char* kLoadingScene = "Scene_Loading";

// A free routine started on the manager, so it does not depend on the window that it removes at
// its end.
Routine LoadLoadingScene() {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(kLoadingScene);
    co_await Until([load] { return load->done; });
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, "UI_LoadingSpine", true);
}

}  // namespace

void UI_LoadingSpine::Init() {
    if (Loading_New) Loading_New->SetRealTime(true);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), {});
}

void UI_LoadingSpine::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_LoadingSpine::PlayLoadingSound() const {
    if (HasManager()) Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_Loading_String);
}

void UI_LoadingSpine::ShowTip(bool drawNew) {
    if (!HasManager() || !Text_TMP_Tips_New) return;
    Tips& tips = Running<Tips>();
    // The closing curtain draws a tip and the opening one only reads the current one, so the text
    // can carry over the scene change.
    if (drawNew) tips.RandGameTips();
    Text_TMP_Tips_New->SetText(tips.GetGameTipsText());
}

void UI_LoadingSpine::ShowClose() {
    PlayLoadingSound();
    Loading_New->Play(kClosing);
    IsClose = true;
    mDoUpdate_ = true;
    ShowTip(true);
}

void UI_LoadingSpine::ShowOpen() {
    // Listening starts before the wait, so a ready event during the first two seconds is kept in
    // the flag and opens the curtain as soon as they are over.
    Listen("UI_LoadingOpen", [this] { mWaitToOpenVar_ = true; });
    StartRoutine(WaitToOpen(), "WaitToOpen");
    IsClose = false;
    ShowTip(false);
}

Routine UI_LoadingSpine::WaitToOpen() {
    co_await RealSeconds(kLeastClosedSeconds);
    co_await Until([this] {
        // This limit counts scaled time: at normal speed an unanswered curtain opens after about 2
        // + 8 = 10 s, but at time scale zero the count stands still and only the event opens it.
        mWaitToOpenCheckTime_ += Time::Delta();
        if (mWaitToOpenCheckTime_ > kWaitToOpenSeconds) mWaitToOpenVar_ = true;
        return mWaitToOpenVar_;
    });
    PlayLoadingSound();
    Loading_New->Play(kOpening);
    mDoUpdate_ = true;
    co_await NextFrame();
}

void UI_LoadingSpine::Update() {
    // OpTag makes the hand-over happen once, though the finished clip still reads 1 or more in
    // later frames.
    if (!mDoUpdate_ || OpTag) return;
    if (Loading_New->CurrentState().normalizedTime < 1.f) return;
    OpTag = true;
    if (IsClose) return Manager<SceneTransitions>().GoToSceneLoading();
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, "UI_LoadingSpine", true);
}

void UI_LoadingSpine::ShowFirstEnterBattle() {
    Loading_New->GetNode().SetActive(false);
    PanelBlack->SetActive(true);
    // Keeps Update from acting on the animator, whose node has just been switched off.
    OpTag = true;
    // Without a fade group the curtain would stay black for ever, so the prefab must give it one.
    const Handle<CanvasGroup> group = PanelBlack->GetComponent<CanvasGroup>();
    if (!group) {
        Log::Error("UI_LoadingSpine: PanelBlack has no CanvasGroup, so the first battle cannot start");
        return;
    }
    group->SetAlpha(0.f);
    Tween(this).Fade(group, 1.f, kBlackoutSeconds).RealTime().OnComplete([] {
        analytics::TrackOwnEvent("Funnel_loading");
        facets::CurrentManager().StartRoutine(LoadLoadingScene());
    });
}

REGISTER_CLASS(UI_LoadingSpine, UI_WindowBase);
