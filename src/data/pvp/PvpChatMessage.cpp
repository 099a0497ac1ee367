#include "data/pvp/PvpChatMessage.h"

#include "data/Tables.h"
#include "tables/PvpPhrase.h"

PvpChatMessage::PvpChatMessage(int row)
    : mContent_(Cell(tables::GD_ID_Phrase_Phrase_String, row)), mType_(Cell(tables::GD_ID_Phrase_Phrase_Int, row)) {}
