#pragma once

#include <memory>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;

/// The reward icons of the offer windows. A click shows the record's details: equipment without its actions, an item
/// with its count, a plane in its view-only page.
class RewardIconBase : public Component {
public:
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}
    virtual std::string_view Name() const = 0;

    /// The image of the icon's own node.
    View<Image> SrcType{this, "."};

protected:
    void OnRecordClick();
    void AddClick();

    std::shared_ptr<BaseItemData> mItemData_;

private:
    bool mClickAdded_ = false;
};

/// Icon and count, as in the tiers of the total-pay rewards.
class Bg_General_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "Bg_General_ItemSAComponent";

    void InitUI(const std::shared_ptr<BaseItemData>& record);
    std::string_view Name() const override { return NAME; }

    View<Image> Icon{this, "Icon"};
    View<Text> Text{this, "Text"};
};

/// An icon that its owner draws; this only answers clicks.
class Bg_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "Bg_ItemSAComponent";

    void Init(const std::shared_ptr<BaseItemData>& record);
    std::string_view Name() const override { return NAME; }

    View<Image> Icon{this, "Icon"};
    View<engine::Text> Text{this, "Text"};
};

/// The super-value offer's icon, with a count for more than one item.
class SuperValuePopup_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "SuperValuePopup_ItemSAComponent";

    void InitWithItemData(const std::shared_ptr<BaseItemData>& record);
    std::string_view Name() const override { return NAME; }

    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};
};
