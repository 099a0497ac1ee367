#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class SweepData;

/// A stage of the sweep list: sweep it, watch a sweep run, or collect a finished one.
class MopUpLevelCell final : public RecycleScrollerCell {
public:
    /// A stage's sweep is kept under its index plus this.
    static constexpr int kSweepKeyOffset = 100;

    void SetData(int stageIndex);
    int SweepKey() const { return mSweepKey; }
    void CheckSweepData();

    View<Text> Text_Name{this, "Text_Name"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Node> Img_BgHard{this, "Img_BgHard"};
    View<Node> Img_BgHell{this, "Img_BgHell"};
    View<Node> SweepingObj{this, "SweepingObj"};
    View<Slider> SweepProgress{this, "SweepProgress"};
    View<Text> Text_Fill_Num{this, "Text_Fill_Num"};
    View<Image> Img_Plane{this, "Img_Plane"};
    View<Button> Btn_Sweep{this, "Btn_Sweep"};
    View<Button> Btn_Claim{this, "Btn_Claim"};

private:
    void OnStart() override;
    void Update() override;
    void InitUI();
    void CheckSweepTime();
    void Collect();

    int mStageIndex = -1;
    int mSweepKey = 0;
    std::shared_ptr<SweepData> mSweepData;
    bool isStart = false;
    bool isNeedSweepTime = false;
    float timeInterval = 1.1f;
};

/// The sweep list: its records are stage indexes.
class MopUpLevelScrollController final : public Component, public IRecycleScrollerDelegate {
public:
    void SetData(std::shared_ptr<std::vector<int>> stages);
    int GetNumberOfCells(RecycleScroller&) override { return _data ? static_cast<int>(_data->size()) : 0; }
    float GetCellViewSize(RecycleScroller&, int) override { return 154.f; }
    Handle<RecycleScrollerCell> GetCellView(RecycleScroller& scroller, int dataIndex, int cellIndex) override;

    Handle<RecycleScroller> scroller;
    Handle<RecycleScrollerCell> cellTemplate;

private:
    void OnStart() override;
    /// The one size of the names of the stages listed, measured in a row made for the list.
    float NameSize(MopUpLevelCell& model);

    std::shared_ptr<std::vector<int>> _data;
    float mNameSize_ = 0.f;
};
