#pragma once
// ETShaderFactory: the effects' shader registry and their table of shader property names.
//
// Shaders are found by name: first in the registry (mRegisteredShaders), then among the
// application's built-in shader files (orvik::gpu::Shader::Find), where a hit is cached in the
// registry so a second lookup never reaches the files again. A name found in neither fails with
// "Shader [" + name + "] does not exists" and nothing is cached for it.
//
// Property table: every property name the effects set, "_<Name>", as two static members:
//   S_<Name>  the text "_<Name>"            (ETShaderFactory::S_Opacity == "_Opacity")
//   P_<Name>  its GPU property identifier   (ETShaderFactory::P_Opacity, usable as an int)
// The identifiers of all 766 rows are computed once, in table order, through
// GetShaderPropertyID on the first use of the factory (the first read of any P_ member or the
// first call of any operation) and are then cached in mShaderPropertys. A P_ member is a
// constant-initialised handle, so reading it is safe at any time, also during static
// initialisation of other files. The table itself lives in ETShaderPropertyTable.inc.
//
// Main thread only; nothing is locked.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvik::gpu {
class Shader;
}

namespace ET {

// A P_ member of ETShaderFactory: the row of a property name in the table. Converts to the
// property's integer identifier (computing the whole table on first use).
class ETShaderPropertyId {
public:
    constexpr explicit ETShaderPropertyId(int row) : row_(row) {}
    operator int() const { return id(); }  // NOLINT(google-explicit-constructor): an id by design
    int id() const;
    int row() const { return row_; }

private:
    int row_;
};

class ETShaderFactory {
public:
    using ShaderPtr = std::shared_ptr<orvik::gpu::Shader>;

    ETShaderFactory() = delete;

    // The shader of that name (see above). A registered entry is returned as it is, even when it
    // was stored empty. Throws std::runtime_error "Shader [" + name + "] does not exists" when the
    // name is neither registered nor a built-in shader file; a built-in file that exists but does
    // not parse fails with the shader layer's own error naming the file.
    static ShaderPtr GetShader(const std::string& shaderName);
    // Stores shader under the name, replacing an earlier one (asset-bundle registration).
    static void RegisterShader(const std::string& shaderName, ShaderPtr shader);
    // The cached identifier of the name, or computed through Shader::PropertyToID, cached and
    // returned (names outside the table are accepted too).
    static int GetShaderPropertyID(const std::string& propertyName);

    // Read access to the two dictionaries (mRegisteredShaders, mShaderPropertys).
    static const std::unordered_map<std::string, ShaderPtr>& RegisteredShaders();
    static const std::unordered_map<std::string, int>& ShaderPropertys();

    // The property table: PropertyCount rows; PropertyName(row) is "_<Name>" of that row.
    static constexpr std::size_t PropertyCount = 766;
    static std::string_view PropertyName(std::size_t row);

#define ET_SHADER_PROPERTY_ROW_ENUM(Name) kRow_##Name,
    enum PropertyRow : int {
#define ET_SHADER_PROPERTY(Name) ET_SHADER_PROPERTY_ROW_ENUM(Name)
#include "effects/framework/shaders/ETShaderPropertyTable.inc"
        kPropertyRowCount
    };
#undef ET_SHADER_PROPERTY_ROW_ENUM

#define ET_SHADER_PROPERTY(Name)                             \
    static constexpr const char* S_##Name = "_" #Name;      \
    static constexpr ETShaderPropertyId P_##Name{kRow_##Name};
#include "effects/framework/shaders/ETShaderPropertyTable.inc"

private:
    friend class ETShaderPropertyId;
    struct State;
    // The static state, created with the table's identifiers on first use.
    static State& Instance();
};

static_assert(ETShaderFactory::kPropertyRowCount == ETShaderFactory::PropertyCount,
              "the shader property table must hold 766 rows");

}  // namespace ET
