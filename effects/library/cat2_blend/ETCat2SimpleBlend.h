#pragma once
// The single-pass members of effect category 2 (blends, masks, opacity, lerp, colour addition)
// that differ only in their shader, schema and NeedRetain answer. Each is a real class named
// after its effect, in its own family folder: the header declares it with
// ET_CAT2_SIMPLE_BLEND_CLASS, the .cpp defines and binds it with ET_CAT2_SIMPLE_BLEND_DEFINE.
// Its shader is the shader file of the class name beside it, and the base blit draws pass 0 of
// it into the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

// The class: nothing but its schema, description, version and retain answer.
#define ET_CAT2_SIMPLE_BLEND_CLASS(Class)                  \
    class Class final : public ::ET::ETEffect {            \
    public:                                                \
        static ::ET::ETEffectParamList GetParameters();    \
        static std::string GetEffectDescription();         \
        std::int32_t GetVersion() override;                \
        bool NeedRetain() override;                        \
    }

// Its definitions, with the schema expression naming the builders of ETCat2BlendSchemas.h
// (namespace ET::cat2_blend), and its binding to the registration table. At namespace ET scope.
#define ET_CAT2_SIMPLE_BLEND_DEFINE(Class, Description, Version, Schema, Retain) \
    ETEffectParamList Class::GetParameters() {                                   \
        using namespace cat2_blend;                                              \
        return Schema;                                                           \
    }                                                                            \
    std::string Class::GetEffectDescription() { return Description; }           \
    std::int32_t Class::GetVersion() { return Version; }                         \
    bool Class::NeedRetain() { return Retain; }                                  \
    ET_REGISTER_EFFECT(Class)
