#pragma once
// ETEffect_1_15_3_motionTile: the motion tile with a tile size, and a layer-transform generator
// that scales its host in x and y by that size. Its parameters are also the values that the
// motion-tile host layer reads under the same keys; drawn as an effect, pass 0 lays the part of
// the picture kept by the clip range, "_MotionTileSize" times its size, as the tile over the whole
// output (mode, phase, direction), every tile turned by "_MotionTileRotation" and scaled by
// "_MotionTileScale" about its own centre as the motion-tile layer draws its tiles.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/import/IMdMotionTileEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_15_3_motionTile final : public ETEffect,
                                         public Modrel::IMdMotionTileEffect,
                                         public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Scale": the record of frame nrfi (throws std::out_of_range for a frame never reloaded);
    // any other type: null.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Writes the current "_MotionTileSize" into x and y of the scale record of frame nrfi (z and w
    // stay 1). The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

private:
    sptr::FrameRecords cacheScale;
};

}  // namespace ET
