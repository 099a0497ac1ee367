/*
 * Registers the image effect class under `Component`, with no fields listed.
 */
#include "engine/render/ImageEffect.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(engine::ImageEffect, engine::Component);
