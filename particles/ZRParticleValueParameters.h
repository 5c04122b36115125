#pragma once
// The adapters through which the particle layer and the emitter wrapper read particle keys.
//
// The layer keeps one ZRParticleParamter per key (its IOrvikParameter and, on the
// "PARTICLE_DURATION" parameter the layer makes itself, the clip duration). A general key is read
// through ZRGeneralCurveParameter as a value of its type at a time (its curve evaluated when it has
// one); a particle key through ZRParticleCurveParameter as the text of its ZRParticleValue record.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "curves/ZRAnimationCurve.h"
#include "particles/ZRParticleValueTypes.h"
#include "project/parameters/IOrvikParameter.h"

class ZRIGeneralCurveParameter {
public:
    virtual ~ZRIGeneralCurveParameter() = default;

    // The parameter's value at `time` (seconds) as T. A value of another type, or any failure of
    // the evaluation, is a ZRParticleInvalidCastError "GetValue<T>(float time)发生错误 <name>
    // type=<T>;" carrying the underlying failure as its nested exception.
    template <class T>
    T GetValue(float time) {
        try {
            const std::shared_ptr<IOrvikParameterValue> boxed = Evaluate(time);
            const auto* typed = dynamic_cast<const ZROrvikParameterValue<T>*>(boxed.get());
            if (typed == nullptr) {
                throw ZRParticleInvalidCastError(std::string("the parameter's value is not a ") +
                                                 ZRCoreRender::Curve::CurveTypeName<T>());
            }
            return typed->value;
        } catch (...) {
            std::throw_with_nested(ZRParticleInvalidCastError("GetValue<T>(float time)发生错误 " + Name() + " type=" +
                                                              ZRCoreRender::Curve::CurveTypeName<T>() + ";"));
        }
    }

protected:
    virtual const std::string& Name() const = 0;
    // The boxed current value after re-interpolating at the time.
    virtual std::shared_ptr<IOrvikParameterValue> Evaluate(float time) = 0;
};

class ZRGeneralCurveParameter final : public ZRIGeneralCurveParameter {
public:
    ZRGeneralCurveParameter() = default;
    ZRGeneralCurveParameter(std::string n, std::shared_ptr<IOrvikParameter> p, double duration)
        : name(std::move(n)), parameter(std::move(p)), renderDuration(duration) {}

    std::string name;
    std::shared_ptr<IOrvikParameter> parameter;
    double renderDuration = 0.0;  // seconds

protected:
    const std::string& Name() const override { return name; }
    std::shared_ptr<IOrvikParameterValue> Evaluate(float time) override;
};

class ZRIParticleCurveParameter {
public:
    virtual ~ZRIParticleCurveParameter() = default;
    virtual const std::string& value() const = 0;
};

struct ZRParticleCurveParameter final : ZRIParticleCurveParameter {
    ZRParticleCurveParameter() = default;
    ZRParticleCurveParameter(std::string n, std::string v) : name(std::move(n)), text(std::move(v)) {}

    std::string name;
    std::string text;  // the ZRParticleValue JSON text

    const std::string& value() const override { return text; }
};

class ZRIParticleParamter {
public:
    virtual ~ZRIParticleParamter() = default;
    virtual const std::string& name() const = 0;
    virtual void setName(std::string name) = 0;
    virtual std::shared_ptr<ZRGeneralCurveParameter> ToGeneralCurveParameter() const = 0;
    virtual ZRParticleCurveParameter ToParticleCurveParameter() const = 0;
};

class ZRParticleParamter final : public ZRIParticleParamter {
    std::string name_;

public:
    ZRParticleParamter() = default;
    ZRParticleParamter(std::string n, std::shared_ptr<IOrvikParameter> p, float d = 0.0f)
        : name_(std::move(n)), parameter(std::move(p)), duration(d) {}

    const std::string& name() const override { return name_; }
    void setName(std::string name) override { name_ = std::move(name); }

    // A new general reader of the same name and parameter, renderDuration = duration.
    std::shared_ptr<ZRGeneralCurveParameter> ToGeneralCurveParameter() const override;
    // The parameter's current text under the same name ("" when it holds none). The parameter
    // must be a String parameter; another type is a ZRParticleInvalidCastError.
    ZRParticleCurveParameter ToParticleCurveParameter() const override;

    std::shared_ptr<IOrvikParameter> parameter;
    float duration = 0.0f;  // seconds; 0 except on the layer's own "PARTICLE_DURATION" parameter
};
