#pragma once
// The parameter model of the effects: the parameter kinds, one parameter with its editor style,
// and the value a parameter holds.
//
// A parameter value is one of the types its kind names (ETParamValue): nothing, a double, a
// 32-bit int, a colour, a 4-vector, a text or a texture. Effects unwrap it with
// ETEffect::CheckParam / FindParam, which fail when the held type is not the requested one
// (an int is not a double).
//
// Entities are shared by reference between the host layer, the effect and its schema list
// (std::shared_ptr); Clone makes a new entity sharing the value and the style.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

// The kind of a parameter and what its value holds.
enum class ETParamType : std::int32_t {
    Double = 0,             // double
    Int = 1,                // 32-bit int
    Color = 2,              // colour
    Vector4 = 3,            // 4-vector
    UrlInput = 4,           // texture loaded by the host from a package path
    RetainInput = 5,        // texture: the retained image beneath the effect's track
    CacheInput = 6,         // text: a key of the package texture cache, read at render time
    CacheSave = 7,          // text: a key of the package texture cache the output is saved under
    String = 8,             // text
    MainInput = 9,          // texture: the chain's current image
    LayerInput = 10,        // texture
    AutoCreateInput = 11,   // nothing: the effect creates the input itself
    RelatedParameters = 12, // resolved by the host to one of the kinds 0 to 3
    UrlData = 13,           // text: a resource path or data text
};

// The name of a kind ("Double", "MainInput", ...); the number as text for a value outside the enum.
std::string ToString(ETParamType type);

// The value of a parameter. std::monostate is "none".
using ETTexturePtr = std::shared_ptr<orvik::gpu::Texture>;
using ETParamValue =
    std::variant<std::monostate, double, std::int32_t, orvik::Color, orvik::Vector4, std::string, ETTexturePtr>;

// The value as text for messages: "null" for none or a null texture, numbers in the "en-US" form,
// colours and vectors as "RGBA(r, g, b, a)" and "(x, y, z, w)", a texture by its name.
std::string ParamValueToString(const ETParamValue& value);
// The name of the held type ("null", "Double", "Int32", "Color", "Vector4", "String", "Texture").
std::string ParamValueTypeName(const ETParamValue& value);

// The editor style of a parameter.
class ETEffectParamStyle {
public:
    enum class Type : std::int32_t { None = 0, Slider = 1, List = 2, Position = 3 };

    struct ListItem {
        std::string title;
        std::string value;  // the text form of the value the item selects

        // One item per named constant of an enumeration, in declaration order: the caller lists
        // the constants (C++ cannot enumerate them), title = name, value = the integer as text.
        template <class Enum>
        static std::vector<ListItem> GetEnumItems(std::initializer_list<std::pair<std::string_view, Enum>> constants) {
            static_assert(std::is_enum_v<Enum>);
            std::vector<ListItem> items;
            items.reserve(constants.size());
            for (const auto& [name, v] : constants) {
                items.push_back({std::string(name), std::to_string(static_cast<long long>(v))});
            }
            return items;
        }
    };

    Type type = Type::None;
    double slider_max = 0.0;
    double slider_min = 0.0;
    std::vector<ListItem> list_items;
    std::int32_t position_X_index = 0;
    std::int32_t position_Y_index = 0;

    // New lists of the items' titles and values, in item order.
    std::vector<std::string> List_Titles() const;
    std::vector<std::string> List_Types() const;
};

// One parameter.
class ETEffectParamEntity {
public:
    std::string paramKey;                              // the shader property name, e.g. "_Opacity"
    std::int32_t shaderPropertyID = -1;                // the GPU property id of paramKey
    ETParamType paramType = ETParamType::Double;
    ETParamValue paramValue;                           // of the type the kind names; none allowed
    std::string paramDesc;                             // label for authoring tools
    std::shared_ptr<ETEffectParamStyle> paramStyle;    // may be none

    ETEffectParamEntity() = default;
    ETEffectParamEntity(std::string key, ETParamType type, ETParamValue value, std::int32_t shaderID = -1)
        : paramKey(std::move(key)), shaderPropertyID(shaderID), paramType(type), paramValue(std::move(value)) {}

    // A new entity with the same six fields (value and style shared, not copied).
    std::shared_ptr<ETEffectParamEntity> Clone() const { return std::make_shared<ETEffectParamEntity>(*this); }
};

using ETEffectParamEntityPtr = std::shared_ptr<ETEffectParamEntity>;
using ETEffectParamList = std::vector<ETEffectParamEntityPtr>;

}  // namespace ET
