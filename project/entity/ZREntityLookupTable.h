#pragma once
// The resolver's tree index: guid -> node, enumerated in the order guids were first added.
// Setting a guid that is already indexed replaces its node in place; removing keeps the order of
// the others.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/entity/OrvikEntity.h"

class ZREntityLookupTable {
public:
    explicit ZREntityLookupTable(std::size_t capacity = 50) {
        order_.reserve(capacity);
        index_.reserve(capacity);
    }

    std::size_t size() const noexcept { return index_.size(); }
    bool empty() const noexcept { return index_.empty(); }
    bool contains(const std::string& guid) const { return index_.contains(guid); }

    // The node of the guid, or null.
    OrvikEntityPtr Find(const std::string& guid) const {
        auto it = index_.find(guid);
        return it == index_.end() ? nullptr : order_[it->second];
    }
    // Adds the node, or replaces the node indexed under its guid.
    void Set(const OrvikEntityPtr& node) {
        auto [it, added] = index_.try_emplace(node->guid, order_.size());
        if (added) {
            order_.push_back(node);
        } else {
            order_[it->second] = node;
        }
    }
    // Adds the node; false (and no change) when its guid is already indexed.
    bool TryAdd(const OrvikEntityPtr& node) {
        auto [it, added] = index_.try_emplace(node->guid, order_.size());
        if (added) order_.push_back(node);
        return added;
    }
    bool Remove(const std::string& guid) {
        auto it = index_.find(guid);
        if (it == index_.end()) return false;
        order_[it->second] = nullptr;
        index_.erase(it);
        ++holes_;
        if (holes_ > 32 && holes_ * 2 > order_.size()) Compact();
        return true;
    }
    void Clear() {
        order_.clear();
        index_.clear();
        holes_ = 0;
    }
    // The indexed nodes in index order.
    std::vector<OrvikEntityPtr> Snapshot() const {
        std::vector<OrvikEntityPtr> nodes;
        nodes.reserve(index_.size());
        for (const auto& n : order_) {
            if (n) nodes.push_back(n);
        }
        return nodes;
    }

private:
    void Compact() {
        std::vector<OrvikEntityPtr> kept;
        kept.reserve(index_.size());
        for (auto& n : order_) {
            if (!n) continue;
            index_[n->guid] = kept.size();
            kept.push_back(std::move(n));
        }
        order_ = std::move(kept);
        holes_ = 0;
    }

    std::vector<OrvikEntityPtr> order_;
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t holes_ = 0;
};
