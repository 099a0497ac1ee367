#pragma once

/// The battle's wheel for a video: its first slots pay gold that grows with the stage, which its table leaves at 0.
/// The wheel and its server count it alike.
namespace lucky_wheel {

/// The row of the wheel for a video in the wheels' table.
inline constexpr int kVideoWheel = 2;
/// The slots of that wheel whose gold follows the stage.
inline constexpr int kLastVideoGoldSlot = 2;

/// The gold of a slot of the wheel for a video, on the stage of that sort id (0 outside the campaign).
inline int VideoGold(int slot, int stageSortId) {
    constexpr int kBase = 400;
    const int step = stageSortId == 0 ? 100 : 200;
    return step * (slot + stageSortId - kLastVideoGoldSlot) + kBase;
}

}  // namespace lucky_wheel
