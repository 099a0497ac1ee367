#include "game/state/outlets/RemoteValues.h"

#include "framework/NotBuiltYet.h"

bool RemoteFlag(std::string_view key) {
    NotBuiltYet("KeloSdk::GetRemoteConfigBoolean");
    return false;
}

int RemoteInt(std::string_view key) {
    NotBuiltYet("KeloSdk::GetRemoteConfigInt");
    return 0;
}

std::string RemoteText(std::string_view key) {
    NotBuiltYet("KeloSdk::GetRemoteConfigString");
    return {};
}
