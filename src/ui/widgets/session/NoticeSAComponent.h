#pragma once

#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The views of a one-line notice: its backing and its text.
class NoticeSAComponent final : public Component {
public:
    View<Image> Image_Bg{this, "."};
    View<Text> Text_Name{this, "Text_Name"};
};
