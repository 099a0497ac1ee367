/*
 * Turns tagged text into parallel arrays of characters and styles. Parse walks the text once and
 * hands each bracketed candidate to OpenTags, which either changes its state or refuses it. A
 * refused candidate stays in the text, and each character kept takes a snapshot of the tags open
 * at that point.
 */
#include "engine/text/RichText.h"

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

// Counts the closing bracket, so at most 23 characters fit inside a tag; it also bounds the search
// made at each "<".
constexpr size_t kLongestTag = 24;
// Players can type tags into the chat.
constexpr float kLargestSize = 500.f;

std::optional<Color> ParseTagColor(std::string_view value) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"black", "#000000"},  {"blue", "#0000FF"},   {"cyan", "#00FFFF"}, {"green", "#00C000"}, {"grey", "#808080"},
        {"orange", "#FFA500"}, {"purple", "#A020F0"}, {"red", "#FF0000"},  {"white", "#FFFFFF"}, {"yellow", "#FFFF00"},
    };
    for (const auto& [name, digits] : kNames) {
        if (value == name) return Color::Parse(digits);
    }
    // A malformed colour becomes no value, so Open refuses the tag and it shows as typed.
    try {
        return Color::Parse(value);
    } catch (const FormatError&) {
        return {};
    }
}

template <class T>
std::optional<T> Top(const std::vector<T>& stack) {
    return stack.empty() ? std::nullopt : std::optional(stack.back());
}

/// The tags that are open at one place of a text.
class OpenTags {
public:
    CharacterStyle Style() const { return {Top(mColors_), Top(mSizes_), mBoldDepth_ > 0}; }

    /// False for what is no tag.
    bool Apply(std::string_view tag) {
        if (tag.starts_with("color=")) return Open(mColors_, ParseTagColor(ValueOf(tag)));
        if (tag.starts_with("size=")) return Open(mSizes_, ParseSize(ValueOf(tag)));
        if (tag == "/color") return Close(mColors_);
        if (tag == "/size") return Close(mSizes_);
        if (tag != "b" && tag != "/b") return false;
        // Stopping at zero keeps a stray "</b>" from cancelling a later "<b>": at -1, that tag
        // would only reach 0, which is not bold.
        mBoldDepth_ = std::max(0, mBoldDepth_ + (tag == "b" ? 1 : -1));
        return true;
    }

private:
    static std::string_view ValueOf(std::string_view tag) { return tag.substr(tag.find('=') + 1); }

    static std::optional<float> ParseSize(std::string_view value) {
        const auto size = TryParse<float>(value);
        return size && *size > 0.f && *size <= kLargestSize ? size : std::nullopt;
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    // True even on an empty stack, so a stray closing tag vanishes from the text.
    template <class T>
    static bool Close(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    // Separate stacks let tags overlap: in "<color=red><size=20></color>" the size stays open.
    std::vector<Color> mColors_;
    std::vector<float> mSizes_;
    int mBoldDepth_ = 0;
};

}  // namespace

RichText RichText::Parse(std::string_view text) {
    const std::u32string source = ToUtf32(ReplaceAll(text, "</n>", "\n"));
    RichText result;
    OpenTags tags;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == U'<') {
            const std::u32string_view ahead = std::u32string_view(source).substr(i + 1, kLongestTag);
            const size_t length = ahead.find(U'>');
            // On refusal only the "<" is kept and the scan resumes right after it, so "<<b>" gives
            // a "<" and then opens bold.
            if (length != ahead.npos && tags.Apply(ToLower(ToUtf8(ahead.substr(0, length))))) {
                // Lands on the ">", which the loop's increment then passes: for "<b>" at 0, length
                // is 1 and i goes to 2, then 3.
                i += length + 1;
                continue;
            }
        }
        result.characters.push_back(source[i]);
        result.styles.push_back(tags.Style());
    }
    return result;
}

RichText RichText::Plain(std::string_view text) {
    RichText result{ToUtf32(text)};
    // One default style per character, since ShapedText reads both arrays by the same index.
    result.styles.resize(result.characters.size());
    return result;
}

}  // namespace engine
