#include "data/rewards/ChargePointInfo.h"

#include "framework/localization/Localizer.h"

std::string ChargePointInfo::name() const {
    return Localizer::Get(nameKey);
}
