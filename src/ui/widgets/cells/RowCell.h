#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;
class BaseEquipmentData;

/// One place of the equipment bag: a piece of equipment, with its marks and the count-down of a time-limited offer,
/// or a material with its count, or the count-down of a timed card.
class RowCell final : public Component {
public:
    /// A record whose table is this is the filler that ends the bag's list.
    static constexpr int kFillerTable = -100;

    void SetData(const std::shared_ptr<BaseItemData>& record, int index);
    void Hide();
    /// The first place of the bag is where the equipment tutorial points.
    void SetTutorTransform();
    /// The pointer of the lesson after a lost stage, on the piece of its kind at its place in the bag.
    void CheckEquipTutor();
    const std::shared_ptr<BaseItemData>& Data() const { return mData; }

    // The equipment part.
    View<Button> EquipItem{this, "EquipItem"};
    View<Image> BgSkill{this, "BgSkill"};
    View<Image> IconSkill{this, "IconSkill"};
    View<Image> IconEquip{this, "IconEquip"};
    View<Image> BgEquipType{this, "BgEquipType"};
    View<Image> IconEquipType{this, "IconEquipType"};
    View<Image> BgSuitType{this, "BgSuitType"};
    View<Image> IconSuitType{this, "IconSuitType"};
    View<Text> TextEquipLv{this, "TextEquipLv"};
    View<Node> MarkNew{this, "MarkNew"};
    View<Node> MarkEquip{this, "MarkEquip"};
    View<Node> PaymentGlowPurple{this, "PaymentGlowPurple"};
    View<Node> PaymentGlowYellow{this, "PaymentGlowYellow"};
    View<Node> PaymentClock{this, "PaymentClock"};
    View<Node> PaymentCountdown{this, "PaymentCountdown"};
    View<Text> TextCountdown{this, "TextCountdown"};
    // The material part.
    View<Button> MaterialItem{this, "MaterialItem"};
    View<Image> IconMaterial{this, "IconMaterial"};
    View<Image> IconPilotMt{this, "IconPilotMt"};
    View<Text> TextMaterialNum{this, "TextMaterialNum"};
    View<Node> PaymentCountdownMaterial{this, "PaymentCountdownMaterial"};
    View<Text> TextCountdownMaterial{this, "TextCountdownMaterial"};

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void DrawMaterial();
    void DrawEquipment();
    bool HasFreeSlotFor(const BaseEquipmentData& piece) const;
    void OnEquipClick();
    void RemoveTutorTip();
    void OnMaterialClick();

    std::shared_ptr<BaseItemData> mData;
    std::shared_ptr<BaseEquipmentData> mEquipData;
    std::string lvStr;
    int mIndex = 0;
    Handle<Node> mEquipClickTip;
    bool updateTag = false;
    /// Both start past a second, so that a new cell counts down in its first frame.
    float updateTimeInterval = 1.1f;
    bool updateTagMaterial = false;
    float updateTimeIntervalMaterial = 1.1f;
};

/// A row of the equipment bag: its places show consecutive records of the list, and those past its end are hidden.
class ItemRow final : public RecycleScrollerCell {
public:
    using Records = std::vector<std::shared_ptr<BaseItemData>>;

    void SetData(const Records& list, int startingIndex);

private:
    friend Reflect<ItemRow>;

    std::vector<Handle<RowCell>> rowCells;
};
