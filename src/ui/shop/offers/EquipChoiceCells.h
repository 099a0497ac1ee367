#pragma once

#include <memory>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
class BaseItemData;

/// A piece of the first-pay gift's weapon choice: its icon on its quality's background; a tap names its place in
/// the list with "FirstPayGift_SelectEquip".
class EquipSeItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, int index);
    void ClearUIComponents() {}

    std::shared_ptr<BaseEquipmentData> mData;
    int mIndex = 0;

    View<Button> SrcType{this, "."};
    View<Image> Background{this, "."};
    View<Image> EquipIcon{this, "EquipIcon"};

private:
    void OnStart() override;
    /// Asks again each frame until the background has come.
    Routine WaitForBackground();
};

/// A target of the lucky chest, or of its replacement list: its icon, and for a piece its quality's background; a
/// tap names its place with "LuckyChest_SelectEquip" or "LuckyChest_SelectReplaceEquip".
class LuckyEquipItemSAComponent final : public Component {
public:
    static constexpr std::string_view kSelectEvent = "LuckyChest_SelectEquip";
    static constexpr std::string_view kSelectReplaceEvent = "LuckyChest_SelectReplaceEquip";

    void InitWithData(std::shared_ptr<BaseItemData> data, int index, bool isReplace);
    /// The item's card, as a reward cell opens it.
    void ShowEquipInfo() const;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    std::shared_ptr<BaseItemData> mData;
    int mIndex = 0;
    bool mReplaceTag = false;

    View<Button> Button_{this, "."};
    View<Image> SrcType{this, "."};
    View<Image> EquipIcon{this, "EquipIcon"};

private:
    void OnStart() override;
};
