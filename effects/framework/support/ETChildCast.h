#pragma once
// A cached child as the class its parent drives through that class's setters: the child under
// `key` (created on first use and kept in the parent's child cache), cast to T. A child of another
// class is an invalid cast: std::bad_cast, which fails the parent's draw.
#include <memory>
#include <string>
#include <typeinfo>

#include "effects/framework/core/ETEffect.h"

namespace ET {

template <class T>
std::shared_ptr<T> ETCachedChildAs(ETEffect& parent, const std::string& key) {
    auto child = std::dynamic_pointer_cast<T>(parent.GetOrCreateCacheEffect(key));
    if (!child) throw std::bad_cast();
    return child;
}

// The same for a child cached under `key` and made from the effect `effectNumber` (two cache keys
// with one effect number are two independent children).
template <class T>
std::shared_ptr<T> ETCachedChildAs(ETEffect& parent, const std::string& key, const std::string& effectNumber) {
    auto child = std::dynamic_pointer_cast<T>(parent.GetOrCreateCacheEffect(key, effectNumber));
    if (!child) throw std::bad_cast();
    return child;
}

}  // namespace ET
