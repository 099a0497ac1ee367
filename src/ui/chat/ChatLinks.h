#pragma once

#include "ui/widgets/text/EmojiText.h"

/// What a tap on a piece's link in a line of the chat opens: the equipment window, where the piece is only looked at,
/// unless that window is open already. A name's link opens nothing here: only an announcement knows whose it is.
void OpenChatLink(const EmojiText::HrefInfo& link);
