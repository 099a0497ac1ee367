/*
 * Hands the label to ItemLook::FormatOf and returns the text it gives.
 */
#include "ui/menu/system/UI_TextExtend.h"

#include "ui/widgets/items/ItemLook.h"

std::string UI_TextExtend::GetLocalizeredText(const Handle<engine::Text>& text) {
    return ItemLook::FormatOf(text);
}
