/*
 * Reads a JSON object of ints, floats and strings into a map at construction, answers typed reads
 * from it and writes the whole map back in Save. Set, Remove and Clear touch only the map and
 * raise mChanged_, which Save lowers again, so saving an unchanged store writes nothing.
 */
#include "engine/core/runtime/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"

namespace engine {

Settings& Settings::Current() {
    return Engine::Current().mSettings_;
}

Settings::Settings(std::filesystem::path file) : mFile_(std::move(file)) {
    const std::optional<std::string> text = ReadFile(mFile_);
    if (!text) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so one
    // test covers both that and a file holding, say, a list.
    const auto stored = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!stored.is_object()) {
        Log::Warning("{} is damaged, so the settings start afresh", mFile_.string());
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        // Other kinds, such as booleans or nested objects, are not taken over, so the next write
        // drops them from the file.
        if (value.is_number_integer()) mValues_[key] = value.get<int>();
        if (value.is_number_float()) mValues_[key] = value.get<float>();
        if (value.is_string()) mValues_[key] = value.get<std::string>();
    }
}

template <class T>
T Settings::Get(std::string_view key, T fallback) const {
    const auto found = mValues_.find(key);
    const T* value = found == mValues_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Settings::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

void Settings::Set(std::string_view key, Value value) {
    // A new entry starts as the int 0, so comparing values alone would miss a new key that is set
    // to 0.
    const auto [entry, added] = mValues_.try_emplace(std::string(key));
    mChanged_ |= added || entry->second != value;
    entry->second = std::move(value);
}

void Settings::Remove(std::string_view key) {
    mChanged_ |= mValues_.erase(std::string(key)) > 0;
}

void Settings::Clear() {
    mChanged_ |= !mValues_.empty();
    mValues_.clear();
}

bool Settings::Save() {
    if (!std::exchange(mChanged_, false)) return true;
    auto stored = nlohmann::json::object();
    for (const auto& [key, value] : mValues_) std::visit([&](const auto& plain) { stored[key] = plain; }, value);
    try {
        // Without replace, a string that is not valid UTF-8 would make dump throw a type_error,
        // which the catch below does not take.
        WriteFileAtomically(mFile_, stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    } catch (const std::system_error& error) {
        Log::Error("The settings were not saved: {}", error.what());
        return false;
    }
}

}  // namespace engine
