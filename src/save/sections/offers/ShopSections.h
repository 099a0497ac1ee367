#pragma once

#include <string>

class ArchiveData;

/// A facet of GameManager: the sections of the shops, and of the boxes that wait to be opened. Start-up reads none.
class ShopSections {
public:
    /// Seconds for which the piece that a fusion lacks stays on offer.
    static constexpr int EquipPaymentTime = 7200;

    static void SaveSelfServiceShopData(ArchiveData* data, bool isDirectSave);
    static void LoadSelfServiceShopData(const ArchiveData* data);

    static void SaveCustomGiftData(ArchiveData* data, bool isDirectSave);
    static void LoadCustomGiftData(const ArchiveData* data);

    // Reading drops the offers that have run out.
    static void SavePaymentEquipmentData(ArchiveData* data, bool isDirectSave);
    static void LoadPaymentEquipmentData(const ArchiveData* data);

    // This reader alone throws its failures to the caller.
    static void SaveTimeLinitBoxData(ArchiveData* data, bool isDirectSave);
    static void LoadTimeLinitBoxData(const ArchiveData* data);
    static std::string GenerateTimeLimitBoxsJsonStr();
};
