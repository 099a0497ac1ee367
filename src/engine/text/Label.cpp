/*
 * Keeps a label's text and style, and works out its shape and layout only when they are asked for.
 * A new text drops both, a change of style drops the layout alone, and a change of colour only
 * asks for new quads. A shape comes from the label itself, from those it shaped ahead, or from a
 * small store that all labels share, and is made afresh only when none of these has it.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <array>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/System.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphQuads.h"

namespace engine {
namespace {

constexpr size_t kMostDrawnAs = 8;
constexpr size_t kMostShapedAhead = 4;

/// The texts shaped last, whichever label shaped them: a text that one label measures and another shows, as a
/// chat line is measured for its list and then drawn in its cell, or a time that several cells show, is shaped
/// once.
class RecentShapes final : public System {
public:
    static constexpr size_t kKept = 32;

    // The pointer is good until Keep overwrites that entry, so the caller copies the shape at
    // once. All four values must match, since each can change the result.
    const ShapedText* Find(std::string_view drawn, bool rich, bool bold, std::string_view language) const {
        for (const Entry& entry : mEntries_) {
            if (entry.drawn == drawn && entry.rich == rich && entry.bold == bold && entry.language == language)
                return &entry.shaped;
        }
        return nullptr;
    }
    void Keep(std::string drawn, bool rich, bool bold, std::string language, const ShapedText& shaped) {
        mEntries_[mNext_] = {std::move(drawn), rich, bold, std::move(language), shaped};
        // The entries form a ring: after index 31 comes 0, and the oldest shape gives way.
        mNext_ = (mNext_ + 1) % kKept;
    }

private:
    struct Entry {
        std::string drawn;
        bool rich = false;
        bool bold = false;
        /// The regional forms of Han characters depend on it.
        std::string language;
        ShapedText shaped;
    };

    std::array<Entry, kKept> mEntries_;
    size_t mNext_ = 0;
};

}  // namespace

void Label::SetText(std::string text) {
    // Cleared even when the text stays the same; Format sets it again once this returns.
    mFormatted_ = false;
    if (text == mText_) return;
    // The first change saves the old text as the pattern, so Format fills "Lv.{0}" each time and
    // not its last result, "Lv.5".
    if (!mPattern_) mPattern_ = mText_;
    mText_ = std::move(text);
    // This empties mShaped_, so it has to come before a shape made ahead is moved in.
    ForgetShape();
    const auto ahead = std::ranges::find(mShapedAhead_, mText_, &std::pair<std::string, ShapedText>::first);
    if (ahead == mShapedAhead_.end()) return;
    mShaped_ = std::move(ahead->second);
    mShapedAhead_.erase(ahead);
}

void Label::ShapeAhead(std::string text) {
    const auto known = std::ranges::find(mShapedAhead_, text, &std::pair<std::string, ShapedText>::first);
    if (text == mText_ || known != mShapedAhead_.end()) return;
    // New shapes go to the back, so the first is the oldest.
    if (mShapedAhead_.size() == kMostShapedAhead) mShapedAhead_.erase(mShapedAhead_.begin());
    ShapedText shaped = Shape(text);
    mShapedAhead_.emplace_back(std::move(text), std::move(shaped));
}

void Label::DrawAs(std::string written, std::string drawn) {
    // Shape would never get past an empty piece, which matches everywhere and takes nothing off
    // the text.
    if (written.empty()) return;
    // A piece has one replacement at a time; the new pair goes to the front, and the last, the
    // oldest, is dropped when there are eight.
    std::erase_if(mDrawnAs_, [&](const auto& pair) { return pair.first == written; });
    if (mDrawnAs_.size() == kMostDrawnAs) mDrawnAs_.pop_back();
    if (Contains(mText_, written)) ForgetShape();
    mShapedAhead_.clear();
    mDrawnAs_.emplace(mDrawnAs_.begin(), std::move(written), std::move(drawn));
}

void Label::SetRichText(bool richText) {
    if (std::exchange(mRichText_, richText) == richText) return;
    ForgetShape();
    mShapedAhead_.clear();
}

TextStyle Label::Style() const {
    // A size below 1, zero and negative ones included, counts as 1.
    return {
        std::max(mSize_, 1.f),    mLineSpacing_,  mAlign_, mVerticalAlign_, mWrap_, mOverflow_, mBestFit_, mMinSize_,
        mRightToLeftAlignsRight_, mHangingIndent_};
}

void Label::SetGradient(Color top, Color bottom) {
    mGradient_ = true;
    mGradientTop_ = top;
    mGradientBottom_ = bottom;
    OnLabelChanged(false);
}

void Label::SetGradientEnabled(bool enabled) {
    if (std::exchange(mGradient_, enabled) != enabled) OnLabelChanged(false);
}

void Label::SetOutlineColor(Color color) {
    if (std::exchange(mOutlineColor_, color) != color) OnLabelChanged(false);
}

const ShapedText& Label::Shaped() const {
    if (!mShaped_) mShaped_ = Shape(mText_);
    return *mShaped_;
}

const TextLayout& Label::Layout() const {
    // The box is compared on every call, so a layout is made again when the box has changed, even
    // if no setter was called.
    const Rect box = Box();
    if (!mLayout_ || box != mLayoutBox_) {
        mLayout_ = TextLayout::Set(Shaped(), Style(), box);
        mLayoutBox_ = box;
    }
    return *mLayout_;
}

ShapedText Label::Shape(std::string_view text) const {
    std::string drawn;
    // At each place the newest pair that fits wins, and what it puts in is not searched again:
    // with "ab" drawn as "ba", "xab" becomes "xba". Other text is copied byte by byte, which
    // leaves UTF-8 intact.
    while (!text.empty()) {
        const auto pair =
            std::ranges::find_if(mDrawnAs_, [&](const auto& each) { return text.starts_with(each.first); });
        const bool isReplaced = pair != mDrawnAs_.end();
        drawn += isReplaced ? pair->second : text.substr(0, 1);
        text.remove_prefix(isReplaced ? pair->first.size() : 1);
    }
    // The store is searched by the text after replacement, so labels with different pairs can
    // still share a shape.
    RecentShapes& recent = Use<RecentShapes>();
    const std::string& language = Use<FontLibrary>().Language();
    if (const ShapedText* known = recent.Find(drawn, mRichText_, mBold_, language)) return *known;
    ShapedText shaped(mRichText_ ? RichText::Parse(drawn) : RichText::Plain(drawn), mBold_);
    recent.Keep(std::move(drawn), mRichText_, mBold_, language, shaped);
    return shaped;
}

float Label::BestFitSizeOf(std::string_view text) const {
    // Works on a copy of the style, so the label's own setting and layout stay as they are.
    TextStyle style = Style();
    style.bestFit = true;
    return TextLayout::Set(Shape(text), style, Box()).fontSize;
}

void Label::WarmGlyphs(std::string_view characters) const {
    if (!Engine::Draws()) return;
    GlyphAtlas& atlas = Use<GlyphAtlas>();
    // Called only for its effect on the atlas; the picture is not needed here.
    for (const GlyphRequest& request : GlyphsOf(characters)) std::ignore = atlas.Get(request);
}

void Label::DrawGlyphsAhead(std::string_view characters) const {
    if (!Engine::Draws()) return;
    Use<GlyphAtlas>().DrawAhead(GlyphsOf(characters));
}

std::vector<GlyphRequest> Label::GlyphsOf(std::string_view characters) const {
    // The characters are taken as written: tags are not read, and DrawAs pairs are not applied.
    const ShapedText shaped(RichText::Plain(std::string(characters)), mBold_);
    const float size = Style().size;
    std::vector<GlyphRequest> requests;
    for (const ShapedText::Character& character : shaped.Characters()) {
        // As in the quads, which have none for a plain space.
        if (character.code == U' ') continue;
        for (const ShapedText::Glyph& glyph : shaped.GlyphsOf(character)) {
            requests.push_back({glyph.id, size, 0.f});
            // The shadow needs no request of its own, since it uses the outline's spread, or the
            // plain letters' picture when there is no outline.
            if (mOutline_ > 0.f) requests.push_back({glyph.id, size, mOutline_});
        }
    }
    return requests;
}

std::vector<GlyphQuad> Label::BuildQuads(Color color) const {
    // With the gradient off, both ends are white, which leaves the label's colour unchanged when
    // multiplied.
    const TextPaint paint{color,
                          mGradient_ ? mGradientTop_ : kWhite,
                          mGradient_ ? mGradientBottom_ : kWhite,
                          mOutline_,
                          mOutlineColor_,
                          mShadow_,
                          mShadowColor_};
    return BuildGlyphQuads(Shaped(), Layout(), paint);
}

// The layout was made from the shape, so they go together, and before the notice, so that whoever
// hears it finds neither old one.
void Label::ForgetShape() {
    mShaped_.reset();
    mLayout_.reset();
    OnLabelChanged(true);
}

}  // namespace engine

REGISTER_ENUM(engine::TextAlign, eLeft, eCenter, eRight);
REGISTER_ENUM(engine::VerticalAlign, eTop, eMiddle, eBottom);
REGISTER_ENUM(engine::TextOverflow, eShow, eTruncate);
