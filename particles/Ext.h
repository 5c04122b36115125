#pragma once
// Ext: the quad utilities of the particle code (size fitting, a cached unit quad and its draw),
// and TextureData, a plain record of a picture placed in 3D.
#include <memory>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class Ext {
public:
    Ext() = delete;

    // `currentSize` fitted inside `targetSize` with its aspect kept: full target width and the
    // height that goes with it, or, when that height exceeds the target's, full target height and
    // the width that goes with it. Normalised: divided by the target size. A zero size gives
    // infinite or undefined values.
    static orvik::Vector2 CalculateMinSizeWithTargetSize(const orvik::Vector2& currentSize,
                                                         const orvik::Vector2& targetSize, bool normalize);

    // Records a draw of the cached unit quad (made on first use) with the matrix and material,
    // sub-mesh 0, pass 0 and the property block (may be null).
    static void DrawQuad(orvik::gpu::CommandBuffer& commandBuffer, const orvik::Matrix4x4& matrix,
                         std::shared_ptr<orvik::gpu::Material> material,
                         const orvik::gpu::MaterialPropertyBlock* propertyBlock);

    // A new mesh "quad": the unit square centred on the origin in the plane z = 0, corners
    // (-0.5, -0.5), (-0.5, 0.5), (0.5, 0.5), (0.5, -0.5) with uvs (0, 0), (0, 1), (1, 1), (1, 0),
    // triangles 0 1 2 and 0 2 3, normals and bounds computed.
    static std::shared_ptr<orvik::gpu::Mesh> CreateQuadMesh();

    // The cached quad (null until the first DrawQuad).
    static const std::shared_ptr<orvik::gpu::Mesh>& QuadMesh() noexcept { return mQuadMesh; }

private:
    static inline std::shared_ptr<orvik::gpu::Mesh> mQuadMesh;
};

// A picture placed in 3D (position, rotation, scale) with a colour and a target.
struct TextureData {
    std::shared_ptr<orvik::gpu::Texture2D> texture;
    orvik::Vector3 p;
    orvik::Vector3 r;
    orvik::Vector3 s;
    orvik::Color color = orvik::Color(1, 1, 1, 1);
    bool useMotionBlur = false;
    std::shared_ptr<orvik::gpu::RenderTexture> m_RT;
};
