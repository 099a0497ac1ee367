/*
 * Registers the component together with _turnedKey, its one registered field.
 */
#include "framework/localization/PointsAlongTheRow.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(PointsAlongTheRow, Component, _turnedKey);
