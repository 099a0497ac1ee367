#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

class BaseEquipmentData;

/// A piece that the novice week's epic choice offers. A tap tells the window which one, by its index.
class EquipItem_NoviceSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<BaseEquipmentData> data, int index);

    View<Image> mBack{this, "."};
    View<Button> mButton{this, "."};
    View<Image> EquipIcon{this, "EquipIcon"};

private:
    void OnStart() override;

    std::shared_ptr<BaseEquipmentData> mData;
    int mIndex = 0;
};

/// Pictures of the novice week's choice that only hold an image each.
class EquipItem_re_0SAComponent final : public Component {
public:
    View<Image> EquipIcon_re_0{this, "EquipIcon_re_0"};
};

class EquipItem_re_1SAComponent final : public Component {
public:
    View<Image> EquipIcon_re_1{this, "EquipIcon_re_1"};
};
