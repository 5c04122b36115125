/*
 * Defines the methods of the simple blend classes by expanding the same table that the header
 * expands into class declarations, so one row supplies both halves.
 */
#include "effects/library/cat2_blend/ETCat2SimpleBlends.h"

#include "effects/library/cat2_blend/ETCat2BlendSchemas.h"

namespace ET {

// Schema is pasted in as an expression and evaluated on each call; the using-directive lets a row
// name a builder such as ShapeM() without its namespace.
#define ET_CAT2_SIMPLE(Class, Description, Version, Schema, Retain)                  \
    ETEffectParamList Class::GetParameters() {                                        \
        using namespace cat2_blend;                                                   \
        return Schema;                                                                \
    }                                                                                 \
    std::string Class::GetEffectDescription() { return Description; }                \
    std::int32_t Class::GetVersion() { return Version; }                              \
    bool Class::NeedRetain() { return Retain; }
#include "effects/library/cat2_blend/ETCat2SimpleBlendTable.inc"

}  // namespace ET
