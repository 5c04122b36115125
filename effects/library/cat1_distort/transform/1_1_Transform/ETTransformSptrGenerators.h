#pragma once
// The layer-transform generators 1_1_6 and 1_1_7: they draw nothing and hand their host a position,
// a scale and a turn, frame by frame as the keyframes of their parameters give them, from one
// record table per type (FrameRecords of ETSptrGeneratorSupport.h). They differ only in the
// schema and in how Reload fills the records.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETTransformSptrGenerator : public ETEffect, public Modrel::IMdSptrEffect {
public:
    // "_Position", "_Scale", "_Rotation": the record of frame nrfi from the matching table; any
    // other type: null. Throws std::out_of_range for a frame never reloaded.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;

protected:
    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;
    sptr::FrameRecords cacheRotation;
};

// 1_1_6: the position, the x and y scale and the z turn of its parameters. "_Amount" is part of
// the schema only.
class ETTransformSptrFromVectors : public ETTransformSptrGenerator {
public:
    static ETEffectParamList Rows();
    // Frame nrfi: position = "_Position" as it is (w included); scale = "_Scale" with z and w set
    // to 1; rotation = (0, 0, "_RotationZ"), w staying 0. The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;
};

// 1_1_7: the position, x and y scale and rotation of its nine number parameters. "_ScaleZ" is part
// of the schema only: the z scale answered stays 1.
class ETTransformSptrFromAxes : public ETTransformSptrGenerator {
public:
    static ETEffectParamList Rows();
    // Frame nrfi: position x, y, z = "_PositionX/Y/Z"; scale x, y = "_ScaleX/Y" (z and w stay 1);
    // rotation x, y, z = "_RotationX/Y/Z". The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;
};

ET_EFFECT_VARIANT(ETEffect_1_1_6_transform, ETTransformSptrFromVectors);
ET_EFFECT_VARIANT(ETEffect_1_1_7_transform, ETTransformSptrFromAxes);

}  // namespace ET
