#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/EquipChoiceCells.h"

class BaseItemData;

/// One card of the lucky chest's board: face down until the server has said what it shows, then turned to it.
class LuckyCardSAComponent final : public Component {
public:
    static constexpr std::string_view kOpenEvent = "LuckyChest_OpenCard";
    static constexpr float kHalfTurnSeconds = 0.3f;

    /// The card's place and what it shows, or null while it is face down; drawn at once once the cell has started.
    void InitWithData(int index, std::shared_ptr<BaseItemData> data);
    /// Turns the card to what it shows.
    void OpenCard(std::shared_ptr<BaseItemData> data);
    int Index() const { return mIndex; }
    const std::shared_ptr<BaseItemData>& Data() const { return mData; }

    View<Button> BtnOpen{this, "BtnOpen"};
    View<Node> Icon_Card{this, "Icon_Card"};
    View<Node> ItemBg{this, "ItemBg"};
    View<Image> ItemIcon{this, "ItemIcon"};
    View<Image> PilotIcon{this, "PilotIcon"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Image> EquipBg{this, "EquipBg"};
    View<Image> EquipIcon{this, "EquipIcon"};

private:
    void OnStart() override;
    void Redraw();
    void DrawFace();

    bool hasStart = false;
    int mIndex = -1;
    std::shared_ptr<BaseItemData> mData;
};

/// Pilot badges are drawn in their own slot, and in their English picture where the game's style asks for it.
namespace LuckyPictures {
bool IsPilotMaterial(const BaseItemData& item);
void DrawItem(const BaseItemData& item, const Handle<Image>& itemIcon, const Handle<Image>& pilotIcon);
}  // namespace LuckyPictures

class ItemEquip;
class ItemNormal;

/// One tier of the lucky chest's running total: the cards needed, what it gives, and whether it can be claimed.
class FlopRewardTaskItemSAComponent final : public Component {
public:
    static constexpr std::string_view kClaimEvent = "LuckyChest_RequestTotalReward";

    void InitWithData(int index, int times, std::vector<std::shared_ptr<BaseItemData>> rewards);
    /// Redrawn at once once the row has started.
    void RefreshState(int openTimes, bool got);
    bool CanClaim() const { return !hasGot && curTimes >= mNeedTimes; }

    View<Node> Gift_Content{this, "Gift_Content"};
    View<Text> Text_TaskName{this, "Text_TaskName"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Btn_ClaimNo{this, "Btn_ClaimNo"};
    View<Node> Text_Completed{this, "Text_Completed"};

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Redraw();

    int mIndex = 0;
    int mNeedTimes = 0;
    int curTimes = 0;
    std::vector<std::shared_ptr<BaseItemData>> mRewards;
    std::vector<Handle<ItemNormal>> mNormalItems;
    std::vector<Handle<ItemEquip>> mEquipItems;
    bool hasGot = false;
    bool hasStart = false;
    std::string nameStr;
};

/// One prize of the lucky chest's board in the preview; an item's cell opens its details.
class LuckyRewardItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseItemData> data) { mData = std::move(data); }

    View<Image> ItemIcon{this, "ItemIcon"};
    View<Image> PilotIcon{this, "PilotIcon"};
    View<Button> Btn{this, "."};

    std::shared_ptr<BaseItemData> mData;

private:
    void OnStart() override;
};

/// A reward that may come, with the range of its count: the count packs the least times 100000 plus the most.
class MaybeRewardItemSAComponent final : public Component {
public:
    static constexpr int kRangeFactor = 100000;

    void SetData(std::shared_ptr<BaseItemData> data);

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Crystal{this, "Icon_Crystal"};
    View<Text> Text_Count{this, "Text_Count"};
    View<Button> Btn{this, "."};

private:
    void OnStart() override;
    void Redraw();

    std::shared_ptr<BaseItemData> mData;
    bool isStart = false;
};
