#pragma once

#include <memory>
#include <vector>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/lists/ListScrollController.h"

class StageRankingShowData;

/// A row of a stage's ranking: the place with its medal, the player's avatar, flag and name in the colour of their
/// card, and the clear time. A tap shows the player's profile.
class StageRankCell final : public RecycleScrollerCell {
public:
    /// The rank counts from 0.
    void SetData(const std::shared_ptr<StageRankingShowData>& record, int rank);
    void InitUI();

    /// The first three places and the player's own row.
    std::vector<Handle<Node>> mBgObjs;
    std::vector<Handle<Node>> mRankBgObjs;
    /// By card: 1, 2, 3.
    std::vector<Handle<Node>> mMedalObjs;
    Handle<Image> mAvatar;
    Handle<Image> mCountry;
    Handle<Text> mRankTime;
    Handle<Text> mRankNum;
    /// The plain name, then those of the three cards.
    std::vector<Handle<Text>> mNames;

private:
    void OnStart() override;
    void ShowProfile();

    std::shared_ptr<StageRankingShowData> mData;
    int mRanking = 0;
    bool isStart = false;
};

/// A stage's ranking, best first: each row is told its place.
class StageRankScrollController final : public ListScrollController<StageRankingShowData, StageRankCell> {
private:
    float CellSize() override { return 85.f; }
    void Fill(StageRankCell& cell, int dataIndex) override { cell.SetData((*_data)[dataIndex], dataIndex); }
};
