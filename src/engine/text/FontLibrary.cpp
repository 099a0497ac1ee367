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
// Every face of the CJK collection holds all regional forms, and each defaults to its own region's: the Japanese face
// to full-width punctuation such as the middle dot between the parts of a name, which the simplified Chinese face,
// told that a text is Japanese, draws as narrow as a Latin one.
constexpr int kJapaneseFace = 0;
constexpr int kKoreanFace = 1;
constexpr int kChineseFace = 2;

int CollectionFaceFor(std::string_view language) {
    if (language == "ja") return kJapaneseFace;
    if (language == "ko") return kKoreanFace;
    return kChineseFace;
}

}  // namespace

const Font& FontLibrary::FontFor(char32_t character, bool bold) {
    for (const Family& family : kFamilies) {
        const Font* font = Opened(family.File(bold), mLanguage_);
        if (font && font->Has(character)) return *font;
    }
    const Font* mainFont = Opened(kFamilies[0].File(bold), mLanguage_);
    if (!mainFont) throw std::runtime_error("the Noto Sans fonts are not installed");
    return *mainFont;
}

bool FontLibrary::CanDraw(char32_t character) {
    return std::ranges::any_of(kFamilies, [&](const Family& family) {
        const Font* font = Opened(family.regular, mLanguage_);
        return font && font->Has(character);
    });
}

const Font* FontLibrary::Opened(std::string_view file, std::string_view language) {
    const int face = file.ends_with(".ttc") ? CollectionFaceFor(language) : 0;
    const auto [entry, isNew] = mFonts_.try_emplace({file, face});
    if (isNew) {
        entry->second = Font::Open(std::filesystem::path(kFontFolder) / file, face);
        if (!entry->second) Log::Warning("cannot open the font {}", file);
    }
    return entry->second.get();
}

}  // namespace engine
