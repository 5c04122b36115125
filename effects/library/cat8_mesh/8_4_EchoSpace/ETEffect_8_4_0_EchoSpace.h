#pragma once
// ETEffect_8_4_0_EchoSpace: repeats the layer's picture as up to 200 copies in 3D space. Copy k
// is moved, turned, scaled and faded step by step with its distance d = k - "_Offset_B" from the
// centre copy, optionally with animated random variation. Each copy hangs on a chain of three
// scene nodes under a pivot node, so that it turns about "_Anchor2" + "_Anchor1" of the picture and
// the whole arrangement turns in 3D about "_Anchor". The copies are drawn as quads through the mesh
// camera into a mip-mapped texture that is then copied into the output; with "_ShowPoint" 1 and
// the host's UI dots on, three coloured dots mark the two anchor points and the pivot.
//
// Positions are in units of q = 1000 x (input width / 960) pixels.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace orvik {
class GameObject;
}

namespace ET {

class ETEffect_8_4_0_EchoSpace final : public ETEffectRVAdapter {
public:
    static constexpr std::int32_t kMaxCopies = 200;
    // The mesh camera's position as the depth sort sees it: the look-at distance of a 1080-pixel-high
    // viewport at 46 degrees.
    static constexpr float kSortCameraZ = -1272.16f;

    // One possible copy: its three nodes (anchor2-, anchor1-, content-), its opacity and its own material.
    struct ClipInfo {
        std::int32_t index = 0;
        std::weak_ptr<orvik::GameObject> GO2, GO1, GOC;
        float opacity = 1.0f;
        std::shared_ptr<orvik::gpu::Material> material;
    };

    ETEffect_8_4_0_EchoSpace();
    ~ETEffect_8_4_0_EchoSpace() override;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Offset_B" is also kept as the centre copy's index.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Amount" is held to at most kMaxCopies; "_ShowPoint" 1 shows the dots while the host shows UI dots.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;

    using ETEffectRVAdapter::ExpandResourceLayer;
    // The canvas is not enlarged: privExpandedSize unchanged.
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Destroys the meshes, the scene nodes and the mip texture (the next render makes them again).
    void DoRelease() override;

    // The random value of copy i: readRandom11(i + seed * 100), cached for the effect's life.
    double GetrValue(std::int32_t i, std::int32_t seed);
    // The random variation of `input` by the triangle wave of (sign * offset + rand) scaled by rvalue.
    static float RandomExtension(float rand, float rvalue, float offset, float input, float gray, bool clamp,
                                 bool randWithInput);
    // The configuration records of the copies (16 values each, see the .cpp), stepped by distance from
    // the centre copy; PrepareMeshInfo_ratio with a linear falloff over the copies instead.
    const std::array<orvik::Matrix4x4, kMaxCopies>& PrepareMeshInfo(std::int64_t nrfi);
    const std::array<orvik::Matrix4x4, kMaxCopies>& PrepareMeshInfo_ratio(std::int64_t nrfi);
    // The folded viewing angle of the copy's content node seen from camePos.
    static float calAngle(const ClipInfo& ci, const orvik::Vector3& camePos);
    // The same angle for any node.
    static float FoldedViewAngle(const orvik::GameObject& node, const orvik::Vector3& camePos);

    // The corners of a rectangle of orgSize centred at the origin: (-w/2,-h/2), (w/2,-h/2), (-w/2,h/2), (w/2,h/2).
    static std::vector<orvik::Vector2> alynsis(const orvik::Vector2Int& orgSize, const orvik::Vector2Int& expandSize);
    // A grid mesh of mesh_X x mesh_Y vertices at innX (y flipped), texture coordinates spanning 0 to 1.
    static std::shared_ptr<orvik::gpu::Mesh> Build(const std::vector<orvik::Vector2>& innX, std::int32_t mesh_X,
                                                   std::int32_t mesh_Y);

    // Inspection.
    bool showAnchor() const { return _showAnchor; }
    float centreOffset() const { return _offset; }
    const std::vector<ClipInfo>& Copies() const { return _gos; }
    const std::shared_ptr<orvik::gpu::Mesh>& CopyMesh() const { return _mesh; }
    const std::shared_ptr<orvik::gpu::Mesh>& DotMesh() const { return _meshAhc; }
    const RenderTexturePtr& MipTexture() const { return _mipTexture; }
    std::shared_ptr<orvik::GameObject> PivotNode() const { return _parentObj.lock(); }
    // 2 without framebuffer fetch; with it 0 on Android and iOS, 1 elsewhere.
    std::int32_t CopyPass();

protected:
    void InitEffect() override;

private:
    bool isRorGR() const;
    bool IsMobilePlatform();
    void PrepareGO();
    void DestroyNodes();
    void FillCommonElements(orvik::Matrix4x4& M) const;

    // The material values both copy layouts read for a frame, with the phase g of the random
    // motion at nrfi and the per-axis precision q.
    struct CopyInputs {
        float shiftAngle, stepSize;
        orvik::Vector4 offsetA, scale1, randomOffset;
        float randomAngle, randomSize, randomOpacity, opacity1, opacity2, g;
        orvik::Vector4 q;
    };
    CopyInputs ReadCopyInputs(std::int64_t nrfi);

    bool _showAnchor = false;
    float _offset = 0.0f;
    ETEffectParamSumHelper _speedHelper;
    RenderTexturePtr _mipTexture;
    std::shared_ptr<orvik::gpu::Mesh> _mesh;
    std::shared_ptr<orvik::gpu::Mesh> _meshAhc;
    orvik::Vector2 _preSize{0, 0};
    std::optional<bool> _isMobilePlatform;
    std::weak_ptr<orvik::GameObject> _parentObj;
    std::weak_ptr<orvik::GameObject> _anchorNode;
    std::weak_ptr<orvik::GameObject> _anchorObj;
    std::vector<ClipInfo> _gos;
    std::map<std::int32_t, double> _rValues;
    std::array<orvik::Matrix4x4, kMaxCopies> _meshConfigs{};
    orvik::Vector4 _xyzPercision{1, 1, 1, 1};
    orvik::Vector2Int _dotSize{200, 200};
};

}  // namespace ET
