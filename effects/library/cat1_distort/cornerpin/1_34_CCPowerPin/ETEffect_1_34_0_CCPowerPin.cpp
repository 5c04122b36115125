/*
 * Reads the four corners, repairs them, maps them onto the enlarged canvas when a size record
 * exists, and solves them into the matrix that the base DoBlit finally draws with.
 */
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETEffect_1_34_0_CCPowerPin.h"

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_34_0_CCPowerPin, "<1_34_0>[AE][CC Power Pin 边角定位]", 20230208,
                         ETCCPowerPinEffect::SharedParameters());

ETRenderStatus ETEffect_1_34_0_CCPowerPin::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const Quad c = CheckedMaterialCorners();
    Quad q = c, s = UnitQuad();
    if (IsVectorLayer()) {
        // The unit corners serve as begin points, so an unmoved corner has offset zero and lands
        // on its own rectangle corner.
        const auto r = SPTR(nrfi, c[0], c[1], c[2], c[3], s[0], s[1], s[2], s[3]);
        q = {r[0], r[1], r[2], r[3]};
        s = {r[4], r[5], r[6], r[7]};
    }
    // The properties keep showing the user's own corners from q; only this angle-fixed copy feeds
    // the matrix.
    Quad fixed = q;
    CheckAngle(fixed);
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    if (record) {
        // Mapping precedes the flip: on a canvas twice the layer's size, (0, 0) becomes (0.25,
        // 0.25), then (0.25, 0.75).
        WriteCorners(Flip(Expanded(q, *record)));
        fixed = Expanded(fixed, *record);
        s = Expanded(s, *record);
    }
    WriteRatioAndScale(record.get());
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    // Unguarded: a singular system fails the render with the inverse's own message.
    SetupMatrixValue(F::S_MatrixSize, F::P_MatrixSize, getPerspectiveTransform(Flip(s), Flip(fixed)));
    SetupVector4Value(F::S_Size, F::P_Size,
                      orvik::Vector4(static_cast<float>(output->width()), static_cast<float>(output->height()), 0, 0));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // The marker flag picks the pass, so the caller's passIndex has no effect.
    return ETEffect::DoBlit(rfi, nrfi, output, MarkerFlag(), ext);
}

}  // namespace ET
