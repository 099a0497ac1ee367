/*
 * Both ways out share one lambda that only deactivates the node, so the panel is hidden, not
 * destroyed, and either handler may be missing.
 */
#include "ui/ranking/Panel_RuleSAComponent.h"

#include "engine/core/data/Register.h"

void Panel_RuleSAComponent::OnStart() {
    const auto hide = [this] { GetNode().SetActive(false); };
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, hide);
    if (const auto clicks = GetComponent<UI_EventExtend>())
        clicks->OnClick.Add(this, [hide](const PointerEvent&) { hide(); });
}

REGISTER_CLASS(Panel_RuleSAComponent, Component);
