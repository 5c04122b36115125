// The built-in registration table of ETEffectFactory: the rows of ETEffectRegistrationTable.tsv
// (key, class name; turned into ETEffectRegistrationTable.inc in the build tree by CMake) joined
// with the classes bound by ET_REGISTER_EFFECT beside their definitions in effects/library/.
// Exactly the table's keys are registered; a row whose class is not bound is registered without
// a constructor, and creating it fails with "没得这种效果 key=" + key like an unknown key.
#include <stdexcept>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {
namespace eteffectregistration_detail {

constexpr ETEffectTableRow kTableRows[] = {
#include "ETEffectRegistrationTable.inc"
};

}  // namespace eteffectregistration_detail

ETEffectBindings& ETEffectBindingRegistry() {
    static ETEffectBindings bindings;
    return bindings;
}

bool ETBindEffectClass(const char* className, ETEffectConstructorFn construct) {
    ETEffectBindingRegistry().emplace(className, construct);
    return true;
}

std::span<const ETEffectTableRow> ETEffectFactory::TableRows() {
    return eteffectregistration_detail::kTableRows;
}

std::vector<std::string> ETEffectFactory::BoundClassNames() {
    std::vector<std::string> names;
    for (const auto& [name, construct] : ETEffectBindingRegistry()) names.push_back(name);
    return names;
}

std::vector<ETEffectRegistrationRow> ETEffectFactory::JoinBindings(
    std::span<const ETEffectTableRow> rows, const std::map<std::string, ETEffectConstructorFn>& bindings) {
    std::vector<ETEffectRegistrationRow> joined;
    joined.reserve(rows.size());
    std::map<std::string, bool> used;
    for (const ETEffectTableRow& row : rows) {
        ETEffectConstructorFn construct = nullptr;
        if (const auto it = bindings.find(row.className); it != bindings.end()) {
            construct = it->second;
            used[it->first] = true;
        }
        joined.push_back({row.key, row.className, construct});
    }
    std::string stray;
    for (const auto& [name, construct] : bindings)
        if (!used.count(name)) stray += (stray.empty() ? "" : ", ") + name;
    if (!stray.empty())
        throw std::logic_error("ETEffectFactory: ET_REGISTER_EFFECT binds classes that have no row in "
                               "ETEffectRegistrationTable.tsv: " + stray);
    return joined;
}

std::span<const ETEffectRegistrationRow> ETEffectFactory::RegistrationTable() {
    // Joined once, after static initialisation has recorded every binding; an exception leaves
    // it unjoined, so every later call fails the same way.
    static const std::vector<ETEffectRegistrationRow> table = JoinBindings(TableRows(), ETEffectBindingRegistry());
    return table;
}

}  // namespace ET
