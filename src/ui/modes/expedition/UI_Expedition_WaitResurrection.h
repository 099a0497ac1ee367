#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// The wait after a lost expedition battle: an hour for each revive counted and one more, half an hour less for each
/// movie ticket or video, or over at once for a gem a whole minute left.
class UI_Expedition_WaitResurrection final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_WaitResurrection";
    static constexpr int64_t kWaitSeconds = 3600;
    static constexpr int64_t kCutSeconds = 1800;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void RefreshVideoAdShow();
    int CostGems() const { return mCostGemCount_; }

    View<Text> Text_Time{this, "Text_Time"};
    View<Button> Btn_SkipVideo{this, "Btn_SkipVideo"};
    View<Image> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};
    View<Image> Icon_Video{this, "Icon_Video"};
    View<Text> Text_VideoTime{this, "Text_VideoTime"};
    View<Button> Btn_SkipGem{this, "Btn_SkipGem"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> SkeletonView_npc_2{this, "SkeletonView_npc_2"};
    View<Node> SkeletonView_npc_2_en{this, "SkeletonView_npc_2_en"};

private:
    void Update() override;
    void OnDisposed() override;
    void SkipByVideo();
    void SkipByGems();
    void OnAdEventCallBack(KeloSdk::AdEventType type);
    static void Shortened(const Handle<UI_Expedition_WaitResurrection>& window);
    void CloseSelf();

    int64_t mCdTime_ = 0;
    int mCostGemCount_ = 0;
};
