/*
 * Copies each key into a std::string of its own and asks KeloSdk for the value in the wanted type.
 */
#include "game/state/outlets/RemoteValues.h"

#include "services/sdk/KeloSdk.h"

bool RemoteFlag(std::string_view key) {
    return KeloSdk::Instance().GetRemoteConfigBoolean(std::string(key));
}

int RemoteInt(std::string_view key) {
    return KeloSdk::Instance().GetRemoteConfigInt(std::string(key));
}

std::string RemoteText(std::string_view key) {
    return KeloSdk::Instance().GetRemoteConfigString(std::string(key));
}
