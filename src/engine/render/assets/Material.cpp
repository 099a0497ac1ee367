/*
 * Registers the blend and cut-out enums with their values, and the material asset with its fields,
 * for the data layer.
 */
#include "engine/render/assets/Material.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Shader.h"

REGISTER_ENUM(engine::Blend, eAlpha, eAdditive);
REGISTER_ENUM(engine::CutOut, eNone, eWrite, eTest);
REGISTER_CLASS(engine::Material, engine::Asset, shader, texture, color, blend, grey, flash, flashColor, textureScale,
               textureOffset, scroll, cutOut, hideBackFaces, properties);
