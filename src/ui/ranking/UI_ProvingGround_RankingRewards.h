#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ItemNormal;
class TrialFieldRankReward;

/// One band of the proving ground's rank rewards: its places and the items it gives.
class RankingRewardsSAComponent final : public Component {
public:
    void Init(const TrialFieldRankReward& reward);
    /// The title's place text for a band such as "1-1" or "4-10", or nothing for a band written otherwise.
    static std::optional<std::string> BandTitle(std::string_view rank);
    int ItemCount() const { return static_cast<int>(mItems_.size()); }

private:
    std::vector<Handle<ItemNormal>> mItems_;

    View<Text> Text_Title{this, "Text_Title"};
    View<Image> Bg_Reward_Item{this, "Bg_Reward_Item"};
};

/// The proving ground's rewards for each band of places on its board, as the server's configuration gives them, and
/// the way to the token shop.
class UI_ProvingGround_RankingRewards final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ProvingGround_RankingRewards";

    void Init() override;
    void ShowLog(std::string_view text) const;

    const std::vector<Handle<RankingRewardsSAComponent>>& Bands() const { return mBands_; }

private:
    void InitButtonEvent();
    void InitUI();
    void OnDisposed() override;
    void CloseRewards();

    std::vector<Handle<RankingRewardsSAComponent>> mBands_;

    View<Node> ScrollRect{this, "ScrollRect"};
    View<RankingRewardsSAComponent> RankingRewards{this, "RankingRewards"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Goto_VToken_Shop{this, "Btn_Goto_VToken_Shop"};
};

/// A boss-rush board window. The boss rush's boards are shown by the ranking window; this one writes its war zone
/// and the player's own row, under the note that the zone's board is still empty, and its close button closes it.
class UI_Ranking_BossRush final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Ranking_BossRush";

    void Init() override;

private:
    View<Node> Panel{this, "Panel"};
    View<Node> Btn_RankBg_BossRush{this, "Btn_RankBg_BossRush"};
    View<Node> Bg_AvatarMe{this, "Bg_AvatarMe"};
    View<Image> AvatarMe{this, "AvatarMe"};
    View<Text> Text_Rank_Num{this, "Text_Rank_Num"};
    View<Text> Text_Name_Normal{this, "Text_Name_Normal"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_WarZone{this, "Text_WarZone"};
};
