#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/commerce/RewardIcons.h"

class BaseItemData;

/// One reward of a task chest's preview: its icon and its count. Experience shows the points it brings.
class Icon_RewardSAComponent : public Component {
public:
    static constexpr std::string_view NAME = "Icon_RewardSAComponent";

    /// Drawn when the cell starts.
    void InitWithData(std::shared_ptr<BaseItemData> data) { mData = std::move(data); }
    void ShowLog(std::string_view text) const;

    std::shared_ptr<BaseItemData> mData;

    View<Image> SrcType{this, "."};
    View<Text> Text_rNum{this, "Text_rNum"};

protected:
    void OnStart() override;
};

/// The same in the novice tasks.
class Icon_Reward_NoviceSAComponent final : public Icon_RewardSAComponent {
public:
    static constexpr std::string_view NAME = "Icon_Reward_NoviceSAComponent";
};

/// The first reward of a cumulative-recharge tier; its button shows the record's details.
class Key_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "Key_ItemSAComponent";

    void InitUI(const std::shared_ptr<BaseItemData>& record);
    std::string_view Name() const override { return NAME; }

    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};

/// A material or pilot cell of the charge-point list, which writes its widgets itself.
class Item_NormalSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Item_NormalSAComponent";

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> Icon_Pilot{this, "Icon_Pilot"};
    View<Node> PilotMt{this, "PilotMt"};
    View<Text> Text_TMP_MaterialNum{this, "Text_TMP_MaterialNum"};
};

/// The count that a reward cell shows: experience is a percentage of what the present rank needs.
int ShownRewardCount(const BaseItemData& record);
