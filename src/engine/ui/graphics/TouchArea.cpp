/*
 * Registers a graphic that adds no triangles and lists no fields.
 */
#include "engine/ui/graphics/TouchArea.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(engine::TouchArea, Graphic);
