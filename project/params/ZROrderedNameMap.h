#pragma once
// A map from text name to value that enumerates in the order names were first added. Replacing
// the value of an existing name keeps its place. Names compare by ordinal (byte) equality.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

template <class V>
class ZROrderedNameMap {
public:
    using value_type = std::pair<std::string, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    ZROrderedNameMap() = default;
    explicit ZROrderedNameMap(std::size_t capacity) {
        entries_.reserve(capacity);
        index_.reserve(capacity);
    }

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    bool contains(std::string_view name) const { return index_.find(name) != index_.end(); }

    // The value of the name, or nullptr.
    const V* find(std::string_view name) const {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* find(std::string_view name) {
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Adds a new name; throws std::invalid_argument when the name is present already.
    void add(std::string name, V value) {
        if (contains(name)) throw std::invalid_argument("an entry named \"" + name + "\" exists already");
        insert_new(std::move(name), std::move(value));
    }
    // Sets the value of a name, adding the name at the end when it is new.
    void set(std::string name, V value) {
        if (V* existing = find(name)) {
            *existing = std::move(value);
            return;
        }
        insert_new(std::move(name), std::move(value));
    }
    void clear() noexcept {
        entries_.clear();
        index_.clear();
    }

    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    void insert_new(std::string name, V value) {
        entries_.emplace_back(std::move(name), std::move(value));
        try {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
    }

    std::vector<value_type> entries_;
    // Keys are copies of the names (a view into entries_ would dangle when the vector grows).
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
