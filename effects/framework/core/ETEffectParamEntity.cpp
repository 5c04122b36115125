/*
 * Turns parameter kinds and values into text and splits a style's list items into separate title
 * and value lists. ParamValueToString selects by the type the variant holds and ParamValueTypeName
 * by its index, so both follow the alternatives of ETParamValue and must be updated together with
 * them.
 */
#include "effects/framework/core/ETEffectParamEntity.h"

#include "common/NumberText.h"

namespace ET {

std::string ToString(ETParamType type) {
    switch (type) {
        case ETParamType::Double: return "Double";
        case ETParamType::Int: return "Int";
        case ETParamType::Color: return "Color";
        case ETParamType::Vector4: return "Vector4";
        case ETParamType::UrlInput: return "UrlInput";
        case ETParamType::RetainInput: return "RetainInput";
        case ETParamType::CacheInput: return "CacheInput";
        case ETParamType::CacheSave: return "CacheSave";
        case ETParamType::String: return "String";
        case ETParamType::MainInput: return "MainInput";
        case ETParamType::LayerInput: return "LayerInput";
        case ETParamType::AutoCreateInput: return "AutoCreateInput";
        case ETParamType::RelatedParameters: return "RelatedParameters";
        case ETParamType::UrlData: return "UrlData";
    }
    // Reached only for a number cast to the enum that has no enumerator, so 14 gives "14".
    return std::to_string(static_cast<std::int32_t>(type));
}

namespace et_param_entity_detail {
std::string EtParamNumber(float v) { return orvik::NumberText::FormatShortest(v); }
}  // namespace et_param_entity_detail

std::string ParamValueToString(const ETParamValue& value) {
    // std::visit needs a callable overload for each alternative of the variant, the empty one
    // included.
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(double v) const { return orvik::NumberText::FormatShortest(v); }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(const orvik::Color& c) const {
            return "RGBA(" + et_param_entity_detail::EtParamNumber(c.r) + ", " + et_param_entity_detail::EtParamNumber(c.g) + ", " + et_param_entity_detail::EtParamNumber(c.b) + ", " +
                   et_param_entity_detail::EtParamNumber(c.a) + ")";
        }
        std::string operator()(const orvik::Vector4& v) const {
            return "(" + et_param_entity_detail::EtParamNumber(v.x) + ", " + et_param_entity_detail::EtParamNumber(v.y) + ", " + et_param_entity_detail::EtParamNumber(v.z) + ", " +
                   et_param_entity_detail::EtParamNumber(v.w) + ")";
        }
        // Text is returned without quotes, so a held string "null" reads the same as no value.
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const ETTexturePtr& t) const { return t ? t->name() : "null"; }
    };
    return std::visit(Visitor{}, value);
}

std::string ParamValueTypeName(const ETParamValue& value) {
    // Indexed by the variant's alternative index, so the order must match the declaration of
    // ETParamValue: an int32 has index 2 and gives "Int32". A null texture pointer still gives
    // "Texture", because the index tells the held type and not whether the pointer is set.
    static const char* const kNames[] = {"null", "Double", "Int32", "Color", "Vector4", "String", "Texture"};
    return kNames[value.index()];
}

std::vector<std::string> ETEffectParamStyle::List_Titles() const {
    std::vector<std::string> out;
    out.reserve(list_items.size());
    for (const auto& item : list_items) out.push_back(item.title);
    return out;
}

// Returns each item's value text; entry i belongs to entry i of List_Titles.
std::vector<std::string> ETEffectParamStyle::List_Types() const {
    std::vector<std::string> out;
    out.reserve(list_items.size());
    for (const auto& item : list_items) out.push_back(item.value);
    return out;
}

}  // namespace ET
