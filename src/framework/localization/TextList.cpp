#include "framework/localization/TextList.h"

#include "engine/core/base/Strings.h"
#include "engine/text/LetterCase.h"
#include "engine/text/LineBreaks.h"
#include "framework/localization/Localizer.h"

namespace {

/// Whether the language writes the goods of a list after the first with a small letter, as Russian and Turkish do
/// ("Золото x43000, самоцветы x100"): the text "Grammar_ListLowercase" is not empty there.
bool SmallAfterTheFirst() {
    return !Localizer::Get("Grammar_ListLowercase", false).value_or(std::string()).empty();
}

}  // namespace

std::string TextList(std::span<const std::string> parts) {
    const std::string separator = TextListSeparator();
    const bool small = SmallAfterTheFirst();
    const std::string language = engine::ToLower(Localizer::Language());
    std::string list;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) list += separator;
        list += engine::KeptWhole(i > 0 && small ? engine::WithSmallInitial(parts[i], language) : parts[i]);
    }
    return list;
}

std::string TextListSeparator() {
    return Localizer::Get("Text_ListSeparator");
}
