/*
 * Gives the import tests effects that differ in the interfaces they implement, so that a package
 * can be classified by what its first effect can do. The tests bind the keys to these classes in
 * the effect factory, and package files name the keys. All classes share one release counter
 * through their common base, which shows whether an effect made during classification was
 * released.
 */
#pragma once
// Small effect classes with the capabilities the package import classifies by, bound to test
// keys of category 9 (all draw through the framework tests' scale shader).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/import/IMdMotionTileEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/framework/motiontile/IMdMotionTileSptrEffect.h"

namespace import_test {

inline constexpr const char* kShader = "Test/ETEffect_9_901_0_coreTestScale";
inline constexpr const char* kPlainKey = "9_920_0";
inline constexpr const char* kTransformKey = "9_921_0";
inline constexpr const char* kMotionTileKey = "9_922_0";
inline constexpr const char* kTileStageKey = "9_923_0";
inline constexpr const char* kTransformTileKey = "9_924_0";

// Implements neither the transform nor a motion-tile interface, so it stands for the default
// classification and serves as base for the others.
class ImportPlainEffect : public ET::ETEffect {
public:
    ImportPlainEffect() : ET::ETEffect(kShader) {}
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_Gain", ET::ETParamType::Double, "1", "增益");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }

    // Effects of these classes released so far (the import must clean up what it creates).
    static inline int releases = 0;
    // The call to the base must stay, or the release work of ETEffect would be skipped. The
    // counter is shared by the derived classes and is not reset here, so tests compare it before
    // and after.
    void DoRelease() override {
        ++releases;
        ET::ETEffect::DoRelease();
    }
};

// The null result suffices because classification looks at the interface, not at what it delivers.
class ImportTransformEffect : public ImportPlainEffect, public Modrel::IMdSptrEffect {
public:
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string&,
                                                                                 std::int32_t) override {
        return nullptr;
    }
    void Reload(std::int32_t, const std::string&) override {}
};

class ImportMotionTileEffect : public ImportPlainEffect, public Modrel::IMdMotionTileEffect {};

// Has both capabilities at once, which makes the order in which they are tested visible.
class ImportTransformTileEffect : public ImportTransformEffect, public Modrel::IMdMotionTileEffect {};

class ImportTileStageEffect : public ImportPlainEffect, public ET::IMdMotionTileSptrEffect {
public:
    const orvik::Matrix4x4& MotionTileScaleMatrix() const override { return matrix_; }
    void MotionTileScaleMatrix(const orvik::Matrix4x4& value) override { matrix_ = value; }
    void SetupValues(const std::shared_ptr<Modrel::MdPlanClipTransformEntity>&, const ET::ETEffect::RenderTexturePtr&,
                     const orvik::Vector2&) override {}
    // The qualified call runs the inherited drawing. Without the class name this override would
    // call itself without end.
    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const ET::ETEffect::RenderTexturePtr& output,
                              std::int32_t passIndex, const std::function<std::string()>& ext) override {
        return ImportPlainEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    }

private:
    // Handed out by reference, so a caller's reference is valid only as long as the effect lives.
    orvik::Matrix4x4 matrix_ = orvik::Matrix4x4::identity;
};

}  // namespace import_test
