/*
 * Declares a reward icon that keeps its record from InitWithData until OnStart draws it.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/commerce/RewardIcons.h"

class BaseItemData;

/// A reward of the last-chance offer: its icon and "x12".
class LastChancePopup_ItemSAComponent final : public RewardIconBase {
public:
    static constexpr std::string_view NAME = "LastChancePopup_ItemSAComponent";

    /// Before the view starts.
    void InitWithData(const std::shared_ptr<BaseItemData>& record) { mData_ = record; }
    std::string_view Name() const override { return NAME; }

    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;

    // Kept apart from the base's mItemData_, which is what the base's click handling reads;
    // storing a record here does not make the icon clickable.
    std::shared_ptr<BaseItemData> mData_;
};
