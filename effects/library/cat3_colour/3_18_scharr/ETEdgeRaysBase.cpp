/*
 * Copies the detector settings into the edge child at the moment they are set, so a derived DoBlit
 * only has to bind that child's input. Forwarding is chosen by shaderID, not by the key string.
 */
#include "effects/library/cat3_colour/3_18_scharr/ETEdgeRaysBase.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

void ETEdgeRaysBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Threshold || shaderID == F::P_Brightness || shaderID == F::P_Contrast ||
        shaderID == F::P_EdgeShape) {
        EdgeEffect()->SetupDoubleValue(key, shaderID, value);
    }
    // The qualified call is needed: an unqualified one would re-enter this override without end.
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEdgeRaysBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_Invert) EdgeEffect()->SetupIntegerValue(key, shaderID, value);
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

}  // namespace ET
