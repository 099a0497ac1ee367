#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

struct NewComerSign;

/// The window or panel that owns a custom gift's choice: a cell that is clicked asks it to choose that reward, and it
/// marks the cell and redraws its slot.
class CustomGiftChooser {
public:
    virtual ~CustomGiftChooser() = default;
    virtual void RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& choice) = 0;
};

/// What the choice cells and the slot share: a reward drawn as a plane, a plain item or any other record.
class CustomGiftChoiceBase : public Component {
public:
    View<Button> SrcType{this, "."};
    View<Image> PlaneBg{this, "PlaneBg"};
    View<Image> PlaneIcon{this, "PlaneIcon"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

protected:
    /// A plane that the player's records hold, in its three pictures; false for a row they lack.
    bool DrawPlane(int row);
};

/// One reward to choose from. `lvOfCount` says whether a piece of equipment shows "X n" for its count, as the custom
/// window does, or its own level, as the monthly panel does.
class CustomGiftChoiceCell : public CustomGiftChoiceBase {
public:
    void InitUIInfo(const std::shared_ptr<NewComerSign>& choice, bool chosen, Handle<Component> parent);
    /// The mask shows only for this very record, not for an equal one.
    void SetMaskUIShow(const std::shared_ptr<NewComerSign>& choice);

    View<Node> Item_Choose{this, "Item_Choose"};
    View<Image> Img_mask{this, "Img_mask"};

protected:
    explicit CustomGiftChoiceCell(bool lvOfCount) : mLvOfCount_(lvOfCount) {}

private:
    void OnStart() override;
    void OnClick();
    void Place(Node& view);

    std::shared_ptr<NewComerSign> mData_;
    /// A CustomGiftChooser.
    Handle<Component> mParent_;
    bool mLvOfCount_;
    bool mClickAdded_ = false;
};

/// A reward of the custom-selection window.
class Mask_SelectedSAComponent final : public CustomGiftChoiceCell {
public:
    Mask_SelectedSAComponent() : CustomGiftChoiceCell(true) {}
};

/// A reward of the monthly custom gift.
class Mask_Selected_ExSAComponent final : public CustomGiftChoiceCell {
public:
    Mask_Selected_ExSAComponent() : CustomGiftChoiceCell(false) {}

    View<Text> Text_Num_1{this, "Text_Num_1"};
};

/// The slot of the monthly custom gift that shows what is chosen, or the sign of an empty slot.
class Item_Selected_CustomSAComponent final : public CustomGiftChoiceBase {
public:
    void InitUIInfo(const std::shared_ptr<NewComerSign>& choice, int index, bool chosen, Handle<Component> parent);
    void SetShowUIState(const std::shared_ptr<NewComerSign>& choice);
    void SetIsChoose(bool chosen) { Img_Box.SetActive(chosen); }
    bool GetIsHaveData() const { return mIsHaveData_; }

    View<Image> ImgEquip{this, "ImgEquip"};
    View<Node> Icon_Add{this, "Icon_Add"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Img_Box{this, "Img_Box"};

private:
    Handle<Component> mParent_;
    int mIndex_ = 0;
    bool mIsHaveData_ = false;
};
