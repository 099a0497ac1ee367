#pragma once

#include "game/modes/homeland/HomelandRecords.h"
#include "net/convert/Repeated.h"

class HLBossPlaneItem;
class HLCannonConfigData;
class HLCannonItem;
class HLPlatformConfigData;
class HLPlatformItem;

/// A facet of GameManager: turns the server's homeland messages into records, and back.
class HomelandConverters {
public:
    struct ItemIdParts {
        uint32_t table, row, level;
    };

    static ItemIdParts ConvertFrom(uint32_t itemId);
    static std::shared_ptr<HL_PlatformData> ConvertFrom(const HLPlatformItem& item);
    static std::shared_ptr<HL_CannonData> ConvertFrom(const HLCannonItem& item);
    static std::shared_ptr<HL_BossData> ConvertFrom(const HLBossPlaneItem& item);
    // What the message leaves out is null in the record.
    static std::shared_ptr<HL_CannonConfigData> ConvertFrom(const HLCannonConfigData& slot);
    static std::shared_ptr<HL_PlatformConfigData> ConvertFrom(const HLPlatformConfigData& deck);
    template <class Message>
    static auto ConvertFrom(const Repeated<Message>& messages) {
        std::vector<decltype(ConvertFrom(messages[0]))> records;
        for (const Message& message : messages) records.push_back(ConvertFrom(message));
        return records;
    }

    // These name the goods, and leave the count at 0.
    static HLPlatformItem ConvertTo(const HL_PlatformData& platform);
    static HLCannonItem ConvertTo(const HL_CannonData& cannon);
    static HLBossPlaneItem ConvertTo(const HL_BossData& boss);
};
