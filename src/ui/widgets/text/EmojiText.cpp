/*
 * Turns chat text into drawn text with pictures and tappable links, in two stages. SetText has
 * ParserText replace tags and links and record their character positions in mEmojis_ and mHrefs_.
 * Once the text is laid out, BuildMesh keeps its vertices in mVerts_ and starts ShowEmoji, which
 * multiplies those positions by six to place pictures, outline links and measure the boxes that
 * OnPointerClick tests. A change to how positions are counted must therefore fit the vertices
 * drawn.
 */
#include "ui/widgets/text/EmojiText.h"

#include <utf8cpp/utf8.h>
#include <nlohmann/json.hpp>

#include "chat/VTChatManager.h"
#include "data/chat/VTChatEmojiData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/text/InputField.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/math/ColorExtension.h"
#include "game/Facets.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "ui/widgets/text/OutLineEx.h"

namespace {

constexpr std::string_view kSeparator = "_t123456789t_";

using Chars = std::u32string;

// Parsing works on code points, so that one index is one character whatever its length in UTF-8.
// The utf8cpp call throws on malformed input.
Chars Wide(std::string_view text) {
    return utf8::utf8to32(text);
}

std::string Narrow(const Chars& text) {
    return utf8::utf32to8(text);
}

Chars WithoutBlanks(Chars text, char32_t blank) {
    std::erase(text, blank);
    return text;
}

int IndexOf(const Chars& text, const Chars& part) {
    const auto at = text.find(part);
    return at == Chars::npos ? -1 : static_cast<int>(at);
}

bool ReplaceFirst(Chars& text, const Chars& part, const Chars& by) {
    const auto at = text.find(part);
    if (at == Chars::npos) return false;
    text.replace(at, part.size(), by);
    return true;
}

bool IsBrace(char32_t c) {
    return c == U'{' || c == U'}';
}

bool IsBracket(char32_t c) {
    return c == U'[' || c == U']';
}

/// Runs of exactly four characters, none a brace, between "{" and "}".
std::vector<Chars> EmojiTags(const Chars& text) {
    std::vector<Chars> found;
    // A tag takes six characters, so the closing brace stands at i + 5. Adding on the left also
    // keeps a text shorter than six from wrapping the unsigned size.
    for (size_t i = 0; i + 5 < text.size(); ++i) {
        if (text[i] != U'{' || text[i + 5] != U'}') continue;
        const Chars run = text.substr(i + 1, 4);
        if (std::ranges::any_of(run, IsBrace)) continue;
        found.push_back(run);
        // With the loop's own step this lands on the closing brace, which cannot open another tag.
        i += 4;
    }
    return found;
}

/// The contents of each span in square brackets: a run of characters that are no brackets, and one more character
/// of any kind, followed by "]".
std::vector<Chars> BracketSpans(const Chars& text) {
    std::vector<Chars> found;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != U'[') {
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && !IsBracket(text[end])) ++end;
        // "[ab]" ends here with "ab". An empty "[]" does not, because end is then i + 1.
        if (end < text.size() && text[end] == U']' && end > i + 1) {
            found.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (end + 1 < text.size() && text[end + 1] == U']') {
            // The extra character may itself be a bracket: "[a[]" gives "a[", and "[]]" gives "]".
            found.push_back(text.substr(i + 1, end - i));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return found;
}

/// The blanks among the first characters of the text.
int BlanksIn(const Chars& text, size_t length) {
    return VTChatManager::SubstringCount(Narrow(text.substr(0, std::min(length, text.size()))), " ");
}

/// A player's name is outlined in green; a piece in the colour of its quality.
constexpr int32_t kNameOutline = 0x12F012;

}  // namespace

const EmojiText::SpanPattern EmojiText::mEmojiRgx_ = EmojiTags;
const EmojiText::SpanPattern EmojiText::mHrefRgx_ = BracketSpans;

std::string EmojiText::GetAnnouncementText(const std::string& content) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        // The piece after the last separator is added before the loop ends, so parts is never
        // empty: "204_t123456789t_Ann" gives "204" and "Ann", and a plain message gives itself.
        const size_t at = content.find(kSeparator, start);
        parts.push_back(content.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + kSeparator.size();
    }
    const std::string& number = parts.front();
    const bool twoArguments = number == "201" || number == "202" || number == "203" || number == "208";
    const bool oneArgument = number == "204" || number == "205" || number == "206";
    // A message that lacks its arguments is shown as it came.
    if (twoArguments && parts.size() >= 3)
        return engine::Format(Tips::GetShowText(std::stoi(number)), parts[1], parts[2]);
    // std::stoi sees only the numbers compared above, so it cannot throw here.
    if (oneArgument && parts.size() >= 2) return engine::Format(Tips::GetShowText(std::stoi(number)), parts[1]);
    return content;
}

std::shared_ptr<BaseEquipmentData> EmojiText::GetEquipByJson(const std::string& json) {
    return VTChatManager::GetEquipByJson(json);
}

void EmojiText::ClearText() {
    // With the vertices gone, a ShowEmoji still waiting does not lay pictures by the old layout.
    mVerts_.clear();
    mEmojis_.clear();
    mHrefs_.clear();
    mAddEuqipmentList_.clear();
    mEmojiNum_ = 0;
    if (const Handle<OutLineEx> outline = GetComponent<OutLineEx>()) {
        outline->Clear();
        outline->SetEnabled(false);
    }
}

void EmojiText::SetVerticesDirty() {
    // Hidden, it is built when it is shown again: its pictures may have gone meanwhile.
    MarkMeshDirty();
}

void EmojiText::SetText(std::string text) {
    ClearText();
    // The pictures of the last text's emoji.
    TransformExtension::DestoryAllChildren(Handle<Node>(&GetNode()));
    if (mInputField_ && !mInputField_->GetText().empty()) {
        text = ParserText(mInputField_->GetText());
    } else if (!text.empty()) {
        text = ParserText(std::move(text));
    }
    // The base class takes the parsed text, so it is not parsed twice. The positions are already
    // recorded when the mesh is built from it.
    Text::SetText(std::move(text));
    SetVerticesDirty();
}

std::string EmojiText::ParserText(std::string content) {
    // Expanded first, because an announcement's arguments can carry the bracketed names that are
    // looked for below.
    content = GetAnnouncementText(content);
    if (content.empty()) return {};
    Chars t = Wide(content);
    mEmojis_.clear();
    mHrefs_.clear();
    mAddEuqipmentList_.clear();
    mIsEquipmentMsg_ = false;

    // The spans are taken once, from the untouched text, and serve both loops: this one swaps a
    // piece's JSON for its name inside the brackets, the later one records the links. Doing this
    // before the emoji search also removes the JSON's braces.
    const std::vector<Chars> spans = mHrefRgx_(t);
    for (const Chars& span : spans) {
        mIsEquipmentMsg_ = true;
        const auto piece = GetEquipByJson(Narrow(span));
        // A span that is no piece leaves a null here, which HasRepeatEquipment has to skip.
        mAddEuqipmentList_.push_back(piece);
        if (piece) ReplaceFirst(t, span, Wide(piece->mName_()));
    }

    const std::vector<Chars> tags = mEmojiRgx_(t);
    // Counts each tag of the right shape, including one whose id is not found and which stays as
    // text.
    mEmojiNum_ = static_cast<int>(tags.size());
    for (const Chars& run : tags) {
        const Chars tag = U"{" + run + U"}";
        const int id = VTChatManager::SearchTargetStrIsEmojiStr(Narrow(tag));
        if (id == -1) continue;
        // Taken before the tag is replaced, while it can still be found. Earlier tags are one em
        // quad by now, which is not the blank left out: in "{ab12} {cd34}", with both known, the
        // first stands at 0 and the second at 1.
        mEmojis_.push_back({IndexOf(WithoutBlanks(t, mLineSpace_), tag), id});
        ReplaceFirst(t, tag, Wide(mSpace_));
    }
    // Without links the brackets stay in the text and no link is recorded.
    if (!mIsUseHref_) return Narrow(t);

    if (mIsMe_) {
        // One's own line hugs the right edge of its bubble until it wraps.
        SetAlign(VTChatManager::GetLinesByText(*this, Narrow(t)) > 1 ? TextAlign::eLeft : TextAlign::eRight);
        SetVerticalAlign(VerticalAlign::eMiddle);
    }

    for (const Chars& span : spans) {
        if (const auto piece = GetEquipByJson(Narrow(span))) {
            const Chars label = Wide(engine::Format("[{0}]", piece->mName_()));
            Chars compact = label;
            // The test for ASCII keeps std::isspace within the values it is defined for.
            std::erase_if(compact, [](char32_t c) { return c < 128 && std::isspace(static_cast<int>(c)); });
            if (IndexOf(t, label) < 0) continue;
            // The brackets belong to a piece's link: in "a b [Iron Sword]" the compact label
            // "[IronSword]" has 11 characters and starts at 2, so the link runs from 2 to 13.
            const int start = IndexOf(WithoutBlanks(t, mLineSpace_), compact);
            mHrefs_.push_back({start, start + static_cast<int>(compact.size()), piece, {}, false});
            continue;
        }
        isAnnouncement = true;
        // By the name in its brackets: the bare name may also stand earlier in the text, as in "a [a]".
        const int bracket = IndexOf(t, U"[" + span + U"]");
        if (bracket < 0) continue;
        const int n = bracket;
        const int length = static_cast<int>(span.size());
        t.erase(n, 1);
        // The first erase moved the text left by one, so the closing bracket now stands at n +
        // length.
        t.erase(n + length, 1);
        const int before = BlanksIn(t, n);
        const int through = BlanksIn(t, n + length);
        // Blanks before each end are taken off. "Hi [Ann B]" becomes "Hi Ann B" with n = 3 and
        // length = 5; one blank lies before the start and two before the end, so the link runs
        // from 2 to 6.
        mHrefs_.push_back({n - before, n + length - through, nullptr, {}, true});
    }
    return Narrow(t);
}

bool EmojiText::HasRepeatEquipment(const std::string& equipJson) const {
    const auto piece = GetEquipByJson(equipJson);
    if (!piece) return false;
    // Two links are the same piece when both indices agree, even if their JSON differs.
    return std::ranges::any_of(mAddEuqipmentList_, [&](const auto& linked) {
        return linked && linked->mDataTypeIndex_ == piece->mDataTypeIndex_ && linked->mDataIndex_ == piece->mDataIndex_;
    });
}

void EmojiText::BuildMesh(UiMesh& mesh) {
    Text::BuildMesh(mesh);
    // Plain text needs neither the copy of the vertices nor the routine.
    if (mEmojis_.empty() && !(mIsUseHref_ && !mHrefs_.empty())) return;
    mVerts_ = mesh.TriangleStream();
    // A new layout moves the characters: the pictures and boxes follow.
    mShowEmoji_.Stop();
    mShowEmoji_ = StartRoutine(ShowEmoji(), "ShowEmoji");
}

Routine EmojiText::ShowEmoji() {
    co_await Until([this] { return !mVerts_.empty(); });
    if (!mEmojis_.empty()) PlaceEmojiImages();
    if (mIsUseHref_ && !mHrefs_.empty()) {
        OutlineLinks();
        MeasureLinks();
    }
}

void EmojiText::PlaceEmojiImages() {
    // A new layout comes here without SetText, so the last pictures must go first or they would
    // pile up. Any other child of this node would go with them.
    TransformExtension::DestoryAllChildren(Handle<Node>(&GetNode()));
    const int fontSize = static_cast<int>(FontSize());
    const float side = static_cast<float>(fontSize + 10);
    for (const EmojiStruct& emoji : mEmojis_) {
        const Handle<Node> picture = Node::Create("emoji_" + std::to_string(emoji.mId_));
        picture->SetParent(Handle<Node>(&GetNode()), Keep::eLocal);
        picture->SetLocalRotation(kNoRotation);
        picture->SetLocalScale(Vec3(1.f));
        UiRect& rect = UiRect::Of(*picture);
        rect.SetAnchors(Anchors::At(Vec2(0.5f)));
        rect.SetPivot(Vec2(0.5f));
        rect.SetSize(Vec2(side));
        picture->SetLocalPosition(Vec3(0.f));
        const Handle<Image> image = picture->AddComponent<Image>();
        image->SetHitTarget(false);
        if (const auto data = VTChatManager::GetVTChatRunningData().GetEmojiDataByIndex(emoji.mId_)) {
            data->GetIcon([image](std::shared_ptr<Sprite> sprite) {
                // The picture may have been destroyed by the time the sprite arrives, so the
                // handle is checked.
                if (image) image->SetSprite(std::move(sprite));
            });
        }
        // Character 2 starts at vertex 12. The check below is needed because a text that is cut
        // off draws fewer vertices.
        const size_t vertex = 6 * static_cast<size_t>(emoji.mPosIndex_);
        if (vertex < mVerts_.size()) {
            // Moves from the character's first vertex towards its middle, in whole units: a font
            // size of 30 gives 15 across and 7 up.
            const Vec3 at = mVerts_[vertex].position + Vec3(fontSize / 2, fontSize / 4, 0);
            picture->SetLocalPosition(Vec3(at.x, at.y, 0.f));
        }
    }
}

void EmojiText::OutlineLinks() {
    const Handle<OutLineEx> outline = GetComponent<OutLineEx>();
    if (outline) {
        // Each new layout adds the outlines afresh, so the old ones are cleared first.
        outline->Clear();
        outline->SetEnabled(true);
    }
    for (const HrefInfo& link : mHrefs_) {
        const int32_t rgb = link.mIsName_ || !link.mEquipData_
                                ? kNameOutline
                                : Running<EquipmentCatalogue>().GetQualityColorByType(link.mEquipData_->mQualityType_);
        if (outline)
            outline->AddOutlineDataByIndex(link.mStartIndex_, link.mEndIndex_,
                                           ColorExtension::GetNewColorWithIntValue(rgb));
    }
}

void EmojiText::MeasureLinks() {
    if (!mIsUseHref_ || mHrefs_.empty() || mVerts_.empty()) return;
    const int count = static_cast<int>(mVerts_.size());
    for (HrefInfo& link : mHrefs_) {
        link.mBoxesList_.clear();
        // A link from 2 to 6 covers vertices 12 to 35.
        const int begin = 6 * link.mStartIndex_;
        const int end = 6 * link.mEndIndex_;
        // A link whose characters are not all drawn, cut off by its box, cannot be tapped.
        if (begin >= count || end > count) continue;
        Vec2 low(mVerts_[begin].position), high = low;
        const auto close = [&] { link.mBoxesList_.push_back(Rect::FromCorners(low, high)); };
        for (int i = begin; i < end; ++i) {
            const Vec2 point(mVerts_[i].position);
            // low.x is the leftmost point of the current box, so this holds only while x does not
            // fall below it within one line. After points from 40 to 80, a point at 0 closes the
            // box and starts the next.
            if (low.x > point.x) {
                // Back to the left: the link goes on in the next line.
                close();
                low = high = point;
            } else {
                low = glm::min(low, point);
                high = glm::max(high, point);
            }
        }
        // The loop closes a box only when another begins, so the last one is closed here.
        close();
    }
}

void EmojiText::SetLinkTap(const Object* owner, LinkTap tap) {
    // Clearing first keeps a single handler: a new owner replaces the last one.
    mLinkTap_.Clear();
    mLinkTap_.Add(owner, std::move(tap));
}

void EmojiText::OnPointerClick(const PointerEvent& event) {
    if (!mIsUseHref_) return;
    const auto rect = GetComponent<UiRect>();
    // The boxes come from vertex positions in the text's own space, so the tap is brought there
    // too; without a rect or a local point it is ignored.
    const auto point = rect ? rect->ScreenToLocal(event.position) : std::nullopt;
    if (!point) return;
    for (const HrefInfo& link : mHrefs_) {
        for (const Rect& box : link.mBoxesList_) {
            if (!box.Contains(*point)) continue;
            return mLinkTap_(link);
        }
    }
}

REGISTER_CLASS(EmojiText, Text, mIsUseHref_, mInputField_, mIsMe_);
