#pragma once

#include <memory>
#include <string>
#include <vector>

class BaseItemData;
struct HL_DataBase;

/// One paid product of the store.
class ChargePointInfo {
public:
    enum class Type { eEditorExport, eClient, eServer };

    std::string name() const;

    /// The row.
    int index = 0;
    /// The store's number of the product.
    int payID = 0;
    Type type{};
    /// The discount, in percent.
    int priceRatio = 0;
    std::string nameKey;
    std::vector<std::shared_ptr<BaseItemData>> rewards;
    std::vector<std::shared_ptr<HL_DataBase>> hlRewards;
    float price_amount = 0.99f;
    float usd = 0.f;
    /// The price as it is shown, and what it would be without the discount.
    std::string price_real;
    std::string price_origin;
};
