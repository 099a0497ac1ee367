#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class Activity;

/// One level of the illegal zone's map: cleared, the current one, locked, or a slot whose level is coming. A tap
/// opens the level's entry window, or collects the zone's finished sweep.
class IllegalZone_Level_ItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<Activity> activity, int levelRow, int index);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();

    int LevelRow() const { return mAcID; }
    int Index() const { return mIndex; }

private:
    void OnStart() override;
    void Update() override;
    void Draw();
    void OnClick();
    bool IsCleared() const;

    std::shared_ptr<Activity> mActivityData;
    int mAcID = -1;
    int mIndex = 0;
    float timeInterval = 1.1f;

    View<Button> SrcType{this, "."};
    View<Text> Level_Num{this, "Level_Num"};
    View<Node> Level_Complete{this, "Level_Complete"};
    View<Node> Level_Now{this, "Level_Now"};
    View<Node> Level_Locked{this, "Level_Locked"};
    View<Node> Level_ComingSoon{this, "Level_ComingSoon"};
    View<Node> Mark_Hint_IllegalZone_Level{this, "Mark_Hint_IllegalZone_Level"};
    View<Node> Mark_Sweep_IllegalZone{this, "Mark_Sweep_IllegalZone"};
};

/// The illegal zone's map: one cell for each point of the map, the zone's levels in their order and the slots still to
/// come, the free entries left, and the zone's board.
class UI_IllegalZone_Main final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_IllegalZone_Main";
    /// The zone's sweep is kept under its sweep type.
    static constexpr int kSweepKey = 4;

    void InitWithData(std::shared_ptr<Activity> activity) { mActivityData = std::move(activity); }
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override;

    const std::vector<Handle<IllegalZone_Level_ItemSAComponent>>& Cells() const { return mCells_; }

    /// Collects the zone's one sweep, whatever level it flew, when it has finished: false when there is none to
    /// collect. `after` runs once the record is gone.
    static bool ClaimFinishedSweep(std::function<void()> after);

    std::shared_ptr<Activity> mActivityData;

private:
    void OnDisposed() override;
    void InitIllegalPoint();
    void AddCell(int row, int slot);

    View<Node> MapScrollView{this, "MapScrollView"};
    View<Node> LevelGroup{this, "LevelGroup"};
    View<Node> MapPoints{this, "MapPoints"};
    View<IllegalZone_Level_ItemSAComponent> IllegalZone_Level_Item{this, "IllegalZone_Level_Item"};
    View<Text> Text_Atitvity_PlayTime{this, "Text_Atitvity_PlayTime"};
    View<Node> Leaderboard{this, "Leaderboard"};
    View<Button> Btn_Back{this, "Btn_Back"};

    /// The map's points, one for each level slot in level order.
    std::vector<Handle<Node>> mIllegalTransPointList;
    std::vector<Handle<IllegalZone_Level_ItemSAComponent>> mCells_;
    std::string mRemainNumberFormatStr_;
};
