#pragma once

#include "engine/ui/text/InputField.h"
#include "framework/Prelude.h"

/// Keeps what is typed into a field within the field's limit by width: a wide character, such as a Chinese one,
/// counts two. The field calls Check when its text changes.
class CheckInputLength final : public Component {
public:
    enum class SplitType { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };

    void Check();
    /// The field's text, first cut to the limit plus one characters, then to the width the rule allows.
    std::string GetSplitName(SplitType type) const;

    int CHARACTER_LIMIT = 10;

private:
    friend Reflect<CheckInputLength>;

    void OnCreate() override;
    std::string SplitBy(std::u32string text, int (*width)(char32_t)) const;
    /// Beyond ASCII a character counts two.
    std::string SplitNameByASCII(const std::u32string& text) const;
    /// A character of more than one byte in the platform's encoding, UTF-8, counts two.
    std::string SplitNameByGB(const std::u32string& text) const;
    /// A character beyond the first 256 code points counts two.
    std::string SplitNameByUnicode(const std::u32string& text) const;
    /// As GB, and writes each character's bytes to the debug log.
    std::string SplitNameByUTF8(const std::u32string& text) const;

    Handle<InputField> input;
    SplitType m_SplitType = SplitType::ASCII;
};
