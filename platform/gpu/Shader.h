#pragma once
// Shaders loaded from shader files (resources/shaders/README.md), with one GL program per
// (pass, keyword variant) compiled on first use and cached; property ids; global keywords and
// global property values.
#include <GLES3/gl32.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/ShaderProperties.h"
#include "platform/gpu/ShaderSource.h"

namespace orvik::gpu {

class Texture;
class ComputeBuffer;

// Where shader files are looked up: "<root>/<name>.shader" and "<root>/<name>.compute".
// The root is the one set by SetShaderRoot, else "$ORVIK_RESOURCES/shaders", else the
// bundled "<ORVIK_RESOURCE_DIR>/shaders". Setting an empty root restores the default lookup.
void SetShaderRoot(const std::string& root);
std::string ShaderRoot();
// The effect library's shader files live beside their effects. A name without "/" that is not
// a file of the shader root is looked up as "<name><extension>" anywhere under the effect-shader
// root, searched recursively (indexed once per root): by default the bundled source folder
// "<ORVIK_EFFECT_LIBRARY_DIR>" (effects/library); SetEffectShaderRoot sets another, an empty
// root restores the default.
void SetEffectShaderRoot(const std::string& root);
std::string EffectShaderRoot();
// The file of the shader name: "<root>/<name><extension>" when it is there, else the effect
// library's file of that name, else the shader-root path (which then does not exist). Throws
// GpuError naming both files when the name has two files (in the root and the library, or twice
// in the library).
//
// A file name holds only ASCII characters: an effect-library name that carries other characters
// ("ETEffect_1_47_0_Fold折叠") and has no file of its own is found as "ETEffect_<key><extension>"
// (its first "<digits>_<digits>_<digits>" run), e.g. "ETEffect_1_47_0.shader".
//
// A registered shader variant (RegisterShaderVariant) is the file of its base name; a variant
// name that also has a file of its own is an error naming both.
std::string ShaderFilePath(const std::string& name, const char* extension);

// Shader variants: the shader `name` is the file of the shader `baseName` compiled with the extra
// "#define <name> <value>" lines of `defines` (after the keyword defines). Effects whose shader
// differs from a sibling's only by a constant register their shader this way instead of keeping a
// copy of the sibling's file. Called from static initialisers. Registering a name again with the
// same base and defines does nothing; with another base or other defines it throws GpuError, as
// does a variant of a variant. Returns true (the value only serves the static initialiser).
using ShaderDefine = std::pair<std::string, std::string>;
struct ShaderVariantDecl {
    std::string baseName;
    std::vector<ShaderDefine> defines;
};
bool RegisterShaderVariant(const std::string& name, const std::string& baseName, std::vector<ShaderDefine> defines);
// Every registered variant by name (a copy: for the tests that compile every shader).
std::map<std::string, ShaderVariantDecl> ShaderVariants();

// Layer internals: one linked program and what the draw code needs to feed it.
struct ShaderProgram {
    enum class SlotKind { Value, Sampler, TexelSize, Image };
    struct Uniform {
        int id = -1;              // property id of the uniform's name (TexelSize: of the texture)
        GLint location = -1;
        GLenum type = 0;          // GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
        GLint count = 1;          // array length
        SlotKind kind = SlotKind::Value;
        int unit = -1;            // sampler texture unit / image unit
        std::vector<float> last;  // last uploaded value, to skip redundant uploads
        bool valid = false;
    };
    struct StorageBlock {
        int id = -1;
        GLuint binding = 0;
    };
    // An array property declared in a uniform block of its own ("<name>_Block", std140): its
    // elements are `floats` apart in `buffer` (4 for float[N] and vector[N], 16 for matrix[N]),
    // `components` of them filled (1, 4 or 16).
    struct UniformBuffer {
        int id = -1;
        GLuint binding = 0;
        GLuint buffer = 0;
        int count = 0;
        int floats = 4;
        int components = 4;
        std::vector<float> last;  // last uploaded contents
        bool valid = false;
    };
    GLuint program = 0;
    uint64_t generation = 0;
    std::vector<Uniform> uniforms;
    std::vector<StorageBlock> blocks;
    std::vector<UniformBuffer> uniformBuffers;
    GLint locObjectToWorld = -1, locMatrixV = -1, locMatrixP = -1, locMatrixVP = -1, locScreenParams = -1;
    std::string description;  // "Shader 'X' pass 0 [KW]", for error messages

    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();
    // Reads the active uniforms and storage blocks, assigns texture units. Program is linked.
    // `buffered` are the array properties the program declares in uniform blocks: each gets a
    // binding point and a buffer.
    void Reflect(const std::vector<const ShaderPropertyDecl*>& buffered = {});
};

// Compiles and links a program, throwing GpuError with the mapped info log. `what` names the
// shader, file, pass/kernel and variant for messages; `path` replaces the source-string number
// in log lines so they read "<path>:<line>(<col>): ...".
GLuint CompileProgram(const std::vector<std::pair<GLenum, std::string>>& stages, const std::string& what,
                      const std::string& path);
// The same, with the file of every source-string number (ShaderSource::sourceFiles): log lines
// of included code read "<included file>:<line>(<col>): ...".
GLuint CompileProgram(const std::vector<std::pair<GLenum, std::string>>& stages, const std::string& what,
                      const std::vector<std::string>& sourceFiles);
// The uniform declarations of the properties; the arrays named in `buffered` are each declared in
// a std140 uniform block "<name>_Block" (members keep their names, so the code reads them alike).
std::string UniformDeclarations(const ShaderSource& src, const std::set<std::string>& buffered = {});

class Shader {
public:
    // Loads and caches "<shader root>/<name>.shader". Throws GpuError naming the path when the
    // file is missing, or carrying the parser's "<path>:<line>: reason" when it is malformed.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // A shader from text (for built-in shaders and tests); not cached by name.
    static std::shared_ptr<Shader> FromSource(const std::string& text, const std::string& name,
                                              const std::string& path = "<memory>");

    // Process-wide, thread-safe, stable integer ids of property names.
    static int PropertyToID(const std::string& name);
    static std::string IDToPropertyName(int id);

    // Global keywords apply to every material that does not enable another keyword of the
    // same set.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    // Global properties, read by every draw whose material and property block lack the value.
    static void SetGlobalFloat(int id, float v);
    static void SetGlobalFloat(const std::string& name, float v) { SetGlobalFloat(PropertyToID(name), v); }
    static void SetGlobalInt(int id, int v);
    static void SetGlobalInt(const std::string& name, int v) { SetGlobalInt(PropertyToID(name), v); }
    static void SetGlobalVector(int id, const Vector4& v);
    static void SetGlobalVector(const std::string& name, const Vector4& v) { SetGlobalVector(PropertyToID(name), v); }
    static void SetGlobalMatrix(int id, const Matrix4x4& m);
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& m) { SetGlobalMatrix(PropertyToID(name), m); }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> t);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> t) {
        SetGlobalTexture(PropertyToID(name), std::move(t));
    }
    static void SetGlobalBuffer(int id, std::shared_ptr<ComputeBuffer> b);
    static float GetGlobalFloat(int id);
    static Vector4 GetGlobalVector(int id);
    static const PropertySheet& globals();
    // Drops every global property value.
    static void ClearGlobals();

    const std::string& name() const { return src_.name; }
    const std::string& path() const { return src_.path; }
    const ShaderSource& source() const { return src_; }
    int passCount() const { return static_cast<int>(src_.passes.size()); }
    // Index of the pass with that "name=", -1 when none.
    int FindPass(const std::string& passName) const;
    const ShaderPropertyDecl* FindPropertyDecl(int id) const;
    // Whether the file declares the keyword in one of its #keywords sets.
    bool DeclaresKeyword(const std::string& keyword) const;

    // The variant for a material's keywords: for each declared set, the first of its keywords
    // the material enables, else the first one enabled globally, else none. Sorted.
    std::vector<std::string> SelectVariant(const std::set<std::string>& materialKeywords) const;
    // The program of a pass and variant, compiled and linked on first use. Throws GpuError
    // naming shader, file, pass and variant with the GLSL log on failure.
    ShaderProgram& GetProgram(int pass, const std::vector<std::string>& variant, bool instancing = false);
    // The array properties that the shader keeps in uniform blocks, chosen at load so that the
    // default uniform block fits the device (GpuDevice::GetUniformLimits).
    const std::set<std::string>& BufferedArrays() const { return buffered_; }
    // Number of programs compiled so far (diagnostics).
    size_t programCount() const { return programs_.size(); }

private:
    explicit Shader(ShaderSource src);
    // Places the uniforms for the device's limits: when the properties' vec4 slots (with the
    // built-in matrices) exceed what a stage's default block holds, the largest arrays move into
    // uniform blocks, one each, until the rest fits. Throws GpuError naming the shader when they
    // cannot fit (an array larger than a block, more blocks than a stage takes, or too many
    // slots left). Nothing is ever dropped. Runs once, at load when the device is initialised,
    // else before the first program.
    void PlaceUniforms();
    std::string BuildStage(const ShaderPassSource& pass, GLenum stage, const std::vector<std::string>& variant,
                           bool instancing) const;

    ShaderSource src_;
    std::vector<int> propertyIds_;  // parallel to src_.properties
    std::set<std::string> buffered_;
    bool placed_ = false;
    std::map<std::string, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace orvik::gpu
