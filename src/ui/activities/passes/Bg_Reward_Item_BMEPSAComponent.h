#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;

/// A level of the ball mode's pass: its free reward and the special reward of the bought pass, each locked until
/// the level is reached (the special one also until the pass is bought), then claimable, then claimed.
class Bg_Reward_Item_BMEPSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_Reward_Item_BMEPSAComponent";

    /// The highest level, from 0, whose rewards may be claimed; set by the pass window before its list shows.
    static inline PerRun<int> sCurCanClaimbRewardIndex_{-1};

    /// `start` is the list position of the level's free reward: two records to a level.
    void SetData(SharedList<BaseItemData> rewards, int start);
    void Redraw();
    int Level() const { return mCurRewardIndex / 2; }

    View<Text> Text_TMP_Token_Level_Pre{this, "Text_TMP_Token_Level_Pre"};
    View<Button> Reward_Free{this, "Reward_Free"};
    View<Image> SkillBg_Free{this, "SkillBg_Free"};
    View<Image> Icon_Item_Free{this, "Icon_Item_Free"};
    View<Text> Text_TMP_ItemNum_Free{this, "Text_TMP_ItemNum_Free"};
    View<Node> Img_Canlaim_Free{this, "Img_Canlaim_Free"};
    View<Node> Img_GotRewoard_Free{this, "Img_GotRewoard_Free"};
    View<Node> LockMask_Free{this, "LockMask_Free"};
    View<Button> Reward_Token{this, "Reward_Token"};
    View<Image> SkillBg_Token{this, "SkillBg_Token"};
    View<Image> Icon_Item_Token{this, "Icon_Item_Token"};
    View<Text> Text_TMP_ItemNum_Token{this, "Text_TMP_ItemNum_Token"};
    View<Node> CanClaim_Token{this, "CanClaim_Token"};
    View<Node> GotRewoard_Token{this, "GotRewoard_Token"};
    View<Node> LockMask_Token{this, "LockMask_Token"};

private:
    void OnStart() override;
    void DrawSide(bool special);
    void Tap(bool special);
    void OnClaimed(bool special, int level, bool success, const SharedList<BaseItemData>& goods);

    int mCurRewardIndex = -1;
    SharedList<BaseItemData> mDatas_;
    std::shared_ptr<BaseItemData> mNormalReward_;
    std::shared_ptr<BaseItemData> mSpecialReward_;
    std::string Text_TMP_ItemNum_FreeStr_;
    std::string Text_TMP_ItemNum_TokenStr_;
    bool mStarted_ = false;
};
