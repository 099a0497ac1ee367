#include "data/pvp/PvpChatMessage.h"

#include "data/Tables.h"
#include "tables/PvpPhrase.h"

PvpChatMessage::PvpChatMessage(int row)
    : mContent_(Cell(tables::PvpPhrase::Text, row)), mType_(Cell(tables::PvpPhrase::Kind, row)) {}
