/*
 * Turns a mangled C++ type name into readable text and falls back to the mangled name when
 * demangling fails.
 */
#include "platform/runtime/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sorvi::runtime::detail {

std::string DemangledName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace sorvi::runtime::detail
