#pragma once

/// A paid product, by its row in the store's table. Only those that the code singles out have names.
enum class ChargeType { eNone = -1, eSpecialGift = 25 };
