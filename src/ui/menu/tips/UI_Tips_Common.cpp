/*
 * Sets the text of two tip windows and registers them along with a third that has no code of its
 * own.
 */
#include "ui/menu/tips/UI_Tips_Common.h"

#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"

void UI_Tips_Common::SetTipsText(std::string_view text) {
    Text_TMP_Tips->SetText(Localizer::Get(std::string(text)));
}

void UI_Tips_Common::SetTipsTextColor(Color color) {
    Text_TMP_Tips->SetColor(color);
}

void UI_Tips_Common_MoveUp::OnCreate() {
    // The label is looked up once, at any depth; if it is missing, SetTipsText does nothing.
    if (const Handle<Node> label = GetNode().FindDescendant("Text_TMP_Tips"))
        Text_TMP_Tips = label->GetComponent<Text>();
}

void UI_Tips_Common_MoveUp::SetTipsText(std::string_view text) {
    if (Text_TMP_Tips) Text_TMP_Tips->SetText(Localizer::Get(std::string(text)));
}

REGISTER_CLASS(UI_Tips_Common, UI_WindowBase);
REGISTER_CLASS(UI_Tips_Common_MoveUp, UI_WindowBase);
REGISTER_CLASS(UI_StoryText, UI_WindowBase);
