#include "engine/text/FontLibrary.h"

#include <algorithm>

#include "engine/core/base/Log.h"

namespace engine {
namespace {

struct Family {
    std::string_view regular;
    std::string_view bold;

    std::string_view File(bool isBold) const { return isBold ? bold : regular; }
};

constexpr std::string_view kFontFolder = "/usr/share/fonts";
constexpr Family kFamilies[] = {
    {"truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf"},
    {"truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansArabic-Bold.ttf"},
    {"truetype/noto/NotoSansThai-Regular.ttf", "truetype/noto/NotoSansThai-Bold.ttf"},
    {"opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc"},
    {"truetype/noto/NotoSansSymbols-Regular.ttf", "truetype/noto/NotoSansSymbols-Bold.ttf"},
    {"truetype/noto/NotoSansSymbols2-Regular.ttf", "truetype/noto/NotoSansSymbols2-Regular.ttf"},
};
// Every face of the CJK collection holds all regional forms; this one defaults to the simplified Chinese ones.
constexpr int kCollectionFace = 2;

}  // namespace

const Font& FontLibrary::FontFor(char32_t character, bool bold) {
    for (const Family& family : kFamilies) {
        const Font* font = Opened(family.File(bold));
        if (font && font->Has(character)) return *font;
    }
    const Font* mainFont = Opened(kFamilies[0].File(bold));
    if (!mainFont) throw std::runtime_error("the Noto Sans fonts are not installed");
    return *mainFont;
}

bool FontLibrary::CanDraw(char32_t character) {
    return std::ranges::any_of(kFamilies, [&](const Family& family) {
        const Font* font = Opened(family.regular);
        return font && font->Has(character);
    });
}

const Font* FontLibrary::Opened(std::string_view file) {
    const auto [entry, isNew] = mFonts_.try_emplace(file);
    if (isNew) {
        entry->second =
            Font::Open(std::filesystem::path(kFontFolder) / file, file.ends_with(".ttc") ? kCollectionFace : 0);
        if (!entry->second) Log::Warning("cannot open the font {}", file);
    }
    return entry->second.get();
}

}  // namespace engine
