#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/expedition/ExpeditionModeData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

/// A cell of the expedition's map: its button, under which the cell's pictures are loaded by their roles.
class Expedition_Level_ItemSAComponent final : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    View<Button> SrcType{this, "SrcType"};
};

/// The expedition's map: 44 cells in five columns from the start at the foot of the middle column to the boss at
/// its top, the player's place, the boxes of the three difficulties and the time left of the activity. A cell that
/// can be entered opens its event, or the wait after a lost battle.
class UI_Expedition_Main final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_Main";
    static constexpr int mCell_ = 5;
    /// The base pictures of all cells, which the fade-in waits for.
    static constexpr int kAllCells = 44;

    /// Before the window starts: the activity's end, in ms, and whether the cells fade in.
    void SetActivityEndTime(uint64_t time, bool isShowEffect);
    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    std::shared_ptr<ExpeditionModeData> GetExpeditionDataByPos(int col, int row) const;
    void RefreshItemUI();
    void RefeshBoxStatus();
    void GoToItem();
    void ClickGrid(const std::shared_ptr<ExpeditionModeData>& emd);
    void SetIsInGame(bool isInGame);

    /// The cell drawn for a column and a row; null outside the map.
    Handle<Expedition_Level_ItemSAComponent> CellAt(int col, int row) const;
    /// A route drawn from one cell to a cell that passing it opens; lit once its first cell is passed.
    struct Route {
        std::pair<int, int> from, to;
        Handle<Image> line;
    };
    const std::vector<Route>& Routes() const { return mRoutes_; }
    bool IsFading() const { return mIsOpenFadeEffect_; }
    int LoadedBasePictures() const { return mAysncResCount_; }

    View<Text> Text_Time{this, "Text_Time"};
    View<Node> Expedition_Level_Item{this, "Expedition_Level_Item"};
    View<Node> Expedition_Level_Routes{this, "Expedition_Level_Routes"};
    View<Node> Expedition_Level_List_L2{this, "Expedition_Level_List_L2"};
    View<Node> Expedition_Level_List_L1{this, "Expedition_Level_List_L1"};
    View<Node> Expedition_Level_List_M{this, "Expedition_Level_List_M"};
    View<Node> Expedition_Level_List_R1{this, "Expedition_Level_List_R1"};
    View<Node> Expedition_Level_List_R2{this, "Expedition_Level_List_R2"};
    View<ScrollView> ScrollView_Map{this, "Expedition_Level_List"};
    View<Node> EasyChest{this, "EasyChest"};
    View<Node> NromalChest{this, "NromalChest"};
    View<Node> HardChest{this, "HardChest"};
    View<Node> Icon_EasyChest_Unselected{this, "Icon_EasyChest_Unselected"};
    View<Node> Icon_EasyChest_Selected{this, "Icon_EasyChest_Selected"};
    View<Node> Icon_EasyChest_Got{this, "Icon_EasyChest_Got"};
    View<Node> Icon_NromalChest_Unselected{this, "Icon_NromalChest_Unselected"};
    View<Node> Icon_NromalChest_Selected{this, "Icon_NromalChest_Selected"};
    View<Node> Icon_NromalChest_Got{this, "Icon_NromalChest_Got"};
    View<Node> Icon_HardChest_Unselected{this, "Icon_HardChest_Unselected"};
    View<Node> Icon_HardChest_Selected{this, "Icon_HardChest_Selected"};
    View<Node> Icon_HardChest_Got{this, "Icon_HardChest_Got"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_MySkill{this, "Btn_MySkill"};
    View<Button> Btn_Reset{this, "Btn_Reset"};
    View<Button> Btn_Box{this, "Btn_Box"};
    View<Button> Btn_EasyChest{this, "Btn_EasyChest"};
    View<Button> Btn_NromalChest{this, "Btn_NromalChest"};
    View<Button> Btn_HardChest{this, "Btn_HardChest"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Btn_GoHome{this, "Btn_GoHome"};
    View<Node> TopMenu{this, "TopMenu"};
    View<Node> Background{this, "Background"};
    View<Node> Bg_Black{this, "Bg_Black"};
    View<Node> Chest_List{this, "Chest_List"};
    View<Node> LowerBar{this, "LowerBar"};
    View<Node> Expedition_Level_List{this, "Expedition_Level_List"};

private:
    void Update() override;
    void OnDisposed() override;
    void DrawCell(const ExpeditionModeData& data, Expedition_Level_ItemSAComponent& cell);
    void AsyncAddStatusModel(Handle<Node> cell, const std::string& path, std::string name, bool showBubble,
                             bool passed);
    void AsyncAddEffect(Handle<Node> cell, std::string name);
    void CreateFadeItemEffect();
    Routine OpenRewardByBox();
    void DoInGameLogic();
    void OpenReward(int difficulty);
    void Back();
    void TickCountdown();
    void DrawRoutes(Node* const (&columns)[mCell_]);
    void LightRoutes();

    std::array<int, mCell_> mCellArray_{8, 9, 10, 9, 8};
    std::array<std::vector<Handle<Expedition_Level_ItemSAComponent>>, mCell_> mItemArray_;
    std::vector<Route> mRoutes_;
    /// The game manager's map itself.
    std::vector<SharedList<ExpeditionModeData>>* mEmdArrayList_ = nullptr;
    std::string mActivityTimeText_;
    uint64_t mActivityEndTime_ = 0;
    int mCurrentDifficultyIndex_ = 0;
    int mAysncResCount_ = 0;
    std::vector<Handle<Node>> mEffectModeArrayList_;
    std::shared_ptr<ExpeditionModeData> mNowExpData_;
    bool mIsOpenFadeEffect_ = false;
    bool mIsInGame_ = false;
    float mTimeInterval_ = 0.f;
    bool mActivityEnd_ = false;
    /// Bumped at every redraw, so that a picture that arrives for an earlier one is dropped.
    int mDrawGeneration_ = 0;
};
