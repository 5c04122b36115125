/*
 * Turns a stored particle key into one of two readers: a general one that shares the parameter and
 * evaluates it on demand, and a text one that copies the string when made.
 */
#include "particles/ZRParticleValueParameters.h"

#include "project/parameters/OrvikParameter.h"

std::shared_ptr<IOrvikParameterValue> ZRGeneralCurveParameter::Evaluate(float time) {
    if (!parameter) throw std::invalid_argument("ZRGeneralCurveParameter " + name + ": no parameter");
    return parameter->ReInterpolationIfNeeded(static_cast<double>(time), renderDuration);
}

std::shared_ptr<ZRGeneralCurveParameter> ZRParticleParamter::ToGeneralCurveParameter() const {
    return std::make_shared<ZRGeneralCurveParameter>(name_, parameter, static_cast<double>(duration));
}

ZRParticleCurveParameter ZRParticleParamter::ToParticleCurveParameter() const {
    // The cast also gives null for an empty parameter pointer, which therefore fails the same way.
    const auto* text = dynamic_cast<const OrvikParameter<std::string>*>(parameter.get());
    if (text == nullptr) {
        throw ZRParticleInvalidCastError("ZRParticleParamter " + name_ + ": a particle key must be a String parameter");
    }
    return ZRParticleCurveParameter(name_, text->wrappedValue.value);
}
