#pragma once

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// Views that their windows fill themselves.
class PlainBinding : public Component {
public:
    View<Node> SrcType{this, "."};
};

/// The lines of the forge's result, which that window copies and fills itself.
class Info_Item_Fail_BaseSAComponent final : public PlainBinding {
public:
    View<Text> Text_Fail_Name{this, "Text_Fail_Name"};
    View<Text> Text_Fail_Before{this, "Text_Fail_Before"};
};

class Info_Item_Fail_NewSAComponent final : public PlainBinding {
public:
    View<Text> Text_Fail_Name{this, "Text_Fail_Name"};
    View<Text> Text_Fail_Skill{this, "Text_Fail_Skill"};
};

class Info_Item_SetSAComponent final : public PlainBinding {
public:
    View<Text> Text_Set_Name{this, "Text_Set_Name"};
    View<Text> Text_Set_Skill{this, "Text_Set_Skill"};
};

/// A choice slot: the item, the sign of an empty slot, the count, the frame and the chosen mark.
class Item_ChooseSAComponent final : public PlainBinding {
public:
    View<Image> Icon_Item{this, "Icon_Item"};
    View<Node> Icon_Add{this, "Icon_Add"};
    View<Text> Text_Num{this, "Text_Num"};
    View<Node> Img_Box{this, "Img_Box"};
    View<Node> Icon_Choose{this, "Icon_Choose"};
};
