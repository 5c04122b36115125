#pragma once
// ZR_TextPool: a small pool of reusable items made by a factory; TextMeshPool: the process-wide
// pool of runtime meshes over it (main thread only).
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvik::gpu {
class Mesh;
}

namespace ZR_Text {

template <class T>
class ZR_TextPool {
public:
    ZR_TextPool(std::function<T()> factory, int initialSize) : factoryFunc(std::move(factory)) { Warm(initialSize); }

    // Creates `count` items and makes them free.
    void Warm(int count) {
        for (int i = 0; i < count; ++i) m_UnUseItems.push_back(CreateItem());
    }
    // A new item, recorded among all items.
    T CreateItem() {
        T item = factoryFunc();
        m_AllItems.push_back(item);
        return item;
    }
    // The first free item, or a new one when none is free.
    T GetItem() {
        if (m_UnUseItems.empty()) return CreateItem();
        T item = m_UnUseItems.front();
        m_UnUseItems.erase(m_UnUseItems.begin());
        return item;
    }
    // Makes the item free; an item already free stays there once.
    void ReleaseItem(const T& item) {
        if (std::find(m_UnUseItems.begin(), m_UnUseItems.end(), item) == m_UnUseItems.end()) m_UnUseItems.push_back(item);
    }
    int Count() const { return static_cast<int>(m_AllItems.size()); }
    const std::vector<T>& AllItems() const { return m_AllItems; }
    const std::vector<T>& UnUseItems() const { return m_UnUseItems; }
    // Forgets every item without destroying anything.
    void Clear() {
        m_AllItems.clear();
        m_UnUseItems.clear();
    }

    std::function<T()> factoryFunc;

private:
    std::vector<T> m_AllItems;
    std::vector<T> m_UnUseItems;
};

class TextMeshPool {
public:
    using MeshPtr = std::shared_ptr<orvik::gpu::Mesh>;

    // A free mesh; the pool is made on the first call, warmed with one mesh.
    static MeshPtr Get();
    // Empties the mesh and makes it free.
    static void Release(const MeshPtr& mesh);
    // Releases every mesh ever made.
    static void ReleaseAll();
    // Empties every mesh ever made, drops the pool's hold on them and forgets them.
    static void Clear();

    static std::unique_ptr<ZR_TextPool<MeshPtr>> m_MeshPool;
};

}  // namespace ZR_Text
