#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"
#include "net/convert/Repeated.h"

class BaseItemData;
class HLPlatformConfigData;
class HomelandAttackInformation;
class PlatformSAComponent;
class PlayerInfo;
struct HL_BoosterData;

/// The player's part of a row of the raid window: the avatar in its membership frame and the name. A row stays hidden
/// until the other player's profile arrives.
namespace raid_rows {

struct AvatarViews {
    const View<Node>* frames[4];
    const View<Image>* avatar;
    const View<Text>* name;
};
void DrawAvatar(const PlayerInfo& info, const AvatarViews& views);
/// Asks for the base and opens it in the base view of that type; `boosters` may replace the reply's.
void ViewBase(const std::string& uuid, int type, bool canAttack, int stage, int64_t endTime, int64_t attackedTime);
/// Goods cells with their counts hidden, under the holder.
void PutGoods(const View<Node>& holder, const SharedList<BaseItemData>& goods);
/// One kind of goods in a cell: a crystal at its picture's own size in the crystal's place, anything else in the
/// item's, and the count as "x{0}" unless hidden.
void DrawGoods(const BaseItemData& item, const View<Image>& icon, const View<Image>& crystalIcon,
               const View<Text>& count, bool hideCount);

}  // namespace raid_rows

/// A target of the raid list: its score, what a raid can win, and the attack and HP of each of its platforms.
class Attackable_PlayerSAComponent final : public Component {
public:
    void InitWith(const std::string& uuid, int score, const SharedList<BaseItemData>& rewards,
                  const Repeated<HLPlatformConfigData>& platforms, std::function<void()> click);
    /// The layout that was made for the computer's opponent of that uuid.
    static Repeated<HLPlatformConfigData> GetAiData(const std::string& uuid);
    const std::string& Uuid() const { return mUUID_; }

    std::string mUUID_;
    std::shared_ptr<PlayerInfo> mPlayerInfo_;
    int mScore_ = 0;
    SharedList<BaseItemData> mRewardList_;
    std::function<void()> mClickCallback_;
    Handle<Animator> mAni_;
    bool mIsFace_ = true;
    std::shared_ptr<Repeated<HLPlatformConfigData>> mPlatformConfigData_;

    View<Button> SrcType{this, "SrcType"};
    View<Node> Bg_Avatar_Nomal_AT{this, "Bg_Avatar_Nomal_AT"};
    View<Node> Bg_Avatar_Silver_AT{this, "Bg_Avatar_Silver_AT"};
    View<Node> Bg_Avatar_Gold_AT{this, "Bg_Avatar_Gold_AT"};
    View<Node> Bg_Avatar_Super_AT{this, "Bg_Avatar_Super_AT"};
    View<Image> Avatar_AT{this, "Avatar_AT"};
    View<Text> Text_AtkPlayerID{this, "Text_AtkPlayerID"};
    View<Text> RankScore_AT{this, "RankScore_AT"};
    View<Button> Btn_View_AT{this, "Btn_View_AT"};
    View<Node> Plunderable{this, "Plunderable"};
    View<PlatformSAComponent> Platform{this, "Platform"};
    View<Node> Selected_Atk{this, "Selected_Atk"};

private:
    void InitUI();
    void RefreshAvatar();
    void RefreshRewards();
    void RefreshPlatform();
    void InitButtonEvent();
    void OnRowClick();
    void OnView();
};

/// A raid that the player suffered: the marks of the platforms it beat, what it took, and the time left for revenge.
class Counterattack_PlayerSAComponent final : public Component {
public:
    static constexpr int64_t kRevengeOpenSeconds = int64_t{4} * 3600;

    void InitWith(const std::shared_ptr<HomelandAttackInformation>& record, const std::string& uuid, int score,
                  const SharedList<BaseItemData>& goods, bool isRevenged, bool isTimeout, std::vector<bool> defeats,
                  int64_t attackedTime, int loseScore, int64_t endTimer);
    /// False for no flags; true when none is set.
    static bool IsAllFalse(const std::vector<bool>& flags);
    void RefreshShowStatus() { RefreshStaus(); }

    std::string mUUID_;
    std::shared_ptr<PlayerInfo> mPlayerInfo_;
    int mScore_ = 0;
    SharedList<BaseItemData> mGotItemList_;
    bool mIsRevenged_ = false;
    bool mIsTimeout_ = false;
    std::vector<bool> mDefeatList_;
    bool mIsNeedRevenge_ = false;
    bool mCanRevenge_ = false;
    int64_t mAttackedTime_ = 0;
    int mLoseScore_ = 0;
    int64_t mEndTimer = 0;
    std::shared_ptr<HomelandAttackInformation> mAtkInfo;

    View<Node> Bg_Avatar_Nomal_CA{this, "Bg_Avatar_Nomal_CA"};
    View<Node> Bg_Avatar_Silver_CA{this, "Bg_Avatar_Silver_CA"};
    View<Node> Bg_Avatar_Gold_CA{this, "Bg_Avatar_Gold_CA"};
    View<Node> Bg_Avatar_Super_CA{this, "Bg_Avatar_Super_CA"};
    View<Image> Avatar_CA{this, "Avatar_CA"};
    View<Text> Text_CAPlayerID{this, "Text_CAPlayerID"};
    View<Text> RankScore_CA{this, "RankScore_CA"};
    View<Node> Bg_Result{this, "Bg_Result"};
    View<Node> Lose_Trophy{this, "Lose_Trophy"};
    View<Text> Text_Minus_Score{this, "Text_Minus_Score"};
    View<Node> Item_Loss{this, "Item_Loss"};
    View<Node> Text_NoRevenge{this, "Text_NoRevenge"};
    View<Node> Text_Timed_Out{this, "Text_Timed_Out"};
    View<Node> Text_Revenged{this, "Text_Revenged"};
    View<Node> Revenge_Prepare{this, "Revenge_Prepare"};
    View<Text> Text_RP{this, "Text_RP"};
    View<Node> Revenge_Time{this, "Revenge_Time"};
    View<Text> Text_RT{this, "Text_RT"};
    View<Button> Btn_View_CA{this, "Btn_View_CA"};
    View<Button> Btn_ATK_Now{this, "Btn_ATK_Now"};

private:
    void InitUI();
    void RefreshDefeatStatus();
    void RefreshRewards();
    void RefreshStaus();
    void InitButtonEvent();
    void OnView();
    void Update() override;

    bool mReady_ = false;
};

/// An entry of the defence log: who attacked, and which platforms fell.
class Defense_PlayerSAComponent final : public Component {
public:
    void InitWith(const std::string& uuid, int score, std::vector<bool> defeats);

    std::string mUUID_;
    std::shared_ptr<PlayerInfo> mPlayerInfo_;
    int mScore_ = 0;
    std::vector<bool> mDefeatList_;

    View<Node> Bg_Avatar_Nomal_D{this, "Bg_Avatar_Nomal_D"};
    View<Node> Bg_Avatar_Silver_D{this, "Bg_Avatar_Silver_D"};
    View<Node> Bg_Avatar_Gold_D{this, "Bg_Avatar_Gold_D"};
    View<Node> Bg_Avatar_Super_D{this, "Bg_Avatar_Super_D"};
    View<Image> Avatar_CA{this, "Avatar_CA"};
    View<Text> Text_DPlayerID{this, "Text_DPlayerID"};
    View<Text> RankScore_D{this, "RankScore_D"};
    View<Button> Btn_View_D{this, "Btn_View_D"};
    View<Node> Bg_Result_D{this, "Bg_Result_D"};

private:
    void InitUI();
    void RefreshDefeatStatus();
};

/// A platform's mark in a revenge row: held or beaten.
class Bg_ResultSAComponent final : public Component {
public:
    View<Node> Win{this, "Win"};
    View<Node> Lose{this, "Lose"};
};

/// A platform's mark in the defence log; a beaten one shows one of two pictures.
class Bg_Result_DSAComponent final : public Component {
public:
    View<Node> Win_D{this, "Win_D"};
    View<Node> Lose_D1{this, "Lose_D1"};
    View<Node> Lose_D2{this, "Lose_D2"};
};
