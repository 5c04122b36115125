#pragma once
// Parser of the shader file format (resources/shaders/README.md): plain GLSL ES code split
// into sections by a few directives at column 0:
//
//   #version 300 es|310 es|320 es            header (default 300 es)
//   #property <name> <type> [defaults]       header; types float int color vector matrix
//                                            texture float[N] vector[N] matrix[N]
//   #keywords <k1> [k2 ...]                  header; one set per line (implicit "off")
//   #common                                  code shared by every pass / kernel
//   #pass <index> [key=value ...]            a pass; fragment code follows
//   #vertex / #fragment                      switch between the stages of the current pass
//   #kernel <name> [x [y [z]]]               a compute kernel with its local size
//   #include "lib/<file>.glsl"               in a code section: the file's text, from the
//                                            shader root, expanded once per compiled stage
//   #include "<file>.glsl"                   the same, from beside the including file or else
//   #include "<folder>/<file>.glsl"          at the root of its effect-library category folder
//
// Any other '#' line that is a GLSL preprocessor line (#define, #if, #ifdef, #ifndef,
// #elif, #else, #endif, #undef, #line, #extension, #pragma, #error, or '#' followed by a
// space) is code of the current section. Outside code sections only blank lines and "//"
// comments may appear; a "//" comment may also end a directive line.
#include <stdexcept>
#include <string>

#include "platform/gpu/ShaderSource.h"

namespace orvik::gpu {

// A malformed shader file. what() is "<path>:<line>: <reason>".
class ShaderParseError : public std::runtime_error {
public:
    ShaderParseError(const std::string& path, int line, const std::string& reason);

    const std::string& path() const { return path_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    int line_;
    std::string reason_;
};

// Where #include paths are looked up. "lib/..." paths are files of `shaderRoot`. Any other path
// is a file beside the including file (the shader file, or the included file that holds the
// #include line) or, for a file under `effectLibraryRoot`, at the root of its category folder
// (the "catN_..." folder directly under effectLibraryRoot); a path found in both places is an
// error naming both files.
struct ShaderIncludeRoots {
    std::string shaderRoot;
    std::string effectLibraryRoot;
};

// Parses one shader file. `name` is the shader name (e.g. "Layer/LayerOutputProcess") and
// `path` the file it came from (used in error messages and for includes beside it; a path in
// angle brackets such as "<memory>" names no file, so only "lib/..." includes resolve). The
// roots are ShaderRoot() and EffectShaderRoot() unless given; `includeRoot` alone is the shader
// root. Throws ShaderParseError; for a bad #include it names the including file and line.
ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path);
ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path,
                             const std::string& includeRoot);
ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path,
                             const ShaderIncludeRoots& roots);

}  // namespace orvik::gpu
