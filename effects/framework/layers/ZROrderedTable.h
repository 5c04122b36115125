#pragma once
// ZROrderedTable<V>: a text-keyed table that iterates in insertion order.
//
// The effect-package layers walk their effect and parameter tables in the order the package
// lists them (render order), and look entries up by key. Add refuses a key that is already
// present (a package that lists an effect guid twice is malformed); Set inserts or replaces in
// place (the entry keeps its position).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V>
class ZROrderedTable {
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    // Inserts at the end; throws std::invalid_argument naming the key when it is present.
    V& Add(const std::string& key, V value) {
        if (index_.count(key) != 0)
            throw std::invalid_argument("ZROrderedTable: an entry with the key \"" + key + "\" has already been added");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    // Replaces the value of a present key in place, or inserts at the end.
    V& Set(const std::string& key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        return Add(key, std::move(value));
    }
    // The value of the key, or null.
    V* Find(const std::string& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const std::string& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // The value of the key; throws std::out_of_range naming the key when it is absent.
    const V& At(const std::string& key) const {
        if (const V* found = Find(key)) return *found;
        throw std::out_of_range("ZROrderedTable: the key \"" + key + "\" is not present");
    }
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    void clear() noexcept {
        entries_.clear();
        index_.clear();
    }

    // Entries as (key, value) pairs, in insertion order. Keys must not be changed through them.
    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};
