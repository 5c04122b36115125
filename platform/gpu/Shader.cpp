/*
 * Finds shader files by name, turns their parsed source into GLSL for one pass and keyword set,
 * and compiles, reflects and caches the programs. Shader::Find leads from ShaderFilePath through
 * the parser to a cached Shader, whose constructor decides which array uniforms move into blocks
 * once a device exists. Later SelectVariant picks the keywords, and GetProgram builds both stages,
 * links them and lets Reflect record locations, units and buffers. The path index, the variant
 * table and the property ids are guarded by mutexes; the global keywords, global property sheet
 * and shader cache are not, so their callers have to stay on one thread. Programs carry the device
 * generation that made them and are rebuilt when it is gone.
 */
#include "platform/gpu/Shader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/ShaderFileParser.h"
#include "platform/gpu/detail/Caches.h"

#ifndef ORVIK_RESOURCE_DIR
// Used only when neither SetShaderRoot nor the ORVIK_RESOURCES environment variable names a
// folder.
#define ORVIK_RESOURCE_DIR "resources"
#endif
#ifndef ORVIK_EFFECT_LIBRARY_DIR
#define ORVIK_EFFECT_LIBRARY_DIR ""
#endif

namespace orvik::gpu {

// ---- file lookup -------------------------------------------------------------------------

namespace {
std::string& ShaderRootOverride() {
    static std::string root;
    return root;
}
}  // namespace

void SetShaderRoot(const std::string& root) { ShaderRootOverride() = root; }

// The override wins, then a non-empty environment variable, then the built-in folder. It is worked
// out anew at each call, so a change affects the next lookup but not shaders that are already
// cached. The override is used as it is, while the other two get "/shaders" appended.
std::string ShaderRoot() {
    if (!ShaderRootOverride().empty()) return ShaderRootOverride();
    if (const char* env = std::getenv("ORVIK_RESOURCES"); env && *env) return std::string(env) + "/shaders";
    return std::string(ORVIK_RESOURCE_DIR) + "/shaders";
}

// The effect library's shader files: every "<stem><ext>" file under the folder, searched
// recursively once per folder and kept by file name. A file name found twice is kept with both
// paths, for the error of a lookup that would have to choose.
namespace {
// `root` records which folder the paths came from, so a changed folder is noticed at the next
// lookup.
struct EffectShaderIndex {
    std::string root;
    bool built = false;
    std::unordered_map<std::string, std::vector<std::string>> paths;  // file name -> paths
};

std::mutex& EffectShaderIndexMutex() {
    static std::mutex m;
    return m;
}
EffectShaderIndex& EffectShaderIndexState() {
    static EffectShaderIndex index;
    return index;
}
std::string& EffectShaderRootOverride() {
    static std::string root;
    return root;
}

// The paths of the file name under the effect-library folder (empty when there is none).
std::vector<std::string> EffectLibraryPaths(const std::string& fileName) {
    const std::string root = EffectShaderRoot();
    std::lock_guard<std::mutex> lock(EffectShaderIndexMutex());
    EffectShaderIndex& index = EffectShaderIndexState();
    if (!index.built || index.root != root) {
        // Marked as built before the search, so a missing folder is not looked for again at every
        // lookup. Files added later stay unseen until SetEffectShaderRoot is called or the folder
        // changes.
        index = EffectShaderIndex{root, true, {}};
        std::error_code ec;
        if (!root.empty() && std::filesystem::is_directory(root, ec)) {
            // The error_code forms do not throw on file system errors: a failing step ends the
            // walk and the index keeps what it found so far.
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                if (!it->is_regular_file(ec)) continue;
                const std::string ext = it->path().extension().string();
                if (ext != ".shader" && ext != ".compute") continue;
                index.paths[it->path().filename().string()].push_back(it->path().string());
            }
            // Directory order is unspecified; sorting gives the "defined twice" messages a stable
            // order.
            for (auto& [name, list] : index.paths) std::sort(list.begin(), list.end());
        }
    }
    const auto it = index.paths.find(fileName);
    return it == index.paths.end() ? std::vector<std::string>{} : it->second;
}
}  // namespace

void SetEffectShaderRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(EffectShaderIndexMutex());
    EffectShaderRootOverride() = root;
    // Forces a new search even when the same folder is set again, which is a way to pick up new
    // files.
    EffectShaderIndexState().built = false;
}

std::string EffectShaderRoot() {
    if (!EffectShaderRootOverride().empty()) return EffectShaderRootOverride();
    return ORVIK_EFFECT_LIBRARY_DIR;
}

namespace {
struct ShaderVariantRegistry {
    std::mutex mutex;
    std::map<std::string, ShaderVariantDecl> variants;
};
// Built on first use, so registrations made by static initialisers of other source files find it
// ready.
ShaderVariantRegistry& VariantRegistry() {
    static ShaderVariantRegistry registry;
    return registry;
}
// Hands out a copy, so the caller can use the declaration after the lock is released.
std::optional<ShaderVariantDecl> FindShaderVariant(const std::string& name) {
    ShaderVariantRegistry& r = VariantRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.variants.find(name);
    if (it == r.variants.end()) return std::nullopt;
    return it->second;
}

// "ETEffect_<key>" for a name with a character outside ASCII and a "<d>_<d>_<d>" run, else "".
std::string AsciiEffectFileStem(const std::string& name) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the comparison.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return {};
    static const std::regex kKey("[0-9]+_[0-9]+_[0-9]+");
    std::smatch match;
    if (!std::regex_search(name, match, kKey)) return {};
    return "ETEffect_" + match.str(0);
}

// The files of a name: in the shader root, then in the effect library.
std::vector<std::string> OwnShaderFiles(const std::string& name, const char* extension) {
    const std::string inRoot = ShaderRoot() + "/" + name + extension;
    std::vector<std::string> found = EffectLibraryPaths(name + extension);
    std::error_code ec;
    // Put in front, so the shader-root file is the first one that error messages name.
    if (std::filesystem::is_regular_file(inRoot, ec)) found.insert(found.begin(), inRoot);
    return found;
}
}  // namespace

// Keeps variants one level deep: a base may not itself be a variant, and a name already used as a
// base may not become one. Both directions are checked because registrations can arrive in any
// order. ShaderFilePath relies on this to end its recursion after one step.
bool RegisterShaderVariant(const std::string& name, const std::string& baseName, std::vector<ShaderDefine> defines) {
    ShaderVariantRegistry& r = VariantRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (name.empty() || baseName.empty() || name == baseName)
        throw GpuError("RegisterShaderVariant: '" + name + "' needs a base shader other than itself");
    if (r.variants.count(baseName))
        throw GpuError("RegisterShaderVariant: '" + name + "' names the variant '" + baseName + "' as its base");
    for (const auto& [other, decl] : r.variants)
        if (decl.baseName == name)
            throw GpuError("RegisterShaderVariant: '" + name + "' is the base of the variant '" + other + "'");
    ShaderVariantDecl decl{baseName, std::move(defines)};
    // emplace leaves an existing entry alone. Registering the same name again is accepted if the
    // base and the defines, in the same order, are equal; `decl` is copied rather than moved so
    // that it can still be compared.
    const auto [it, inserted] = r.variants.emplace(name, decl);
    if (!inserted && (it->second.baseName != decl.baseName || it->second.defines != decl.defines))
        throw GpuError("RegisterShaderVariant: '" + name + "' is registered twice, as variants of '" +
                       it->second.baseName + "' and '" + decl.baseName + "'");
    return true;
}

std::map<std::string, ShaderVariantDecl> ShaderVariants() {
    ShaderVariantRegistry& r = VariantRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.variants;
}

// Returns one path or throws when the name is ambiguous. The order is: files of that exact name,
// then a registered variant's base file, then the ASCII stem in the effect library. The returned
// path need not exist, so callers have to check that it opens.
std::string ShaderFilePath(const std::string& name, const char* extension) {
    const std::string inRoot = ShaderRoot() + "/" + name + extension;
    // Names with a folder ("Layer/LayerOutputProcess") are shader-root names only.
    if (name.empty() || name.find('/') != std::string::npos) return inRoot;
    std::vector<std::string> found = OwnShaderFiles(name, extension);
    // Variants apply to .shader files alone; a compute file of the same name is looked up as
    // usual.
    if (std::string(extension) == ".shader") {
        if (const auto variant = FindShaderVariant(name)) {
            // A variant has no file of its own, so a file with its name would make the meaning of
            // the name depend on lookup order.
            if (!found.empty())
                throw GpuError("Shader '" + name + "' is defined twice: " + found.front() + " and the variant of '" +
                               variant->baseName + "'");
            return ShaderFilePath(variant->baseName, extension);
        }
    }
    if (found.empty()) {
        const std::string stem = AsciiEffectFileStem(name);
        // Tried only when nothing has the exact name, so an ASCII-named file cannot clash with one
        // found under the real name.
        if (!stem.empty()) found = EffectLibraryPaths(stem + extension);
    }
    if (found.size() > 1) {
        std::string all;
        for (const std::string& path : found) all += (all.empty() ? "" : " and ") + path;
        throw GpuError("Shader '" + name + "' is defined twice: " + all);
    }
    // Not found anywhere: the shader-root path, which the not-found messages name.
    return found.empty() ? inRoot : found.front();
}

// ---- property ids, keywords, globals -----------------------------------------------------

namespace {

// An id is the index of its name in `names`, and `ids` is the reverse map; both grow together
// under the mutex. Entries are not removed, so ids stay valid across device restarts and can be
// kept by callers.
struct PropertyRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyRegistry& Registry() {
    static PropertyRegistry r;
    return r;
}

std::set<std::string>& GlobalKeywords() {
    static std::set<std::string> k;
    return k;
}

PropertySheet& GlobalSheet() {
    static PropertySheet s;
    return s;
}

std::map<std::string, std::shared_ptr<Shader>>& ShaderCache() {
    static std::map<std::string, std::shared_ptr<Shader>> cache;
    return cache;
}

}  // namespace

// Hands out ids from 0 upward in order of first use, so the number for a name can differ between
// runs and should not be stored outside the process.
int Shader::PropertyToID(const std::string& name) {
    PropertyRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    const int id = static_cast<int>(r.names.size());
    r.names.push_back(name);
    r.ids.emplace(name, id);
    return id;
}

std::string Shader::IDToPropertyName(int id) {
    PropertyRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // An unknown id gives a readable placeholder such as "#7" instead of an error, which suits its
    // use in messages.
    if (id < 0 || static_cast<size_t>(id) >= r.names.size()) return "#" + std::to_string(id);
    return r.names[static_cast<size_t>(id)];
}

void Shader::EnableKeyword(const std::string& keyword) { GlobalKeywords().insert(keyword); }
void Shader::DisableKeyword(const std::string& keyword) { GlobalKeywords().erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return GlobalKeywords().count(keyword) != 0; }

void Shader::SetGlobalFloat(int id, float v) { GlobalSheet().SetFloat(id, v); }
void Shader::SetGlobalInt(int id, int v) { GlobalSheet().SetInt(id, v); }
void Shader::SetGlobalVector(int id, const Vector4& v) { GlobalSheet().SetVector(id, v); }
void Shader::SetGlobalMatrix(int id, const Matrix4x4& m) { GlobalSheet().SetMatrix(id, m); }
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> t) { GlobalSheet().SetTexture(id, std::move(t)); }
void Shader::SetGlobalBuffer(int id, std::shared_ptr<ComputeBuffer> b) { GlobalSheet().SetBuffer(id, std::move(b)); }
float Shader::GetGlobalFloat(int id) { return GlobalSheet().GetFloat(id); }
Vector4 Shader::GetGlobalVector(int id) { return GlobalSheet().GetVector(id); }
const PropertySheet& Shader::globals() { return GlobalSheet(); }
void Shader::ClearGlobals() { GlobalSheet().Clear(); }

// Drops the cache's references only; a Shader still held elsewhere lives on and rebuilds its
// programs through the generation check in GetProgram. Global keywords and property ids are plain
// data and stay.
void detail::ClearShaderCaches() {
    ShaderCache().clear();
    // Global textures and buffers are GPU objects of this device.
    GlobalSheet().Clear();
}

// ---- GLSL generation and compilation -----------------------------------------------------

namespace {

// GLSL ES has no default precision for most sampler types, nor for float in fragment shaders, so
// declarations without a precision would not compile.
std::string Precision(const std::string& version) {
    std::string s =
        "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
        "precision highp sampler2DArray;\nprecision highp sampler3D;\nprecision highp samplerCube;\n";
    // Image types do not exist in GLSL ES 3.00, where naming them here would be an error.
    if (version != "300 es") s += "precision highp image2D;\nprecision highp image2DArray;\n";
    return s;
}

std::string Join(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += sep;
        s += v[i];
    }
    return s;
}

std::string VariantText(const std::vector<std::string>& variant) {
    return variant.empty() ? std::string("<no keywords>") : Join(variant, " ");
}

// Replaces the source-string numbers of log lines ("N:line") by the files they stand for:
// 0 the shader file, N > 0 the N-th file its #include lines expanded.
std::string MapLog(const std::string& log, const std::vector<std::string>& files) {
    // Mesa: "0:12(5): error: ..."; others: "ERROR: 0:12: ...". With #line directives the
    // numbers are already lines of those files.
    static const std::regex paren(R"((^|[^0-9])(\d+):(\d+)\((\d+)\))");
    static const std::regex colon(R"((^|[^0-9])(\d+):(\d+):)");
    // Copies the text between matches unchanged and rewrites just the matched position. With the
    // file list {"a.shader"}, "ERROR: 0:12: x" becomes "ERROR: a.shader:12: x".
    auto replace = [&files](const std::string& text, const std::regex& re, bool withColumn) {
        std::string out;
        auto last = text.cbegin();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // std::stoul could throw on a very long digit run, so more than 6 digits counts as an
            // unknown file and the text stays as it was.
            const size_t n = m[2].length() <= 6 ? static_cast<size_t>(std::stoul(m[2].str())) : files.size();
            out.append(last, m[0].first);
            // The pattern also consumes the character before the number, so it has to be written
            // back.
            out += m[1].str();
            if (n < files.size()) out += files[n] + ":" + m[3].str() + (withColumn ? "(" + m[4].str() + ")" : ":");
            else out += m[0].str().substr(m[1].length());
            last = m[0].second;
        }
        out.append(last, text.cend());
        return out;
    };
    // A position with a column has "(" after the line number, where the second pattern wants ":",
    // so the two passes do not rewrite the same position.
    return replace(replace(log, paren, true), colon, false);
}

const char* StageName(GLenum stage) {
    switch (stage) {
        case GL_VERTEX_SHADER: return "vertex";
        case GL_FRAGMENT_SHADER: return "fragment";
        case GL_COMPUTE_SHADER: return "compute";
        default: return "shader";
    }
}

// Decides which uniforms Reflect gives a texture unit. A sampler type absent from this list would
// be recorded as a plain value and get no unit.
bool IsSamplerType(GLenum t) {
    switch (t) {
        case GL_SAMPLER_2D: case GL_SAMPLER_3D: case GL_SAMPLER_CUBE: case GL_SAMPLER_2D_SHADOW:
        case GL_SAMPLER_2D_ARRAY: case GL_SAMPLER_2D_ARRAY_SHADOW: case GL_SAMPLER_CUBE_SHADOW:
        case GL_INT_SAMPLER_2D: case GL_INT_SAMPLER_3D: case GL_INT_SAMPLER_CUBE: case GL_INT_SAMPLER_2D_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_2D: case GL_UNSIGNED_INT_SAMPLER_3D: case GL_UNSIGNED_INT_SAMPLER_CUBE:
        case GL_UNSIGNED_INT_SAMPLER_2D_ARRAY: case GL_SAMPLER_2D_MULTISAMPLE:
            return true;
        default: return false;
    }
}

bool IsImageType(GLenum t) {
    switch (t) {
        case GL_IMAGE_2D: case GL_IMAGE_3D: case GL_IMAGE_CUBE: case GL_IMAGE_2D_ARRAY:
        case GL_INT_IMAGE_2D: case GL_INT_IMAGE_3D: case GL_INT_IMAGE_CUBE: case GL_INT_IMAGE_2D_ARRAY:
        case GL_UNSIGNED_INT_IMAGE_2D: case GL_UNSIGNED_INT_IMAGE_3D: case GL_UNSIGNED_INT_IMAGE_CUBE:
        case GL_UNSIGNED_INT_IMAGE_2D_ARRAY:
            return true;
        default: return false;
    }
}

}  // namespace

// Declares every property the same way for both stages, as the linker requires. An array named in
// `buffered` goes into a std140 block called "<name>_Block", the name Reflect looks up later. The
// block has no instance name, so shader code still writes the array's own name wherever it is
// stored.
std::string UniformDeclarations(const ShaderSource& src, const std::set<std::string>& buffered) {
    std::ostringstream os;
    for (const ShaderPropertyDecl& p : src.properties) {
        const std::string arr = p.arraySize > 0 ? "[" + std::to_string(p.arraySize) + "]" : "";
        const bool block = p.arraySize > 0 && buffered.count(p.name) > 0;
        const std::string open = block ? "layout(std140) uniform " + p.name + "_Block { " : "uniform ";
        const std::string close = block ? "; };\n" : ";\n";
        switch (p.type) {
            case ShaderPropertyType::Float: os << "uniform float " << p.name << ";\n"; break;
            case ShaderPropertyType::Int: os << "uniform int " << p.name << ";\n"; break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: os << "uniform vec4 " << p.name << ";\n"; break;
            case ShaderPropertyType::Matrix: os << "uniform mat4 " << p.name << ";\n"; break;
            case ShaderPropertyType::Texture:
                // Each texture brings a companion vector along, which Reflect ties back to the
                // texture's id.
                os << "uniform sampler2D " << p.name << ";\nuniform vec4 " << p.name << "_TexelSize;\n";
                break;
            case ShaderPropertyType::FloatArray: os << open << "float " << p.name << arr << close; break;
            case ShaderPropertyType::VectorArray: os << open << "vec4 " << p.name << arr << close; break;
            case ShaderPropertyType::MatrixArray: os << open << "mat4 " << p.name << arr << close; break;
        }
    }
    return os.str();
}

GLuint CompileProgram(const std::vector<std::pair<GLenum, std::string>>& stages, const std::string& what,
                      const std::string& path) {
    // With a single file only source string 0 can be mapped in error logs.
    return CompileProgram(stages, what, std::vector<std::string>{path});
}

// Compiles and links, or throws with the driver's log translated to file names. The caller owns
// the returned program. Shader objects do not outlive the call, whichever way it ends.
GLuint CompileProgram(const std::vector<std::pair<GLenum, std::string>>& stages, const std::string& what,
                      const std::vector<std::string>& sourceFiles) {
    GpuDevice::Instance().RequireInitialized(("compiling " + what).c_str());
    // Errors left by earlier GL calls would otherwise be blamed on this program by a later check.
    ClearGlErrors();
    std::vector<GLuint> shaders;
    auto cleanup = [&] {
        for (GLuint s : shaders) glDeleteShader(s);
    };
    for (const auto& [stage, code] : stages) {
        const GLuint sh = glCreateShader(stage);
        if (!sh) {
            cleanup();
            throw GpuError(std::string("glCreateShader failed for ") + what + " (" + StageName(stage) + ")");
        }
        shaders.push_back(sh);
        const char* text = code.c_str();
        glShaderSource(sh, 1, &text, nullptr);
        glCompileShader(sh);
        GLint ok = GL_FALSE;
        glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            GLint len = 0;
            glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &len);
            // At least one byte, so that a driver reporting length 0 still leaves a valid string
            // to cut at the first NUL.
            std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
            glGetShaderInfoLog(sh, len, nullptr, log.data());
            log.resize(std::strlen(log.c_str()));
            cleanup();
            throw GpuError("glCompileShader failed for " + what + ", " + StageName(stage) + " stage:\n" +
                           MapLog(log, sourceFiles));
        }
    }
    const GLuint program = glCreateProgram();
    for (GLuint s : shaders) glAttachShader(program, s);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // GL defers deleting a shader while it is attached, so detaching first lets the cleanup free
    // them at once. The link status has been read already.
    for (GLuint s : shaders) glDetachShader(program, s);
    cleanup();
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(std::max(len, 1)), '\0');
        glGetProgramInfoLog(program, len, nullptr, log.data());
        log.resize(std::strlen(log.c_str()));
        glDeleteProgram(program);
        throw GpuError("glLinkProgram failed for " + what + ":\n" + MapLog(log, sourceFiles));
    }
    return program;
}

// Objects of a dead generation went away with their device, and their numbers may now belong to
// something else, so GL is called only while the generation is alive.
ShaderProgram::~ShaderProgram() {
    GpuDevice& dev = GpuDevice::Instance();
    if (dev.IsAlive(generation))
        for (const UniformBuffer& b : uniformBuffers)
            if (b.buffer) {
                dev.state().ForgetBuffer(b.buffer);
                glDeleteBuffers(1, &b.buffer);
            }
    if (program && dev.IsAlive(generation)) {
        dev.state().ForgetProgram(program);
        glDeleteProgram(program);
    }
}

// Asks the linked program what it really uses and stores it by property id, so setting values
// needs no name lookups. It makes the program current, since glUniform1i below acts on the current
// program. The pointers in `buffered` are needed only during the call.
void ShaderProgram::Reflect(const std::vector<const ShaderPropertyDecl*>& buffered) {
    generation = GpuDevice::Instance().generation();
    GlState& st = GpuDevice::Instance().state();
    st.UseProgram(program);
    GLint count = 0, maxLen = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLen);
    std::vector<char> buf(static_cast<size_t>(std::max(maxLen, 1)) + 1);
    std::vector<std::pair<std::string, Uniform>> found;
    for (GLint i = 0; i < count; ++i) {
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), static_cast<GLsizei>(buf.size()), &len, &size, &type, buf.data());
        std::string name(buf.data(), static_cast<size_t>(len));
        const GLint loc = glGetUniformLocation(program, name.c_str());
        if (loc < 0) continue;  // in a uniform block
        // GL reports an array as "name[0]"; properties are registered without the suffix.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
        // The renderer's own matrices and screen size get fixed fields and are left out of
        // `uniforms`, so they are not treated as material properties.
        if (name == "_ObjectToWorld") { locObjectToWorld = loc; continue; }
        if (name == "_MatrixV") { locMatrixV = loc; continue; }
        if (name == "_MatrixP") { locMatrixP = loc; continue; }
        if (name == "_MatrixVP") { locMatrixVP = loc; continue; }
        if (name == "_ScreenParams") { locScreenParams = loc; continue; }
        Uniform u;
        u.location = loc;
        u.type = type;
        u.count = size;
        if (IsSamplerType(type)) {
            u.kind = SlotKind::Sampler;
        } else if (IsImageType(type)) {
            u.kind = SlotKind::Image;
            GLint unit = 0;
            // OpenGL ES fixes image units by the layout qualifier in the shader and does not let
            // glUniform1i change them, so the unit is read rather than assigned.
            glGetUniformiv(program, loc, &unit);
            u.unit = unit;
        }
        found.emplace_back(std::move(name), std::move(u));
    }
    int unit = 0;
    static const std::string kTexel = "_TexelSize";
    for (auto& [name, u] : found) {
        if (u.kind == SlotKind::Value && name.size() > kTexel.size() &&
            name.compare(name.size() - kTexel.size(), kTexel.size(), kTexel) == 0 && u.type == GL_FLOAT_VEC4) {
            // Always derived from the texture of the base name, also when the sampler itself
            // is unused (and so optimised away).
            u.kind = SlotKind::TexelSize;
            // "_MainTex_TexelSize" is stored under the id of "_MainTex", so that whoever supplies
            // the texture also determines this value.
            u.id = Shader::PropertyToID(name.substr(0, name.size() - kTexel.size()));
        }
        if (u.id < 0) u.id = Shader::PropertyToID(name);
        if (u.kind == SlotKind::Sampler) {
            // Samplers get units 0, 1, 2 and so on in reported order and must stay below the
            // scratch unit, which is kept out of their range.
            if (unit >= GlState::kScratchUnit)
                throw GpuError(description + ": more than " + std::to_string(GlState::kScratchUnit) + " samplers");
            u.unit = unit++;
            // Set once here, as a program keeps its sampler units until it is linked again.
            glUniform1i(u.location, u.unit);
        }
        uniforms.push_back(std::move(u));
    }
    GLint blocksCount = 0;
    glGetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocksCount);
    for (GLint i = 0; i < blocksCount; ++i) {
        char name[256] = {};
        GLsizei len = 0;
        glGetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof(name), &len, name);
        const GLenum prop = GL_BUFFER_BINDING;
        GLint binding = 0;
        glGetProgramResourceiv(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &prop, 1, nullptr, &binding);
        // Storage buffers are matched by block name, and their binding points come from the shader
        // as they are.
        blocks.push_back({Shader::PropertyToID(std::string(name, static_cast<size_t>(len))), static_cast<GLuint>(binding)});
    }
    for (const ShaderPropertyDecl* p : buffered) {
        const GLuint index = glGetUniformBlockIndex(program, (p->name + "_Block").c_str());
        if (index == GL_INVALID_INDEX) continue;  // not used by this program
        UniformBuffer b;
        b.id = Shader::PropertyToID(p->name);
        // Counts only the blocks this program uses, so skipped ones leave no gaps in the binding
        // points.
        b.binding = static_cast<GLuint>(uniformBuffers.size());
        b.count = p->arraySize;
        // `floats` is the room one element takes in std140 and `components` the values it really
        // holds. A float array element fills 4 floats but carries 1, so 8 of them need 4 * 4 * 8 =
        // 128 bytes.
        b.floats = p->type == ShaderPropertyType::MatrixArray ? 16 : 4;
        b.components = p->type == ShaderPropertyType::MatrixArray ? 16 : p->type == ShaderPropertyType::VectorArray ? 4 : 1;
        glUniformBlockBinding(program, index, b.binding);
        glGenBuffers(1, &b.buffer);
        st.BindBuffer(GL_UNIFORM_BUFFER, b.buffer);
        // Allocates the storage without contents; values have to be uploaded before the block is
        // read.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(sizeof(float)) * b.floats * b.count, nullptr, GL_DYNAMIC_DRAW);
        uniformBuffers.push_back(std::move(b));
    }
    CheckGl("reflecting uniforms", [&] { return description; });
}

// ---- Shader ------------------------------------------------------------------------------

Shader::Shader(ShaderSource src) : src_(std::move(src)) {
    // Keeps propertyIds_ parallel to src_.properties, which FindPropertyDecl depends on.
    for (const ShaderPropertyDecl& p : src_.properties) propertyIds_.push_back(PropertyToID(p.name));
    // The device limits are known only after initialisation; a shader loaded earlier is placed by
    // its first GetProgram call.
    if (GpuDevice::Instance().IsInitialized()) PlaceUniforms();
}

namespace {

// vec4 slots of the default uniform block that a property takes; scalars are counted apart
// (four share a slot).
int UniformSlots(const ShaderPropertyDecl& p) {
    switch (p.type) {
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Int: return 0;
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector:
        case ShaderPropertyType::Texture: return 1;  // a texture's _TexelSize
        case ShaderPropertyType::Matrix: return 4;
        case ShaderPropertyType::FloatArray:
        // Without packing, each float of an array takes a whole slot, just like a vec4.
        case ShaderPropertyType::VectorArray: return p.arraySize;
        case ShaderPropertyType::MatrixArray: return 4 * p.arraySize;
    }
    return 0;
}

// Bytes of an array in a std140 block.
long long BlockBytes(const ShaderPropertyDecl& p) {
    // Equals what Reflect allocates: 16 floats of 4 bytes per matrix, 4 floats for other elements.
    // Widened before multiplying, so a large array size does not overflow int.
    return static_cast<long long>(p.arraySize) * (p.type == ShaderPropertyType::MatrixArray ? 64 : 16);
}

}  // namespace

// Moves arrays out of the default uniform block until the rest fits the device. With room for 224
// slots, a vec4[200] and a float[64] need 17 + 200 + 64 = 281; moving the larger leaves 81, and
// the smaller stays a plain uniform. The result holds for all passes and variants of the shader.
void Shader::PlaceUniforms() {
    if (placed_) return;
    const GpuDevice::UniformLimits limits = GpuDevice::Instance().GetUniformLimits();
    int scalars = 0;
    long long slots = 4 * 4 + 1;  // _ObjectToWorld, _MatrixV, _MatrixP, _MatrixVP, _ScreenParams
    std::vector<const ShaderPropertyDecl*> arrays;
    for (const ShaderPropertyDecl& p : src_.properties) {
        if (p.type == ShaderPropertyType::Float || p.type == ShaderPropertyType::Int) ++scalars;
        slots += UniformSlots(p);
        if (p.arraySize > 0) arrays.push_back(&p);
    }
    // Rounds up to whole slots: 5 scalars take (5 + 3) / 4 = 2.
    slots += (scalars + 3) / 4;
    // The largest arrays go first so that few blocks are used up. The stable sort keeps
    // declaration order among equals, which makes the choice repeatable.
    std::stable_sort(arrays.begin(), arrays.end(), [](const ShaderPropertyDecl* a, const ShaderPropertyDecl* b) {
        return UniformSlots(*a) > UniformSlots(*b);
    });
    std::set<std::string> buffered;
    std::string unplaced;
    for (const ShaderPropertyDecl* p : arrays) {
        if (slots <= limits.vectors) break;
        // An array too big for a block is skipped, not fatal: smaller ones after it may still free
        // enough slots. The names collected here only matter if the final check fails.
        if (BlockBytes(*p) > limits.blockBytes || static_cast<int>(buffered.size()) >= limits.blocks) {
            unplaced += (unplaced.empty() ? "" : ", ") + p->name + " (" + std::to_string(BlockBytes(*p)) + " bytes)";
            continue;
        }
        buffered.insert(p->name);
        slots -= UniformSlots(*p);
    }
    // Throws before anything is stored, so placed_ stays false and a later call repeats the check.
    if (slots > limits.vectors)
        throw GpuError("Shader '" + src_.name + "' (" + src_.path + "): its uniforms do not fit the device: " +
                       std::to_string(slots) + " vec4 slots of the default uniform block, " +
                       std::to_string(limits.vectors) + " allowed; uniform blocks hold " +
                       std::to_string(limits.blockBytes) + " bytes, " + std::to_string(limits.blocks) +
                       " per stage" + (unplaced.empty() ? "" : "; no block for " + unplaced));
    // BuildStage and GetProgram both read this set, which keeps the declared blocks and the
    // reflected buffers in step.
    buffered_ = std::move(buffered);
    placed_ = true;
}

// Parser errors are rethrown as GpuError, so callers have one type to catch. The result is not put
// into the cache; Find does that.
std::shared_ptr<Shader> Shader::FromSource(const std::string& text, const std::string& name, const std::string& path) {
    try {
        ShaderSource src = ParseShaderFile(text, name, path);
        if (src.passes.empty())
            throw GpuError("Shader '" + name + "' (" + path + ") has no #pass section (compute files load with ComputeShader::Find)");
        return std::shared_ptr<Shader>(new Shader(std::move(src)));
    } catch (const ShaderParseError& e) {
        throw GpuError("Shader '" + name + "': " + e.what());
    }
}

// Caches under the requested name, so a variant and its base are separate Shader objects even
// though they read the same file. A failed load throws before anything is cached, and the next
// call tries again.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& cache = ShaderCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = ShaderFilePath(name, ".shader");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GpuError("Shader::Find: shader '" + name + "' not found: cannot open " + path);
    std::ostringstream os;
    os << in.rdbuf();
    std::shared_ptr<Shader> shader;
    if (const auto variant = FindShaderVariant(name)) {
        try {
            ShaderSource src = ParseShaderFile(os.str(), name, path);
            if (src.passes.empty())
                throw GpuError("Shader '" + name + "' (" + path + ") has no #pass section");
            // Nothing else differs from the base: the text is the same, and BuildStage writes
            // these defines ahead of it.
            src.defines = variant->defines;
            shader = std::shared_ptr<Shader>(new Shader(std::move(src)));
        } catch (const ShaderParseError& e) {
            throw GpuError("Shader '" + name + "': " + e.what());
        }
    } else {
        shader = FromSource(os.str(), name, path);
    }
    cache.emplace(name, shader);
    return shader;
}

// Returns the first pass of that name, or -1 when there is none.
int Shader::FindPass(const std::string& passName) const {
    for (size_t i = 0; i < src_.passes.size(); ++i)
        if (src_.passes[i].name == passName) return static_cast<int>(i);
    return -1;
}

// The pointer refers into this shader's own source and is valid as long as the shader; null means
// the id is not declared here.
const ShaderPropertyDecl* Shader::FindPropertyDecl(int id) const {
    for (size_t i = 0; i < propertyIds_.size(); ++i)
        if (propertyIds_[i] == id) return &src_.properties[i];
    return nullptr;
}

bool Shader::DeclaresKeyword(const std::string& keyword) const {
    for (const auto& set : src_.keywordSets)
        if (std::find(set.begin(), set.end(), keyword) != set.end()) return true;
    return false;
}

// Picks at most one keyword per set. A keyword of the material beats a global one, and within each
// the set's own order decides: for the set {A, B} with B on the material and A global, the result
// is B.
std::vector<std::string> Shader::SelectVariant(const std::set<std::string>& materialKeywords) const {
    std::vector<std::string> out;
    const auto& globals = GlobalKeywords();
    for (const auto& set : src_.keywordSets) {
        const std::string* chosen = nullptr;
        for (const auto& k : set)
            if (materialKeywords.count(k)) { chosen = &k; break; }
        if (!chosen)
            for (const auto& k : set)
                if (globals.count(k)) { chosen = &k; break; }
        if (chosen) out.push_back(*chosen);
    }
    // The order of the sets must not matter, since GetProgram joins the list into its cache key
    // and each different text would be compiled again.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// GLSL ES accepts #extension directives only before the first non-preprocessor token, so the
// stage's own #extension lines (written at the start of a line, outside #if blocks) move up
// behind #version; each one leaves an empty line so #line numbering stays right.
std::string HoistExtensions(const std::string& code, std::string& hoisted) {
    std::string out;
    out.reserve(code.size());
    size_t pos = 0;
    while (pos < code.size()) {
        size_t end = code.find('\n', pos);
        // The newline belongs to the line, so the pieces add up to the original text.
        const size_t next = end == std::string::npos ? code.size() : end + 1;
        const std::string line = code.substr(pos, next - pos);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 10, "#extension") == 0) {
            hoisted += line;
            // A last line without a newline would otherwise run into the next directive.
            if (hoisted.back() != '\n') hoisted += '\n';
            out += '\n';
        } else {
            out += line;
        }
        pos = next;
    }
    return out;
}

}  // namespace

// Writes one complete stage. The order is fixed by GLSL: version first, then extensions, then
// macros and precision, then declarations, and the shader's own code last, where it can use all of
// them.
std::string Shader::BuildStage(const ShaderPassSource& pass, GLenum stage, const std::vector<std::string>& variant,
                               bool instancing) const {
    std::string extensions;
    // Extensions of the common code go into both stages; those of a stage's own code only into
    // that stage.
    const std::string common = HoistExtensions(src_.commonCode, extensions);
    const std::string stageCode = stage == GL_VERTEX_SHADER
                                      ? (pass.vertexCode ? HoistExtensions(*pass.vertexCode, extensions) : std::string())
                                      : HoistExtensions(pass.fragmentCode, extensions);
    // A fragment stage that asks for GL_EXT_shader_framebuffer_fetch reads the target's pixel
    // through an inout fragColor where the driver offers the extension.
    const bool fetch = stage == GL_FRAGMENT_SHADER &&
                       extensions.find("GL_EXT_shader_framebuffer_fetch") != std::string::npos;
    std::ostringstream os;
    os << "#version " << src_.glslVersion << "\n";
    os << extensions;
    os << (stage == GL_VERTEX_SHADER ? "#define ORVIK_VERTEX 1\n" : "#define ORVIK_FRAGMENT 1\n");
    if (instancing) os << "#define ORVIK_INSTANCING 1\n";
    for (const auto& k : variant) os << "#define " << k << " 1\n";
    // Written after the keywords, so a variant's defines are visible to the common code and to
    // both stages.
    for (const auto& [define, value] : src_.defines) os << "#define " << define << " " << value << "\n";
    os << Precision(src_.glslVersion);
    os << UniformDeclarations(src_, buffered_);
    os << "uniform mat4 _ObjectToWorld;\nuniform mat4 _MatrixV;\nuniform mat4 _MatrixP;\nuniform mat4 _MatrixVP;\n"
          "uniform vec4 _ScreenParams;\n";
    if (stage == GL_VERTEX_SHADER) {
        os << "layout(location = 0) in vec3 a_position;\nlayout(location = 1) in vec2 a_uv;\n"
              "layout(location = 2) in vec4 a_color;\nlayout(location = 3) in vec3 a_normal;\n"
              "layout(location = 4) in vec2 a_uv1;\nlayout(location = 9) in vec2 a_uv2;\n"
              "layout(location = 10) in vec2 a_uv3;\n";
        // A mat4 attribute takes four consecutive locations, here 5 to 8, which is why the extra
        // texture coordinates sit at 9 and 10.
        if (instancing) os << "layout(location = 5) in mat4 a_instanceMatrix;\n";
        os << "out vec2 v_uv;\nout vec4 v_color;\nout vec3 v_normal;\nout vec3 v_worldPos;\n";
        // Custom vertex code that calls this function works with and without instancing; using
        // _ObjectToWorld directly would ignore the instance matrix.
        os << "mat4 orvik_ObjectToWorld() { return _ObjectToWorld" << (instancing ? " * a_instanceMatrix" : "")
           << "; }\n";
    } else {
        // These must match the vertex stage's outputs in name and type, or linking fails.
        os << "in vec2 v_uv;\nin vec4 v_color;\nin vec3 v_normal;\nin vec3 v_worldPos;\n";
        if (fetch) {
            os << "#ifdef GL_EXT_shader_framebuffer_fetch\nlayout(location = 0) inout vec4 fragColor;\n#else\n"
                  "layout(location = 0) out vec4 fragColor;\n#endif\n";
        } else {
            os << "layout(location = 0) out vec4 fragColor;\n";
        }
    }
    // Restarts line counting at the place in the shader file. The 0 is the source-string number
    // that MapLog turns into the first entry of sourceFiles.
    if (!common.empty()) os << "#line " << src_.commonLine << " 0\n" << common << "\n";
    if (stage == GL_VERTEX_SHADER) {
        // A pass without vertex code gets the default main below, which transforms the position
        // and passes uv, colour and normal on.
        if (pass.vertexCode) {
            os << "#line " << pass.vertexLine << " 0\n" << stageCode << "\n";
        } else {
            os << "void main() {\n"
                  "    mat4 m = orvik_ObjectToWorld();\n"
                  "    vec4 wp = m * vec4(a_position, 1.0);\n"
                  "    v_worldPos = wp.xyz;\n"
                  "    v_uv = a_uv;\n"
                  "    v_color = a_color;\n"
                  "    v_normal = mat3(m) * a_normal;\n"
                  "    gl_Position = _MatrixVP * wp;\n"
                  "}\n";
        }
    } else {
        os << "#line " << pass.fragmentLine << " 0\n" << stageCode << "\n";
    }
    return os.str();
}

// Returns the cached program or builds it. The variant should come from SelectVariant, whose
// sorted order the key relies on. The reference stays valid while other programs are added,
// because the map owns each through a unique_ptr, but not after the same key is rebuilt for a new
// device generation.
ShaderProgram& Shader::GetProgram(int pass, const std::vector<std::string>& variant, bool instancing) {
    if (pass < 0 || pass >= passCount())
        throw GpuError("Shader '" + src_.name + "' (" + src_.path + "): pass " + std::to_string(pass) +
                       " out of range (" + std::to_string(passCount()) + " passes)");
    // Pass 1 with keywords A and B, instanced, gives "1|A B|I".
    std::string key = std::to_string(pass) + "|" + Join(variant, " ") + (instancing ? "|I" : "");
    auto it = programs_.find(key);
    if (it != programs_.end() && GpuDevice::Instance().IsAlive(it->second->generation)) return *it->second;
    const ShaderPassSource& p = src_.passes[static_cast<size_t>(pass)];
    const std::string what = "Shader '" + src_.name + "' (" + src_.path + ") pass " + std::to_string(pass) +
                             (p.name.empty() ? "" : " '" + p.name + "'") + " variant " + VariantText(variant) +
                             (instancing ? " instanced" : "");
    // Has to come before BuildStage, which reads the placement to choose between plain uniforms
    // and blocks.
    PlaceUniforms();
    auto prog = std::make_unique<ShaderProgram>();
    prog->description = what;
    prog->program = CompileProgram({{GL_VERTEX_SHADER, BuildStage(p, GL_VERTEX_SHADER, variant, instancing)},
                                    {GL_FRAGMENT_SHADER, BuildStage(p, GL_FRAGMENT_SHADER, variant, instancing)}},
                                   what, src_.sourceFiles);
    // Set before Reflect can throw, so the destructor then recognises the program as alive and
    // deletes it.
    prog->generation = GpuDevice::Instance().generation();
    std::vector<const ShaderPropertyDecl*> buffered;
    for (const ShaderPropertyDecl& decl : src_.properties)
        if (buffered_.count(decl.name)) buffered.push_back(&decl);
    prog->Reflect(buffered);
    ShaderProgram& ref = *prog;
    // Stored only after reflection succeeded, so a failed build is not cached. It replaces an
    // entry of a dead generation, whose destructor then makes no GL deletions.
    programs_[key] = std::move(prog);
    return ref;
}

}  // namespace orvik::gpu
