/*
 * Expands the key table into a constant array and answers queries from it: an exact-text lookup by
 * a front-to-back scan, and one list per kind, filtered on first use and then kept.
 */
#include "particles/ZRParticleNames.h"

#include <vector>

namespace {

#define ZR_PARTICLE_KEY_ENTRY(name, text, kind, type, separable, description) \
    ZRParticleKeyInfo{#name, text, ZRParticleKeyKind::kind, ZRValueType::type, separable, description},
constexpr ZRParticleKeyInfo kKeys[] = {ZR_PARTICLE_KEY_TABLE(ZR_PARTICLE_KEY_ENTRY)};
#undef ZR_PARTICLE_KEY_ENTRY

// Keeps table order. The views point at string literals, so they stay valid after the vector is
// moved or copied.
std::vector<std::string_view> KeysOfKind(ZRParticleKeyKind kind) {
    std::vector<std::string_view> keys;
    for (const auto& entry : kKeys) {
        if (entry.kind == kind) keys.push_back(entry.key);
    }
    return keys;
}

}  // namespace

std::span<const ZRParticleKeyInfo> ZRParticleNames::Keys() noexcept { return kKeys; }

std::optional<ZRParticleKeyInfo> ZRParticleNames::Find(std::string_view key) noexcept {
    for (const auto& entry : kKeys) {
        if (entry.key == key) return entry;
    }
    return std::nullopt;
}

// The static is filled once, so the returned span stays valid.
std::span<const std::string_view> ZRParticleNames::GeneralKeys() noexcept {
    static const std::vector<std::string_view> keys = KeysOfKind(ZRParticleKeyKind::General);
    return keys;
}

std::span<const std::string_view> ZRParticleNames::ParticleKeys() noexcept {
    static const std::vector<std::string_view> keys = KeysOfKind(ZRParticleKeyKind::Particle);
    return keys;
}
