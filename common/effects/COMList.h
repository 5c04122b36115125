#pragma once
// COMList: lists of element-wise clones.
//
// An element "clones itself" when it has a Clone() member returning a copy of its own type
// (value types), or when it is a pointer or smart pointer to such an object (reference types:
// element->Clone() gives the copy). A null element cannot clone itself: cloning a list holding
// one throws std::invalid_argument.
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace com_detail {

template <class T>
concept SelfCloningValue = requires(const T& item) {
    { item.Clone() } -> std::convertible_to<T>;
};

template <class T>
concept SelfCloningReference = !SelfCloningValue<T> && requires(const T& item) {
    { static_cast<bool>(item) };
    { item->Clone() } -> std::convertible_to<T>;
};

template <class T>
concept SelfCloning = SelfCloningValue<T> || SelfCloningReference<T>;

template <SelfCloning T>
T CloneItem(const T& item, std::size_t index, const char* who) {
    if constexpr (SelfCloningValue<T>) {
        return item.Clone();
    } else {
        if (!item) throw std::invalid_argument(std::string(who) + ": item " + std::to_string(index) + " is null");
        return T(item->Clone());
    }
}

template <SelfCloning T>
std::vector<T> CloneAll(std::span<const T> items, const char* who) {
    std::vector<T> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) out.push_back(CloneItem(items[i], i, who));
    return out;
}

}  // namespace com_detail

class COMList {
public:
    COMList() = delete;

    // A new list holding each element's own clone, in the same order; the input is not changed.
    template <com_detail::SelfCloning T>
    static std::vector<T> Clone(const std::vector<T>& listToClone) {
        return com_detail::CloneAll(std::span<const T>(listToClone), "COMList.Clone");
    }
};
