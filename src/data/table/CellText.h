#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/table/DataType.h"

/// The text forms in which a data set stores its cells.
namespace cell_text {

enum class OnBadByte { eThrow, eKeepEarlier };

/// The four bytes, least significant first: 1.0 is "00-00-80-3F".
std::string FromFloat(float value);
float ToFloat(std::string_view text, OnBadByte onBadByte);

/// "255,128,0,255". A part that is no byte reads 0; fewer than four parts throw.
std::string FromColor(Color32 color);
Color32 ToColor(std::string_view text);

/// A cell holds "name-|-|-sheet", and the sprite is asked for as "sheet[name]".
std::string FromSprite(std::string_view sheet, std::string_view name);
std::optional<std::string> ToSpriteKey(std::string_view text);

}  // namespace cell_text
