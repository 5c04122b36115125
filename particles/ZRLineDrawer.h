#pragma once
// The guide line drawers: they turn emitter-shape guide output (ZRParticleShapeTypes.h) into line
// objects of the scene. ZRLineDrawer keeps a set of lines (orvik::LineRenderer components on
// children "line0", "line1", ... of one root object), one material instance per line with its own
// "_Color", and fills the lines with 2D polylines: point (x, y) becomes (x, y) x screenScale at
// z 5, and every line is 5 x strength wide. ZRShapeDrawer sizes that set to the guide data it is
// given. Nothing in the engine draws guides itself; these are the reference consumers of the guide
// data.
//
// Choices of this implementation:
// - The root "transform" is the root scene object (the runtime's objects have no transform).
// - Without colours the lines get colours from orvik::Random seeded with the line count, three
//   draws per line (red, green, blue), alpha 1.
// - The groups form of ZRShapeDrawer::Draw provides one line per polyline of all groups (at least
//   one per group), since the update fills one line per polyline.
// - Lines beyond a later, smaller polyline count keep their points; only children of the root
//   beyond the material count are emptied when the lines are set up.
// - Clean destroys the root with its lines and forgets both, so a draw after it needs set-up again.
//
// Main thread only (scene objects).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/LineRenderer.h"

class ZRLineDrawer {
public:
    using Polylines = std::vector<std::vector<orvik::Vector2>>;
    using PolylineGroups = std::vector<Polylines>;
    using Sequences = std::vector<std::vector<std::int32_t>>;
    using Colors = std::vector<orvik::Color>;
    using MaterialRef = std::shared_ptr<orvik::gpu::Material>;

    static constexpr const char* kShaderName = "Particles/line_color";
    static constexpr const char* kNotSetUpError = "请先初始化载体 SetupMaterial(Transform root, Material mat)";
    static constexpr float kBaseWidth = 5.0f;
    static constexpr float kLineZ = 5.0f;

    // The shader property id of "_Color".
    static int COLOR_ID();

    ZRLineDrawer() = default;
    virtual ~ZRLineDrawer() = default;
    ZRLineDrawer(const ZRLineDrawer&) = delete;
    ZRLineDrawer& operator=(const ZRLineDrawer&) = delete;

    // Writes "默认3条线 随机颜色" to the runtime's debug log and returns 3.
    virtual int GetLineCount();

    // Finds or creates the root object named gname (the class name when none), makes the base
    // material of kShaderName when there is none, then sets up with the colours, or with
    // GetLineCount() generated colours when none are given.
    void SetupMaterial(const std::optional<Colors>& lineColors);
    // `count` colours from orvik::Random seeded with `count`, then the colour form.
    void SetupMaterial(orvik::GameObject* root, const MaterialRef& material, int count);
    // Adds an instance of `material` per missing colour (existing instances keep their colours) and
    // sets up the lines; nothing when there are already as many instances as colours.
    void SetupMaterial(orvik::GameObject* root, const MaterialRef& material, const Colors& colors);
    // One line per material instance: child i of the root when it exists (its line component, added
    // when missing), else a new child "line{i}"; instance i, widths 5. Further children are emptied.
    void SetupLines(orvik::GameObject* root);

    // Groups form: the polylines of all groups, in order, fill the lines in order.
    void UpdateLines(const PolylineGroups& groups, float strength, float screenScale);
    // Sequence form: with as many sequences as lines, line i visits polyline i's points in the
    // order of sequence i; otherwise line i takes polyline i as it is.
    void UpdateLines(const Polylines& polylines, const std::optional<Sequences>& sequences, float strength,
                     float screenScale);

    // Every line's point count to 0.
    void Clear();
    // Destroys the root object (and the lines under it) at once.
    void Clean();

    // Fields, in the order of the drawer's data model (public for inspection).
    std::optional<std::vector<orvik::LineRenderer*>> lines;
    std::vector<MaterialRef> mats;
    int lineCount = 1;
    std::optional<std::string> gname;
    orvik::GameObject* transform = nullptr;
    MaterialRef mat;
    orvik::Matrix4x4 projectMat = orvik::Matrix4x4::identity;  // not used

protected:
    virtual const char* ClassName() const { return "ZRLineDrawer"; }

private:
    // False (after logging the error and emptying every line) when the lines are not ready.
    bool LinesReady();
    void Fill(orvik::LineRenderer& line, const std::vector<orvik::Vector2>& points, float strength,
              float screenScale);
};

class ZRShapeDrawer : public ZRLineDrawer {
public:
    ZRShapeDrawer() = default;
    explicit ZRShapeDrawer(std::string name) { gname = std::move(name); }

    int GetLineCount() override { return lineCount; }

    // Nothing for no polylines; otherwise one line per polyline, set up with the colours (or
    // generated ones), then the sequence form of UpdateLines.
    void Draw(const std::optional<Polylines>& polylines, const std::optional<Sequences>& sequences, float strength,
              float screenScale, const std::optional<Colors>& colors = std::nullopt);
    // Nothing for no groups; otherwise set up (see the header comment for the line count), then the
    // groups form of UpdateLines.
    void Draw(const std::optional<PolylineGroups>& groups, float strength, float screenScale,
              const std::optional<Colors>& colors = std::nullopt);

    // Draw without colours, then per line a new mesh baked from it, paired with its material.
    std::pair<std::vector<std::shared_ptr<orvik::gpu::Mesh>>, std::vector<MaterialRef>> GetShapeMeshes(
        const std::optional<Polylines>& polylines, const std::optional<Sequences>& sequences, float strength,
        float screenScale);

protected:
    const char* ClassName() const override { return "ZRShapeDrawer"; }
};
