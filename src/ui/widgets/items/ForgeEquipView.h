#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseEquipmentData;

/// What the forge's pieces share, in its list and in its slots: the pictures and level of a piece, and whether it is
/// free, chosen or locked, as the forge keeps it on the record. A click adds the piece to the open forge or recast
/// window, or takes it out.
class ForgeEquipView : public Component {
public:
    enum class ForgeItemState { eNormal = 0, eSelected = 1, eLocked = 2 };

    ForgeItemState ForgeState() const { return mState; }
    void SetForgeState(ForgeItemState state);
    const std::shared_ptr<BaseEquipmentData>& GetEquipData() const { return mData; }

    View<Image> mBackIcon{this, "BackIcon"};
    View<Image> mIcon{this, "Icon"};
    View<Image> mTypeBackIcon{this, "TypeBackIcon"};
    View<Image> mTypeIcon{this, "TypeIcon"};
    View<Node> mTipsForge{this, "Tips_Forge"};
    View<Node> mImgLock{this, "Img_Lock"};
    View<Node> mImgSelected{this, "Img_Selected"};
    View<Text> mLvTxt{this, "Text_Lv"};

protected:
    friend Reflect<ForgeEquipView>;

    /// Active, at scale 1, anchored at the middle.
    void PlaceAtCentre();
    void DrawLevel();
    void DrawPicture();
    /// A piece in a slot (a same count of -1) or a chosen one goes out; a free one goes in; a locked one stays.
    void ForgeClick() const;

    // Where the template has them.
    Handle<Image> mSuitBack;
    Handle<Image> mSuit;
    Handle<Image> mSkillBg;
    Handle<Image> mSkillIcon;

    std::shared_ptr<BaseEquipmentData> mData;
    std::string lvStr;
    int mSameCount = 0;
    ForgeItemState mState = ForgeItemState::eNormal;
};
