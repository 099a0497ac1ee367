#include "engine/core/base/KoreanParticles.h"

#include <array>
#include <optional>

namespace engine {
namespace {

/// How a word ends, as far as a particle cares.
enum class Ending { Vowel, Consonant, Rieul };

struct Particle {
    std::string_view fallback;
    std::string_view afterConsonant;
    std::string_view afterVowel;
    /// "(으)로" takes the vowel's form after ㄹ as well.
    bool rieulAsVowel = false;
};

constexpr std::array kParticles{
    Particle{"을(를)", "을", "를"},   Particle{"를(을)", "을", "를"},   Particle{"이(가)", "이", "가"},
    Particle{"가(이)", "이", "가"},   Particle{"은(는)", "은", "는"},   Particle{"는(은)", "은", "는"},
    Particle{"과(와)", "과", "와"},   Particle{"와(과)", "과", "와"},   Particle{"(으)로", "으로", "로", true},
    Particle{"(이)나", "이나", "나"}, Particle{"(이)라", "이라", "라"},
};

/// Decodes the code point that ends at `end` (exclusive) and moves `end` to its start.
char32_t PreviousCodePoint(std::string_view text, size_t& end) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data() + start);
    const size_t length = end - start;
    end = start;
    if (length == 1) return bytes[0];
    if (length == 2) return ((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F);
    if (length == 3) return ((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F);
    if (length == 4) {
        return ((bytes[0] & 0x07) << 18) | ((bytes[1] & 0x3F) << 12) | ((bytes[2] & 0x3F) << 6) | (bytes[3] & 0x3F);
    }
    return 0;
}

bool IsClosing(char32_t c) {
    return c == ')' || c == ']' || c == '"' || c == '\'' || c == U'」' || c == U'』' || c == U'”' || c == U'’' ||
           c == U'）' || c == U'》' || c == U'〉';
}

/// A Roman numeral standing as a word of its own, read as its number: I 일, II 이, III 삼 ...
std::optional<Ending> RomanNumeralEnding(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Ending>, 10> kNumerals{{
        {"I", Ending::Rieul},
        {"II", Ending::Vowel},
        {"III", Ending::Consonant},
        {"IV", Ending::Vowel},
        {"V", Ending::Vowel},
        {"VI", Ending::Consonant},
        {"VII", Ending::Rieul},
        {"VIII", Ending::Rieul},
        {"IX", Ending::Vowel},
        {"X", Ending::Consonant},
    }};
    for (const auto& [numeral, ending] : kNumerals) {
        if (word == numeral) return ending;
    }
    return std::nullopt;
}

std::optional<Ending> EndingOf(char32_t c) {
    if (c >= 0xAC00 && c <= 0xD7A3) {
        const int final = static_cast<int>(c - 0xAC00) % 28;
        if (final == 0) return Ending::Vowel;
        return final == 8 ? Ending::Rieul : Ending::Consonant;
    }
    // 영 일 이 삼 사 오 육 칠 팔 구; a final 0 is also 십, 백, 천 or 만.
    static constexpr std::array kDigits{Ending::Consonant, Ending::Rieul, Ending::Vowel,     Ending::Consonant,
                                        Ending::Vowel,     Ending::Vowel, Ending::Consonant, Ending::Rieul,
                                        Ending::Rieul,     Ending::Vowel};
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    // 엘, 엠, 엔, 알; every other letter's name ends in a vowel (에이, 비, 씨 ... 제트 is said 지).
    if (c == 'L' || c == 'R') return Ending::Rieul;
    if (c == 'M' || c == 'N') return Ending::Consonant;
    if (c >= 'A' && c <= 'Z') return Ending::Vowel;
    if (c == '%') return Ending::Vowel;  // 퍼센트
    return std::nullopt;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// How the text before `end` ends, and where its word ends (the spaces before the particle are dropped).
std::optional<Ending> EndingBefore(std::string_view text, size_t& end) {
    while (end > 0 && text[end - 1] == ' ') --end;
    size_t at = end;
    while (at > 0) {
        // A markup tag around the word, "<color=#FFC53D>...</color>", says nothing of its sound.
        if (text[at - 1] == '>') {
            const size_t open = text.rfind('<', at - 1);
            if (open == std::string_view::npos) return std::nullopt;
            at = open;
            continue;
        }
        size_t previous = at;
        const char32_t c = PreviousCodePoint(text, previous);
        if (!IsClosing(c)) break;
        at = previous;
    }
    if (at == 0) return std::nullopt;
    size_t wordStart = at;
    while (wordStart > 0 && IsAsciiLetter(text[wordStart - 1])) --wordStart;
    if (wordStart < at && (wordStart == 0 || text[wordStart - 1] == ' ')) {
        if (auto roman = RomanNumeralEnding(text.substr(wordStart, at - wordStart))) return roman;
    }
    size_t previous = at;
    return EndingOf(PreviousCodePoint(text, previous));
}

}  // namespace

std::string FitKoreanParticles(std::string_view text) {
    if (text.find('(') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        for (const Particle& particle : kParticles) {
            if (text.substr(at, particle.fallback.size()) != particle.fallback) continue;
            std::string_view before = text.substr(copied, at - copied);
            std::string joined = out + std::string(before);
            size_t wordEnd = joined.size();
            const auto ending = EndingBefore(joined, wordEnd);
            if (!ending) break;
            joined.resize(wordEnd);
            const bool vowel = *ending == Ending::Vowel || (*ending == Ending::Rieul && particle.rieulAsVowel);
            joined += vowel ? particle.afterVowel : particle.afterConsonant;
            out = std::move(joined);
            at += particle.fallback.size() - 1;
            copied = at + 1;
            break;
        }
    }
    out += text.substr(copied);
    return out;
}

}  // namespace engine
