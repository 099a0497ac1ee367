#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime/Routine.h"
#include "engine/core/scene/Event.h"
#include "engine/render/assets/Mesh.h"
#include "engine/ui/pointer/PointerEvent.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
namespace engine {
class InputField;
}

/// The text of the chat. As a text is assigned it turns emoji tags such as "{ab12}" into a placeholder for the
/// emoji's picture, an equipment link (its JSON in square brackets) into the piece's name in brackets, and a player's
/// name in brackets (in announcements) into the bare name. Positions count characters, leaving out blanks, as the
/// six vertices of each drawn character do.
class EmojiText final : public Text, public ClickHandler {
public:
    struct EmojiStruct {
        int mPosIndex_ = 0;
        int mId_ = -1;
    };
    struct HrefInfo {
        /// End exclusive.
        int mStartIndex_ = 0;
        int mEndIndex_ = 0;
        /// Null for a name.
        std::shared_ptr<BaseEquipmentData> mEquipData_;
        std::vector<Rect> mBoxesList_;
        bool mIsName_ = false;
    };

    /// Parses first; an input field, when set and not empty, gives the text instead.
    void SetText(std::string text) override;
    /// Forgets the emoji and links of the last text, and the outlines of its links.
    void ClearText();
    /// Rebuilds the mesh, and with it the emoji pictures: at once while the text is on screen, else when it is shown.
    void SetVerticesDirty();
    /// Empty for an empty text.
    std::string ParserText(std::string content);
    /// Expands a numbered announcement: "number_t123456789t_[name]" and for some numbers a second argument.
    static std::string GetAnnouncementText(const std::string& content);
    /// Whether the piece that the link names is linked in this text already.
    bool HasRepeatEquipment(const std::string& equipJson) const;
    /// The piece that a link names, or null when the text is no such link.
    static std::shared_ptr<BaseEquipmentData> GetEquipByJson(const std::string& json);

    /// What a tap on a link does. The owner of the text, the cell or strip of the chat that shows the line, sets it
    /// (a piece opens its window, a name the player's profile); it lasts while the owner does, and a text without one
    /// leaves its links' taps alone.
    using LinkTap = std::function<void(const HrefInfo& link)>;
    void SetLinkTap(const Object* owner, LinkTap tap);
    /// Hands the tapped link, the first whose box holds the point, to the owner's handler.
    void OnPointerClick(const PointerEvent& event) override;

    const std::vector<EmojiStruct>& Emojis() const { return mEmojis_; }
    const std::vector<HrefInfo>& Hrefs() const { return mHrefs_; }

    bool mIsUseHref_ = true;
    Handle<InputField> mInputField_;
    bool mIsMe_ = false;
    bool mIsEquipmentMsg_ = false;
    int mEmojiNum_ = 0;
    bool isAnnouncement = false;

private:
    friend Reflect<EmojiText>;

    /// The runs of a text that one of the chat's patterns picks out.
    using SpanPattern = std::vector<std::u32string> (*)(const std::u32string& text);

    void BuildMesh(UiMesh& mesh) override;
    bool BuildsMoreThanMesh() const override { return true; }
    /// Lays the emoji pictures over their placeholders and outlines the links, once the text is laid out.
    Routine ShowEmoji();
    void PlaceEmojiImages();
    void OutlineLinks();
    /// The rectangles that cover each link on screen, one for each line it spans, from the drawn characters.
    void MeasureLinks();

    /// Four characters, none a brace, between "{" and "}".
    static const SpanPattern mEmojiRgx_;
    /// What stands in square brackets.
    static const SpanPattern mHrefRgx_;

    std::vector<Vertex> mVerts_;

    std::vector<EmojiStruct> mEmojis_;
    std::vector<HrefInfo> mHrefs_;
    std::vector<std::shared_ptr<BaseEquipmentData>> mAddEuqipmentList_;
    /// Where an emoji tag was: an em quad, one character for six.
    std::string mSpace_ = "\u2001";
    /// Left out when positions are counted.
    char32_t mLineSpace_ = U' ';
    RoutineHandle mShowEmoji_;
    Event<const HrefInfo&> mLinkTap_;
};
