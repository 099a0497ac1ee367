#pragma once

#include <string>
#include <string_view>

// Settings that the platform can change from afar. One that it does not have reads false, 0 or empty.

bool RemoteFlag(std::string_view key);
int RemoteInt(std::string_view key);
std::string RemoteText(std::string_view key);
