#pragma once

/// The rows of the table Quality.
enum class QualityType { eNone = -1, eWhite, eGreen, eBlue, ePurple, eYellow, eOrange, eRed, eSuit };
