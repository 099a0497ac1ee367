#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemType.h"
#include "engine/ui/graphics/Image.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/commerce/CustomGiftChoices.h"

class BaseItemData;
class ItemData;
class PlayerPlaneData;
class CustomGiftSAComponent;

/// The custom gift's three packs are these charge types, in order.
inline constexpr int kCustomGiftFirstType = 93;
inline constexpr int kCustomGiftPacks = 3;

/// The custom gift: three timed packs side by side, each a fixed gem reward and two slots whose rewards the player
/// picks. A pack is bought only with both slots filled, and the picks are the payload's goods.
class UI_OfferGift_Custom final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_Custom";

    void Init() override;
    void InitUiInfo();
    void RefreshUIInfo();
    /// "1d 1h", "1h 1m", "1m 1s", "59s", from the texts of days, hours, minutes and seconds.
    static std::string GetTimeStr(int64_t totalSeconds);
    const std::vector<Handle<CustomGiftSAComponent>>& Packs() const { return mList; }

    int64_t mEndTime_ = 0;
    std::string mTimeStr_;
    std::vector<Handle<CustomGiftSAComponent>> mList;
    float mTimeInterval = 1.f;

    View<Node> Text_Title_Limit{this, "Text_Title_Limit"};
    View<Node> Bg_Black{this, "Bg_Black"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    View<Node> CustomGift{this, "CustomGift"};
    View<Image> Bg_Lower{this, "Bg_Lower"};
    View<Button> Btn_Back{this, "Btn_Back"};

private:
    void Update() override;
    void Expire();
};

/// One pack of the custom gift: its gems, its two slots, its price and the button that buys it.
class CustomGiftSAComponent final : public Component {
public:
    using Entries = std::map<int, std::vector<std::shared_ptr<NewComerSign>>>;

    /// The pack's entries by slot key: 0 the fixed reward, 1 and 2 the options of the two slots. A gold entry counts
    /// minutes of the player's idle gold.
    static Entries ReadEntries(int index);

    void InitInfoData(int index);
    void RefreshUI(bool isInit);
    void Reload();
    void RefreshLimitTimes();
    /// Shows the line on what the slots' "+" does while the pack is not filled.
    void ShowPickHint();
    void SetSelectNewData(const std::shared_ptr<NewComerSign>& data, int slot);
    const Entries& GetAllNewData() const { return mAllItemData_; }
    const std::map<int, std::shared_ptr<NewComerSign>>& GetSelectNewData() const { return mSelectNewData_; }
    void SetImgBoxShowState(int slot);
    void SetSelcetItemData(const std::shared_ptr<ItemData>& item, int slot);
    void SetSelectPlaneData(const std::shared_ptr<PlayerPlaneData>& plane, int slot);
    void AddBtnEvent(const std::shared_ptr<BaseItemData>& item);
    int Index() const { return mIndex_; }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents();
    /// The rewards that a purchase asks for, gems first, and the picked plane's row ("" without one).
    SharedList<BaseItemData> PurchaseRewards(std::string& planeIndex) const;
    void OnBuy();

    int mIndex_ = 0;
    int mBoughtTimes = 0;
    std::string mLimitStr;
    Entries mAllItemData_;
    std::vector<Handle<Node>> mItemButton_;
    std::map<int, std::shared_ptr<NewComerSign>> mSelectNewData_;
    std::shared_ptr<ItemData> mDiamond_;
    bool mIsNeedRefresh_ = true;
    std::map<ItemType, int> mPilotMtDotDic;
    std::map<int, std::shared_ptr<ItemData>> mSelectItemData_;
    std::map<int, std::shared_ptr<PlayerPlaneData>> mSelectPlaneData_;
    /// The picks of each slot by item record, as the older choice kept them.
    std::shared_ptr<ItemData> mSelectItemData_1;
    std::shared_ptr<ItemData> mSelectItemData_2;

    View<Node> Gift_Content{this, "Gift_Content"};
    View<Button> Item_Gem{this, "Item_Gem"};
    View<Text> Text_Num{this, "Item_Gem/Text_Num"};
    View<Node> Item_Select{this, "Item_Select"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Button> Btn_Buy_Dis{this, "Btn_Buy_Dis"};
    View<Text> Text_Price1{this, "Text_Price1"};
    View<Text> Text_Price2{this, "Text_Price2"};
    View<Text> Text_Price3{this, "Text_Price3"};
    View<Node> Text_SoldOut{this, "Text_SoldOut"};
    View<Node> Bg_SoldOutMask{this, "Bg_SoldOutMask"};
    View<Text> Text_Iimit{this, "Text_Iimit"};
    View<Node> Text_PickHint{this, "Text_PickHint"};

private:
    void OnStart() override;
    void OnPurchased(const std::string& payId);
    void TrackPurchase() const;
    bool CanBuy() const;

    std::shared_ptr<BaseItemData> mFixedRecord_;
    bool mStarted_ = false;
};

/// Draws a pick of a custom gift in a slot: a plane, an item with its count, or a piece in its quality's frame.
class CustomGiftSlotCell : public CustomGiftChoiceBase {
public:
    void DrawPick(const std::shared_ptr<NewComerSign>& pick);

    View<Image> ImgEquip{this, "ImgEquip"};
    View<Node> Icon_Add{this, "Icon_Add"};
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Img_Box{this, "Img_Box"};
};

/// A slot of a custom gift pack: its pick, or a plus sign; a tap opens the choice for that slot.
class Item_SelectSAComponent final : public CustomGiftSlotCell {
public:
    void InitUIInfo(const std::shared_ptr<NewComerSign>& data, int slot, Handle<CustomGiftSAComponent> parent,
                    bool isInit);
    void SetImgBoxShowState(int slot) { Img_Box.SetActive(slot == mItemIndex_); }
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    int mItemIndex_ = 0;
    Handle<CustomGiftSAComponent> mParent_;

    View<Node> New_Tips{this, "New_Tips"};
    View<Text> Text_New{this, "Text_New"};

private:
    void OnStart() override;
    void OpenChoice();
};
