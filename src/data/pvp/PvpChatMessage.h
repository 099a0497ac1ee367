#pragma once

#include <string>

/// A ready-made line that duellists can send each other.
struct PvpChatMessage {
    explicit PvpChatMessage(int row);

    /// A text key.
    std::string mContent_;
    int mType_;
};
