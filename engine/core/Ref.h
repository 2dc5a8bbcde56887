#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/base/Exception.h"
#include "engine/core/Object.h"

namespace engine {

bool IsIdAlive(ObjectId id);

/// Weak, checked handle to an engine object: reads as none once its target is destroyed, and
/// dereferencing none throws MissingReferenceException.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : ptr_(&object), id_(object.Id()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), id_(ptr_ ? ptr_->Id() : ObjectId{}) {}

    /// The target, or nullptr when it is none or destroyed.
    T* Get() const { return ptr_ && IsIdAlive(id_) ? ptr_ : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        T* p = Get();
        if (!p) {
            throw MissingReferenceException(ptr_ ? "The object of type " + DottedTypeName<T>() +
                                                       " has been destroyed but is still being accessed."
                                                 : "A reference of type " + DottedTypeName<T>() + " is not set.");
        }
        return *p;
    }
    ObjectId Id() const { return id_; }
    void Reset() { *this = Ref(); }

    /// Same target identity; two dead handles to different objects are not equal.
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

} // namespace engine
