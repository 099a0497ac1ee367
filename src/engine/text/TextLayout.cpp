#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/LineBreaks.h"

#include <unicode/uchar.h>

namespace engine {
namespace {

// One line height for all fonts, in ems, so that a fallback never moves a line. Capitals come out centred in it.
constexpr float kAscent = 0.98f;
constexpr float kLineHeight = 1.25f;
// A box that was sized to a measured text must still hold it after rounding.
constexpr float kSlack = 0.05f;
// How far below its smallest size best fit may go to keep a word whole, or a line that may not wrap inside its box,
// as a title in a narrow box in a language of long words.
constexpr float kBelowSmallest = 0.75f;
// The most characters of a parenthesis that a line keeps whole, moving it to the next line, where it fits one: an
// aside such as "(300% of the usual chance)" is read as one.
constexpr size_t kLongestKeptParenthesis = 40;
// How much narrower than its box a paragraph may be broken, in steps of a share of the box, so that it does not end
// on a lone word.
constexpr float kBalanceStep = 0.02f;
constexpr float kNarrowestBalance = 0.7f;

struct BrokenLine {
    size_t begin = 0;
    /// Where the spaces at its end begin.
    size_t visibleEnd = 0;
    size_t end = 0;
    float width = 0.f;
    /// Of its largest character.
    float size = 0.f;
    /// Whether it breaks at a soft hyphen, which shows at its end.
    bool hyphenated = false;
    /// Below the top of the text.
    float top = 0.f;
    /// How far in from the paragraph's starting edge it starts: the width of its list mark, on the lines after the
    /// first of a paragraph that hangs.
    float indent = 0.f;

    float Bottom() const { return top + size * kLineHeight; }
    /// The air above and below the letters may stick out of the box.
    bool FitsHeight(float height) const { return height <= 0.f || top + size <= height + kSlack; }
};

/// A text broken into lines at one font size.
class Lines {
public:
    Lines(const ShapedText& text, const TextStyle& style, float fontSize, float width)
        : mText_(text.Characters()), mStyle_(style), mFontSize_(fontSize) {
        FindParentheses();
        const float full = style.wrap && width > 0.f ? width + kSlack : std::numeric_limits<float>::infinity();
        size_t begin = 0;
        do {
            begin = AddParagraph(begin, full);
        } while (begin < mText_.size());
        if (!mText_.empty() && mText_.back().code == U'\n') Add(begin, begin);
    }

    const std::vector<BrokenLine>& All() const { return mLines_; }
    bool CutsAWord() const { return mCutsAWord_; }
    /// Whether a paragraph ends on a line too short to stand alone that no word could join.
    bool LeavesAShortLine() const { return mLeavesAShortLine_; }
    float Width() const {
        float widest = 0.f;
        for (const BrokenLine& line : mLines_) widest = std::max(widest, line.indent + line.width);
        return widest;
    }
    bool Fit(const Rect& box) const {
        return (box.width <= 0.f || Width() <= box.width + kSlack) && mLines_.back().FitsHeight(box.height);
    }

    /// Sizes in tags shrink along with the rest.
    float SizeOf(size_t i) const {
        const std::optional<float> own = mText_[i].style.size;
        return own ? *own * mFontSize_ / mStyle_.size : mFontSize_;
    }
    float AdvanceOf(size_t i) const { return mText_[i].advance * SizeOf(i); }
    /// What the character takes on its line: a soft hyphen takes a hyphen's room where the line breaks after it.
    float AdvanceOn(const BrokenLine& line, size_t i) const {
        return line.hyphenated && i + 1 == line.visibleEnd ? mText_[i].hyphenAdvance * SizeOf(i) : AdvanceOf(i);
    }

private:
    struct Found {
        size_t end = 0;
        /// Whether a word had to be cut between two letters that allow no break.
        bool cuts = false;
    };

    /// Breaks the paragraph from `begin` into lines, and gives where the next one begins. Where its last line would
    /// be a lone word that no word could join (the line before would be left with one), the paragraph is broken
    /// narrower, as far as it keeps its count of lines and then ends on more than one word: "A blast that wipes out /
    /// every shot and / damages every / enemy." becomes "A blast that wipes / out every shot / and damages / every
    /// enemy.".
    size_t AddParagraph(size_t begin, float full) {
        const size_t first = mLines_.size();
        const bool cutBefore = mCutsAWord_;
        const bool shortBefore = mLeavesAShortLine_;
        const size_t end = BreakParagraph(begin, full);
        const size_t count = mLines_.size() - first;
        if (count < 2 || !std::isfinite(full) || !EndsOnALoneWord()) return end;
        const std::vector<BrokenLine> greedy(mLines_.begin() + static_cast<std::ptrdiff_t>(first), mLines_.end());
        const bool greedyCuts = mCutsAWord_;
        const bool greedyShort = mLeavesAShortLine_;
        for (float share = 1.f - kBalanceStep; share >= kNarrowestBalance; share -= kBalanceStep) {
            mLines_.resize(first);
            mCutsAWord_ = cutBefore;
            mLeavesAShortLine_ = shortBefore;
            BreakParagraph(begin, full * share);
            if (mLines_.size() - first == count && !mCutsAWord_ && !EndsOnALoneWord()) return end;
        }
        mLines_.resize(first);
        mLines_.insert(mLines_.end(), greedy.begin(), greedy.end());
        mCutsAWord_ = greedyCuts;
        mLeavesAShortLine_ = greedyShort;
        return end;
    }

    /// The lines of the paragraph from `begin`, each as long as the limit allows, less the hanging indent of a list
    /// item's lines after its first; gives where the next paragraph begins.
    size_t BreakParagraph(size_t begin, float full) {
        const float indent = mStyle_.hangingIndent ? MarkWidth(begin) : 0.f;
        bool isFirst = true;
        do {
            const float shift = isFirst ? 0.f : indent;
            const float limit = full - shift;
            const Found found = FindEnd(begin, limit);
            mCutsAWord_ |= found.cuts;
            const size_t end = PullBack(begin, found.end, limit);
            Add(begin, end, shift);
            begin = end;
            isFirst = false;
        } while (begin < mText_.size() && mText_[begin - 1].code != U'\n');
        return begin;
    }

    /// Whether the last line is a single word of a script that spaces its words.
    bool EndsOnALoneWord() const {
        const BrokenLine& last = mLines_.back();
        if (last.visibleEnd == last.begin || HasBreakBetween(last.begin, last.visibleEnd)) return false;
        return PartsWordsBySpaces(VisibleCodes(last.begin, last.end));
    }

    /// The width of the list mark and the spaces after it with which a paragraph from `begin` starts, or 0.
    float MarkWidth(size_t begin) const {
        const auto isMark = [](char32_t code) { return code == U'-' || code == U'\u2022' || code == U'\u2013'; };
        if (begin + 1 >= mText_.size() || !isMark(mText_[begin].code) || mText_[begin + 1].code != U' ') return 0.f;
        float width = AdvanceOf(begin);
        for (size_t i = begin + 1; i < mText_.size() && mText_[i].code == U' '; ++i) width += AdvanceOf(i);
        return width;
    }

    /// A line ends inside a short parenthesis, as "(300% of the usual chance)", only where no break outside it would
    /// do.
    Found FindEnd(size_t begin, float limit) const {
        size_t lastBreak = begin;
        size_t lastBreakOutside = begin;
        float width = 0.f;
        for (size_t i = begin; i < mText_.size(); ++i) {
            const char32_t code = mText_[i].code;
            if (code == U'\n') return {i + 1};
            width += AdvanceOf(i);
            if (i == begin || !mText_[i].startsCluster) continue;
            if (mText_[i].breaksBefore && HyphenFits(i, width - AdvanceOf(i), limit)) {
                lastBreak = i;
                if (!IsInsideShortParenthesis(i, limit)) lastBreakOutside = i;
            }
            if (width <= limit || IsBreakingSpace(code)) continue;
            if (lastBreakOutside > begin) return {lastBreakOutside};
            if (lastBreak > begin) return {lastBreak};
            return {CutBefore(begin, i), true};
        }
        return {mText_.size()};
    }

    /// A parenthesis, with the marks after it that never begin a line: "(300% of the usual chance)." Its width is at
    /// this size.
    struct Parenthesis {
        size_t open = 0;
        size_t end = 0;
        float width = 0.f;
    };

    void FindParentheses() {
        const auto opens = [](char32_t code) { return code == U'(' || code == U'\uFF08'; };
        const auto closes = [](char32_t code) { return code == U')' || code == U'\uFF09'; };
        std::vector<size_t> open;
        for (size_t i = 0; i < mText_.size(); ++i) {
            const char32_t code = mText_[i].code;
            if (code == U'\n') open.clear();
            if (opens(code)) open.push_back(i);
            if (!closes(code) || open.empty()) continue;
            Parenthesis found{open.back(), i + 1};
            open.pop_back();
            while (found.end < mText_.size() && NeverBeginsALine(mText_[found.end].code)) ++found.end;
            for (size_t j = found.open; j < found.end; ++j) found.width += AdvanceOf(j);
            if (found.end - found.open <= kLongestKeptParenthesis) mParentheses_.push_back(found);
        }
    }

    /// Whether a break before `i` parts a short parenthesis, one that a line of the limit holds whole.
    bool IsInsideShortParenthesis(size_t i, float limit) const {
        return std::ranges::any_of(mParentheses_, [&](const Parenthesis& parenthesis) {
            return parenthesis.open < i && i < parenthesis.end && parenthesis.width <= limit;
        });
    }

    /// Whether a line that breaks before `i`, and so far is `width` wide, still has room for the hyphen of a soft
    /// hyphen that it ends on.
    bool HyphenFits(size_t i, float width, float limit) const {
        return !mText_[i - 1].IsSoftHyphen() || width + mText_[i - 1].hyphenAdvance * SizeOf(i - 1) <= limit;
    }

    /// Where the line from `begin` ends, so that the last line of its paragraph is not too short to stand alone (a
    /// lone "x3", or the end of a word): the line breaks a word earlier where the last line then still fits. A last
    /// line of one word, in a script that parts its words by spaces, or of one short Japanese phrase, takes a word or
    /// phrase along too where it fits and the line before keeps two; best fit does not shrink the text for it.
    size_t PullBack(size_t begin, size_t end, float limit) {
        if (end >= mText_.size() || mText_[end - 1].code == U'\n') return end;
        const std::optional<size_t> paragraphEnd = LastLineEnd(end, limit);
        if (!paragraphEnd) return TakesItsLastLetterAlong(begin, end);
        const bool isFragment = IsTooShortToStandAlone(VisibleCodes(end, *paragraphEnd));
        if (!isFragment && !IsLoneWord(end, *paragraphEnd)) return TakesItsLastLetterAlong(begin, end);
        for (size_t i = end - 1; i > begin; --i) {
            if (!BreaksBefore(i) || IsInsideShortParenthesis(i, limit)) continue;
            if (VisibleWidth(i, *paragraphEnd) <= limit && (isFragment || HasBreakBetween(begin, i))) return i;
            break;
        }
        if (isFragment) mLeavesAShortLine_ = true;
        return TakesItsLastLetterAlong(begin, end);
    }

    /// Where the line from `begin` ends, so that it does not end on a word of one letter, as the "A" that opens a
    /// sentence ("Day 3 of signing in! A" over "pack to thank you."): the letter goes to the next line with the word
    /// that it belongs to, where the line keeps another word.
    size_t TakesItsLastLetterAlong(size_t begin, size_t end) const {
        const size_t visibleEnd = VisibleEnd(begin, end);
        size_t last = visibleEnd;
        while (last > begin && !BreaksBefore(last)) --last;
        if (last <= begin || last == visibleEnd) return end;
        const std::u32string word = VisibleCodes(last, visibleEnd);
        const bool isOneLetter = word.size() == 1 && u_isalpha(static_cast<UChar32>(word[0]));
        return isOneLetter && PartsWordsBySpaces(word) ? last : end;
    }

    bool BreaksBefore(size_t i) const { return mText_[i].startsCluster && mText_[i].breaksBefore; }
    bool HasBreakBetween(size_t begin, size_t end) const {
        for (size_t i = begin + 1; i < end; ++i) {
            if (BreaksBefore(i)) return true;
        }
        return false;
    }
    /// Whether the characters from `begin` to `end` are a single word of a script that spaces its words, or a single
    /// short Japanese phrase.
    bool IsLoneWord(size_t begin, size_t end) const {
        const size_t visibleEnd = VisibleEnd(begin, end);
        if (HasBreakBetween(begin, visibleEnd)) return false;
        const std::u32string codes = VisibleCodes(begin, end);
        return PartsWordsBySpaces(codes) || IsShortJapanesePhrase(codes);
    }

    /// Where the paragraph ends if what is left of it from `begin` fits on one line. It looks no further than a line.
    std::optional<size_t> LastLineEnd(size_t begin, float limit) const {
        float width = 0.f;
        float visibleWidth = 0.f;
        for (size_t i = begin; i < mText_.size(); ++i) {
            if (mText_[i].code == U'\n') return i + 1;
            width += AdvanceOf(i);
            if (!IsBreakingSpace(mText_[i].code)) visibleWidth = width;
            if (visibleWidth > limit) return {};
        }
        return mText_.size();
    }

    /// The characters from `begin` to `end`, without the spaces and the line feed that hang at their end.
    size_t VisibleEnd(size_t begin, size_t end) const {
        const auto hangs = [](char32_t code) { return code == U'\n' || IsBreakingSpace(code); };
        while (end > begin && hangs(mText_[end - 1].code)) --end;
        return end;
    }
    std::u32string VisibleCodes(size_t begin, size_t end) const {
        std::u32string codes;
        for (size_t i = begin; i < VisibleEnd(begin, end); ++i) codes += mText_[i].code;
        return codes;
    }
    float VisibleWidth(size_t begin, size_t end) const {
        float width = 0.f;
        for (size_t i = begin; i < VisibleEnd(begin, end); ++i) width += AdvanceOf(i);
        return width;
    }

    /// Where to cut a word that does not fit before `end`: as late as the marks that must not begin or end a line
    /// allow.
    size_t CutBefore(size_t begin, size_t end) const {
        for (size_t i = end; i > begin + 1; --i) {
            if (mText_[i].startsCluster && CanCutBetween(mText_[i - 1].code, mText_[i].code)) return i;
        }
        return end;
    }

    void Add(size_t begin, size_t end, float indent = 0.f) {
        BrokenLine line{begin, VisibleEnd(begin, end), end};
        line.indent = indent;
        line.hyphenated = line.visibleEnd > begin && end < mText_.size() && mText_[line.visibleEnd - 1].IsSoftHyphen();
        for (size_t i = begin; i < line.visibleEnd; ++i) {
            line.width += AdvanceOn(line, i);
            line.size = std::max(line.size, SizeOf(i));
        }
        if (line.visibleEnd == begin) line.size = mFontSize_;
        if (!mLines_.empty()) line.top = mLines_.back().top + mLines_.back().size * kLineHeight * mStyle_.lineSpacing;
        mLines_.push_back(line);
    }

    const std::vector<ShapedText::Character>& mText_;
    const TextStyle& mStyle_;
    float mFontSize_;
    std::vector<BrokenLine> mLines_;
    std::vector<Parenthesis> mParentheses_;
    bool mCutsAWord_ = false;
    bool mLeavesAShortLine_ = false;
};

/// The largest size at which the text fits with no word cut in two, and, where some size allows it, with no paragraph
/// ending on a line too short to stand alone. Where even the smallest size cuts a word, or leaves a line that may not
/// wrap wider than its box, it goes a little further down to keep the text whole.
float BestFitSize(const ShapedText& text, const TextStyle& style, const Rect& box) {
    const float smallest = std::min(style.size, std::max(style.minSize, 1.f));
    std::optional<float> largestWhole;
    for (float size = style.size;; size = std::ceil(size) - 1.f) {
        const bool isSmallest = size <= smallest;
        if (isSmallest) size = smallest;
        const Lines lines(text, style, size, box.width);
        if (lines.Fit(box) && !lines.CutsAWord()) {
            if (!lines.LeavesAShortLine()) return size;
            if (!largestWhole) largestWhole = size;
        }
        if (!isSmallest) continue;
        const bool isTooNarrow = lines.CutsAWord() || (box.width > 0.f && lines.Width() > box.width + kSlack);
        if (largestWhole || !isTooNarrow) return largestWhole.value_or(smallest);
        for (float below = std::ceil(smallest) - 1.f; below >= smallest * kBelowSmallest; below -= 1.f) {
            const Lines smaller(text, style, below, box.width);
            if (smaller.Fit(box) && !smaller.CutsAWord()) return below;
        }
        return smallest;
    }
}

/// The share of the spare room that goes before the text.
template <class Align>
float SpareShare(Align align) {
    return static_cast<int>(align) * 0.5f;
}

void PlaceLine(const ShapedText& text, const Lines& lines, const BrokenLine& line, Vec2 start, TextLayout& layout) {
    const auto place = [&](size_t i, float x) {
        layout.characters[i] = {{x, start.y}, lines.AdvanceOf(i), lines.SizeOf(i)};
    };
    float right = start.x;
    for (const size_t i : text.VisualOrder(line.begin, line.visibleEnd)) {
        place(i, right);
        TextLayout::Character& placed = layout.characters[i];
        placed.advance = lines.AdvanceOn(line, i);
        placed.hidden = text.Characters()[i].IsSoftHyphen() && !(line.hyphenated && i + 1 == line.visibleEnd);
        right += placed.advance;
    }
    float left = start.x;
    for (size_t i = line.visibleEnd; i < line.end; ++i) {
        if (text.Characters()[i].IsRightToLeft()) {
            left -= lines.AdvanceOf(i);
            place(i, left);
        } else {
            place(i, right);
            right += lines.AdvanceOf(i);
        }
    }
}

}  // namespace

TextLayout TextLayout::Set(const ShapedText& text, const TextStyle& style, const Rect& box) {
    TextLayout layout;
    layout.fontSize = style.bestFit ? BestFitSize(text, style, box) : style.size;
    const Lines lines(text, style, layout.fontSize, box.width);
    layout.overflows = !text.Characters().empty() && !lines.Fit(box);
    layout.cutsAWord = lines.CutsAWord();

    std::span<const BrokenLine> shown = lines.All();
    while (style.overflow == TextOverflow::eTruncate && shown.size() > 1 && !shown.back().FitsHeight(box.height)) {
        shown = shown.first(shown.size() - 1);
    }
    layout.characters.resize(shown.back().end);
    const float top = box.Max().y - (box.height - shown.back().Bottom()) * SpareShare(style.verticalAlign);
    // A single line stays where the window put it, beside what it names; a text of several lines reads as a
    // paragraph, whose lines must start where its reader starts.
    const bool isParagraph = style.rightToLeftAlignsRight && shown.size() > 1;
    for (const BrokenLine& line : shown) {
        const bool startsOnTheRight = isParagraph && text.RunsRightToLeft(line.begin);
        const TextAlign align = style.align == TextAlign::eLeft && startsOnTheRight ? TextAlign::eRight : style.align;
        // A hanging line keeps its indent on the side where its paragraph starts.
        const float spare = box.width - line.indent - line.width;
        const float left = box.x + (text.RunsRightToLeft(line.begin) ? 0.f : line.indent) + spare * SpareShare(align);
        PlaceLine(text, lines, line, {left, top - line.top - line.size * kAscent}, layout);
        layout.lines.push_back(
            {line.begin, line.end, {left, top - line.Bottom(), line.width, line.size * kLineHeight}});
    }
    return layout;
}

Vec2 TextLayout::Measure(const ShapedText& text, const TextStyle& style, float width) {
    const Lines lines(text, style, style.size, width);
    return {lines.Width(), lines.All().back().Bottom()};
}

Rect TextLayout::CaretAt(const ShapedText& text, size_t index) const {
    const auto found = std::ranges::find_if(lines, [&](const Line& line) { return index < line.end; });
    const Line& line = found == lines.end() ? lines.back() : *found;
    Rect caret{line.bounds.x, line.bounds.y, 0.f, line.bounds.height};
    if (line.begin == line.end) return caret;

    const bool isAfter = index >= line.end;
    size_t i = std::min(index, line.end - 1);
    while (i > line.begin && !text.Characters()[i].startsCluster) --i;
    const bool onRightEdge = isAfter != text.Characters()[i].IsRightToLeft();
    caret.x = characters[i].origin.x + (onRightEdge ? characters[i].advance : 0.f);
    return caret;
}

size_t TextLayout::CaretNear(const ShapedText& text, Vec2 point) const {
    const auto isAtOrAbove = [&](const Line& line) { return point.y >= line.bounds.y; };
    const auto line = std::find_if(lines.begin(), lines.end() - 1, isAtOrAbove);
    // The end of any other line is the start of the next.
    const size_t last = line == lines.end() - 1 ? line->end : line->end - 1;
    const auto distance = [&](size_t i) { return std::abs(CaretAt(text, i).x - point.x); };
    size_t nearest = line->begin;
    for (size_t i = line->begin + 1; i <= last; ++i) {
        const bool isInsideCluster = i < line->end && !text.Characters()[i].startsCluster;
        if (!isInsideCluster && distance(i) < distance(nearest)) nearest = i;
    }
    return nearest;
}

}  // namespace engine
