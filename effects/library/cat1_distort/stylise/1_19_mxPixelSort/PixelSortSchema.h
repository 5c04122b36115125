#pragma once
// The parameter tables of the three pixel-sort versions: the processor version 1_19_0, the GPU
// version 1_19_1 (another Angle range, its own Sort list and an Output parameter) and 1_19_2
// (1_19_1 with Offset defaulting to 1).
#include "effects/framework/core/ETEffect.h"

namespace ET::pixelsort_schema {

enum class Version { Processor, Gpu, GpuReversedOffset };

ETEffectParamList Parameters(Version version);

}  // namespace ET::pixelsort_schema
