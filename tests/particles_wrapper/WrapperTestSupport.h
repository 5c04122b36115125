#pragma once
// Shared pieces of the emitter wrapper's tests: layer parameters as the layer hands them over,
// a particle info for a 1920x1080 project at 30 frames per second, a recording shape helper and
// a keyframed parameter that records the times it is read at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Mesh.h"
#include "project/parameters/OrvikParameter.h"
#include "support/ParameterBuild.h"
#include "support/TaskAwait.h"

namespace wrapper_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::Await;
using Wrapper = ZRParticleWrapperWithoutCache;

using orvik::testing_support::BuildParameter;

inline std::shared_ptr<ZRIParticleParamter> Param(ZRValueType type, const std::string& name, std::string value,
                                                  std::optional<std::string> curve = std::nullopt) {
    return std::make_shared<ZRParticleParamter>(name, BuildParameter(type, name, std::move(value), std::move(curve)));
}

// The info of a 1920x1080 project at 30 fps with a 60 degree camera and no parameters.
inline ZRParticleInfo MakeInfo() {
    ZRParticleInfo info;
    info.fov = 60.0f;
    info.cameraPosition = Vector3(0, 0, 0);
    info.cameraRotation = Vector3(0, 0, 0);
    info.projectSize = Vector2(1920, 1080);
    info.near = 0.0f;
    info.far = 0.0f;
    info.fps = 30.0f;
    info.duration = 10.0f;
    return info;
}

// A keyframed parameter answering one integer and recording every time it is read at.
class RecordingIntParameter final : public ZRIGeneralCurveParameter {
public:
    RecordingIntParameter(std::string name, std::int32_t value) : name_(std::move(name)), value_(value) {}
    std::vector<float> times;

protected:
    const std::string& Name() const override { return name_; }
    std::shared_ptr<IOrvikParameterValue> Evaluate(float time) override {
        times.push_back(time);
        auto boxed = std::make_shared<ZROrvikParameterValue<std::int32_t>>();
        boxed->value = value_;
        return boxed;
    }

private:
    std::string name_;
    std::int32_t value_;
};

// A guide object that maps nothing.
class InertGuide final : public ZRParticleShapeData {
public:
    bool UpdateScreenMapping(const Matrix4x4&, const Vector2&, float, float, const Vector3&, float, float,
                             float) override {
        return false;
    }
};

// A shape helper that records its calls and answers with its own guide object.
class RecordingShapeHelper final : public ZRIShapeHelper {
public:
    struct Call {
        std::optional<ZRParticleShapeOpMode> opMode;  // none for a shape guide
        ZRParticleShapeType shapeType;
        ZRShapeInputData input;
    };
    std::vector<Call> calls;
    InertGuide guide;

    ZRIParticleShapeData* UpdateData(ZRParticleShapeType shapeType, const ZRShapeInputData& input) override {
        calls.push_back({std::nullopt, shapeType, input});
        return &guide;
    }
    ZRIParticleShapeData* UpdateData(ZRParticleShapeOpMode opMode, ZRParticleShapeType shapeType,
                                     const ZRShapeInputData& input) override {
        calls.push_back({opMode, shapeType, input});
        return &guide;
    }
};

inline void ExpectVec(const Vector3& got, const Vector3& want, const std::string& what, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
    EXPECT_NEAR(got.z, want.z, tol) << what << " z";
}

// The matrix applied to a point (w = 1).
inline Vector3 Apply(const Matrix4x4& m, const Vector3& p) {
    return Vector3(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                   m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                   m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3));
}

}  // namespace wrapper_test
