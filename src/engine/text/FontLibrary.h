#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/runtime/System.h"
#include "engine/text/Font.h"

namespace engine {

/// The fonts in which all text is set, in the order in which they are tried. Each is opened when first needed.
class FontLibrary final : public System {
public:
    /// The first font that has the character, or else the main font. Throws when that one is not installed.
    const Font& FontFor(char32_t character, bool bold);
    /// Whether any font has the character; the others are drawn as an empty box.
    bool CanDraw(char32_t character);

    /// A BCP 47 tag. It chooses among the regional forms of Han characters in texts that are shaped from now on.
    void SetLanguage(std::string tag) { mLanguage_ = std::move(tag); }
    const std::string& Language() const { return mLanguage_; }

    /// How many texts this run has shaped, for measurements.
    int ShapedCount() const { return mShapedCount_; }
    void CountShaped() { ++mShapedCount_; }

private:
    /// A collection's face is the one of the language's region.
    const Font* Opened(std::string_view file, std::string_view language);

    std::map<std::pair<std::string_view, int>, std::unique_ptr<Font>> mFonts_;
    std::string mLanguage_ = "en";
    int mShapedCount_ = 0;
};

}  // namespace engine
