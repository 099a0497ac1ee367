/*
 * Registers the base bullet asset as a record type for data.
 */
#include "battle/bullets/BulletBaseAsset.h"

#include "engine/core/data/Register.h"

REGISTER_RECORD(BulletBaseAsset);
