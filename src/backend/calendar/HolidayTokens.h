#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "protocol/common/Items.pb.h"

namespace backend {

struct Call;

/// While a holiday exchange runs, each wave that a campaign battle passes ends in a few of its token (stockings,
/// lanterns, cakes), which the client drops by itself and reports with the battle's drops. These are the tokens of the
/// report that the holidays running at any time of the battle allow: at most three a wave, and one on the first
/// stage, for the waves passed (no more than the stage has) and the one under way, beyond what `granted` holds
/// already; none while the player's furthest stage is below the second.
RewardItems AllowedHolidayTokens(Call& call, const google::protobuf::RepeatedPtrField<GoodsItem>& reported, int waves,
                                 int stage, const RewardItems& granted);

}  // namespace backend
