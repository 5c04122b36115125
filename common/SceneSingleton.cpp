/*
 * Produces the bare class name that SceneSingleton gives to a scene object it creates.
 */
#include "common/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace orvik::detail {

std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the deleter has to be free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // The last "::" outside template arguments separates the class name from its scope.
    size_t cut = 0;
    // In "ns::Box<ns::X>" depth is 1 at the inner "::", so cut stays 4 and "Box<ns::X>" remains.
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        const char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace orvik::detail
