#pragma once
// Effect variants declared, not copied.
//
// Many keys of a family are one effect under another key: the same passes and setters, with
// another description, version, schema or shader constant. Such a key is still a class of its
// own (the factory binds one class per key by class name, and the key and shader name come from
// the class name), but the class is one declaration in the family's header and one definition
// line in the family's source, deriving from the family's shared class:
//
//   // family header
//   class ETLookupEdgeEffect : public ETEffect { ... what every key of the family does ... };
//   ET_EFFECT_VARIANT(ETEffect_4_74_1_lookupEdge, ETLookupEdgeEffect);
//   ET_EFFECT_VARIANT(ETEffect_4_74_2_lookupEdge, ETLookupEdgeEffect);
//
//   // family source
//   ET_EFFECT_VARIANT_DEFINE(ETEffect_4_74_1_lookupEdge, "<4_74_1>[查找边缘]", 20220517,
//                            lookup_edge::PlainParameters());
//   ET_EFFECT_SHADER_VARIANT(ETEffect_4_74_1_lookupEdge, "ETEffect_4_74_0_lookupEdge");
//
// ET_EFFECT_VARIANT declares `class Class final : public Base` with the three static and virtual
// members every effect class has (GetParameters, GetEffectDescription, GetVersion) and Base's
// constructors; ET_EFFECT_DRAWING_VARIANT also declares the DoBlit of a key that draws its own way. ET_EFFECT_VARIANT_DEFINE defines those three members (the schema expression is
// evaluated at each call) and binds the class to its row of the registration table
// (ET_REGISTER_EFFECT). Write both at namespace ET scope.
//
// ET_EFFECT_SHADER_VARIANT makes the class's shader name a variant of another shader file: the
// sibling's file, compiled with the "#define NAME VALUE" pairs given after it (none: the same
// program under another name), so the key needs no shader file of its own:
//
//   ET_EFFECT_SHADER_VARIANT(ETEffect_4_4_3_bokehBlur, "ETEffect_4_4_1_bokehBlur");
//   ET_EFFECT_SHADER_VARIANT(ETEffect_1_22_6_aeDisplaceMap, "ETEffect_1_22_5_aeDisplaceMap",
//                            {"ORVIK_DC_VERSION", "6"});
//
// A variant whose class also has a shader file of its own is an error naming both
// (orvik::gpu::ShaderFilePath).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "platform/gpu/Shader.h"

// The members every variant declares: the base's constructors, the schema, the description and
// the version (ET_EFFECT_VARIANT_DEFINE defines the last three).
#define ET_EFFECT_VARIANT_MEMBERS(Base)                \
    using Base::Base;                                  \
    static ::ET::ETEffectParamList GetParameters();    \
    static std::string GetEffectDescription();         \
    std::int32_t GetVersion() override;

#define ET_EFFECT_VARIANT(Class, Base)  \
    class Class final : public Base {   \
    public:                             \
        ET_EFFECT_VARIANT_MEMBERS(Base) \
    }

// ET_EFFECT_DRAWING_VARIANT: the same declaration for a key that also draws in its own way: it
// adds the DoBlit override, which the key's own source defines beside its ET_EFFECT_VARIANT_DEFINE.
#define ET_EFFECT_DRAWING_VARIANT(Class, Base)                                                     \
    class Class final : public Base {                                                              \
    public:                                                                                        \
        ET_EFFECT_VARIANT_MEMBERS(Base)                                                            \
        ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, \
                              std::int32_t passIndex, const ExtProducer& ext = {}) override;       \
    }

#define ET_EFFECT_VARIANT_DEFINE(Class, description, version, ...)                 \
    ::ET::ETEffectParamList Class::GetParameters() { return __VA_ARGS__; }         \
    std::string Class::GetEffectDescription() { return description; }             \
    std::int32_t Class::GetVersion() { return version; }                           \
    ET_REGISTER_EFFECT(Class)

#define ET_EFFECT_SHADER_VARIANT(Class, baseShader, ...)                                      \
    [[maybe_unused]] static const bool ET_REGISTER_EFFECT_CONCAT(kETShaderVariant_, Class) = \
        ::orvik::gpu::RegisterShaderVariant(#Class, baseShader, {__VA_ARGS__})
