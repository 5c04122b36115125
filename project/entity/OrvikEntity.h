#pragma once
// OrvikEntity: one node of the project tree, as the host sends it.
//
// The wire form is a JSON object with exactly ten keys, written in this order:
//   "guid", "type", "enable", "enable3D", "bind", "start", "duration", "parameters",
//   "childEntities", "childEffects".
// Reading maps keys by exact name; an absent (or null) key leaves its field at the default and
// unknown keys are skipped. The runtime links below are computed by the engine and never travel.
//
// Identity: two nodes are one key when their guid and type are equal. The hash value keeps the
// host-visible rule ((H(guid) XOR type) << 2 in 32-bit arithmetic); equality never rests on the
// hash alone.
//
// Ownership: a node owns its parameter array and its two child lists; the parent links are weak.
// Reading and writing are iterative, and so is the destruction of a deep subtree, so no input
// depth can exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "project/parameters/OrvikParameterWire.h"
#include "project/entity/ZRRenderLayerType.h"

class MdTransform;
class OrvikEntity;

using OrvikEntityPtr = std::shared_ptr<OrvikEntity>;
using OrvikEntityList = std::vector<OrvikEntityPtr>;
using OrvikParameterList = std::vector<OrvikParameterWire>;

// Flags of an entity update.
enum class OrvikEntityUpdateType : std::int32_t {
    Time = 1,
    Enable = 2,
    Parameter = 4,
    Bind = 8,
    Enable3D = 16,
};

constexpr OrvikEntityUpdateType operator|(OrvikEntityUpdateType a, OrvikEntityUpdateType b) noexcept {
    return static_cast<OrvikEntityUpdateType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(OrvikEntityUpdateType flags, OrvikEntityUpdateType flag) noexcept {
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

class OrvikEntity {
public:
    // Deepest nesting of nodes (through "childEntities" and "childEffects") that the reader accepts.
    static constexpr int kMaxTreeDepth = 1000;
    // Deepest JSON nesting of a text that carries such a tree: two JSON levels per node level (the
    // node object and its child list), the parameter records of the deepest nodes and the message
    // records around the tree (an edit item and its array). The host's JSON reader uses the same
    // cap, so every tree the model accepts also passes the message path.
    static constexpr int kMaxJsonDepth = 2 * kMaxTreeDepth + 8;

    OrvikEntity() = default;
    OrvikEntity(std::string guid_, ZRRenderLayerType type_) : guid(std::move(guid_)), type(type_) {}
    ~OrvikEntity();
    OrvikEntity(const OrvikEntity&) = delete;
    OrvikEntity& operator=(const OrvikEntity&) = delete;

    // ---- Wire fields ---------------------------------------------------------------------------
    std::string guid;
    ZRRenderLayerType type = ZRRenderLayerType::Root;
    bool enable = false;
    bool enable3D = false;
    std::optional<std::string> bind;                 // none: JSON null
    double start = 0.0;                              // seconds, relative to the physical parent
    double duration = 0.0;                           // seconds
    std::shared_ptr<OrvikParameterList> parameters;  // null: JSON null
    std::optional<OrvikEntityList> childEntities;    // none: JSON null
    std::optional<OrvikEntityList> childEffects;     // none: JSON null

    // ---- Runtime fields (never written, never read) ----------------------------------------------
    std::weak_ptr<OrvikEntity> physicalParent;
    std::weak_ptr<OrvikEntity> bindParent;
    std::weak_ptr<OrvikEntity> effectParent;
    std::shared_ptr<MdTransform> transform;
    double timeLineStart = 0.0;
    bool entityForWork = false;
    bool performRenderingInTimeline = false;
    bool force2DAlgo = false;

    // Whether "bind" names a node (neither null nor "").
    bool HasBind() const noexcept { return bind.has_value() && !bind->empty(); }

    // The host's hash of a text: stable within the process.
    static std::int32_t TextHash(std::string_view text) noexcept {
        const std::size_t h = std::hash<std::string_view>{}(text);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
    }
    // (H(guid) XOR type) shifted left by 2 bits, in 32-bit arithmetic (the two highest bits drop).
    std::int32_t GetHashCode() const noexcept {
        const auto mixed = static_cast<std::uint32_t>(TextHash(guid)) ^
                           static_cast<std::uint32_t>(static_cast<std::int32_t>(type));
        return static_cast<std::int32_t>(mixed << 2);
    }
    // One key: same guid and same type.
    bool SameKey(const OrvikEntity& other) const noexcept { return type == other.type && guid == other.guid; }
    friend bool operator==(const OrvikEntity& a, const OrvikEntity& b) noexcept { return a.SameKey(b); }

    std::string ToString() const;

    // ---- JSON ----------------------------------------------------------------------------------
    // Reads a node with its subtree. Throws std::invalid_argument naming the offending node and key
    // for a value of the wrong JSON kind, a missing or empty "guid", a "type" that names no layer
    // type, or nesting deeper than kMaxTreeDepth. Guids are not checked here: which repeats a tree
    // may hold is ZREntityResolver::ValidateProjectTree's rule.
    static OrvikEntityPtr FromJson(const nlohmann::json& json);
    static OrvikEntityPtr FromJsonText(std::string_view text);
    // The node and its subtree as compact JSON: exactly the ten wire keys per node, in order.
    std::string ToJsonText() const;
};

// Key functors for hashed containers of nodes (the layer cache, the per-frame node tables):
// the node hash, and equality by guid and type. A null node equals only null.
struct OrvikEntityKeyHash {
    std::size_t operator()(const OrvikEntityPtr& e) const noexcept {
        return e ? static_cast<std::size_t>(static_cast<std::uint32_t>(e->GetHashCode())) : 0u;
    }
};
struct OrvikEntityKeyEqual {
    bool operator()(const OrvikEntityPtr& a, const OrvikEntityPtr& b) const noexcept {
        if (!a || !b) return a == b;
        return a == b || a->SameKey(*b);
    }
};

namespace OrvikEntityExtension {
// With t = mainTime - timeLineStart: t >= -1/600 and t < duration - 0.5 * inverseFrameRate.
bool CheckIfInRenderTime(const OrvikEntity& entity, double mainTime, double inverseFrameRate) noexcept;
}  // namespace OrvikEntityExtension
