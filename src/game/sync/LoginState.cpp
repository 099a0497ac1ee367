/*
 * Reads and writes the login ids straight through the player archive's uuid data, so this class
 * holds no copy to keep in step.
 */
#include "game/sync/LoginState.h"

#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"

std::string LoginState::LoginOpenID() {
    return Manager<PlayerArchive>().mUuidData_->LoginOpenId();
}

void LoginState::LoginOpenID(std::string openId) {
    Manager<PlayerArchive>().mUuidData_->SetLoginOpenId(std::move(openId));
}

std::string LoginState::SOHash() {
    return Manager<PlayerArchive>().mUuidData_->DeviceUid();
}
