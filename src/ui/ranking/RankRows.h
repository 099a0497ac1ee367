#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/profile/RankType.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PlayerInfo;
class RankShowDataItem;
struct RankingShowData;

namespace ranking {

/// A count of seconds as the hours of the day, minutes and seconds, two digits each: 3723 reads 01:02:03, and whole
/// days are dropped.
std::string ClockOfDay(uint64_t seconds);
/// The frame and name style of a VIP state, 0 to 3: 3 super, 2 gold, 1 silver, 0 plain.
int StyleOf(const RankingShowData& entry, bool own, const PlayerInfo* self);
/// The flag of a country on an image; hidden in the Chinese edition.
void ShowFlag(const Handle<Image>& image, const std::string& country);
/// The player's own avatar: the social account's picture when logged in with it, else the avatar of the icon.
void ShowOwnAvatar(const Handle<Image>& image, int iconIndex);
/// The avatar of an icon index; nothing when the catalogue has none.
void ShowAvatar(const Handle<Image>& image, int iconIndex);
/// The player's name as the boards show it: the social account's when logged in with it.
std::string OwnName(const std::string& name);
/// A place beyond the last that a board lists, 1000 unless the board lists fewer: "1000+", in the words that the
/// language's reader expects.
std::string BeyondTheBoard(int listedPlaces = 1000);

}  // namespace ranking

/// A row of a leaderboard: the place, a medal for the first three, the player's name in the style of their VIP state,
/// the avatar in its frame, the flag and the score (or waves and time on the boss rush). The player's own row has a
/// background of its own; a tap opens the player's profile.
class Btn_RankBgSAComponent : public Component {
public:
    /// Fills the row for a place from 1. `isInit` is set on a pooled row's first fill.
    void InitInfo(int rankIndex, std::shared_ptr<RankingShowData> data, RankType type, bool isInit);

    const std::shared_ptr<RankingShowData>& Data() const { return mData_; }
    bool IsOwn() const { return static_cast<bool>(mPlayerInfo); }

protected:
    /// The proving ground's rows open no profile; the other members of the family open it whatever the board.
    virtual bool OpensProfile(RankType type) const { return type != RankType::RT_TrialField; }
    /// Where the wave format is read from: the localized text, or the label's own.
    virtual std::string WaveFormat() const;
    /// A tap on the row: the player's profile.
    virtual void OnTap();

    std::shared_ptr<PlayerInfo> mPlayerInfo;
    std::string selfUuid;
    std::shared_ptr<Sprite> mOriginSp_;
    bool mRemembered_ = false;
    std::string mWaveNumStr;
    std::shared_ptr<RankingShowData> mData_;
    RankType mType_ = RankType::RT_IllegalZone;

    View<Button> SrcType{this, "SrcType"};
    View<Image> RankBg1{this, "RankBg1"};
    View<Image> RankBg2{this, "RankBg2"};
    View<Image> RankBg3{this, "RankBg3"};
    View<Image> RankBg4{this, "RankBg4"};
    View<Node> Bg_Rank_1{this, "Bg_Rank_1"};
    View<Node> Bg_Rank_2{this, "Bg_Rank_2"};
    View<Node> Bg_Rank_3{this, "Bg_Rank_3"};
    View<Node> Bg_Avatar{this, "Bg_Avatar"};
    View<Node> Bg_Avatar_Silver{this, "Bg_Avatar_Silver"};
    View<Node> Bg_Avatar_Gold{this, "Bg_Avatar_Gold"};
    View<Node> Bg_Avatar_Super{this, "Bg_Avatar_Super"};
    View<Image> Avatar{this, "Avatar"};
    View<Image> Country{this, "Country"};
    View<Node> Bg_Score{this, "Bg_Score"};
    View<Text> Score{this, "Score"};
    View<Node> Bg_Wave{this, "Bg_Wave"};
    View<Text> WaveNum{this, "WaveNum"};
    View<Text> WaveTime{this, "WaveTime"};
    View<Node> Trophy{this, "Trophy"};
    View<Text> Name_Super{this, "Name_Super"};
    View<Text> Name_Gold{this, "Name_Gold"};
    View<Text> Name_Silver{this, "Name_Silver"};
    View<Text> Name_Normal{this, "Name_Normal"};
    View<Text> Rank_Num{this, "Rank_Num"};
};

/// The illegal-zone panel's row: every row opens its profile, and the wave format is the label's own text.
class Btn_RankBg_IllegalZoneSAComponent final : public Btn_RankBgSAComponent {
protected:
    bool OpensProfile(RankType) const override { return true; }
    std::string WaveFormat() const override;
};

/// A cell of a scrolling board: it fills itself from its list cell whenever that is given another row.
class RankListCellRow : public Btn_RankBgSAComponent {
public:
    void RefreshItem();

protected:
    bool OpensProfile(RankType) const override { return true; }
    virtual RankType CellType() const = 0;
    /// What a kind of cell draws beside the family's row, once it is drawn.
    virtual void RefreshOwn() {}

private:
    void OnStart() override;
    Handle<RankShowDataItem> mDataItem;
};

/// A cell of the power page's board, which counts the taps on other players' rows.
class Btn_RankBg_MMSAComponent final : public RankListCellRow {
private:
    RankType CellType() const override { return RankType::RT_Power; }
};

/// A cell of the endless board: the waves and the time of the best run, decoded from the score.
class Btn_RankBg_EndlessSAComponent final : public RankListCellRow {
private:
    RankType CellType() const override { return RankType::RT_Endless; }
};

/// The row template of the boss-rush board window: its elements only.
class Btn_RankBg_BossRushSAComponent final : public Component {
private:
    View<Node> SrcType{this, "SrcType"};
    View<Image> Avatar{this, "Avatar"};
    View<Text> WaveNum{this, "WaveNum"};
    View<Text> WaveTime{this, "WaveTime"};
    View<Text> Rank_Num{this, "Rank_Num"};
};

/// A row of the stage start window's board: its elements only.
class Btn_RankBg_StageSAComponent final : public Component {
private:
    View<Node> SrcType{this, "SrcType"};
    View<Image> Avatar{this, "Avatar"};
    View<Text> Score{this, "Score"};
    View<Text> Rank_Num{this, "Rank_Num"};
};

/// A row with a super frame of its own: its elements only.
class Btn_RankBg_SESAComponent final : public Component {
private:
    View<Node> SrcType{this, "SrcType"};
    View<Image> Avatar_SS{this, "Avatar_SS"};
    View<Image> Country_SS{this, "Country_SS"};
    View<Text> Score_SS{this, "Score_SS"};
    View<Text> Rank_Num{this, "Rank_Num"};
};
