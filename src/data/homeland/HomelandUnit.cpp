/*
 * Looks the description key up on each call and stores no text.
 */
#include "data/homeland/HomelandUnit.h"

#include "framework/localization/Localizer.h"

std::string HomelandUnlockable::mDescribe_() const {
    return Localizer::Get(mDescription_);
}
