/*
 * Registers the component with its image path and last placement values.
 */
#include "framework/ui/display/UI_ReferenceImage.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(UI_ReferenceImage, Component, m_ImagePath, m_LastPos, m_LastSize);
