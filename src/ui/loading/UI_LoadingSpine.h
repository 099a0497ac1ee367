#pragma once

#include "engine/animation/animator/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The curtain of a scene change. It closes over the old scene and then hands over to the loading scene; in the new
/// scene a fresh one waits until the scene is ready, opens and removes itself. Its animation ignores the time scale.
class UI_LoadingSpine final : public UI_WindowBase {
public:
    static constexpr const char* kClosing = "Loading_New_Statr";
    static constexpr const char* kOpening = "Loading_New_End";
    /// The new scene is given this long, in scaled seconds, to say that it is ready.
    static constexpr float kWaitToOpenSeconds = 8.f;
    static constexpr double kLeastClosedSeconds = 2;

    void Init() override;
    void Update() override;

    void ShowClose();
    void ShowOpen();
    /// A plain fade to black into the loading scene, for the first battle of a new player.
    void ShowFirstEnterBattle();

    bool IsClose = false;
    bool OpTag = false;

private:
    void OnDisposed() override;
    Routine WaitToOpen();
    void PlayLoadingSound() const;
    void ShowTip(bool drawNew);

    View<Animator> Loading_New{this, "Loading_New"};
    View<Text> Text_TMP_Tips_New{this, "Text_TMP_Tips_New"};
    View<Node> PanelBlack{this, "PanelBlack"};

    bool mDoUpdate_ = false;
    bool mWaitToOpenVar_ = false;
    float mWaitToOpenCheckTime_ = 0.f;
};
