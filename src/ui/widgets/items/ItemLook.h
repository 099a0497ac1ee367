#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/rules/QualityType.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

class BaseItemData;
class BaseEquipmentData;
namespace engine {
class Text;
}

/// What every item view draws the same way: the sign of its kind, the frame of its quality and the label formats.
namespace ItemLook {

/// "Icons/Glyphs[Gold]": the sign that stands for the record's kind while it has no picture of its own.
std::string GlyphOf(const BaseItemData& record);
/// Puts the sign into the image at once, so that a cell is never blank; the real picture replaces it when it comes.
void ShowGlyph(engine::Image& image, std::string_view glyph);
/// The quality of any record, or eWhite for one that has none.
QualityType QualityOf(const BaseItemData& record);
/// The frame of the quality, at once.
void ShowQualityFrame(engine::Image& image, QualityType quality);
/// The frame that a reward tile of an offer draws: a plane in the back of its grade, as the hangar frames it, and any
/// other record in the frame of its quality.
void ShowRewardFrame(engine::Image& image, const BaseItemData& record);
/// A callback that sets the sprite only while the image lives: views are pooled and reused, so a late picture must
/// not land on a view that has gone.
std::function<void(std::shared_ptr<engine::Sprite>)> Into(engine::Handle<engine::Image> image, bool nativeSize = false,
                                                          bool show = false);
/// Active, at scale 1, anchored at its parent's centre with its size kept, unless a layout lines it up: how a pooled
/// view is placed.
void PlaceAtCentre(engine::Node& node);
/// The label's format as its template gives it: the localized text if it has a key, else its own text.
std::string FormatOf(const engine::Handle<engine::Text>& label);
/// The same format in the form whose noun agrees with `count` (the figure that stands before or after it), for the
/// languages that change a noun by count: "1 самоцвет", "2 самоцвета", "5 самоцветов".
std::string CountedFormatOf(const engine::Handle<engine::Text>& label, int count);
/// Writes the count into the label's text in the form that agrees with it ("1 more star", "21 звезда", "1,200 more
/// points"), its figure as `Counts::CountText` writes a count.
void ShowCount(const engine::Handle<engine::Text>& label, int count);
/// The format with the figure of what is held (its placeholder `held`) in the danger colour, for a count that falls
/// short: the words and punctuation of its language stay around it.
std::string ShortOf(std::string_view format, std::string_view held);
/// A material line's format ("{0}: {1}/{2}": the material, the count held, the cost) with the count held in the danger
/// colour, for a cost that the player cannot meet: the line keeps its language's punctuation ("{0}：{1}/{2}").
std::string ShortOfFormat(std::string_view format);

/// The pictures of a piece of equipment, which several views draw alike: the quality frames, the slot's mark, the suit
/// and the picture, or a skill module's own picture and background. Any image may be missing.
struct EquipmentPicture {
    engine::Handle<engine::Image> back, typeBack, type, suitBack, suit, icon, skillBg, skillIcon;

    void Draw(const BaseEquipmentData& piece) const;
};

}  // namespace ItemLook
