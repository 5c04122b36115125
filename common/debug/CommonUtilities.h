#pragma once
// CommonUtilities: copies of lists, arrays and dictionaries of lists whose items copy
// themselves (an item with a Clone() member, or a pointer or smart pointer to one; see
// common/effects/COMList.h). A null item throws std::invalid_argument naming its index.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "common/effects/COMList.h"

class CommonUtilities {
public:
    CommonUtilities() = delete;

    // A new list of each item's own copy, in order.
    template <com_detail::SelfCloning T>
    static std::vector<T> CloneList(const std::vector<T>& list) {
        return com_detail::CloneAll(std::span<const T>(list), "CommonUtilities.CloneList");
    }
    // A new array of each item's copy, in order.
    template <com_detail::SelfCloning T>
    static std::vector<T> CloneArray(std::span<const T> array) {
        return com_detail::CloneAll(array, "CommonUtilities.CloneArray");
    }
    // A new dictionary with the same keys, each list copied with CloneList.
    template <com_detail::SelfCloning T>
    static std::unordered_map<std::int32_t, std::vector<T>> CloneDic(
        const std::unordered_map<std::int32_t, std::vector<T>>& dictionary) {
        std::unordered_map<std::int32_t, std::vector<T>> out;
        out.reserve(dictionary.size());
        for (const auto& [key, list] : dictionary) out.emplace(key, CloneList(list));
        return out;
    }
};
