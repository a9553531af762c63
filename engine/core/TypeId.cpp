/*
 * Turns a type's encoded name into readable C++, or returns it unchanged if that fails.
 */
#include "engine/core/TypeId.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string Demangle(const std::type_info& info) {
    int status = 0;
    // The returned buffer comes from malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

}  // namespace engine
