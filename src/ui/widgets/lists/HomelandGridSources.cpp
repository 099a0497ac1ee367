/*
 * Registers the home base's grid sources; numberOfCellsPerRow is not among their fields, so it
 * starts from the constructor's value, such as 2 for platforms.
 */
#include "ui/widgets/lists/HomelandGridSources.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(EnhancedScrollController_HomePlatform, Component, scroller, cellTemplate);
REGISTER_CLASS(EnhancedScrollController_HomeCannon, Component, scroller, cellTemplate);
REGISTER_CLASS(EnhancedScrollController_HomeBoss, Component, scroller, cellTemplate);
REGISTER_CLASS(EnhancedScrollController_HomeForge, Component, scroller, cellTemplate);
REGISTER_CLASS(EnhancedScrollController_HomeBooster, Component, scroller, cellTemplate, mPlatIndex);
