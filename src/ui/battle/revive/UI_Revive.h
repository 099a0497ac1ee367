#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// The offer to fly on after the plane is shot down: free with an extra life, for gems, or for a ticket or a video.
/// It holds the battle while it counts five real seconds down; then, or when the player declines, the battle is
/// settled as lost.
class UI_Revive final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Revive";
    static constexpr int kReviveGems = 30;
    /// Seconds between two video revives unless they are always offered.
    static constexpr int64_t kVideoReviveBlockSeconds = 43200;

    /// The kinds the server knows, and what the settlement is told.
    enum class ReviveKind { eFree = 0, eTicket = 1, eGems = 2, eVideo = 3 };

    void Init() override;
    void Update() override;

    int SecondsLeft() const { return totalTime; }
    bool IsHeld() const { return pauseTiming; }

private:
    void OnDisposed() override;
    void RefreshVideoAdShow();
    void GiveUp(bool byPlayer);
    void CloseRevive();
    void ReviveSuccess(ReviveKind kind);
    void FreeRevive();
    void GemRevive();
    void PayGems();
    void VideoRevive();
    void OnAdEventCallBack(KeloSdk::AdEventType event);
    void GrantVideoRevive();
    void BlockVideoRevive();
    void doFailDot();
    /// The server's answer to a request that held the count-down.
    void OnRefused();
    /// Asks the server for a revive of that kind, once at a time, and revives on its yes.
    void Ask(ReviveKind kind, std::function<void()> granted);

    int totalTime = 5;
    float intervalTime = 1.f;
    bool pauseTiming = false;
    bool alreadyFinish_ = false;
    bool mClosing_ = false;
    /// A revive is paid for and waits for the server's word.
    bool mAsking_ = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_Countdown{this, "Text_Countdown"};
    View<Button> Btn_VideoRevive{this, "Btn_VideoRevive"};
    View<Image> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Button> Btn_FreeRevive{this, "Btn_FreeRevive"};
    View<Text> Text_TMP_ReviveCount{this, "Text_TMP_ReviveCount"};
    View<Button> Btn_GemRevive{this, "Btn_GemRevive"};
    View<Text> Text_GemPrice{this, "Text_GemPrice"};
};
