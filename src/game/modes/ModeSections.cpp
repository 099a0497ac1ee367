/*
 * Moves archive sections between their text fields and JSON documents, and absorbs null archives,
 * broken text and absent lists on behalf of the callers.
 */
#include "game/modes/ModeSections.h"

#include <nlohmann/json.hpp>

#include "save/files/ArchiveErrors.h"

void StoreSection(ArchiveData* data, std::string ArchiveData::* field, const Json& section, bool isDirectSave) {
    if (!data) return;
    data->*field = section.dump();
    if (isDirectSave) data->Save();
}

std::string_view SectionIn(const ArchiveData* data, std::string ArchiveData::* field) {
    // The view points into the archive's own string, so it must not be kept across a change of
    // that field.
    return data ? std::string_view(data->*field) : std::string_view();
}

void ParseSection(std::string_view text, std::string_view failure, const std::function<void(const Json&)>& read) {
    try {
        read(Json::parse(text));
    } catch (const std::exception& error) {
        const std::string report = std::string(failure) + error.what();
        Log::Warning(report);
        UploadArchiveError(report);
    }
}

const Json& ArrayIn(const Json& object, std::string_view name) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json kEmpty = Json::array();
    const Json* member = json::Find(object, name);
    return member && member->is_array() ? *member : kEmpty;
}
