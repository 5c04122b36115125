#pragma once
// ZRLayersCommonUtils: shared state and the skew mathematics of the layer code.
//
// The 3D alpha masks: every 3D layer of a 3D group writes its coverage into one colour channel of
// one slice of the shared mask arrays: array i / 40, slice (i mod 40) / 4, channel i mod 4 for
// the layer with index i in its group; at most five arrays (200 masks), each at half the output
// size with 10 slices. The layer renderer creates, grows, clears and releases the arrays.
//
// Skew: an angle in degrees (0 = no shear) along an axis given as an angle in degrees. The layer
// quad lives in normalised coordinates u, v from 0 to 1 (vertex coordinates -0.5..0.5 plus 0.5).
// The shader form precomputes five material properties; ApplySkewTransform shears vertices on the
// CPU the same way for the editor's hit tests.
//
// Main thread only.
#include <memory>
#include <vector>

#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

class ZRLayersCommonUtils {
public:
    ZRLayersCommonUtils() = delete;

    // ---- 3D alpha masks ------------------------------------------------------------------------
    static constexpr int MAX_ALPHA_TEX_ARRARY_COUNT = 5;
    static constexpr float ALPHA_TEX_ARRARY_SCALE = 0.5f;
    static constexpr int MAX_ALPHA_TEX_ARRARY_VOLUME_DEPTH = 10;
    static constexpr int PerAlphaArrayCount = 40;

    // The mask arrays (empty until the layer renderer creates them).
    static std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>>& AlphaTexArrayWith3DList();
    static void AlphaTexArrayWith3DList(std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>> list);

    // Which slices of a mask array may hold anything but transparent black: every pass that draws
    // into a slice marks it first (MarkAlphaMaskSliceDrawn), and clearing a slice settles it
    // (MarkAlphaMaskSliceCleared). A slice of an array these calls never saw, of an array made
    // again at the same address or of a GPU device started again counts as drawn, so a clear
    // that skips the settled slices leaves every slice transparent black.
    static void MarkAlphaMaskSliceDrawn(const orvik::gpu::Texture2DArray& array, int slice);
    static void MarkAlphaMaskSliceCleared(const std::shared_ptr<orvik::gpu::Texture2DArray>& array, int slice);
    static bool AlphaMaskSliceMayBeDrawn(const std::shared_ptr<orvik::gpu::Texture2DArray>& array, int slice);

    // The group depth of the 3D composite (a float render texture at the mask size, made by the
    // first 3D layer of a group that uses it); none until then and after the layer renderer's
    // Cleanup, which releases it with the mask arrays.
    static std::shared_ptr<orvik::gpu::RenderTexture>& GroupDepthTexture3D();

    // Where the mask of the 3D layer with index i in its group lies.
    struct AlphaMaskLocation {
        int array = 0;
        int slice = 0;
        int channel = 0;
        bool operator==(const AlphaMaskLocation&) const = default;
    };
    static constexpr AlphaMaskLocation AlphaMaskLocationOf(int layerIndexWith3D) {
        return {layerIndexWith3D / PerAlphaArrayCount, (layerIndexWith3D % PerAlphaArrayCount) / 4,
                layerIndexWith3D % 4};
    }

    // ---- Skew ----------------------------------------------------------------------------------
    // Property ids: "_SkewABCTheta", "_SkewT1T2T3T4", "_Size", "_Skew", "_renderTranslate".
    static int SHADER_PROPERTY_SKEWABCTHETA();
    static int SHADER_PROPERTY_SKEWT1T2T3T4();
    static int SHADER_PROPERTY_RENDERSIZE();
    static int SHADER_PROPERTY_SKEW();
    static int SHADER_PROPERTY_TRANSLATE();

    // The axis in degrees folded into (-90, 270] degrees and returned in radians; 0, 180 and -180
    // are nudged by 0.001 degrees first.
    static float ZipAndRadiansSkewAxis(float skewAxis);
    struct ABC {
        float A = 0, B = 0, C = 0;
    };
    // The skew axis (radians) as the line A u + B v + C = 0 through the quad centre; ytox unused.
    static ABC ComputeABC(float skewAxis, float xtoy, float ytox);
    struct SkewProperties {
        orvik::Vector4 abcTheta;  // (A, B, C, reference angle)
        orvik::Vector4 t1t2t3t4;  // quadrant flags, exactly one is 1
        float skewRadians = 0.0f;
        orvik::Vector4 size;      // (full width, full height, 0, 0)
    };
    // The shader properties of a skew but the translation; the neutral set for skew 0.
    static SkewProperties PreComputeSkew(float skew, float skewAxis, const orvik::Vector2& fullSize);
    // Sets the five skew properties: the precomputation of -skew and (applyInPS ? axis : -axis).
    static void SetPropMaterialSkew(orvik::gpu::PropertyContainer& targetMaterial, float skew, float skewAxis,
                                    const orvik::Vector2& fullFrameSize, bool applyInPS,
                                    const orvik::Vector4& translate);
    // The same for the vector-shape layer: the skew negated only when haveOSDiff.
    static void SetVectorsPropMaterialSkew(orvik::gpu::PropertyContainer& targetMaterial, float skew, float skewAxis,
                                           const orvik::Vector2& fullFrameSize, bool haveOSDiff,
                                           const orvik::Vector4& translate);
    // Shears the vertices in place; skew 0 leaves them. Points on the axis stay; others move
    // parallel to it by tan(skew) times their distance from it, opposite ways on the two sides.
    static void ApplySkewTransform(std::vector<orvik::Vector2>& tragetVertices, float xtoy, float ytox, float skew,
                                   float skewAxis);

    // ---- Unused by the engine, kept as part of the class ---------------------------------------
    // A unit quad: vertices (-0.5,-0.5), (0.5,0.5), (0.5,-0.5), (-0.5,0.5); triangles 0 1 2 1 0 3.
    static std::shared_ptr<orvik::gpu::Mesh> DefaultQuad();
    static constexpr float Step(float a, float x) { return x < a ? 0.0f : 1.0f; }
};
