#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/runtime/System.h"
#include "engine/text/ShapedText.h"

namespace engine {

/// The shapes of the ten digits, for the counters and numbers that are set anew at every change. A text of digits
/// alone is put together from them without the shaper, whose tables a busy machine pushes out of the caches between
/// two changes, and which then costs several frames' worth of the rest. That is only done while each two digits
/// shape side by side as they do apart, which is tried once for each weight in each language.
class DigitShapes final : public System {
public:
    DigitShapes();

    /// Fills in the glyphs of `text`, whose characters are set, when they are all digits of one weight; false when it
    /// must go through the shaper.
    bool Compose(ShapedText& text, bool bold);
    /// Whether texts of digits of this weight are put together in the current language.
    bool PutsTogether(bool bold) { return DigitsOf(bold) != nullptr; }

private:
    struct Weight {
        bool tried = false;
        /// "0123456789", when its digits are the same in any pair.
        std::optional<ShapedText> digits;
    };

    const ShapedText* DigitsOf(bool bold);

    std::string mLanguage_;
    Weight mWeights_[2];
};

}  // namespace engine
