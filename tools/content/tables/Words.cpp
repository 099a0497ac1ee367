/*
 * Splits a line of a table source into words, and checks and converts names. ReadWords keeps a
 * view of what is left of the line, and the helpers cut from its front what they have read, until
 * it is empty or a comment begins. The words hold copies of their text, so they may outlive the
 * line.
 */
#include "content/tables/Words.h"

#include <algorithm>
#include <cctype>

namespace content {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// The end of the line counts as a blank, so a closing quote or a "#" may be the last character.
bool StartsWithBlank(std::string_view text) {
    return text.empty() || kBlanks.find(text.front()) != std::string_view::npos;
}

/// "#FFC53D" is a colour, so a comment's mark stands alone.
bool StartsWithComment(std::string_view text) {
    return text.starts_with('#') && StartsWithBlank(text.substr(1));
}

// The count may be npos, from a search that found nothing: substr then stops at the end, and the
// whole rest is taken.
std::string_view Take(std::string_view& rest, size_t count) {
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(taken.size());
    return taken;
}

std::string TakeQuoted(std::string_view& rest, const engine::SourceLine& where) {
    std::string text;
    Take(rest, 1);
    while (!rest.starts_with('"')) {
        // This must come before the Take below, which gets nothing from an empty rest, so that the
        // loop would never end.
        if (rest.empty()) throw engine::ContentError(where, "a quote is not closed");
        // Drops the backslash, and the next line then takes the quote as text. Before other
        // characters a backslash stays.
        if (rest.starts_with("\\\"")) Take(rest, 1);
        text += Take(rest, 1);
    }
    Take(rest, 1);
    if (!StartsWithBlank(rest)) throw engine::ContentError(where, "a blank must follow a closing quote");
    return text;
}

Word TakeWord(std::string_view& rest, const engine::SourceLine& where) {
    Word word;
    const size_t end = rest.find_first_of(" \t\r\"=");
    // A name counts if "=" comes before the first blank or quote. `Name="a b"` has a name, while
    // `"a=b"` and `=b` are bare values, and `A=b=c` gives the name A and the text "b=c".
    if (end != std::string_view::npos && end > 0 && rest[end] == '=') {
        word.name = Take(rest, end);
        Take(rest, 1);
    }
    word.quoted = rest.starts_with('"');
    word.text = word.quoted ? TakeQuoted(rest, where) : std::string(Take(rest, rest.find_first_of(kBlanks)));
    return word;
}

}  // namespace

std::vector<Word> ReadWords(std::string_view line, const engine::SourceLine& where) {
    std::vector<Word> words;
    while (true) {
        Take(line, line.find_first_not_of(kBlanks));
        if (line.empty() || StartsWithComment(line)) return words;
        words.push_back(TakeWord(line, where));
    }
}

bool IsName(std::string_view text) {
    return !text.empty() && std::isupper(static_cast<unsigned char>(text.front())) &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string ToSnakeCase(std::string_view name) {
    std::string snake;
    for (const unsigned char c : name) {
        // Each capital starts a new part, even after another capital: "AIName" gives "a_i_name".
        // An underscore already there is not doubled, so "Rand_Equip" gives "rand_equip".
        if (std::isupper(c) && !snake.empty() && snake.back() != '_') snake += '_';
        snake += static_cast<char>(std::tolower(c));
    }
    return snake;
}

}  // namespace content
