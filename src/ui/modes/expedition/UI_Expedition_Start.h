#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/expedition/ExpeditionModeData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ExpeditionDifficultyData;

/// The event of one cell of the expedition's map: its picture, title, text and stamina. The start button pays the
/// stamina once and starts the event: a battle through the server, the angel, the demon or the merchant in their
/// windows, a question, or for an unknown cell a draw of one of six events that it becomes for good.
class UI_Expedition_Start final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_Start";
    /// The tip of a refused request, which the network layer's own message stands for.
    static constexpr int kFailedTip = 168;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void SetExpeditionEventType(std::shared_ptr<ExpeditionModeData> data) { mExpData_ = std::move(data); }
    void CreateModeByType(ExpeditionEventType type, bool isCreate, bool isShow);
    void CreateRandomMode();
    /// Starts the event of the cell. `rolled` for the event that an unknown cell became, which is paid already.
    void ChooseEvent(bool rolled = false);
    bool IsDrawing() const { return mDrawing_; }
    /// True when the expedition's downloads are there, and runs the action at once; else the download prompt opens
    /// and the action runs once they have come.
    static bool CheckExpeditionStageBundle(std::function<void()> action);

    /// The map's own cell: a change of its type changes the map.
    std::shared_ptr<ExpeditionModeData> mExpData_;

    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Level_Desc{this, "Level_Desc"};
    View<Text> Text_SpNum{this, "Text_SpNum"};
    View<Node> LevelInfo{this, "LevelInfo"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void OnDisposed() override;
    void Pay();
    void StartEvent(ExpeditionEventType type, bool rolled);
    void EnterBattle(ExpeditionEventType type, int refund);
    Routine StartRandomEffect();
    void AsyncAddStatusModel(ExpeditionEventType type, const std::string& path, std::string name, bool shown);
    void CloseSelf();

    std::shared_ptr<ExpeditionDifficultyData> mDiffiData_;
    std::string mSpText_;
    std::vector<ExpeditionEventType> mRandomEventTypeList_;
    std::map<ExpeditionEventType, Handle<Node>> mEventModeObjectDic_;
    std::map<std::string, Handle<Node>, std::less<>> mRandomEventModeDic_;
    /// Pictures asked for and not yet arrived or failed; the draw waits until none is left.
    int mPicturesPending_ = 0;
    bool mDrawing_ = false;
};
