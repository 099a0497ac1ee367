#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;

/// One prize that the lucky chest lets the player choose, in the choice list or in the replacement list. A click
/// tells the window its place in the group.
class LuckyEquipItemSAComponent final : public Component {
public:
    static constexpr std::string_view kSelectEvent = "LuckyChest_SelectEquip";
    static constexpr std::string_view kSelectReplaceEvent = "LuckyChest_SelectReplaceEquip";

    /// Drawn when the cell starts.
    void InitWithData(std::shared_ptr<BaseItemData> data, int index, bool isReplace);
    /// The prize's detail pop-up: a piece's, view only, or an item's with its count.
    void ShowEquipInfo() const;
    const std::shared_ptr<BaseItemData>& Data() const { return mData; }
    int Index() const { return mIndex; }

    View<Image> SrcType{this, "SrcType"};
    View<Image> EquipIcon{this, "EquipIcon"};
    View<Button> Btn{this, "."};

private:
    void OnStart() override;

    std::shared_ptr<BaseItemData> mData;
    int mIndex = -1;
    bool mReplaceTag = false;
};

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
