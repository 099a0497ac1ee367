#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/shop/offers/UI_OfferGift_Custom.h"

class UI_OfferGift_Custom_Selected;

/// A slot at the top of the custom gift's choice: what is picked for it, or a plus sign.
class Item_SelectedSAComponent final : public CustomGiftSlotCell {
public:
    void InitUIInfo(const std::shared_ptr<NewComerSign>& pick, int slot, bool isChoose,
                    Handle<UI_OfferGift_Custom_Selected> window);
    void SetShowUIState(const std::shared_ptr<NewComerSign>& pick);
    void SetIsChoose(bool isChoose) { Img_Box.SetActive(isChoose); }
    bool GetIsHaveData() const { return mIsHaveData_; }
    int Slot() const { return mIndex_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    Handle<UI_OfferGift_Custom_Selected> mParent_;
    int mIndex_ = 0;
    bool mIsHaveData_ = false;

private:
    void OnStart() override;
};

/// The choice of one custom gift pack's rewards: the two slots, the options of the slot being edited, and the name
/// of the pick. It works on a copy of the pack's picks and hands them back only on Confirm.
class UI_OfferGift_Custom_Selected final : public OfferWindow, public CustomGiftChooser {
public:
    static constexpr std::string_view kName = "UI_OfferGift_Custom_Selected";

    void SetShowUIByIndex(int slot, Handle<CustomGiftSAComponent> panel);
    void Init() override;
    void RefreshList(bool isInit);
    void RefreshUI(const std::shared_ptr<NewComerSign>& pick);
    void RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& pick) override;
    void SetShowIndex(int slot);
    int GetShowUIIndex() const { return mIndex_; }
    void Next();
    void Confirm();
    const std::vector<Handle<Mask_SelectedSAComponent>>& Options() const { return mAllMaskSelect_; }
    const std::vector<Handle<Item_SelectedSAComponent>>& Slots() const { return mItemSelect_; }

    Handle<CustomGiftSAComponent> mCostomGift;
    CustomGiftSAComponent::Entries mAllNewData_;
    int mIndex_ = 0;
    std::map<int, std::shared_ptr<NewComerSign>> mCurSelectNewData_;
    std::vector<Handle<Item_SelectedSAComponent>> mItemSelect_;
    std::vector<Handle<Mask_SelectedSAComponent>> mAllMaskSelect_;
    bool mIsSelectNewItem_ = false;

    View<Node> Item_Selected{this, "Item_Selected"};
    View<Node> Arrow_L{this, "Arrow_L"};
    View<Node> Arrow_R{this, "Arrow_R"};
    View<Text> Text_Title{this, "Text_Title"};
    View<Text> Text_Desc{this, "Text_Desc"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Confirm_Dis{this, "Btn_Confirm_Dis"};
    View<Button> Btn_Next{this, "Btn_Next"};
    View<Node> Scroll_View{this, "Scroll_View"};
    View<Node> Mask_Selected{this, "Mask_Selected"};

private:
    void ShowButtons(bool confirm, bool next, bool disabled);
    /// The pick's name and description; false when the texts stay as they are.
    bool ShowTexts(const std::shared_ptr<NewComerSign>& pick);
    void ShowArrows();
};
