#pragma once

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A chest, drawn by its animation: the ordinary skin for index 0, the golden one for any other.
class ItemBox final : public Component {
public:
    /// From the template "Item_Box".
    static Handle<ItemBox> CreateItemBoxFromPool(int index);

    void InitWithData(int index);
    void PoolStore();

    View<Text> mTextCount{this, "Text_Count"};
};
