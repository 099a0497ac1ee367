#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One value that crosses to the platform or back. A missing text is the empty alternative.
using SdkValue = std::variant<std::monostate, int, bool, int64_t, double, std::string>;
using SdkArgs = std::vector<SdkValue>;

/// The platform side of the SDK: static methods called by name with their arguments in order, answering at once.
/// What happens later comes back as messages to the listener object, on the main thread.
class SdkPlatform {
public:
    using Factory = std::function<std::shared_ptr<SdkPlatform>()>;

    virtual ~SdkPlatform() = default;

    /// Throws when the platform has no such method or the call fails.
    virtual SdkValue Call(std::string_view method, const SdkArgs& arguments) = 0;

    /// Finds the platform's entry point; throws when there is none. The desktop one by default.
    static std::shared_ptr<SdkPlatform> Load();
    /// A test puts a platform of its own in the place of the desktop one.
    static void InstallFactory(Factory factory);
};

/// The value as T, or T's empty value when the platform answered with another kind.
template <class T>
T SdkAs(const SdkValue& value) {
    if (const T* held = std::get_if<T>(&value)) return *held;
    return T{};
}
