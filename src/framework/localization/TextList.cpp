#include "framework/localization/TextList.h"

#include "engine/text/LineBreaks.h"
#include "framework/localization/Localizer.h"

std::string TextList(std::span<const std::string> parts) {
    const std::string separator = TextListSeparator();
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) list += separator;
        list += engine::KeptWhole(parts[i]);
    }
    return list;
}

std::string TextListSeparator() {
    return Localizer::Get("Text_ListSeparator");
}
