#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Prelude.h"

class BaseItemData;

namespace engine {
class Text;
}

/// What a player must never see in a window that has opened: an unbound view, a blank square where a sprite should
/// be, a raw key or an unfilled "{0}", text that overflows its box, a button's label that wraps or shrinks in it,
/// texts drawn over each other, a switch's label that runs up to its switch, a button off the screen or over another's
/// picture or text, a price before a discount that is the price itself, a discount's badge ("-50%") that another
/// discount stands by, or a tile's count, or a label that its window fills from a count, that its language writes
/// otherwise ("x20000" for "x20,000", "12400" for "12,400"), or a count of four digits or more that a text writes bare
/// among its words ("460/1000").
std::vector<std::string> WindowFaults(const Node& window);

/// The first count of four digits or more that a shown text writes bare, and the language's form of it ("1000" and
/// "1,000" in "460/1000"); both empty when the text writes none. A clock's and a date's digits, a range's ends, a
/// version's or a fixed-digit score's leading zeros, a fraction and an id's digits after its letters are no counts.
std::pair<std::string, std::string> BareCountIn(std::string_view text);

/// The size on the screen to which best fit shrinks the text; a large number for a text that keeps its own size.
float ShrunkTo(const Text& text);

/// Where the letters of a text lie on the screen: its lines as set in its box, each a little lower than its line's
/// height, which leaves room above and below the letters. None for a node without a text.
std::optional<Rect> LettersOnScreen(const Node& node);

/// For a switch (a node with its `Label` and a `Track` that toggles), the room on the screen between the label's
/// letters and the track; none for any other node.
std::optional<float> SwitchLabelGap(const Node& node);

/// A text as its reader reads it: no-break spaces as spaces, and without the word joiners that hold a name whole.
std::string AsRead(std::string_view text);

/// What is wrong with a pack's line of contents: a reward that it does not name with its count ("Gold x16000"), or a
/// line that does not stand between the pack's tiles and its price. Empty for a line that says what is bought.
std::vector<std::string> ContentsLineFaults(const Node& line, const std::vector<std::shared_ptr<BaseItemData>>& rewards,
                                            const Node& tiles, const Node& price);

/// The share of the area's height on the screen that the shown children of `cells` leave bare, over or under them:
/// 0 for a list or grid whose cells reach from the area's top to its bottom, near 1 for one that stands empty.
float BareShare(const Node& area, const Node& cells);

/// The tallest band across the area, on the screen, that none of its shown children covers: between two of them, or
/// between one and the area's top or bottom edge. A frame that holds its content closely has none taller than a margin.
float TallestBareBand(const Node& area);

/// Whether a good's tile stands on the frame of its quality, as the kit's item tile does.
bool OnQualityFrame(const Node& tile);
/// Whether every shown tile of a row of goods does, and the row shows one at least.
bool EveryTileFramed(const Node& row);

/// The folder that `./test --gallery` asks the pictures to be written to, if it does.
std::optional<std::filesystem::path> GalleryFolder();
