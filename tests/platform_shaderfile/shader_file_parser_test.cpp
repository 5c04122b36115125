/*
 * Feeds shader texts held in strings to ParseShaderFile and checks either the ShaderSource it
 * returns or the ShaderParseError it throws. The accepted texts run from a single pass that relies
 * on defaults to a file with properties, keywords, shared code and two passes, followed by blend
 * states, colour masks, compute kernels and preprocessor lines. The rejected texts sit in one
 * table that pairs each with the line and message it must report. Lines are counted from 1 over
 * the whole text, and code blocks keep the line of their first code line, so many expected numbers
 * depend on the exact layout of the strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gpu/ShaderFileParser.h"

namespace orvik::gpu::shader_file_parser_test {
namespace {

// Only a label here: the text is passed in directly, and the path is expected back in the result
// and at the front of error messages.
const std::string kPath = "resources/shaders/Test/Sample.shader";

// Fixes the name and path so that the tests differ only in the text.
ShaderSource Parse(const std::string& text) { return ParseShaderFile(text, "Test/Sample", kPath); }

TEST(ShaderFileParser, MinimalFileGetsDefaults) {
    const ShaderSource s = Parse("#pass 0\nvoid main() { o = vec4(1.0); }\n");
    EXPECT_EQ(s.name, "Test/Sample");
    EXPECT_EQ(s.path, kPath);
    // The version used when the text has no #version line.
    EXPECT_EQ(s.glslVersion, "300 es");
    ASSERT_EQ(s.passes.size(), 1u);
    const ShaderPassSource& p = s.passes[0];
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(p.fragmentCode, "void main() { o = vec4(1.0); }\n");
    EXPECT_EQ(p.fragmentLine, 2);
    // An absent vertex section is told apart from an empty one, which is an error in the table of
    // malformed files.
    EXPECT_FALSE(p.vertexCode.has_value());
    EXPECT_FALSE(p.blend.enabled);
    EXPECT_EQ(p.zTest, CompareFunc::Always);
    EXPECT_FALSE(p.zWrite);
    EXPECT_EQ(p.cull, CullMode::Off);
    // Four bits, one per colour channel, all on.
    EXPECT_EQ(p.colorMask, 0xF);
    EXPECT_TRUE(s.properties.empty());
    EXPECT_TRUE(s.keywordSets.empty());
    EXPECT_TRUE(s.kernels.empty());
}

TEST(ShaderFileParser, FullFileRoundTripsEveryField) {
    // The numbers at the right are the line numbers within this text, and the expectations below
    // rely on them. Adding or removing a line shifts every later one.
    const std::string text =
        "// A two-pass blur\n"                                               // 1
        "#version 310 es\n"                                                  // 2
        "#property _MainTex texture white\n"                                 // 3
        "#property _Noise texture\n"                                         // 4
        "#property _Intensity float 0.75\n"                                  // 5
        "#property _Iterations int -3\n"                                     // 6
        "#property _Tint color 1 0.5 0.25 1\n"                               // 7
        "#property _Offset vector 1e-3 -2 +3 4.5\n"                          // 8
        "#property _Mat matrix\n"                                            // 9
        "#property _Weights float[16]\n"                                     // 10
        "#property _Points vector[4]\n"                                      // 11
        "#property _Bones matrix[2]   // skinning\n"                         // 12
        "\n"                                                                 // 13
        "#keywords _DEBUG_ON\n"                                              // 14
        "#keywords _MODE_A _MODE_B\n"                                        // 15
        "#common            // shared code\n"                                // 16
        "#define TAPS 4\n"                                                   // 17
        "vec4 tap(vec2 uv) { return texture(_MainTex, uv); }\n"              // 18
        "#pass 0 name=Horizontal blend=off ztest=always zwrite=off cull=off colormask=rgba  // h\n"  // 19
        "#ifdef _DEBUG_ON\n"                                                 // 20
        "// debug colour\n"                                                  // 21
        "#endif\n"                                                           // 22
        "void main() { o = tap(uv); }\n"                                     // 23
        "#pass 1 blend=alpha blendop=max ztest=lequal zwrite=on cull=back colormask=rb\n"  // 24
        "#vertex\n"                                                          // 25
        "void main() { gl_Position = vec4(0.0); }\n"                         // 26
        "#fragment\n"                                                        // 27
        "  #if TAPS > 2\n"                                                   // 28
        "void main() { o = vec4(0.0); }\n"                                   // 29
        "  #endif\n";                                                        // 30
    const ShaderSource s = Parse(text);
    EXPECT_EQ(s.glslVersion, "310 es");

    // One row per #property line, in file order. `defaults` lists only the leading values; the
    // remaining slots are expected to be zero.
    struct Expected {
        const char* name;
        ShaderPropertyType type;
        int arraySize;
        std::vector<float> defaults;
        const char* texture;
        int line;
    };
    // Covers what is filled in when values are left out: a texture becomes "black" and a matrix
    // the identity, while arrays carry a size and no values. Signs and exponents are accepted, so
    // "+3" reads as 3 and "1e-3" as 0.001.
    const Expected props[] = {
        {"_MainTex", ShaderPropertyType::Texture, 0, {}, "white", 3},
        {"_Noise", ShaderPropertyType::Texture, 0, {}, "black", 4},
        {"_Intensity", ShaderPropertyType::Float, 0, {0.75f}, "", 5},
        {"_Iterations", ShaderPropertyType::Int, 0, {-3}, "", 6},
        {"_Tint", ShaderPropertyType::Color, 0, {1, 0.5f, 0.25f, 1}, "", 7},
        {"_Offset", ShaderPropertyType::Vector, 0, {1e-3f, -2, 3, 4.5f}, "", 8},
        {"_Mat", ShaderPropertyType::Matrix, 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "", 9},
        {"_Weights", ShaderPropertyType::FloatArray, 16, {}, "", 10},
        {"_Points", ShaderPropertyType::VectorArray, 4, {}, "", 11},
        {"_Bones", ShaderPropertyType::MatrixArray, 2, {}, "", 12},
    };
    // Stops the test on a mismatch, since the loop indexes the parsed list by the size of the
    // expected one.
    ASSERT_EQ(s.properties.size(), std::size(props));
    for (size_t i = 0; i < std::size(props); ++i) {
        const ShaderPropertyDecl& p = s.properties[i];
        const Expected& e = props[i];
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.type, e.type) << e.name;
        EXPECT_EQ(p.arraySize, e.arraySize) << e.name;
        EXPECT_EQ(p.textureDefault, e.texture) << e.name;
        EXPECT_EQ(p.line, e.line) << e.name;
        // Checks the unused slots as well: _Intensity must give 0.75 in slot 0 and 0 in slots 1 to
        // 15.
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(p.defaults[k], k < int(e.defaults.size()) ? e.defaults[k] : 0.0f) << e.name << "[" << k << "]";
    }

    ASSERT_EQ(s.keywordSets.size(), 2u);
    // Each #keywords line makes a set of its own, so _DEBUG_ON is not merged with the two _MODE_
    // words.
    EXPECT_EQ(s.keywordSets[0], std::vector<std::string>({"_DEBUG_ON"}));
    EXPECT_EQ(s.keywordSets[1], std::vector<std::string>({"_MODE_A", "_MODE_B"}));

    // The comment after #common on the directive line is dropped and is not taken for an argument.
    // The code begins on the next line, 17.
    EXPECT_EQ(s.commonCode, "#define TAPS 4\nvec4 tap(vec2 uv) { return texture(_MainTex, uv); }\n");
    EXPECT_EQ(s.commonLine, 17);

    ASSERT_EQ(s.passes.size(), 2u);
    const ShaderPassSource& p0 = s.passes[0];
    EXPECT_EQ(p0.name, "Horizontal");
    EXPECT_FALSE(p0.blend.enabled);
    EXPECT_EQ(p0.colorMask, 0xF);
    EXPECT_FALSE(p0.vertexCode.has_value());
    // Unlike comments on directive lines, those inside code are kept, and so are the GLSL
    // conditionals. Removing either would change the text or its line count.
    EXPECT_EQ(p0.fragmentCode, "#ifdef _DEBUG_ON\n// debug colour\n#endif\nvoid main() { o = tap(uv); }\n");
    EXPECT_EQ(p0.fragmentLine, 20);

    const ShaderPassSource& p1 = s.passes[1];
    EXPECT_EQ(p1.index, 1);
    // The name option may be left out, in which case the name is empty.
    EXPECT_TRUE(p1.name.empty());
    EXPECT_TRUE(p1.blend.enabled);
    // The single word "alpha" sets the factors for colour and alpha alike, and one blendop sets
    // both operations.
    EXPECT_EQ(p1.blend.srcColor, BlendFactor::SrcAlpha);
    EXPECT_EQ(p1.blend.dstColor, BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(p1.blend.srcAlpha, BlendFactor::SrcAlpha);
    EXPECT_EQ(p1.blend.dstAlpha, BlendFactor::OneMinusSrcAlpha);
    EXPECT_EQ(p1.blend.colorOp, BlendOp::Max);
    EXPECT_EQ(p1.blend.alphaOp, BlendOp::Max);
    EXPECT_EQ(p1.zTest, CompareFunc::LEqual);
    EXPECT_TRUE(p1.zWrite);
    EXPECT_EQ(p1.cull, CullMode::Back);
    // Red is bit 0 and blue is bit 2, so "rb" gives 0x5.
    EXPECT_EQ(p1.colorMask, 0x1 | 0x4);
    // Must hold before the optional is dereferenced on the next line.
    ASSERT_TRUE(p1.vertexCode.has_value());
    EXPECT_EQ(*p1.vertexCode, "void main() { gl_Position = vec4(0.0); }\n");
    EXPECT_EQ(p1.vertexLine, 26);
    // The indentation of the #if lines is kept as written.
    EXPECT_EQ(p1.fragmentCode, "  #if TAPS > 2\nvoid main() { o = vec4(0.0); }\n  #endif\n");
    EXPECT_EQ(p1.fragmentLine, 28);
}

TEST(ShaderFileParser, BlendStatesFromPresetsAndFactors) {
    using F = BlendFactor;
    // Each row gives the pass options and the state they must produce. Two factors serve colour
    // and alpha alike, while four give alpha its own pair, as in the row that ends in
    // Zero,SrcColor. The mask has r = 1, g = 2, b = 4 and a = 8 and the order of the letters does
    // not matter: "ag" is 0xA and "abgr" is 0xF. The word "0" masks out every channel.
    const struct {
        const char* options;
        bool enabled;
        F srcC, dstC, srcA, dstA;
        BlendOp op;
        uint8_t mask;
    } cases[] = {
        {"blend=off", false, F::One, F::Zero, F::One, F::Zero, BlendOp::Add, 0xF},
        {"blend=premultiplied", true, F::One, F::OneMinusSrcAlpha, F::One, F::OneMinusSrcAlpha, BlendOp::Add, 0xF},
        {"blend=add blendop=revsub", true, F::One, F::One, F::One, F::One, BlendOp::ReverseSubtract, 0xF},
        {"blend=multiply colormask=0", true, F::DstColor, F::Zero, F::DstColor, F::Zero, BlendOp::Add, 0},
        {"blend=SrcAlpha,OneMinusSrcAlpha blendop=sub", true, F::SrcAlpha, F::OneMinusSrcAlpha, F::SrcAlpha,
         F::OneMinusSrcAlpha, BlendOp::Subtract, 0xF},
        {"blend=DstAlpha,OneMinusDstColor,Zero,SrcColor blendop=min colormask=ag", true, F::DstAlpha,
         F::OneMinusDstColor, F::Zero, F::SrcColor, BlendOp::Min, 0x2 | 0x8},
        {"blend=OneMinusSrcColor,DstColor colormask=abgr", true, F::OneMinusSrcColor, F::DstColor, F::OneMinusSrcColor,
         F::DstColor, BlendOp::Add, 0xF},
    };
    for (const auto& c : cases) {
        const ShaderSource s = Parse(std::string("#pass 0 ") + c.options + "\nvoid main() {}\n");
        // at() throws if the pass is missing, so the plain index further down is only reached when
        // the pass exists.
        const BlendState& b = s.passes.at(0).blend;
        // The rows share the checks below, so the options text is needed to tell which row failed.
        SCOPED_TRACE(c.options);
        EXPECT_EQ(b.enabled, c.enabled);
        // Checked for "off" too, where the factors must be One and Zero with Add, which amounts to
        // plain replacement.
        EXPECT_EQ(b.srcColor, c.srcC);
        EXPECT_EQ(b.dstColor, c.dstC);
        EXPECT_EQ(b.srcAlpha, c.srcA);
        EXPECT_EQ(b.dstAlpha, c.dstA);
        EXPECT_EQ(b.colorOp, c.op);
        EXPECT_EQ(b.alphaOp, c.op);
        EXPECT_EQ(s.passes[0].colorMask, c.mask);
    }
    // The words a pass may use for ztest, each parsed in a file of its own.
    const struct { const char* word; CompareFunc f; } tests[] = {
        {"always", CompareFunc::Always}, {"never", CompareFunc::Never},     {"less", CompareFunc::Less},
        {"lequal", CompareFunc::LEqual}, {"equal", CompareFunc::Equal},     {"gequal", CompareFunc::GEqual},
        {"greater", CompareFunc::Greater}, {"notequal", CompareFunc::NotEqual},
    };
    for (const auto& t : tests)
        EXPECT_EQ(Parse(std::string("#pass 0 ztest=") + t.word + "\nvoid main() {}\n").passes[0].zTest, t.f) << t.word;
}

TEST(ShaderFileParser, ColorMaskFromAnIntegerProperty) {
    const ShaderSource s = Parse(
        "#property _ColorMask int 15\n"
        "#pass 0 colormask=[_ColorMask]\nvoid main() {}\n"
        "#pass 1 colormask=rg\nvoid main() {}\n");
    ASSERT_EQ(s.passes.size(), 2u);
    // Square brackets mark a property name instead of channel letters, and the name is stored
    // without them. The property must be declared, and as an int, or the file is rejected, as the
    // malformed table shows.
    EXPECT_EQ(s.passes[0].colorMaskProperty, "_ColorMask");
    EXPECT_EQ(s.passes[0].colorMask, 0xF);  // the fixed mask stays the default
    EXPECT_TRUE(s.passes[1].colorMaskProperty.empty());
    // Red and green, 0x1 | 0x2. A mask given in letters leaves the property name empty.
    EXPECT_EQ(s.passes[1].colorMask, 0x3);
}

TEST(ShaderFileParser, ComputeKernelsAndWindowsLineEndings) {
    // Written with carriage returns before the newlines. They must reach neither the stored code
    // nor the last word of a directive, where "1\r" would not be a plain integer.
    const ShaderSource s = Parse(
        "#version 310 es\r\n"
        "#common\r\n"
        "layout(std430, binding = 0) buffer Data { float v[]; };\r\n"
        "#kernel CSMain 8 8 1\r\n"
        "void main() { v[0] = 1.0; }\r\n"
        "#kernel Reduce 64\r\n"
        "void main() { v[1] = 2.0; }\r\n");
    EXPECT_EQ(s.commonCode, "layout(std430, binding = 0) buffer Data { float v[]; };\n");
    // A file holds passes or kernels, not both, and this one has no #pass.
    EXPECT_TRUE(s.passes.empty());
    ASSERT_EQ(s.kernels.size(), 2u);
    EXPECT_EQ(s.kernels[0].name, "CSMain");
    EXPECT_EQ(s.kernels[0].localSize[0], 8);
    EXPECT_EQ(s.kernels[0].localSize[1], 8);
    EXPECT_EQ(s.kernels[0].localSize[2], 1);
    EXPECT_EQ(s.kernels[0].code, "void main() { v[0] = 1.0; }\n");
    EXPECT_EQ(s.kernels[0].line, 5);
    EXPECT_EQ(s.kernels[1].name, "Reduce");
    EXPECT_EQ(s.kernels[1].localSize[0], 64);
    // Sizes left out become 1, so "Reduce 64" means 64 by 1 by 1.
    EXPECT_EQ(s.kernels[1].localSize[1], 1);
    EXPECT_EQ(s.kernels[1].localSize[2], 1);
    EXPECT_EQ(s.kernels[1].line, 7);
}

TEST(ShaderFileParser, MalformedFilesNameTheLine) {
    // `reason` only has to occur somewhere in the message, so a row can quote just the telling
    // part. `line` is where the parser places the problem, which need not be the end of the text:
    // a repeated declaration is reported at the second one, while a section without code is
    // reported at the directive that opened it. For example, a pass with only a #vertex section
    // fails at its #pass line, 1, but an empty #vertex section at its own line, 2.
    const struct { const char* text; int line; const char* reason; } cases[] = {
        {"#pass 1\nvoid main() {}\n", 1, "pass index 1 out of order (expected 0)"},
        {"#pass 0\nvoid main() {}\n#pass 2\nvoid main() {}\n", 3, "out of order (expected 1)"},
        {"#pass x\nvoid main() {}\n", 1, "bad integer 'x'"},
        {"#property _A float\n#property _A int\n#pass 0\nvoid main() {}\n", 2, "'_A' declared twice (first at line 1)"},
        {"#property _A widget\n", 1, "unknown property type 'widget'"},
        {"#property _A float[]\n", 1, "bad integer"},
        {"#property _A texture[4]\n", 1, "unknown property type 'texture[4]'"},
        {"#property _A float[0]\n", 1, "array size"},
        {"#property _A float[4] 1\n", 1, "takes no initial values"},
        {"\n#property _A float 1.0x\n", 2, "bad number '1.0x'"},
        {"#property _A int 1.5\n", 1, "bad integer '1.5'"},
        {"#property _A float 1 2\n", 1, "takes one initial value"},
        {"#property _A color 1 1 1\n", 1, "four initial values"},
        {"#property _A matrix 1 0 0\n", 1, "sixteen initial values"},
        {"#property _A texture purple\n", 1, "unknown default texture 'purple'"},
        {"#property 9A float\n", 1, "bad property name '9A'"},
        {"#property _A\n", 1, "needs a name and a type"},
        {"#keywords A B\n#keywords C A\n", 2, "keyword 'A' declared twice"},
        {"#keywords\n", 1, "at least one keyword"},
        {"#version 330\n", 1, "unsupported #version '330'"},
        {"#version 300 es\n#version 310 es\n", 2, "#version given twice"},
        {"#shader Foo\n", 1, "unknown directive '#shader'"},
        {"#pass 0\nvoid main() {}\n#passes 1\n", 3, "unknown directive '#passes'"},
        {"#pass 0 blend=weird\nvoid main() {}\n", 1, "unknown blend mode 'weird'"},
        {"#pass 0 blend=SrcAlpha,Bogus\nvoid main() {}\n", 1, "unknown blend factor 'Bogus'"},
        {"#pass 0 blend=One,One,One\nvoid main() {}\n", 1, "needs two factors"},
        {"#pass 0 blendop=mul\nvoid main() {}\n", 1, "unknown blendop 'mul'"},
        {"#pass 0 ztest=sometimes\nvoid main() {}\n", 1, "unknown ztest 'sometimes'"},
        {"#pass 0 cull=sideways\nvoid main() {}\n", 1, "unknown cull mode 'sideways'"},
        {"#pass 0 zwrite=maybe\nvoid main() {}\n", 1, "unknown zwrite value 'maybe'"},
        {"#pass 0 colormask=rgbx\nvoid main() {}\n", 1, "bad colormask 'rgbx'"},
        {"#pass 0 colormask=rr\nvoid main() {}\n", 1, "repeats 'r'"},
        {"#pass 0 colormask=[_M]\nvoid main() {}\n", 1, "colormask property '_M' is not declared"},
        {"#property _M float 15\n#pass 0 colormask=[_M]\nvoid main() {}\n", 2, "'_M' must be declared int"},
        {"#property _M int 15\n#pass 0 colormask=[_M\nvoid main() {}\n", 2, "bad colormask '[_M'"},
        {"#pass 0 colormask=[9]\nvoid main() {}\n", 1, "bad colormask property name '9'"},
        {"#pass 0 shiny=yes\nvoid main() {}\n", 1, "unknown pass option 'shiny'"},
        {"#pass 0 blend\nvoid main() {}\n", 1, "expected key=value"},
        {"#pass 0 cull=off cull=back\nvoid main() {}\n", 1, "'cull' given twice"},
        {"#pass 0\nvoid main() {}\n#property _A float\n", 3, "#property must come before"},
        {"#common\nfloat f;\n#keywords A\n#pass 0\nvoid main() {}\n", 3, "#keywords must come before"},
        {"#pass 0\nvoid main() {}\n#common\n", 3, "#common must come before the first #pass"},
        {"#common\n#common\n", 2, "#common given twice"},
        {"#common extra\n", 1, "unexpected 'extra' after #common"},
        {"#vertex\nvoid main() {}\n", 1, "#vertex outside a #pass"},
        {"#kernel K\nvoid main() {}\n#fragment\n", 3, "#fragment outside a #pass"},
        {"#define X 1\n#pass 0\nvoid main() {}\n", 1, "code outside a section"},
        {"// only a comment\nvoid main() {}\n", 2, "code outside a section"},
        {"#property _A float\n", 1, "no #pass or #kernel section"},
        {"", 1, "no #pass or #kernel section"},
        {"#pass 0\n#vertex\nvoid main() {}\n", 1, "pass 0 has no fragment code"},
        {"#pass 0\nvoid main() {}\n#vertex\n#fragment\nvoid main() {}\n", 4, "two fragment sections"},
        {"#pass 0\n#vertex\nvoid v() {}\n#vertex\nvoid w() {}\n", 4, "two #vertex sections"},
        {"#pass 0\n#vertex\n#fragment\nvoid main() {}\n", 2, "#vertex section of pass 0 is empty"},
        {"#kernel K 8 8 1\nvoid main() {}\n#pass 0\nvoid main() {}\n", 3, "either passes or kernels"},
        {"#pass 0\nvoid main() {}\n#kernel K\nvoid main() {}\n", 3, "either passes or kernels"},
        {"#kernel K 0\nvoid main() {}\n", 1, "local size 0"},
        {"#kernel K 8 8 1 1\nvoid main() {}\n", 1, "up to three local sizes"},
        {"#kernel K\nvoid main() {}\n#kernel K\nvoid main() {}\n", 3, "kernel 'K' declared twice"},
        {"#kernel K\n\n", 1, "kernel 'K' has no code"},
    };
    for (const auto& c : cases) {
        // The text itself identifies the row when one of the shared checks fails.
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            // Reached only if Parse accepted the text. It records a failure without leaving the
            // loop, so the remaining rows are still tried. Only ShaderParseError is caught; an
            // exception of another type would end the test at this row.
            ADD_FAILURE() << "no error";
        } catch (const ShaderParseError& e) {
            const std::string prefix = kPath + ":" + std::to_string(c.line) + ": ";
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test: 0 on a match, npos otherwise.
            EXPECT_EQ(what.rfind(prefix, 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // Line and path are also available as values, so a caller need not take the message
            // apart. They must agree with the prefix.
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.path(), kPath);
        }
    }
}

TEST(ShaderFileParser, PreprocessorLinesStayInCodeAndDirectivesNeedColumnZero) {
    // An unknown word after "#" in column zero is an error, as with "#shader" in the table above,
    // so the parser has to let the GLSL preprocessor words through by name. "# define", with a
    // space after the sign, must pass as code too.
    const ShaderSource s = Parse(
        "#pass 0\n"
        "#extension GL_EXT_shader_framebuffer_fetch : enable\n"
        "#line 10\n"
        "#pragma optimize(off)\n"
        "# define SPACED 1\n"
        "#undef SPACED\n"
        "#if 0\n#elif 1\n#else\n#endif\n"
        "#ifndef Y\n#error no\n#endif\n"
        "  #pass 9\n"  // indented: GLSL text, not a directive
        "void main() {}\n");
    // Read as a directive, the indented "#pass 9" would be rejected as out of order, since the
    // next index allowed is 1.
    EXPECT_EQ(s.passes.size(), 1u);
    // The lines come back in order and unaltered, spacing included, with only the opening "#pass
    // 0" line taken out.
    EXPECT_EQ(s.passes[0].fragmentCode,
              "#extension GL_EXT_shader_framebuffer_fetch : enable\n#line 10\n#pragma optimize(off)\n# define SPACED 1\n"
              "#undef SPACED\n#if 0\n#elif 1\n#else\n#endif\n#ifndef Y\n#error no\n#endif\n  #pass 9\nvoid main() {}\n");
}

}  // namespace
}  // namespace orvik::gpu::shader_file_parser_test
