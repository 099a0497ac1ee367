#pragma once

#include <string_view>

// Settings that the platform can change from afar. One that it does not have reads false or 0.

bool RemoteFlag(std::string_view key);
int RemoteInt(std::string_view key);
