#pragma once

namespace backend {

class Database;

/// Creates what is missing; a store that a newer build wrote is left as it is.
void CreateSchema(Database& db);

}  // namespace backend
