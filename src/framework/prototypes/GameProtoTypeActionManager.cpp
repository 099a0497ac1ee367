/*
 * Stores a factory under its action's name, and logs the name when GlobleConfig asks for that.
 */
#include "framework/prototypes/GameProtoTypeActionManager.h"

#include "framework/helpers/GlobleConfig.h"

void GameProtoTypeActionManager::RegistGameAction(const std::string& actionName, createActionDelegate delegateFunc) {
    if (GlobleConfig::IsShowGameProtoTypeActionInitLog()) Log::Info("Registered the game action {}", actionName);
    registGameActionCreateDic_[actionName] = std::move(delegateFunc);
}
