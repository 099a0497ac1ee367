#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The small key-value store that outlasts a run. A key read as another type than it was set gives the fallback.
/// Changes reach the disk at the end of their frame, or at once with Save.
class Settings {
public:
    static Settings& Current();

    /// A missing file is an empty store; so is a damaged one, with a warning.
    explicit Settings(std::filesystem::path file);

    bool Has(std::string_view key) const { return mValues_.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Remove(std::string_view key);
    void Clear();

    /// Writes atomically if anything changed. A failure is logged and gives false; the next change tries again.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T fallback) const;

    std::filesystem::path mFile_;
    std::map<std::string, Value, std::less<>> mValues_;
    bool mChanged_ = false;
};

}  // namespace engine
