#pragma once
// ZRTextHelper: the host's text-size query.
//
// The editor asks for the size of a text before it creates or resizes a text layer. The request
// is a text layer's data, {"parameters":[{"name":…,"value":…},…]} (only "name" and "value" of each
// entry are read). The query makes a throw-away text through the text factory, writes the
// request's values into its input parameters, lays it out, measures it with the transform scale
// applied and answers "(w.ww, h.hh)": two decimals, "." as the decimal mark whatever the locale
// (non-finite sizes as "NaN", "Infinity", "-Infinity").
//
// Any failure (malformed JSON, a vector value that is not a JSON object, a number that does not
// parse, a failure inside the text engine) answers "" after one error line
// "GetTextSize 计算发生错误" followed by the failure's text (type, message and stack). The query
// releases what it took on every path, success or failure: its text (ZR_TextFactory::Delete) and
// its reference to the emoji font, so no query leaves anything in the text or font caches.
//
// Main thread only, one query at a time.
//
// 3D text: SetText3DBaseParameters reads a TrueType file into the static font reader; GetMesh
// turns every visible character of a laid-out text into an extruded mesh normalised to the box
// −0.5 … 0.5 on every axis, and CreateText3DData places each mesh where the 2D layout put its
// character. A non-blank character without an outline gets neither a mesh nor a record: meshes
// and records pair by character. An extrusion depth of 0 keeps every z at 0.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"

namespace orvik::gpu {
class Mesh;
}

namespace ZR_Text {

class ZR_TextRenderer;
class TTFFontInfo;

// One placed character of a 3D text.
struct Text3DData {
    std::string Name;                         // the character (UTF-8)
    std::shared_ptr<orvik::gpu::Mesh> Mesh;   // normalised to the unit box centred at the origin
    orvik::Vector3 Position{0, 0, 0};
    orvik::Vector3 Scale{1, 1, 1};
    orvik::Vector3 Rotation{0, 0, 0};  // Euler angles in degrees
};

class ZRTextHelper {
public:
    ZRTextHelper() = delete;

    // The shape of GetZRTextSize: one request text in, one reply text out.
    using GetTextSizeFunc = std::function<std::string(const std::string&)>;

    // The renderer of the last query that got as far as making one (already deleted from the text
    // factory when the query ended); overwritten by the next query, read by nothing else.
    static inline std::shared_ptr<ZR_TextRenderer> ZRTextRenderer;

    // The measured size of a text layer's data, or "" on failure. Never throws.
    static std::string GetZRTextSize(const std::string& request) noexcept;

    // Engine start: makes a GetTextSizeFunc over GetZRTextSize and keeps no reference to it.
    static void Initialize();

    // Where the callback would be handed to native code; does nothing, and nothing calls it.
    static void ZRTextNativeHelperFunc(const GetTextSizeFunc& callback);

    // The reply text of a measured size: "({0}, {1})", each with two decimals.
    static std::string FormatSize(float width, float height);

    // ---- 3D text ------------------------------------------------------------------------
    using MeshTable = std::map<int, std::shared_ptr<orvik::gpu::Mesh>>;

    static inline float _defaultDepth = 0;
    static inline int _defaultResolution = 1;
    static inline bool _initialized = false;
    static inline std::shared_ptr<TTFFontInfo> _fontInfo;

    // Reads the ".ttf" file (any letter case) into the font reader and stores the depth (em
    // units) and the resolution (below 1: 1). An empty path or another extension is logged and
    // changes nothing; a file that cannot be read throws.
    static orvik::Task<void> SetText3DBaseParameters(const std::string& fontPath, float extrudeDepth, int resolution);
    // _initialized; when false, logs "[Text3D] 未设置必要参数，创建Mesh失败！".
    static bool CheckSetup();
    // Mesh number → mesh, in text order; none when a character's glyph cannot be read.
    static orvik::Task<std::optional<MeshTable>> GetMesh(std::shared_ptr<ZR_TextRenderer> renderer);
    // One record per non-blank character that got a mesh; none without set-up or when GetMesh fails.
    static orvik::Task<std::optional<std::vector<Text3DData>>> CreateText3DData(std::shared_ptr<ZR_TextRenderer> renderer);
    // Recalculates the normals, then the tangents.
    static void CalculateNormalsAndTangents(orvik::gpu::Mesh& mesh);
    // Tangents from the mesh's positions, uv and normals.
    static void ComputeTangents(orvik::gpu::Mesh& mesh);
    // Whether a vertical text keeps the text's rotation for the character: cased letters and
    // numbers (Unicode Ll, Lu, Nd, Nl, No).
    static bool KeepsTextRotation(char16_t c);
    // Forgets the font and the parameters (tests).
    static void ResetText3D();

private:
    struct CharacterMesh {
        std::size_t characterIndex;
        std::shared_ptr<orvik::gpu::Mesh> mesh;
    };
    // The meshes with the index of their character in the text; false when a glyph cannot be read.
    static bool BuildCharacterMeshes(const std::u16string& text, std::vector<CharacterMesh>& meshes);
};

}  // namespace ZR_Text
