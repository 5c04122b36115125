/*
 * Draws a row of copies of the input picture, each further moved, turned, scaled and faded than
 * the last, with optional random variation and anchor dots. DoBlit computes one matrix record per
 * copy, passes its values to a chain of scene nodes, sorts the copies, records their draws into a
 * mip-mapped texture and blits that to the output. The nodes supply the world matrices and persist
 * between frames, so PrepareGO must run before placement and old rotations must be reset.
 * _xyzPercision has to be set before the records are computed, because anchors and offsets are
 * multiplied by it.
 */
#include "effects/library/cat8_mesh/8_4_EchoSpace/ETEffect_8_4_0_EchoSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/math/Quaternion.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

// The configuration record of copy k, by element (column-major storage index of the matrix):
//   0, 4   _Anchor2 x, y times q          1   _Angle
//   2, 6   _Anchor1 x, y times q          3   the copy's turn in degrees
//   5, 9, 13  the copy's offset x, y, z   7   the copy's opacity
//   8, 12  _Size times _Scale x, y        10, 14  the copy's scale factor x, y
//   11, 15 zero

namespace ET {
namespace echo_space_detail {

using F = ETShaderFactory;

// Sort keys of copies placed at non-finite values (hostile parameters) go first, so the order stays
// a strict weak one.
float SortKey(float v) { return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v; }
using orvik::GameObject;
using orvik::Vector3;

// The scene keeps the node alive. The effect stores the returned pointer in weak references only,
// so a node must be destroyed explicitly through DestroyNode.
std::shared_ptr<GameObject> NewNode(const std::string& name, const std::shared_ptr<GameObject>& parent) {
    GameObject* node = GameObject::Create(name);
    if (parent) node->SetParent(parent.get());
    return node->shared_from_this();
}

// Accepts a reference whose node is already gone and leaves the reference empty either way, so a
// second call does nothing.
void DestroyNode(std::weak_ptr<GameObject>& weak) {
    if (const auto node = weak.lock()) GameObject::DestroyImmediate(node.get());
    weak.reset();
}

// The node's orientation back to none (its position and scale stay).
void ResetRotation(GameObject& node) { node.SetLocalRotation(orvik::Quaternion::identity); }

// Turns a lost node into an exception instead of a null dereference. The returned pointer also
// keeps the node alive while the caller works with it.
std::shared_ptr<GameObject> Require(const std::weak_ptr<GameObject>& weak, const std::string& effect) {
    auto node = weak.lock();
    if (!node) throw std::runtime_error("效果 key=" + effect + ": its scene nodes were destroyed outside the effect");
    return node;
}

}  // namespace echo_space_detail

using namespace echo_space_detail;

std::string ETEffect_8_4_0_EchoSpace::GetEffectDescription() { return "<8_4_0>[EchoSpace]"; }
std::int32_t ETEffect_8_4_0_EchoSpace::GetVersion() { return 20240228; }

// _Offset_A, _ShiftAngle, _StepSize and _Scale1 are amounts per step along the row. _Angle, _Size
// and _Scale apply equally to each copy, and _Anchor, _Offset, _Angle1 and _ImageSize place the
// arrangement as a whole.
ETEffectParamList ETEffect_8_4_0_EchoSpace::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Amount", ETParamType::Int, "20", "数量", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Anchor2", ETParamType::Vector4, "0, 0, 0, 0", "锚点");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Size", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Offset_B", ETParamType::Double, "0", "偏移", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Anchor1", ETParamType::Vector4, "0, 0, 0, 0", "锚点");
    AddParamDesc(list, "_Offset_A", ETParamType::Vector4, "0, 0, 0, 0", "位移");
    AddParamDesc(list, "_ShiftAngle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_StepSize", ETParamType::Double, "1", "大小", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Scale1", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Opacity1", ETParamType::Double, "1", "起始不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity2", ETParamType::Double, "1", "结束不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0, 0, 0, 0", "锚点");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "位移");
    AddParamDesc(list, "_Angle1", ETParamType::Vector4, "0, 0, 0, 0", "角度");
    AddParamDesc(list, "_ImageSize", ETParamType::Double, "1", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_RandomOffset", ETParamType::Vector4, "0, 0, 0, 0", "位移");
    AddParamDesc(list, "_RandomAngle", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSize", ETParamType::Double, "0", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOpacity", ETParamType::Double, "0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "显示锚点", CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"显示", "1"}, {"隐藏", "0"}}));
    return list;
}

// Reserving room for all copies up front means PrepareGO can append entries without reallocating.
ETEffect_8_4_0_EchoSpace::ETEffect_8_4_0_EchoSpace() { _gos.reserve(kMaxCopies); }

ETEffect_8_4_0_EchoSpace::~ETEffect_8_4_0_EchoSpace() {
    // The nodes live in the scene, not in the effect: an effect dropped without DoRelease must not
    // leave its 602 nodes behind.
    try {
        // Exceptions stop here, because one leaving a destructor would end the program.
        DestroyNodes();
    } catch (...) {
    }
}

void ETEffect_8_4_0_EchoSpace::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Both record builders read the offset from this field. In PrepareMeshInfo it names the copy
    // that stays unchanged: with 2, copy 2 is zero steps away and copy 0 is at -2.
    if (shaderID == F::P_Offset_B) _offset = static_cast<float>(value);
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_8_4_0_EchoSpace::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Clamped before the base class stores it, because there are nodes for kMaxCopies copies only.
    // A negative amount passes through and later draws no copies.
    if (shaderID == F::P_Amount) value = std::min(value, kMaxCopies);
    // ShowUIDots() is asked when the parameter is set, not at each draw, so a later change in its
    // answer shows only after _ShowPoint is set again.
    if (shaderID == F::P_ShowPoint) _showAnchor = ShowUIDots() && value == 1;
    ETEffectRVAdapter::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_8_4_0_EchoSpace::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                 const orvik::Vector4& value) {
    ETEffectRVAdapter::SetupVector4Value(key, shaderID, value);
}

// The frame plays no part in the size. DoBlit uses the same field of the expand-size record as the
// picture's original size.
orvik::Vector2Int ETEffect_8_4_0_EchoSpace::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                 const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

bool ETEffect_8_4_0_EchoSpace::isRorGR() const {
    const ETClipType type = LayerType();
    return type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer;
}

// The platform is asked for once and the answer kept for later calls.
bool ETEffect_8_4_0_EchoSpace::IsMobilePlatform() {
    if (!_isMobilePlatform) {
        const orvik::RuntimePlatform p = orvik::Application::platform();
        _isMobilePlatform = p == orvik::RuntimePlatform::Android || p == orvik::RuntimePlatform::IPhonePlayer;
    }
    return *_isMobilePlatform;
}

// Without framebuffer fetch pass 2 is used on any platform. With it, mobile takes pass 0 and the
// others pass 1. Pass 3 is reserved for the marker dots.
std::int32_t ETEffect_8_4_0_EchoSpace::CopyPass() {
    if (!orvik::gpu::GpuDevice::Instance().SupportsFramebufferFetch()) return 2;
    return IsMobilePlatform() ? 0 : 1;
}

void ETEffect_8_4_0_EchoSpace::InitEffect() {
    ETEffectRVAdapter::InitEffect();
    // The helper receives a way to look up the keyframes of _Speed. ReadCopyInputs later asks it
    // for the value at the frame being drawn.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    PrepareGO();
}

// Does nothing while the nodes exist, so DoBlit can call it before each draw. After DoRelease the
// next call builds the set again.
void ETEffect_8_4_0_EchoSpace::PrepareGO() {
    // The parent stands for the whole set: while it lives nothing below it is rebuilt, and a
    // missing child is reported by Require during the draw.
    if (_parentObj.expired()) {
        // Whatever is left of an earlier set goes first: the chains hang together.
        for (ClipInfo& ci : _gos)
            for (auto* weak : {&ci.GOC, &ci.GO1, &ci.GO2}) DestroyNode(*weak);
        _gos.clear();
        DestroyNode(_anchorNode);
        const auto parent = NewNode("parent", nullptr);
        const auto anchor = NewNode("anchor", parent);
        _parentObj = parent;
        _anchorNode = anchor;
        const MaterialPtr material = GetMaterial();
        if (!material) throw std::runtime_error("效果 key=" + EffectName() + ": the effect has no material (released?)");
        for (std::int32_t i = 0; i < kMaxCopies; ++i) {
            ClipInfo ci;
            ci.index = i;
            // Each copy is a chain of three nodes under the anchor. The outermost carries the
            // step's move, turn and scale, the middle one the copy's own angle and size, and the
            // innermost gives the matrix for drawing.
            const auto go2 = NewNode("anchor2-" + std::to_string(i), anchor);
            const auto go1 = NewNode("anchor1-" + std::to_string(i), go2);
            const auto goc = NewNode("content-" + std::to_string(i), go1);
            ci.GO2 = go2;
            ci.GO1 = go1;
            ci.GOC = goc;
            ci.opacity = 1.0f;
            // A material per copy lets DoBlit set one copy's opacity without touching the others.
            ci.material = std::make_shared<orvik::gpu::Material>(material->shader());
            _gos.push_back(std::move(ci));
        }
    }
    // The dot node has no parent, so the arrangement's scale and turn do not distort the markers.
    // It is checked separately from the parent for the same reason.
    if (_anchorObj.expired()) _anchorObj = NewNode("anchor-dot", nullptr);
}

// Works from the innermost nodes outwards and tolerates nodes already gone, so it can run from
// DoRelease and again from the destructor.
void ETEffect_8_4_0_EchoSpace::DestroyNodes() {
    for (ClipInfo& ci : _gos)
        for (auto* weak : {&ci.GOC, &ci.GO1, &ci.GO2}) DestroyNode(*weak);
    _gos.clear();
    DestroyNode(_anchorNode);
    DestroyNode(_parentObj);
    DestroyNode(_anchorObj);
}

// Caches the random number by key, so a copy keeps the same value from frame to frame and does not
// flicker. Copy 5 with seed 10 uses key 1005.
double ETEffect_8_4_0_EchoSpace::GetrValue(std::int32_t i, std::int32_t seed) {
    const std::int32_t key = i + seed * 100;
    const auto it = _rValues.find(key);
    if (it != _rValues.end()) return it->second;
    const double value = ETMath::readRandom11(key);
    _rValues.emplace(key, value);
    return value;
}

// Adds a random swing to input. The parity of floor(rand * 100) picks the direction. With rand
// 0.25, offset 1, rvalue 0.4, input 2, gray 1 and randWithInput set: 25 is odd, so sign is -1, u
// is 0.75, w is 0.75, r is -0.3 and then -0.6, and the result is 1.4.
float ETEffect_8_4_0_EchoSpace::RandomExtension(float rand, float rvalue, float offset, float input, float gray,
                                                bool clamp, bool randWithInput) {
    const float sign = std::fmod(std::floor(rand * 100.0f), 2.0f) == 0.0f ? 1.0f : -1.0f;
    const float u = std::fabs(sign * offset + rand);
    // A triangle wave between 0 and 1: u of 0.3 gives 0.3, 1.3 gives 0.7 and 2.3 gives 0.3 again.
    // A steadily growing offset therefore swings back and forth without a jump.
    const float w = std::fabs(std::fmod(std::floor(u), 2.0f) - (u - std::floor(u)));
    float r = sign * w * rvalue;
    // Makes the swing proportional to the value it varies, so an input of 0 stays at 0.
    if (randWithInput) r *= std::fabs(input);
    float result = input * gray + r;
    if (clamp) result = std::clamp(result, 0.0f, 1.0f);
    return result;
}

// Writes the elements that do not depend on the copy's index. The builders must fill the rest,
// since the matrices are reused from earlier frames.
void ETEffect_8_4_0_EchoSpace::FillCommonElements(orvik::Matrix4x4& M) const {
    const orvik::Vector4 q = _xyzPercision;
    const orvik::Vector4 anchor2 = GetMatVector(F::P_Anchor2), anchor1 = GetMatVector(F::P_Anchor1);
    const orvik::Vector4 scale = GetMatVector(F::P_Scale);
    const float size = GetMatFloat(F::P_Size);
    M[0] = anchor2.x * q.x;
    M[4] = anchor2.y * q.y;
    M[1] = GetMatFloat(F::P_Angle);
    M[2] = anchor1.x * q.x;
    M[6] = anchor1.y * q.y;
    M[8] = size * scale.x;
    M[12] = size * scale.y;
    M[11] = 0.0f;
    M[15] = 0.0f;
}

// Both builders unpack the returned structure by position, so the order of its fields must stay in
// step with the names in their bindings.
ETEffect_8_4_0_EchoSpace::CopyInputs ETEffect_8_4_0_EchoSpace::ReadCopyInputs(std::int64_t nrfi) {
    CopyInputs in{};
    in.shiftAngle = GetMatFloat(F::P_ShiftAngle);
    in.stepSize = GetMatFloat(F::P_StepSize);
    in.offsetA = GetMatVector(F::P_Offset_A);
    in.scale1 = GetMatVector(F::P_Scale1);
    in.randomOffset = GetMatVector(F::P_RandomOffset);
    in.randomAngle = GetMatFloat(F::P_RandomAngle);
    in.randomSize = GetMatFloat(F::P_RandomSize);
    in.randomOpacity = GetMatFloat(F::P_RandomOpacity);
    in.opacity1 = GetMatFloat(F::P_Opacity1);
    in.opacity2 = GetMatFloat(F::P_Opacity2);
    // This is the offset that moves RandomExtension along its wave; _Phase sets where the motion
    // starts.
    in.g = static_cast<float>(GetMatFloat(F::P_Phase) + _speedHelper.GetParam(nrfi, tpf()));
    in.q = _xyzPercision;
    return in;
}

// Places copy k at d = k - _offset steps from the unchanged one: turn and offset grow linearly
// with d, scale geometrically. The returned array is shared and only its first n entries are
// refreshed, so callers must not read further.
const std::array<orvik::Matrix4x4, ETEffect_8_4_0_EchoSpace::kMaxCopies>& ETEffect_8_4_0_EchoSpace::PrepareMeshInfo(
    std::int64_t nrfi) {
    const std::int32_t n = std::min(GetMatInteger(F::P_Amount), kMaxCopies);
    if (n <= 0) return _meshConfigs;
    const auto [shiftAngle, stepSize, offsetA, scale1, randomOffset, randomAngle, randomSize, randomOpacity, opacity1,
                opacity2, g, q] = ReadCopyInputs(nrfi);
    for (std::int32_t k = 0; k < n; ++k) {
        orvik::Matrix4x4& M = _meshConfigs[static_cast<std::size_t>(k)];
        // Can be negative or fractional: with _offset 1.5, copy 0 lies at -1.5 steps and copy 2 at
        // 0.5.
        const float d = static_cast<float>(k) - _offset;
        const float v = static_cast<float>(GetrValue(k, 10));
        FillCommonElements(M);

        // Held as a fraction of a full circle so that _RandomAngle 1 can add up to one whole turn.
        // A shift of 100 degrees at d = 5 is 500, which wraps to 140 and is stored as about 0.389.
        float turn = std::fmod(shiftAngle * d, 360.0f) / 360.0f;
        // The swing does not depend on the input here, so a copy with no turn of its own is still
        // varied.
        if (randomAngle > 0) turn = RandomExtension(v, randomAngle, g, turn, 1, false, false);
        M[3] = turn * 360.0f;

        const float offsets[3] = {offsetA.x * q.x * d, offsetA.y * q.y * d, offsetA.z * q.z * d};
        const float randoms[3] = {randomOffset.x, randomOffset.y, randomOffset.z};
        const int slots[3] = {5, 9, 13};
        for (int c = 0; c < 3; ++c)
            M[slots[c]] = randoms[c] > 0 ? RandomExtension(v, randoms[c], g, offsets[c], 1, false, true) : offsets[c];

        // At d = 0 the factor is 1, so that copy keeps its size. A step of 0.5 gives 0.125 at d =
        // 3 and 2 at d = -1.
        float sx = static_cast<float>(std::pow(static_cast<double>(stepSize * scale1.x), static_cast<double>(d)));
        float sy = static_cast<float>(std::pow(static_cast<double>(stepSize * scale1.y), static_cast<double>(d)));
        if (randomSize > 0) {
            sx = RandomExtension(v, randomSize, g, sx, 1, false, true);
            sy = RandomExtension(v, randomSize, g, sy, 1, false, true);
        }
        M[10] = sx;
        M[14] = sy;

        // A single copy would divide by zero, so it takes the start opacity. With five copies
        // going from 1 to 0, copy 2 gets 0.5.
        float opacity = n == 1 ? opacity1
                               : opacity1 + (static_cast<float>(k) / static_cast<float>(n - 1)) * (opacity2 - opacity1);
        // Clamped to 0..1, as the swing could otherwise carry the opacity out of range.
        if (randomOpacity > 0) opacity = RandomExtension(v, randomOpacity, g, opacity, 1, true, true);
        M[7] = opacity;
    }
    return _meshConfigs;
}

// Spreads the changes over the row as a whole: _offset is the fraction of the row where the
// unchanged point lies, and the parameters give the amount reached at a full row's distance.
// Adding copies makes the steps finer without enlarging the total. Entries from n on keep older
// values.
const std::array<orvik::Matrix4x4, ETEffect_8_4_0_EchoSpace::kMaxCopies>&
ETEffect_8_4_0_EchoSpace::PrepareMeshInfo_ratio(std::int64_t nrfi) {
    const std::int32_t n = std::min(GetMatInteger(F::P_Amount), kMaxCopies);
    if (n <= 0) return _meshConfigs;
    const auto [shiftAngle, stepSize, offsetA, scale1, randomOffset, randomAngle, randomSize, randomOpacity, opacity1,
                opacity2, g, q] = ReadCopyInputs(nrfi);
    const float c = static_cast<float>(n - 1);
    for (std::int32_t k = 0; k < n; ++k) {
        orvik::Matrix4x4& M = _meshConfigs[static_cast<std::size_t>(k)];
        const float kf = static_cast<float>(k);
        // Distance from the unchanged point as a share of the row, with s for the side. With five
        // copies and _offset 0.5 the point is at 2, so copy 0 has m 0.5 and s -1, copy 4 has m 0.5
        // and s 1. One copy would make c zero, hence the separate case.
        const float m = n == 1 ? 0.0f : std::fabs(kf - _offset * c) / c;
        const float s = _offset * c > kf ? -1.0f : 1.0f;
        const float v = static_cast<float>(GetrValue(k, 10));
        FillCommonElements(M);

        float turn = std::fmod(shiftAngle * m * s, 360.0f) / 360.0f;
        if (randomAngle > 0) turn = RandomExtension(v, randomAngle, g, turn, 1, false, false);
        M[3] = turn * 360.0f;

        const float offsets[3] = {offsetA.x * q.x * m * s, offsetA.y * q.y * m, offsetA.z * q.z * m * s};
        const float randoms[3] = {randomOffset.x, randomOffset.y, randomOffset.z};
        const int slots[3] = {5, 9, 13};
        for (int i = 0; i < 3; ++i)
            M[slots[i]] = randoms[i] > 0 ? RandomExtension(v, randoms[i], g, offsets[i], 1, false, true) : offsets[i];

        // Interpolates linearly from 1 at the unchanged point, unlike the powers in
        // PrepareMeshInfo: a step of 3 gives 2 at m = 0.5.
        const float step = (stepSize - 1.0f) * m + 1.0f;
        float sx = ((scale1.x - 1.0f) * m + 1.0f) * step, sy = ((scale1.y - 1.0f) * m + 1.0f) * step;
        if (randomSize > 0) {
            sx = RandomExtension(v, randomSize, g, sx, 1, false, true);
            sy = RandomExtension(v, randomSize, g, sy, 1, false, true);
        }
        M[10] = sx;
        M[14] = sy;

        // Follows the distance from the unchanged point instead of the index, so both sides fade
        // alike.
        float opacity = n == 1 ? opacity1 : opacity1 + m * (opacity2 - opacity1);
        if (randomOpacity > 0) opacity = RandomExtension(v, randomOpacity, g, opacity, 1, true, true);
        M[7] = opacity;
    }
    return _meshConfigs;
}

// Measures the angle between the node's forward direction and the line from the camera to it, then
// folds it at 90 degrees with alternating sign: 30 stays 30, while 120 becomes -30. DoBlit uses
// the result as a sort key.
float ETEffect_8_4_0_EchoSpace::FoldedViewAngle(const orvik::GameObject& node, const orvik::Vector3& camePos) {
    const Vector3 f = node.forward();
    const Vector3 x = node.position();
    const Vector3 to(x.x - camePos.x, x.y - camePos.y, x.z - camePos.z);
    const float lengths = f.magnitude() * to.magnitude();
    float theta = 0.0f;
    // A node at the camera's position has no direction to measure, so its angle counts as 0
    // instead of dividing by zero.
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        const float cosine = std::clamp(Vector3::Dot(f, to) / lengths, -1.0f, 1.0f);
        theta = std::acos(cosine) * 57.29578f;
    }
    const float folded = std::fmod(theta, 90.0f);
    return static_cast<std::int64_t>(std::floor(theta / 90.0f)) % 2 == 0 ? folded : -folded;
}

// Measures the content node, whereas DoBlit sorts by the outer node. A destroyed node counts as 0
// here and raises no error.
float ETEffect_8_4_0_EchoSpace::calAngle(const ClipInfo& ci, const orvik::Vector3& camePos) {
    const auto node = ci.GOC.lock();
    return node ? FoldedViewAngle(*node, camePos) : 0.0f;
}

// The original size is passed for both arguments, so the quad does not depend on how far the
// canvas was enlarged.
std::vector<orvik::Vector2> ETEffect_8_4_0_EchoSpace::alynsis(const orvik::Vector2Int& orgSize,
                                                              const orvik::Vector2Int& /*expandSize*/) {
    return ETRayMeshCache::alynsis(orgSize, orgSize);
}

// Expects the points row by row, mesh_X to a row. The y values are negated and v falls from 1 in
// the first row to 0 in the last, so a 2 x 2 grid gets (0, 1), (1, 1), (0, 0), (1, 0).
std::shared_ptr<orvik::gpu::Mesh> ETEffect_8_4_0_EchoSpace::Build(const std::vector<orvik::Vector2>& innX,
                                                                  std::int32_t mesh_X, std::int32_t mesh_Y) {
    const std::size_t C = static_cast<std::size_t>(mesh_X), N = static_cast<std::size_t>(mesh_Y);
    // Two points each way are the minimum because the texture coordinates divide by C - 1 and N -
    // 1.
    if (mesh_X < 2 || mesh_Y < 2 || innX.size() < C * N)
        throw std::invalid_argument("ETEffect_8_4_0_EchoSpace::Build: a grid needs at least 2 x 2 points, all given");
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Vector2> uvs;
    vertices.reserve(C * N);
    uvs.reserve(C * N);
    for (std::size_t i = 0; i < C * N; ++i) vertices.emplace_back(innX[i].x, -innX[i].y, 0.0f);
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < C; ++j)
            uvs.emplace_back(static_cast<float>(j) / static_cast<float>(C - 1),
                             1.0f - static_cast<float>(i) / static_cast<float>(N - 1));
    return ETRayMeshCache::MakeMesh("ETEffect_8_4_0_EchoSpace", std::move(vertices), std::move(uvs),
                                    ETRayMeshCache::GridTriangles(C, N, ETRayMeshCache::Layout::Card));
}

// Runs the whole sequence whatever pass index is given, and throws when the output or the material
// is missing. The zone and the animation both follow nrfi.
ETRenderStatus ETEffect_8_4_0_EchoSpace::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi,
                                               const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                               const ExtProducer& /*ext*/) {
    if (!output) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: no output texture");
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: the effect has no material (released?)");
    PrepareGO();

    // 1. Zone.
    adaptVector = true;
    adaptScale = false;
    prepareEffectZoneInfo(nrfi);

    // 2. Sizes. A resource or group layer without an expand-size record draws like any other layer.
    orvik::Vector2Int expandSize(output->width(), output->height()), orgSize = expandSize;
    if (isRorGR())
        if (const auto record = ExpandSize()) {
            expandSize = record->expandedSize;
            orgSize = record->privExpandedSize;
        }
    const ETSizeEntity preview = PreviewSize();
    const orvik::Vector2 previewSize(static_cast<float>(preview.width), static_cast<float>(preview.height));
    bool sizeChanged = false;
    if (!(_preSize == previewSize)) {
        _preSize = previewSize;
        sizeChanged = true;
    }

    // 3. Camera.
    const orvik::Matrix4x4 view = CameraMatrixCOPY::GetViewMatrix(
        orvik::Vector3(0, 0, 0), orvik::Vector3(0, 0, 0), 46.0f,
        orvik::Vector2(static_cast<float>(expandSize.x), static_cast<float>(expandSize.y)));
    // The aspect comes from the original size while the view uses the expanded one. They differ
    // only on a resource or group layer that has an expand-size record.
    const orvik::Matrix4x4 projection = CameraMatrixCOPY::GetProjectionMatrix(
        46.0f, static_cast<float>(orgSize.x) / static_cast<float>(orgSize.y), 0.001f, 10000.0f);

    // 4. The mip-mapped drawing target keeps the size of the first output until DoRelease.
    if (!_mipTexture) {
        auto rt = orvik::gpu::RenderTexture::Make(output->width(), output->height(), 0,
                                                  orvik::gpu::RenderTextureFormat::Default, 1,
                                                  "ETEffect_8_4_0_EchoSpace mips");
        // The mip, filter and wrap settings are made before Create, so the texture is allocated
        // with them.
        rt->setUseMipMap(true);
        rt->setMipCount(orvik::gpu::RenderTexture::MipCountForWidth(output->width()));
        rt->setFilterMode(orvik::gpu::FilterMode::Bilinear);
        rt->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
        rt->Create();
        _mipTexture = rt;
    }

    // 5. The command list.
    const std::shared_ptr<ETRenderSession> session = RenderSession();
    // Records into the session's list if there is one, otherwise into a private one. The list is
    // emptied on both the normal and the failing way out, so no commands are left behind for the
    // session's next user.
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETEffect_8_4_0_EchoSpace");
    cb->SetViewProjectionMatrices(view, projection);
    cb->SetRenderTarget(_mipTexture);
    // The texture is kept between draws, so the previous frame must be wiped. Clearing to
    // transparent leaves the area around the copies empty.
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));

    try {
        // 6. Records.
        const TexturePtr in = GetMatTexture(F::P_InputTex);
        // Scales distances with the picture so a layout looks the same at any resolution. A width
        // of 1920 gives ratio 2 and qv 2000, so an anchor of 0.1 lies 200 units out; at 960 it is
        // 100.
        const float ratio = in ? static_cast<float>(in->width()) / 960.0f : static_cast<float>(output->width()) / 960.0f;
        const float qv = 1000.0f * ratio;
        // Must be set before PrepareMeshInfo, which multiplies anchors and offsets by this field.
        _xyzPercision = orvik::Vector4(qv, qv, qv, qv);
        const auto& records = PrepareMeshInfo(nrfi);

        // 7. Pivot and anchor.
        const std::int32_t n = std::min(GetMatInteger(F::P_Amount), kMaxCopies);
        const float imageSize = GetMatFloat(F::P_ImageSize);
        const orvik::Vector4 angle1 = GetMatVector(F::P_Angle1), anchor = GetMatVector(F::P_Anchor);
        const orvik::Vector4 offset = GetMatVector(F::P_Offset), offsetA = GetMatVector(F::P_Offset_A);
        const orvik::Vector4 q = _xyzPercision;
        const Vector3 pivot(anchor.x * q.x + offset.x * q.x, anchor.y * q.y + offset.y * q.y,
                            anchor.z * q.z + offset.z * q.z);
        const auto parent = Require(_parentObj, EffectName());
        const auto anchorNode = Require(_anchorNode, EffectName());
        parent->SetLocalPosition(pivot);
        // RotateAround adds to the rotation already there, so last frame's turn has to be removed
        // first.
        ResetRotation(*parent);
        parent->SetLocalScale(Vector3(imageSize, imageSize, imageSize));
        // Cancels the anchor's share of the pivot, so moving the anchor changes the centre of
        // turning but not the unturned layout. With qv 1000, anchor 0.1 and offset 0.05, the pivot
        // is at 150 and this node at -100, a net shift of 50.
        anchorNode->SetLocalPosition(Vector3(-(anchor.x * q.x), -(anchor.y * q.y), -(anchor.z * q.z)));
        ResetRotation(*anchorNode);
        anchorNode->SetLocalScale(Vector3(1, 1, 1));

        // 8. Meshes follow the preview size.
        if (sizeChanged || !_mesh) {
            // Dropped before rebuilding, so if Build throws the empty pointer makes the next draw
            // try again.
            _mesh.reset();
            _mesh = Build(alynsis(orgSize, expandSize), 2, 2);
        }
        if (sizeChanged || !_meshAhc) {
            _meshAhc.reset();
            // The width follows the output's aspect: 200 x 100 doubles _dotSize.x. A very narrow
            // output could truncate to 0, which is why at least 1 is used below.
            const std::int32_t dotW = static_cast<std::int32_t>(static_cast<float>(output->width()) /
                                                                static_cast<float>(output->height()) *
                                                                static_cast<float>(_dotSize.x));
            _meshAhc = Build(alynsis(orvik::Vector2Int(std::max(dotW, 1), _dotSize.y), expandSize), 2, 2);
        }

        // 9. Placement.
        std::vector<ClipInfo*> drawList;
        drawList.reserve(static_cast<std::size_t>(std::max(n, 0)));
        const Vector3 zAxis(0, 0, 1);
        for (std::int32_t k = 0; k < n; ++k) {
            const orvik::Matrix4x4& M = records[static_cast<std::size_t>(k)];
            // Copies with no opacity or a zero scale would show nothing, so they are neither
            // placed nor drawn.
            if (!(M[7] != 0 && M[10] != 0 && M[8] != 0 && M[12] != 0 && M[14] != 0)) continue;
            ClipInfo& ci = _gos[static_cast<std::size_t>(k)];
            const auto go2 = Require(ci.GO2, EffectName()), go1 = Require(ci.GO1, EffectName()),
                       goc = Require(ci.GOC, EffectName());
            // Without a z offset the copies would share one depth, so they are spaced half a unit
            // apart to be sortable: copy 4 lies at 2. The spacing serves the ordering only; step
            // 12 puts M[13] back.
            const float z = offsetA.z == 0 ? static_cast<float>(k) * 0.5f : M[13];
            // The anchors cancel along the chain: with M[0] 100 and M[2] 50 the nodes lie at 150,
            // -50 and -100, which adds up to 0. They only set the centres of turning, so the
            // copy's own angle and size act about _Anchor2, and the step's turn and scale about
            // _Anchor2 plus _Anchor1.
            go2->SetLocalPosition(Vector3(M[0] + M[2], M[4] + M[6], z));
            ResetRotation(*go2);
            go2->RotateAround(go2->position(), zAxis, -M[3]);
            go2->SetLocalScale(Vector3(1, 1, 1));
            go1->SetLocalPosition(Vector3(-M[2], -M[6], -0.0f));
            ResetRotation(*go1);
            go1->RotateAround(go1->position(), zAxis, -M[1]);
            go1->SetLocalScale(Vector3(M[8], M[12], 1));
            goc->SetLocalPosition(Vector3(-M[0], -M[4], -0.0f));
            ResetRotation(*goc);
            goc->SetLocalScale(Vector3(1, 1, 1));
            ci.opacity = M[7];
            drawList.push_back(&ci);
        }

        // 10. The arrangement's 3D turn about the pivot: y, then x, then z.
        parent->RotateAround(pivot, Vector3(0, 1, 0), angle1.x);
        // The y component of _Angle1 turns about the x axis, and its x component about the y axis.
        // Turns do not commute, so reordering these calls changes the picture.
        parent->RotateAround(pivot, Vector3(1, 0, 0), angle1.y);
        parent->RotateAround(pivot, Vector3(0, 0, 1), angle1.z);

        // 11. Order.
        const Vector3 camera(0, 0, kSortCameraZ);
        // Once the arrangement is tilted, the copies are ordered by their folded viewing angle,
        // smallest first. The stable sort keeps index order among equal keys.
        if (angle1.x != 0 || angle1.y != 0) {
            std::vector<std::pair<float, ClipInfo*>> keyed;
            keyed.reserve(drawList.size());
            for (ClipInfo* ci : drawList) keyed.emplace_back(SortKey(FoldedViewAngle(*Require(ci->GO2, EffectName()), camera)), ci);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i) drawList[i] = keyed[i].second;
        }
        // Within 10 degrees of facing front or back, depth decides instead: 185 folds to 5 and
        // sorts by z, 90 keeps the order by angle. The earlier order survives as the tie-break.
        const float folded = std::fabs(std::fmod(angle1.x, 180.0f));
        if (folded > 170.0f || folded < 10.0f) {
            std::vector<std::pair<float, ClipInfo*>> keyed;
            keyed.reserve(drawList.size());
            // Read after the parent's turn, so this is depth in the world: at a half turn the
            // copies' order reverses. The greatest z is drawn first, and nearer copies cover it.
            for (ClipInfo* ci : drawList) keyed.emplace_back(SortKey(Require(ci->GO2, EffectName())->position().z), ci);
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            for (std::size_t i = 0; i < keyed.size(); ++i) drawList[i] = keyed[i].second;
        }

        // 12. Draw, farthest first as ordered; list position L would be render queue 3000 - n + L.
        const std::int32_t pass = CopyPass();
        const orvik::Vector4 previewVector(previewSize.x, previewSize.y, 0, 0);
        // If copy 0 is skipped these stay zero, which collapses its two dots to a point.
        orvik::Matrix4x4 markerA = orvik::Matrix4x4::zero, markerB = orvik::Matrix4x4::zero;
        const auto dotNode = Require(_anchorObj, EffectName());
        for (ClipInfo* ci : drawList) {
            // The list has been reordered, so the record is found by the copy's own index, not by
            // its position in the list.
            const orvik::Matrix4x4& M = records[static_cast<std::size_t>(ci->index)];
            const auto go2 = Require(ci->GO2, EffectName()), go1 = Require(ci->GO1, EffectName()),
                       goc = Require(ci->GOC, EffectName());
            // The step's x and y offsets join only now, after sorting, so they do not influence
            // the order. The depth used for sorting is replaced by the real one.
            go2->SetLocalPosition(Vector3(M[0] + M[2] + M[5], M[4] + M[6] + M[9], M[13]));
            go2->SetLocalScale(Vector3(M[10], M[14], 1));
            ci->material->SetFloat(F::P_Opacity, ci->opacity);
            ci->material->SetTexture(F::P_InputTex, in);
            ci->material->SetVector(F::P_PreviewSize, previewVector);
            cb->DrawMesh(_mesh, goc->localToWorldMatrix(), ci->material, 0, pass, GetPropertyBlock().get());
            // Copy 0 shows where its two centres of turning lie. One node serves for all the dots,
            // so its matrix must be read before the node is moved again.
            if (ci->index == 0 && _showAnchor) {
                ResetRotation(*dotNode);
                dotNode->SetPosition(go2->position());
                markerA = dotNode->localToWorldMatrix();
                dotNode->SetPosition(go1->position());
                markerB = dotNode->localToWorldMatrix();
            }
        }

        // 13. Marker dots.
        if (_showAnchor) {
            // The dot materials refer to this texture, so it is released only after the list has
            // run, on success and on failure alike.
            const RenderTexturePtr temp = GetTemporary(100, 100, 0, orvik::gpu::RenderTextureFormat::Default,
                                                       RenderTextureReadWrite::Default, 1, false);
            // Grows with the picture's width: at 1920 the ratio is 2 and the value equals
            // _dotSize.x, at 960 it is half of that.
            const float dot = ratio * 0.5f * static_cast<float>(_dotSize.x);
            ResetRotation(*dotNode);
            dotNode->SetPosition(parent->position());
            const std::pair<orvik::Color, orvik::Matrix4x4> markers[3] = {
                {orvik::Color(0.851f, 0.991f, 0.333f, 1.0f), markerA},
                {orvik::Color(0.0f, 0.0f, 1.0f, 1.0f), markerB},
                {orvik::Color(1.0f, 0.0f, 0.0f, 1.0f), dotNode->localToWorldMatrix()},
            };
            for (const auto& [colour, matrix] : markers) {
                // Each dot gets its own copy of the material, so the three colours do not
                // overwrite one another and the effect's material stays unchanged.
                auto dotMaterial = std::make_shared<orvik::gpu::Material>(*material);
                dotMaterial->SetTexture(F::P_InputTex, temp);
                dotMaterial->SetVector(F::P_PreviewSize, orvik::Vector4(dot, dot, 0, 0));
                dotMaterial->SetColor(F::P_Color, colour);
                cb->DrawMesh(_meshAhc, matrix, dotMaterial, 0, 3, GetPropertyBlock().get());
            }
            try {
                Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
            } catch (...) {
                ReleaseTemporary(temp);
                throw;
            }
            ReleaseTemporary(temp);
        } else {
            // 14. Run the list.
            Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
        }
    } catch (...) {
        cb->Clear();
        throw;
    }
    cb->Clear();
    // Comes after the list has run, because only then does the mip-mapped texture hold the
    // picture.
    Blit(_mipTexture, output);
    return ETRenderStatus::Rendered;
}

// Frees the effect's own resources before the base class releases its share. The preview size is
// not reset, but the empty mesh pointers are enough to make a later draw rebuild the quads.
void ETEffect_8_4_0_EchoSpace::DoRelease() {
    _mesh.reset();
    _meshAhc.reset();
    DestroyNodes();
    // Once this is dropped, the next draw creates the texture at the size of its own output.
    if (_mipTexture) {
        _mipTexture->Release();
        _mipTexture.reset();
    }
    ETEffectRVAdapter::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_8_4_0_EchoSpace);

}  // namespace ET
