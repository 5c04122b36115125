/*
 * Draws 2D polylines as line objects under one named root. Set-up comes first: it finds or creates
 * the root, grows the list of material instances to the number of colours and gives each instance
 * a line. The update forms then check that enough lines exist and write the points. The shape
 * drawer runs both steps in one Draw, after storing the line count that set-up and the check read
 * back through the virtual GetLineCount.
 */
#include "particles/ZRLineDrawer.h"

#include <algorithm>
#include <stdexcept>

#include "common/ZRLogger.h"
#include "common/debug/RuntimeLog.h"
#include "common/debug/SmallUtilities.h"
#include "platform/gpu/Shader.h"
#include "platform/runtime/Random.h"

int ZRLineDrawer::COLOR_ID() {
    static const int id = orvik::gpu::Shader::PropertyToID("_Color");
    return id;
}

int ZRLineDrawer::GetLineCount() {
    RuntimeLog::Log("默认3条线 随机颜色");
    return 3;
}

void ZRLineDrawer::SetupMaterial(const std::optional<Colors>& lineColors) {
    if (!gname) gname = ClassName();
    // The root is looked up by name on every call, so drawers with the same gname work on the same
    // object and its children.
    orvik::GameObject* root = orvik::GameObject::Find(*gname);
    if (!root) root = orvik::GameObject::Create(*gname);
    transform = root;
    if (!mat) {
        auto shader = orvik::gpu::Shader::Find(kShaderName);
        if (!shader) throw std::runtime_error(std::string("the line shader cannot be loaded: ") + kShaderName);
        mat = std::make_shared<orvik::gpu::Material>(std::move(shader));
    }
    if (lineColors) SetupMaterial(transform, mat, *lineColors);
    else SetupMaterial(transform, mat, GetLineCount());
}

void ZRLineDrawer::SetupMaterial(orvik::GameObject* root, const MaterialRef& material, int count) {
    // Seeding with the count makes the colours repeatable: the same count gives the same list each
    // time.
    orvik::Random random(count);
    Colors colors;
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the draws as red, green, blue; as arguments of one
        // call their order would be unspecified.
        const float r = random.Value();
        const float g = random.Value();
        const float b = random.Value();
        colors.emplace_back(r, g, b, 1.0f);
    }
    SetupMaterial(root, material, colors);
}

void ZRLineDrawer::SetupMaterial(orvik::GameObject* root, const MaterialRef& material, const Colors& colors) {
    if (mats.size() == colors.size()) return;
    if (!material) throw std::invalid_argument("ZRLineDrawer::SetupMaterial: no base material");
    // The list never shrinks: with 5 instances and 3 colours this loop adds nothing, and
    // SetupLines still sets up 5 lines.
    for (size_t i = mats.size(); i < colors.size(); ++i) {
        auto instance = std::make_shared<orvik::gpu::Material>(*material);
        instance->SetColor(COLOR_ID(), colors[i]);
        mats.push_back(std::move(instance));
    }
    SetupLines(root);
}

void ZRLineDrawer::SetupLines(orvik::GameObject* root) {
    if (!root) throw std::invalid_argument("ZRLineDrawer::SetupLines: no root object");
    // The new list is built aside and moved into lines at the end, so an exception on the way
    // leaves the old list in place.
    std::vector<orvik::LineRenderer*> made(mats.size(), nullptr);
    for (size_t i = 0; i < mats.size(); ++i) {
        orvik::LineRenderer* line = nullptr;
        // Existing children are matched by position, not by name, so whatever stands at index i
        // under the root becomes line i.
        if (static_cast<int>(i) < root->childCount()) {
            orvik::GameObject* child = root->GetChild(static_cast<int>(i));
            line = child->GetComponent<orvik::LineRenderer>();
            if (!line) line = child->AddComponent<orvik::LineRenderer>();
        } else {
            orvik::GameObject* child = orvik::GameObject::Create("line" + std::to_string(i));
            child->SetParent(root);
            line = child->AddComponent<orvik::LineRenderer>();
        }
        line->material = mats[i];
        line->startWidth = kBaseWidth;
        line->endWidth = kBaseWidth;
        made[i] = line;
    }
    // Surplus children stay in the scene and lose only their points.
    for (int i = static_cast<int>(mats.size()); i < root->childCount(); ++i)
        if (auto* extra = root->GetChild(i)->GetComponent<orvik::LineRenderer>()) extra->SetPositionCount(0);
    lines = std::move(made);
}

bool ZRLineDrawer::LinesReady() {
    // GetLineCount is virtual: the base drawer needs 3 lines and writes its log message on each
    // check, while ZRShapeDrawer needs the lineCount of its latest Draw.
    if (lines && static_cast<int>(lines->size()) >= GetLineCount()) return true;
    ZRLogger::LogError(kNotSetUpError);
    Clear();
    return false;
}

void ZRLineDrawer::Fill(orvik::LineRenderer& line, const std::vector<orvik::Vector2>& points, float strength,
                        float screenScale) {
    std::vector<orvik::Vector3> positions;
    positions.reserve(points.size());
    for (const auto& p : points) positions.emplace_back(p.x * screenScale, p.y * screenScale, kLineZ);
    line.SetPositions(std::move(positions));
    line.startWidth = strength * kBaseWidth;
    line.endWidth = strength * kBaseWidth;
}

void ZRLineDrawer::UpdateLines(const PolylineGroups& groups, float strength, float screenScale) {
    if (!LinesReady()) return;
    size_t next = 0;
    for (const auto& group : groups) {
        for (const auto& polyline : group) {
            if (next >= lines->size()) return;  // more polylines than lines: the rest is not drawn
            Fill(*(*lines)[next++], polyline, strength, screenScale);
        }
    }
}

void ZRLineDrawer::UpdateLines(const Polylines& polylines, const std::optional<Sequences>& sequences, float strength,
                               float screenScale) {
    if (!LinesReady()) return;
    const size_t count = std::min(lines->size(), polylines.size());
    // The sequence count is compared with the lines, not the polylines; on a mismatch the
    // sequences are ignored without an error.
    if (sequences && sequences->size() == lines->size()) {
        for (size_t i = 0; i < count; ++i) {
            const auto& sequence = (*sequences)[i];
            std::vector<orvik::Vector2> visited;
            // A sequence {2, 0, 2} draws points 2, 0 and 2 again, so its length, not the
            // polyline's, sets the point count. A negative index turns into a huge size_t and also
            // throws.
            visited.reserve(sequence.size());
            // An index outside the polyline is a fault of the guide data: std::out_of_range.
            for (std::int32_t index : sequence) visited.push_back(polylines[i].at(static_cast<size_t>(index)));
            Fill(*(*lines)[i], visited, strength, screenScale);
        }
    } else {
        for (size_t i = 0; i < count; ++i) Fill(*(*lines)[i], polylines[i], strength, screenScale);
    }
}

void ZRLineDrawer::Clear() {
    if (!lines) return;
    for (auto* line : *lines)
        if (line) line->SetPositionCount(0);
}

void ZRLineDrawer::Clean() {
    if (!transform) return;
    EngineObjectExtension::DestroyImmediate(transform);
    transform = nullptr;
    // The entries are raw pointers to components under the destroyed root, so they must be dropped
    // together with it.
    lines.reset();
}

// ---- ZRShapeDrawer ----------------------------------------------------------------------------------

void ZRShapeDrawer::Draw(const std::optional<Polylines>& polylines, const std::optional<Sequences>& sequences,
                         float strength, float screenScale, const std::optional<Colors>& colors) {
    // Empty input returns before anything is touched, so lines drawn earlier keep their points.
    if (!polylines || polylines->empty()) return;
    // This must precede SetupMaterial, which generates this many colours when none are given, and
    // UpdateLines, which checks the lines against it.
    lineCount = static_cast<int>(polylines->size());
    SetupMaterial(colors);
    UpdateLines(*polylines, sequences, strength, screenScale);
}

void ZRShapeDrawer::Draw(const std::optional<PolylineGroups>& groups, float strength, float screenScale,
                         const std::optional<Colors>& colors) {
    if (!groups || groups->empty()) return;
    size_t polylineTotal = 0;
    for (const auto& group : *groups) polylineTotal += group.size();
    // Groups of 2, 0 and 2 polylines need max(3, 4) = 4 lines; three empty groups still get 3.
    lineCount = static_cast<int>(std::max(groups->size(), polylineTotal));
    SetupMaterial(colors);
    UpdateLines(*groups, strength, screenScale);
}

std::pair<std::vector<std::shared_ptr<orvik::gpu::Mesh>>, std::vector<ZRLineDrawer::MaterialRef>>
ZRShapeDrawer::GetShapeMeshes(const std::optional<Polylines>& polylines, const std::optional<Sequences>& sequences,
                              float strength, float screenScale) {
    Draw(polylines, sequences, strength, screenScale);
    std::pair<std::vector<std::shared_ptr<orvik::gpu::Mesh>>, std::vector<MaterialRef>> result;
    // With no polylines Draw changes nothing and lineCount keeps its earlier value, 1 on a new
    // drawer, so a drawer that was never set up throws here.
    if (!lines || static_cast<int>(lines->size()) < lineCount)
        throw std::logic_error("ZRShapeDrawer::GetShapeMeshes: the lines are not set up");
    for (int i = 0; i < lineCount; ++i) {
        auto mesh = orvik::gpu::Mesh::Create("line" + std::to_string(i));
        (*lines)[static_cast<size_t>(i)]->BakeMesh(*mesh);
        result.first.push_back(std::move(mesh));
        result.second.push_back(mats.at(static_cast<size_t>(i)));
    }
    return result;
}
