#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseItemData;

/// A reward of the shop's daily login gift: its icon and count.
class Daily_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Daily_ItemSAComponent";

    /// Before the cell is first shown; the shop may also set `mData` itself.
    void InitWithData(std::shared_ptr<BaseItemData> data) { mData = std::move(data); }

    std::shared_ptr<BaseItemData> mData;

    View<Image> Icon{this, "Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    void OnStart() override;
};

/// The views of the shop's daily login gift: the shop page fills them itself.
class DailyItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "DailyItemSAComponent";

    View<Text> Text_Title{this, "Text_Title"};
    View<Image> Bg_DailyItem{this, "Bg_DailyItem"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Daily_ItemSAComponent> Daily_Item{this, "Daily_Item"};
    View<Image> Img_Add{this, "Img_Add"};
};
