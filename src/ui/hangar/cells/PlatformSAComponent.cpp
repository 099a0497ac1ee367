/*
 * Writes the figures and the lock straight into the views; both strings are shown as given,
 * without parsing.
 */
#include "ui/hangar/cells/PlatformSAComponent.h"

#include "engine/core/data/Register.h"

void PlatformSAComponent::InitWith(bool isLock, int id, const std::string& atk, const std::string& hp) {
    Lock.SetActive(isLock);
    if (id > 0) Text_PlatformNum->SetText(std::to_string(id));
    Text_TMP_HpNum->SetText(hp);
    Text_TMP_AtkNum->SetText(atk);
}

REGISTER_CLASS(PlatformSAComponent, Component);
