#pragma once

#include <string>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A bonus of an equipment position that its crystals' total level unlocks: the bonus in the normal style once it
/// is reached, and greyed with the level it needs until then.
class CrystalCorePartAttributesStatsSAComponent final : public Component {
public:
    void InitWithData(std::string description, bool unlocked, int level);
    void RefreshUI();

    const std::string& Description() const { return mDescription_; }
    bool IsUnlocked() const { return mUnlocked_; }

    View<Node> Img_Unlocked{this, "Img_Unlocked"};
    View<Node> Img_Locked{this, "Img_Locked"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Text> Text_DescLocked{this, "Text_DescLocked"};
    View<Text> Text_Level{this, "Text_Level"};

private:
    void OnStart() override;

    std::string mDescription_;
    bool mUnlocked_ = false;
    int mLevel_ = 0;
    std::string mLevelFormat_;
    bool mStarted_ = false;
};
