#pragma once
// A cheap identity for C++ types (message arguments, field kinds) and a readable name.
#include <string>
#include <typeinfo>

namespace engine {

using TypeId = const void*;

template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

template <class T>
constexpr TypeId TypeIdOf() {
    return &TypeTag<T>::id;
}

std::string Demangle(const std::type_info& info);

template <class T>
std::string TypeNameOf() {
    return Demangle(typeid(T));
}

}  // namespace engine
