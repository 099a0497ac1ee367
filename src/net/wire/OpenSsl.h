#pragma once

#include <memory>
#include <string>
#include <string_view>

// Glue between our strings and OpenSSL's C interface. Internal to this folder.

namespace wire {

inline unsigned char* Raw(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

inline const unsigned char* Raw(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

template <class T>
std::unique_ptr<T, void (*)(T*)> Owned(T* object, void (*release)(T*)) {
    return {object, release};
}

}  // namespace wire
