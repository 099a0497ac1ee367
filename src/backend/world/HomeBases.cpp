#include "backend/world/HomeBases.h"

#include "backend/store/Database.h"
#include "protocol/common/Homeland.pb.h"

namespace backend {

std::optional<HomelandPlayer> HomeBases::Load(Database& db, const std::string& uuid) {
    const std::optional<std::string> bytes = db.QueryText("SELECT record FROM home_bases WHERE uuid = ?", {uuid});
    if (!bytes) return std::nullopt;
    HomelandPlayer base;
    if (!base.ParseFromString(*bytes)) throw std::runtime_error("a stored home base is damaged");
    return base;
}

void HomeBases::Save(Database& db, const std::string& uuid, const HomelandPlayer& base) {
    db.Execute(
        "INSERT INTO home_bases (uuid, record) VALUES (?, ?) ON CONFLICT (uuid) DO UPDATE SET record = excluded.record",
        {uuid, Blob{base.SerializeAsString()}});
}

}  // namespace backend
