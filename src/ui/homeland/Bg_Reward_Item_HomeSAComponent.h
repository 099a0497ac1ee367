#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class RewardItems;

/// A level of the homeland's pass: its free reward and the special reward of the bought pass, each an item, a cannon
/// or a platform, locked until the level is reached (the special one also until the pass is bought), then
/// claimable, then claimed. A tap claims what can be claimed and shows the details of anything else.
class Bg_Reward_Item_HomeSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_Reward_Item_HomeSAComponent";

    /// The highest level, from 0, that the score has reached; set by the pass window before its list shows.
    static inline PerRun<int> sCurCanClaimbRewardIndex_{-1};

    /// `start` is the list position of the level's free reward: two records to a level.
    void SetData(SharedList<RewardItems> rewards, int start);
    void Redraw();
    int Level() const { return mCurRewardIndex / 2; }

    View<Text> Text_TMP_Token_Level_Pre{this, "Text_TMP_Token_Level_Pre"};
    View<Button> Reward_Free{this, "Reward_Free"};
    View<Node> Bg_Free{this, "Bg_Free"};
    View<Node> HLPlatform_Free{this, "HLPlatform_Free"};
    View<Node> Platform_Free{this, "Platform_Free"};
    View<Image> SkillBg_Free{this, "SkillBg_Free"};
    View<Image> Icon_Item_Free{this, "Icon_Item_Free"};
    View<Text> Text_TMP_ItemNum_Free{this, "Text_TMP_ItemNum_Free"};
    View<Node> Img_Canlaim_Free{this, "Img_Canlaim_Free"};
    View<Node> Img_GotRewoard_Free{this, "Img_GotRewoard_Free"};
    View<Node> GotRewoard_Free_1{this, "GotRewoard_Free_1"};
    View<Node> LockMask_Free{this, "LockMask_Free"};
    View<Node> LockMask_Free_1{this, "LockMask_Free_1"};
    View<Button> Reward_Token{this, "Reward_Token"};
    View<Node> Bg_Token{this, "Bg_Token"};
    View<Node> HLPlatform_Token{this, "HLPlatform_Token"};
    View<Node> Platform_Token{this, "Platform_Token"};
    View<Image> SkillBg_Token{this, "SkillBg_Token"};
    View<Image> Icon_Item_Token{this, "Icon_Item_Token"};
    View<Text> Text_TMP_ItemNum_Token{this, "Text_TMP_ItemNum_Token"};
    View<Node> Canvas_5_Particle{this, "Canvas_5_Particle"};
    View<Node> CanClaim_Token{this, "CanClaim_Token"};
    View<Node> GotRewoard_Token{this, "GotRewoard_Token"};
    View<Node> GotRewoard_Token_1{this, "GotRewoard_Token_1"};
    View<Node> LockMask_Token{this, "LockMask_Token"};
    View<Node> LockMask_Token_1{this, "LockMask_Token_1"};

private:
    void OnCreate() override;
    void OnStart() override;
    void DrawSide(bool special);
    void Tap(bool special);
    void OnClaimed(bool special);

    int mCurRewardIndex = -1;
    SharedList<RewardItems> mDatas_;
    std::shared_ptr<RewardItems> mNormalReward_;
    std::shared_ptr<RewardItems> mSpecialReward_;
    std::string Text_TMP_ItemNum_FreeStr_;
    std::string Text_TMP_ItemNum_TokenStr_;
    Handle<Image> mReward_FreeBack_;
    Handle<Image> mReward_TokenBack_;
    bool mStarted_ = false;
};
