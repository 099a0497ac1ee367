/*
 * Registers the four bullet enums by enumerator, including the combined eAll and the eUnset
 * marker.
 */
#include "battle/bullets/BulletEnums.h"

#include "engine/core/data/Register.h"

REGISTER_ENUM(BulletReboundSideType, eLeft, eRight, eTop, eBottom, eAll);
REGISTER_ENUM(BulletDeadTriggerType, eCollision, eLiveTimeEnd, eProgram, eAll, eUnset);
REGISTER_ENUM(DestoryType, eInactive, eDestory);
REGISTER_ENUM(RotateDirection, eACW, eCW);
