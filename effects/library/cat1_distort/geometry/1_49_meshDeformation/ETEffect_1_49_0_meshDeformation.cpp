/*
 * Warps a layer by drawing it on a grid mesh that has been bent on the CPU. SetupIntegerValue
 * rejects unusable grid counts as they are set, and DoBlit later reads the counts and the nine
 * control points back from the material. DoBlit turns them into a key with MeshCacheKey; on a miss
 * BuildEntry chains Transform_mesh and Build and keeps the mesh together with the dot positions
 * taken from the same deformation. Pixel positions are centred on the layer with y down until
 * Build and the dot conversion flip them to y up. DoBlit must call prepareEffectZoneInfo first,
 * since both the key and BuildEntry read effectZone.
 */
#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffect_1_49_0_meshDeformation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "common/NumberText.h"
#include "common/effects/COMDebug.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace ET {
namespace mesh_deformation_detail {

using F = ETShaderFactory;

// The undeformed 3 x 3 lattice in the order of "_X0" … "_X8": rows top, middle, bottom.
const std::array<orvik::Vector2, 9> kReferenceLattice = {{
    {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},
    {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f},
    {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f},
}};

// Keeps every lookup of the deformation inside its domain.
constexpr std::int32_t kDomainMargin = 15;

// The index is not range-checked, so i must stay below 9; the loop in DoBlit is bounded by the
// size of kReferenceLattice, whose order this table has to match.
int ControlPointID(std::size_t i) {
    static const std::array<int, 9> ids = {F::P_X0, F::P_X1, F::P_X2, F::P_X3, F::P_X4,
                                           F::P_X5, F::P_X6, F::P_X7, F::P_X8};
    return ids[i];
}

}  // namespace mesh_deformation_detail

using namespace mesh_deformation_detail;

std::string ETEffect_1_49_0_meshDeformation::GetEffectDescription() { return "<1_49_0>[网格变形]"; }
std::int32_t ETEffect_1_49_0_meshDeformation::GetVersion() { return 20240111; }

// The defaults of "_X0" to "_X8" repeat kReferenceLattice entry by entry. With both lists equal
// the deformation has no displacement, so changing one without the other would bend an untouched
// layer. The points are declared as Vector4, but DoBlit reads only x and y.
ETEffectParamList ETEffect_1_49_0_meshDeformation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_ScaleX", ETParamType::Int, "10", "列数");
    AddParamDesc(list, "_ScaleY", ETParamType::Int, "10", "行数");
    AddParamDesc(list, "_X0", ETParamType::Vector4, "0,0,0,0", "上层左控点");
    AddParamDesc(list, "_X1", ETParamType::Vector4, "0.5,0,0,0", "上层中控点");
    AddParamDesc(list, "_X2", ETParamType::Vector4, "1,0,0,0", "上层右控点");
    AddParamDesc(list, "_X3", ETParamType::Vector4, "0,0.5,0,0", "中层左控点");
    AddParamDesc(list, "_X4", ETParamType::Vector4, "0.5,0.5,0,0", "中层中控点");
    AddParamDesc(list, "_X5", ETParamType::Vector4, "1,0.5,0,0", "中层右控点");
    AddParamDesc(list, "_X6", ETParamType::Vector4, "0,1,0,0", "下层左控点");
    AddParamDesc(list, "_X7", ETParamType::Vector4, "0.5,1,0,0", "下层中控点");
    AddParamDesc(list, "_X8", ETParamType::Vector4, "1,1,0,0", "下层右控点");
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "控点显示");
    return list;
}

void ETEffect_1_49_0_meshDeformation::SetupIntegerValue(const std::string& key, std::int32_t shaderID,
                                                         std::int32_t value) {
    // A count of 1 would make Build divide by C - 1 = 0 for the texture coordinates and leave no
    // cell to triangulate. Other integers, such as the amount DoBlit sets for the dots pass, go
    // straight to the base.
    if (shaderID == F::P_ScaleX || shaderID == F::P_ScaleY) {
        ETDebug::Assert(value > 1, [&] {
            return "[外部设置参数错误] " + key + " 参数必须 > 1，现在它的值是：" + std::to_string(value);
        });
        ETDebug::Assert(value <= kMaxGridCount, [&] {
            return "[外部设置参数错误] " + key + " 参数必须 <= " + std::to_string(kMaxGridCount) +
                   "，现在它的值是：" + std::to_string(value);
        });
    }
    ETEffectRVAdapter::SetupIntegerValue(key, shaderID, value);
}

orvik::Vector2Int ETEffect_1_49_0_meshDeformation::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                        const Modrel::MdExpandSizeEntity& sizeEntity) {
    // With fangda at 2, a 1920 x 1080 layer gets a 3840 x 2160 canvas, which leaves half a layer
    // of room on each side for the bent mesh. Build divides by the same fangda, so the two have to
    // change together.
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, fangda);
}

std::string ETEffect_1_49_0_meshDeformation::MeshCacheKey(const orvik::Vector2Int& O, const orvik::Vector2Int& E,
                                                          const Points& points, std::int32_t columns,
                                                          std::int32_t rows, const orvik::Vector4& zone) {
    using orvik::NumberText::FormatInteger;
    using orvik::NumberText::FormatSingleGeneral;
    // Each field ends with a separator: without one, "_X0" (0.1, 25) and (0.12, 5) both read
    // "0.125" and the second would be drawn with the first one's mesh.
    std::string key;
    const auto add = [&key](const std::string& text) {
        key += text;
        key += ',';
    };
    for (const std::int64_t v : {O.x, O.y, E.x, E.y}) add(FormatInteger(v));
    for (const orvik::Vector2& p : points) {
        add(FormatSingleGeneral(p.x));
        add(FormatSingleGeneral(p.y));
    }
    add(FormatInteger(columns));
    add(FormatInteger(rows));
    // BuildEntry maps the control points through the zone on a vector layer, so the same points
    // with another zone need another mesh.
    for (const float v : {zone.x, zone.y, zone.z, zone.w}) add(FormatSingleGeneral(v));
    return key;
}

ETEffect_1_49_0_meshDeformation::Points ETEffect_1_49_0_meshDeformation::Transform_mesh(const Points& grid,
                                                                                      const Points& moved,
                                                                                      const Points& reference) {
    // Starting from zero keeps the origin inside the box: lo is never positive and hi never
    // negative. That is why the absolute value of lo can serve as the shift, and a list lying
    // wholly on the positive side is not moved.
    orvik::Vector2 lo(0, 0), hi(0, 0);
    for (const Points* list : {&grid, &moved, &reference})
        for (const orvik::Vector2& p : *list) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    // A 100 x 50 layer has its grid at -50 to 50 by -25 to 25. With no control point beyond it the
    // shift is (50, 25), the points then run from 0 to 100 and 0 to 50, and the domain becomes 115
    // x 65.
    const orvik::Vector2 s(std::fabs(lo.x), std::fabs(lo.y));
    // All three lists get the same shift, which keeps their relative positions. The helper throws
    // for a point outside its domain, so negative coordinates cannot be handed over as they are.
    const auto shifted = [&s](const Points& list) {
        Points out;
        out.reserve(list.size());
        for (const orvik::Vector2& p : list) out.emplace_back(p.x + s.x, p.y + s.y);
        return out;
    };
    // The deformation holds a field over the whole domain: control points dragged far off the
    // layer would ask for it without bound (and beyond the int range).
    const double domainW = std::trunc(double(hi.x) + s.x) + kDomainMargin,
                 domainH = std::trunc(double(hi.y) + s.y) + kDomainMargin;
    // The product is tested as a double, before any conversion, because casting an out-of-range
    // double to an integer is undefined. The negated comparison also refuses a NaN, which a plain
    // "greater than" would let through.
    if (!(domainW * domainH <= double(kMaxDomainCells)))
        throw std::runtime_error("效果 key=" + EffectName() + ": the control points span a deformation domain of " +
                                 orvik::NumberText::FormatDoubleGeneral(domainW) + "x" +
                                 orvik::NumberText::FormatDoubleGeneral(domainH) + " pixels, more than the " +
                                 std::to_string(kMaxDomainCells) + " the mesh deformation allows");
    // Each side is at least kDomainMargin, so a product within the limit keeps the other side at
    // or below 33,554,432 / 15, about 2.24 million, which fits the 32-bit size.
    const orvik::Vector2Int domain(static_cast<std::int32_t>(domainW), static_cast<std::int32_t>(domainH));
    // The second list says where the points go and the third where they start; swapping them would
    // invert the deformation. The helper drops the fraction of a grid position before adding the
    // displacement, so with equal lists (3.7, 2.2) comes back as about (3, 2).
    Points out = deformation.Transform_mesh(shifted(grid), shifted(moved), shifted(reference), domain);
    for (orvik::Vector2& p : out) {
        p.x -= s.x;
        p.y -= s.y;
    }
    return out;
}

// Expects deformed in row order, top row first, with exactly columns x rows points: vertices are
// taken from that list while texture coordinates and indices are computed from the counts, and the
// three only match by position.
std::shared_ptr<orvik::gpu::Mesh> ETEffect_1_49_0_meshDeformation::Build(const Points& deformed, std::int32_t columns,
                                                                         std::int32_t rows, bool layerCanvas) const {
    const std::size_t C = static_cast<std::size_t>(columns), N = static_cast<std::size_t>(rows);
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Vector2> uvs;
    vertices.reserve(C * N);
    uvs.reserve(C * N);
    // The grid has y down and the mesh y up, hence the sign change; the top row of texture
    // coordinates below gets v = 1 to agree with it.
    for (const orvik::Vector2& p : deformed) vertices.emplace_back(p.x, -p.y, 0.0f);
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < C; ++j) {
            // Texture coordinates stay evenly spaced however the vertices move, and this is what
            // makes the picture follow the mesh. With 3 columns u is 0, 0.5 and 1.
            orvik::Vector2 uv(static_cast<float>(j) / static_cast<float>(C - 1),
                              1.0f - static_cast<float>(i) / static_cast<float>(N - 1));
            // With fangda at 2, 0 becomes 0.25 and 1 becomes 0.75, so the mesh shows the layer's
            // own area of the enlarged input and not the border around it.
            if (layerCanvas) uv = {(uv.x - 0.5f) / fangda + 0.5f, (uv.y - 0.5f) / fangda + 0.5f};
            uvs.push_back(uv);
        }
    std::vector<std::uint32_t> triangles;
    triangles.reserve((N - 1) * (C - 1) * 6);
    for (std::size_t i = 0; i + 1 < N; ++i)
        for (std::size_t j = 0; j + 1 < C; ++j) {
            const auto a = static_cast<std::uint32_t>(i * C + j), c = static_cast<std::uint32_t>(C);
            // Here a is the cell's top left corner, a + 1 its top right and a + c the one below a.
            // With 3 columns the first cell gives 1, 3, 0 and 1, 4, 3. Both triangles share the
            // diagonal and run clockwise with y up on an undeformed grid; keep the two windings
            // alike when changing the order.
            for (const std::uint32_t v : {a + 1, a + c, a, a + 1, a + c + 1, a + c}) triangles.push_back(v);
        }
    auto mesh = orvik::gpu::Mesh::Create("ETEffect_1_49_0_meshDeformation");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles), 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Takes the control points from normalised coordinates to centred pixels of O, deforms the grid
// there, and derives from that one result both the mesh and the dots, so the overlay matches what
// is drawn.
ETEffect_1_49_0_meshDeformation::MeshKeyValue ETEffect_1_49_0_meshDeformation::BuildEntry(
    const orvik::Vector2Int& O, const orvik::Vector2Int& E, const Points& movedPoints, std::int32_t columns,
    std::int32_t rows, bool layerCanvas) {
    Points reference(kReferenceLattice.begin(), kReferenceLattice.end());
    Points moved = movedPoints;
    if (IsVectorLayer()) {
        const orvik::Vector4 z = effectZone;
        // The zone is used as left, top, right, bottom: with (0.25, 0.25, 0.75, 0.75) a control
        // point at 0 moves to 0.25 and one at 1 to 0.75. Reference and moved points are both
        // mapped, otherwise default control points would already deform the layer.
        for (Points* list : {&reference, &moved})
            for (orvik::Vector2& v : *list) v = {z.x + v.x * (z.z - z.x), z.y + v.y * (z.w - z.y)};
    }
    const float ow = static_cast<float>(O.x), oh = static_cast<float>(O.y);
    // Gives the control points the frame of the grid: for a width of 100, 0 becomes -50 and 1
    // becomes 50, the same as the grid's outer columns.
    const auto toCentredPixels = [ow, oh](const Points& list) {
        Points out;
        out.reserve(list.size());
        for (const orvik::Vector2& v : list) out.emplace_back((v.x - 0.5f) * ow, (v.y - 0.5f) * oh);
        return out;
    };
    const Points grid = ETEffectDeformationHelper::Transform_getGrids(O, columns, rows);
    const Points deformed = Transform_mesh(grid, toCentredPixels(moved), toCentredPixels(reference));

    MeshKeyValue entry;
    entry.mesh = Build(deformed, columns, rows, layerCanvas);
    const float ew = static_cast<float>(E.x), eh = static_cast<float>(E.y);
    for (const orvik::Vector2& v : moved) {
        // Places the layer in the middle of the canvas. With E 200 and O 100 wide, a point at 0
        // lies at 100 - 50 = 50 pixels, which is 0.25 of the canvas; y is then flipped.
        const float x = ew / 2.0f + (v.x - 0.5f) * ow, y = eh / 2.0f + (v.y - 0.5f) * oh;
        entry.movedPoint3x3.emplace_back(x / ew, 1.0f - y / eh);
    }
    // The deformed points are already centred pixels of the layer, so they need only the canvas
    // half added before the division by E.
    const float halfW = static_cast<float>(E.x / 2), halfH = static_cast<float>(E.y / 2);
    for (const orvik::Vector2& p : deformed) entry.testPoints.emplace_back((p.x + halfW) / ew, 1.0f - (p.y + halfH) / eh);
    return entry;
}

// Draws the mesh with pass 0 and, when dots are wanted, the overlay with pass 1. The passIndex
// argument is ignored, since this method chooses its passes itself.
ETRenderStatus ETEffect_1_49_0_meshDeformation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                       const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                       const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_49_0> 网格变形：没有输出纹理"); });
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: the effect has no material (released?)");
    prepareEffectZoneInfo(nrfi);

    Points moved;
    for (std::size_t i = 0; i < kReferenceLattice.size(); ++i) {
        const orvik::Vector4 v = GetMatVector(ControlPointID(i));
        moved.emplace_back(v.x, v.y);
    }
    const std::int32_t columns = GetMatInteger(F::P_ScaleX), rows = GetMatInteger(F::P_ScaleY);
    const std::int32_t showPoint = GetMatInteger(F::P_ShowPoint);

    // A resource or group layer draws on its enlarged canvas; without the record (nothing was
    // enlarged) it draws like any other layer, on the output's own size.
    const ETClipType type = LayerType();
    const auto record = ExpandSize();
    // The flag decides both the sizes used here and whether Build narrows the texture coordinates;
    // the two belong together, because only an enlarged input has a border to cut away.
    const bool layerCanvas = (type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer) && record;
    orvik::Vector2Int E(output->width(), output->height()), O = E;
    if (layerCanvas) {
        E = record->expandedSize;
        O = record->privExpandedSize;
    }
    // BuildEntry divides by E, and a zero O would collapse the whole grid into a line or a point,
    // so bad sizes stop here before the cache is touched.
    ETDebug::Assert(E.x > 0 && E.y > 0 && O.x > 0 && O.y > 0, [&] {
        return "<1_49_0> 网格变形：画布尺寸无效 E=" + std::to_string(E.x) + "x" + std::to_string(E.y) +
               " O=" + std::to_string(O.x) + "x" + std::to_string(O.y);
    });

    // An input that BuildEntry newly comes to depend on has to join this key, or a mesh built for
    // other values would be returned.
    const std::string key = MeshCacheKey(O, E, moved, columns, rows, effectZone);
    const MeshKeyValue& entry = cacheKeyValue.GetParam(
        key, [&](const std::string&) { return BuildEntry(O, E, moved, columns, rows, layerCanvas); });

    // Only the value 1 turns the dots on, not just anything but zero. The overlay pass reads the
    // mesh picture while writing the output, and a texture cannot be source and target of one
    // draw, hence the temporary.
    const bool dots = showPoint == 1 && ShowUIDots();
    const RenderTexturePtr target =
        dots ? GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                            RenderTextureReadWrite::Default, 1, false)
             : output;

    const std::shared_ptr<ETRenderSession> session = RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETEffect_1_49_0_meshDeformation");
    // One unit of the projection equals one canvas pixel, so the centred pixel vertices need no
    // scaling and the model matrix stays the identity.
    const float hw = static_cast<float>(E.x) / 2.0f, hh = static_cast<float>(E.y) / 2.0f;
    const orvik::Matrix4x4 model =
        orvik::Matrix4x4::TRS(orvik::Vector3(0, 0, 0), orvik::Quaternion::identity, orvik::Vector3(1, 1, 1));
    cb->SetRenderTarget(target);
    // A bent mesh may leave parts of the canvas uncovered; clearing to transparent keeps earlier
    // contents of the target from showing there.
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    cb->SetViewProjectionMatrices(Modrel::MdCommandBufferHelper::cb_view(),
                                  orvik::Matrix4x4::Ortho(-hw, hw, -hh, hh, 100000.0f, -100000.0f));
    cb->DrawMesh(entry.mesh, model, material, 0, 0, GetPropertyBlock().get());
    try {
        Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
    } catch (...) {
        // Only the temporary is returned here; without dots the target is the caller's output,
        // which this method does not own.
        if (dots) ReleaseTemporary(target);
        throw;
    }
    DebugSaveToTempForDoBlit(target, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    if (!dots) return ETRenderStatus::Rendered;

    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(static_cast<float>(preview.width), static_cast<float>(preview.height), 0, 0));
    // Pass 1 now takes the mesh picture as its input. This must follow the execution of the mesh
    // draw, which uses the same material and needs the layer's own texture in that slot.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, target, "");
    // The points are flattened to x, y pairs, 18 floats for the nine control points.
    std::vector<float> midPoint;
    midPoint.reserve(entry.movedPoint3x3.size() * 2);
    for (const orvik::Vector2& p : entry.movedPoint3x3) {
        midPoint.push_back(p.x);
        midPoint.push_back(p.y);
    }
    SetupFloatArrayValue(F::S_MidPoint, F::P_MidPoint, midPoint);
    const std::int32_t total = static_cast<std::int32_t>(entry.testPoints.size());
    // The limit concerns the overlay alone; the mesh is drawn whole. A 20 x 20 grid just fits with
    // 400 points, while 20 columns by 21 rows give 420 and the bottom row loses its dots.
    if (total > kMaxGridPoints) {
        COMDebug::LogError([total] {
            return "<1_49_0> 网格变形：网格点数 " + std::to_string(total) + " 超过 " + std::to_string(kMaxGridPoints) +
                   "，控点显示只画前 " + std::to_string(kMaxGridPoints) + " 个";
        });
    }
    const std::int32_t shown = std::min(total, kMaxGridPoints);
    // The array has 800 floats whatever the grid size, with zeros after the last point. Those
    // zeros would read as dots at (0, 0), so the number of real points is passed separately as the
    // amount.
    std::vector<float> colorGrid(static_cast<std::size_t>(kMaxGridPoints) * 2, 0.0f);
    for (std::int32_t i = 0; i < shown; ++i) {
        colorGrid[static_cast<std::size_t>(i) * 2] = entry.testPoints[static_cast<std::size_t>(i)].x;
        colorGrid[static_cast<std::size_t>(i) * 2 + 1] = entry.testPoints[static_cast<std::size_t>(i)].y;
    }
    SetupFloatArrayValue(F::S_ColorGrid, F::P_ColorGrid, colorGrid);
    SetupIntegerValue(F::S_Amount, F::P_Amount, shown);
    try {
        // The base class is named explicitly because a plain DoBlit call would be dispatched back
        // to this method and recurse.
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    } catch (...) {
        ReleaseTemporary(target);
        throw;
    }
    ReleaseTemporary(target);
    return ETRenderStatus::Rendered;
}

void ETEffect_1_49_0_meshDeformation::DoClear() {
    // Resetting drops the cache's share of each mesh; the mesh itself goes when no other shared
    // pointer holds it. The next DoBlit finds no entry and builds again.
    cacheKeyValue.Clear([](auto& entry) { entry.second.mesh.reset(); });
    ETEffectRVAdapter::DoClear();
}

ET_REGISTER_EFFECT(ETEffect_1_49_0_meshDeformation);

}  // namespace ET
