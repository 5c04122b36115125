#pragma once
// Parsed form of one shader file under resources/shaders/ (see resources/shaders/README.md).
// The parser (ShaderFileParser) produces it from text; the GPU layer turns it into
// GLSL ES programs, one per pass and keyword variant, compiled on first use.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::gpu {

enum class ShaderPropertyType { Float, Int, Color, Vector, Matrix, Texture, FloatArray, VectorArray, MatrixArray };

struct ShaderPropertyDecl {
    std::string name;               // e.g. "_MainTex"
    ShaderPropertyType type = ShaderPropertyType::Float;
    int arraySize = 0;              // > 0 for the array types
    float defaults[16] = {};        // initial value(s): float/int in [0]; colour/vector in [0..3]; matrix column-major
    std::string textureDefault;     // textures: "black", "white", "gray" or "bump" ("black" when not given)
    int line = 0;                   // source line of the declaration, for error messages
};

enum class BlendFactor { Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
                         DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha };
enum class BlendOp { Add, Subtract, ReverseSubtract, Min, Max };
enum class CompareFunc { Always, Never, Less, LEqual, Equal, GEqual, Greater, NotEqual };
enum class CullMode { Off, Back, Front };

struct BlendState {
    bool enabled = false;
    BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
    BlendOp colorOp = BlendOp::Add, alphaOp = BlendOp::Add;
};

struct ShaderPassSource {
    int index = 0;
    std::string name;               // optional "name=" of the pass
    BlendState blend;
    CompareFunc zTest = CompareFunc::Always;
    bool zWrite = false;
    CullMode cull = CullMode::Off;
    uint8_t colorMask = 0xF;        // bit 0 R, 1 G, 2 B, 3 A
    // Non-empty: the mask comes from this integer property at draw time instead (R 8, G 4,
    // B 2, A 1; only the low four bits count) and the previous mask is restored after the draw.
    std::string colorMaskProperty;
    std::optional<std::string> vertexCode;   // absent: the shared full-screen / mesh vertex stage
    std::string fragmentCode;
    int vertexLine = 0;             // first source line of each code block, for error messages
    int fragmentLine = 0;
};

struct ComputeKernelSource {
    std::string name;               // kernel name used by FindKernel
    int localSize[3] = {1, 1, 1};
    std::string code;
    int line = 0;
};

struct ShaderSource {
    std::string name;               // shader name, e.g. "Layer/LayerOutputProcess"
    std::string path;               // file it was read from
    // Files the code came from, indexed by the source-string number of the #line directives
    // around included code: [0] is `path`, [i] the i-th distinct file #include expanded.
    std::vector<std::string> sourceFiles;
    std::string glslVersion = "300 es";      // "300 es", "310 es" or "320 es"
    std::vector<ShaderPropertyDecl> properties;
    std::vector<std::vector<std::string>> keywordSets;  // each #keywords line is one set; every set also has an implicit "off"
    // "#define <name> <value>" lines every stage gets after the keyword defines: the constants
    // of a shader variant (RegisterShaderVariant), empty for a shader read from its own file.
    std::vector<std::pair<std::string, std::string>> defines;
    std::string commonCode;         // shared by every stage of every pass / kernel
    int commonLine = 0;
    std::vector<ShaderPassSource> passes;
    std::vector<ComputeKernelSource> kernels;   // compute files only
};

}  // namespace orvik::gpu
