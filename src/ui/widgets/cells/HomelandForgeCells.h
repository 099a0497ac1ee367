#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class HomelandCannonData;
class ItemData;
struct HL_BoosterData;
struct HL_CannonData;

/// A booster. In a platform's bag a click offers to put it on that platform; on the home base's views it shows one
/// that is working, counts down to its end and then hides, telling the views once by "BoosterDataChange_RefreshAHE".
class RowCell_HomeBooster final : public Component {
    friend Reflect<RowCell_HomeBooster>;

public:
    void SetData(const std::shared_ptr<ItemData>& data, bool isEquip, int platIndex);
    void SetData(const HL_BoosterData& working);
    /// What a click outside a bag does.
    void ClickAction(std::function<void()> action) { act = std::move(action); }
    void clearData();
    void Hide();
    void RefreshTimer();
    int PlatIndex() const { return mPlatIndex; }

    View<Button> Item_Home_Booster{this, "Item_Home_Booster"};
    View<Text> Text_Booster_Name{this, "Text_Booster_Name"};
    View<Text> Text_Num{this, "Text_Num"};
    // Where the template has them.
    Handle<Image> Icon_Item;
    Handle<Text> EndTime;
    Handle<Node> spIcon;

private:
    void OnStart() override;
    void Update() override;
    void OnClick();

    std::shared_ptr<ItemData> mData;
    bool mIsEquip = false;
    bool mListening = false;
    int mPlatIndex = 0;
    /// Milliseconds; 0 for none.
    int64_t mTime = 0;
    std::function<void()> act;
};

/// A cannon of the forge, in its list or in one of its three slots: free, chosen, or locked. The forge window keeps
/// the state on the record and announces it with "UpdateHomeLandCannonForce_Reset".
class HomeForgeCannon : public Component {
public:
    enum class ForgeItemState { eNormal = 0, eSelected = 1, eLocked = 2 };

    void RefreshIcon(std::string_view path);
    void Hide() { GetNode().SetActive(false); }
    ForgeItemState ForgeState() const { return mState; }
    void SetForgeState(ForgeItemState state);
    const std::shared_ptr<HL_CannonData>& GetEquipData() const { return mHLCannonData_; }

    View<Button> content{this, "."};
    View<Text> Text_CannonLv{this, "Text_CannonLv"};
    View<Image> ItemIcon{this, "ItemIcon"};
    View<Image> BgIcon{this, "BgIcon"};
    View<Node> Bg_Shadow{this, "Bg_Shadow"};
    View<Node> Mark_Hint{this, "Mark_Hint"};
    View<Image> Icon_Selected{this, "Icon_Selected"};

protected:
    void OnCreate() override;
    void OnStart() override;
    /// The picture, frame, level and hint of the record, which must not be null.
    void Draw(const std::shared_ptr<HL_CannonData>& record);

    std::string mLv_;
    std::shared_ptr<HL_CannonData> mHLCannonData_;
    std::shared_ptr<HomelandCannonData> mHomelandCannonData_;
    /// -1 for a forge slot.
    int mSameCount = 0;
    ForgeItemState mState = ForgeItemState::eNormal;

private:
    void OnClick();
};

/// A cannon of the forge's list.
class RowCell_HomeForge final : public HomeForgeCannon {
public:
    void SetData(const std::shared_ptr<HL_CannonData>& record);

private:
    void OnStart() override;
};

/// The pooled cannon of a forge slot ("GPO_Item_HomeForge"); a click takes it out of its slot.
class Item_HomeForge final : public HomeForgeCannon {
public:
    static Handle<Item_HomeForge> CreateItemEquipFromPool(const std::shared_ptr<HL_CannonData>& record, int count);

    void InitWithData(const std::shared_ptr<HL_CannonData>& record, int sameCount);
    int GetSameCount() const;
    void SetClickEnable(bool enable) { content->SetInteractable(enable); }
    void PoolStore();
};

/// A row of a platform's booster bag.
class ItemRow_HomeBooster final : public RecycleScrollerCell {
public:
    void SetData(const std::vector<std::shared_ptr<ItemData>>& list, int startingIndex, int platIndex);

    std::vector<Handle<RowCell_HomeBooster>> rowCells;
};

/// A row of the forge's cannon list.
class ItemRow_HomeForge final : public RecycleScrollerCell {
public:
    void SetData(const std::vector<std::shared_ptr<HL_CannonData>>& list, int startingIndex);

    std::vector<Handle<RowCell_HomeForge>> rowCells;
};
