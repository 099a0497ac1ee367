/*
 * Keeps a bonus text with its state and switches between the unlocked and the locked set of views.
 * Data may come before or after the start: the first draw waits for the level pattern to be read,
 * later calls draw at once.
 */
#include "ui/hangar/crystal/CrystalCorePartAttributesStatsSAComponent.h"

#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "ui/widgets/items/ItemLook.h"

void CrystalCorePartAttributesStatsSAComponent::InitWithData(std::string description, bool unlocked, int level) {
    mDescription_ = std::move(description);
    mUnlocked_ = unlocked;
    mLevel_ = level;
    // Drawing before the start would format with an empty pattern, so the values are just kept
    // until OnStart draws them.
    if (mStarted_) RefreshUI();
}

void CrystalCorePartAttributesStatsSAComponent::OnStart() {
    // The level label is its own pattern, read before the first fill replaces it.
    if (Text_Level) mLevelFormat_ = ItemLook::FormatOf(*Text_Level);
    mStarted_ = true;
    RefreshUI();
}

void CrystalCorePartAttributesStatsSAComponent::RefreshUI() {
    Img_Unlocked.SetActive(mUnlocked_);
    Img_Locked.SetActive(!mUnlocked_);
    Text_Desc.SetActive(mUnlocked_);
    Text_DescLocked.SetActive(!mUnlocked_);
    Text_Level.SetActive(!mUnlocked_);
    if (mUnlocked_) {
        if (Text_Desc) Text_Desc->SetText(mDescription_);
    } else {
        if (Text_DescLocked) Text_DescLocked->SetText(mDescription_);
        if (Text_Level) Text_Level->SetText(Format(mLevelFormat_, mLevel_));
    }
}

REGISTER_CLASS(CrystalCorePartAttributesStatsSAComponent, Component);
