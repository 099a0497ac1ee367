#pragma once

#include <string>

#include "content/tables/TableSource.h"

namespace content {

/// The text of "tables/<Table>.h". It names no row but the pinned ones, so a new row or value recompiles nothing.
std::string TableHeader(const TableSource& table);

}  // namespace content
