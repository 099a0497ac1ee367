#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace engine {

/// Thrown by following a handle that is empty or whose object is destroyed.
class DeadHandleError : public std::logic_error {
public:
    DeadHandleError() : std::logic_error("followed a handle to an object that is missing or destroyed") {}
};

/// A slot in the table of living objects, and which of its occupants is meant.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsAlive() const { return sGenerations_[slot] == generation; }
    uint64_t Bits() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const ObjectId&) const = default;

    static const uint32_t* sGenerations_;
};

/// What nodes and components have in common: the scene owns them, and everything else refers to them by Handle.
/// A destroyed object's memory stays until the end of the frame, and for as long as a Pin holds it. Main thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size) noexcept;

    ObjectId Id() const { return mId_; }
    /// False once destroyed. Code that may have destroyed its own object asks this before it goes on.
    bool IsAlive() const { return mId_.IsAlive(); }

protected:
    Object();
    virtual ~Object();

private:
    friend class World;
    template <class T>
    friend class Pin;

    void Retire();
    void AddPin() const { ++mPins_; }
    void DropPin() const;

    ObjectId mId_;
    mutable uint32_t mPins_ = 0;
};

/// Refers to a node or component without owning it: false once that is destroyed, and throws when followed then.
/// It is cheap to copy, and T may be incomplete where a handle is only stored.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::derived_from<T> U>
    Handle(U* object) : mObject_(object), mId_(object ? object->Id() : ObjectId{}) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U& object) : Handle(&object) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : mObject_(other.Get()), mId_(other.Id()) {}

    explicit operator bool() const { return mId_.IsAlive(); }
    /// The object or null, for use on the spot: never store it.
    T* Get() const { return mId_.IsAlive() ? mObject_ : nullptr; }
    T& operator*() const {
        if (!mId_.IsAlive()) throw DeadHandleError();
        return *mObject_;
    }
    T* operator->() const { return &**this; }

    /// The same object as a U, or an empty handle when it is none.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Identity outlasts the object, so a handle stays a good key in a map.
    ObjectId Id() const { return mId_; }
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return mId_ == other.Id();
    }
    bool operator==(const Object* object) const { return object ? mId_ == object->Id() : !*this; }

private:
    T* mObject_ = nullptr;
    ObjectId mId_;
};

template <class T>
Handle(T*) -> Handle<T>;

/// Keeps an object's memory, and so its plain fields, usable after it is destroyed. For a handler that must finish
/// its work even if its window has closed. An object must never store a pin on itself.
template <class T>
class Pin {
public:
    explicit Pin(T* object) : mObject_(object) { Base().AddPin(); }
    Pin(const Pin& other) : Pin(other.mObject_) {}
    Pin& operator=(Pin other) {
        std::swap(mObject_, other.mObject_);
        return *this;
    }
    ~Pin() { Base().DropPin(); }

    T* operator->() const { return mObject_; }
    T& operator*() const { return *mObject_; }

private:
    const Object& Base() const { return *mObject_; }

    T* mObject_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& handle) const noexcept { return handle.Id().slot; }
};
