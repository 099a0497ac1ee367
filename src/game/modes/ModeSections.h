#pragma once

#include <functional>
#include <string_view>

#include "framework/json/Json.h"
#include "save/files/ArchiveData.h"

// For the sections of the archive that are walked as whole documents. The archive may be null.

void StoreSection(ArchiveData* data, std::string ArchiveData::* field, const Json& section, bool isDirectSave);
/// Empty for a section that is missing.
std::string_view SectionIn(const ArchiveData* data, std::string ArchiveData::* field);

/// Hands the document to `read`. A failure is logged and uploaded behind `failure`, and what was read before it stays.
void ParseSection(std::string_view text, std::string_view failure, const std::function<void(const Json&)>& read);
/// That member of an object if it is an array, and an empty array otherwise.
const Json& ArrayIn(const Json& object, std::string_view name);
