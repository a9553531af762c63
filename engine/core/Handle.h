#pragma once
// Handles to scene objects and components that read as null once the target is destroyed.
// Every SceneObject and Component owns a LifeToken; a Handle watches it. The "set and alive"
// test is `if (handle)`.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class LifeToken {
public:
    std::weak_ptr<const void> Watch() const { return token_; }
    void Expire() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) alive_ = target->Life().Watch();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return alive_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

// A handle to a component reads better as a reference: `Ref<GunCS> gun;`.
template <class T>
using Ref = Handle<T>;

}  // namespace engine
