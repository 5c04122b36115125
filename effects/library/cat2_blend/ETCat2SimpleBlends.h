#pragma once
// The single-pass members of effect category 2 (blends, masks, opacity, lerp, colour addition)
// that differ only in their shader, schema and NeedRetain answer. Each is a real class named
// after its effect, generated from the table ETCat2SimpleBlendTable.inc: its shader is the
// resource of the class name, and the base blit draws pass 0 of it into the output.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

#define ET_CAT2_SIMPLE(Class, Description, Version, Schema, Retain) \
    class Class final : public ETEffect {                          \
    public:                                                        \
        static ETEffectParamList GetParameters();                  \
        static std::string GetEffectDescription();                 \
        std::int32_t GetVersion() override;                        \
        bool NeedRetain() override;                                \
    };
#include "effects/library/cat2_blend/ETCat2SimpleBlendTable.inc"

}  // namespace ET
