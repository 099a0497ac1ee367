#include "framework/localization/TextList.h"

#include "engine/core/base/Strings.h"
#include "framework/localization/Localizer.h"

std::string TextList(std::span<const std::string> parts) {
    return engine::Join(parts, TextListSeparator());
}

std::string TextListSeparator() {
    return Localizer::Get("Text_ListSeparator");
}
