/*
 * Turns the text of a sectioned shader file into a ShaderSource, or throws ShaderParseError at the
 * first problem found. ParseShaderFile builds one Parser per call, which walks the lines once: a
 * column-0 '#' word of the file format changes the parser's state, and other lines are appended to
 * the code string of the current section. Header data must come before #common, and #common before
 * the passes or kernels. #include lines are expanded in place between #line directives, with
 * once-per-stage bookkeeping that starts from what #common already included. Sections without code
 * are reported after the last line is read.
 */
#include "platform/gpu/ShaderFileParser.h"

#include "platform/gpu/Shader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace orvik::gpu {

// what() reads "<path>:<line>: <reason>", for example "a.shader:12: #pass needs an index"; the
// three parts are also kept separately, so a caller need not take the message apart again.
ShaderParseError::ShaderParseError(const std::string& path, int line, const std::string& reason)
    : std::runtime_error(path + ":" + std::to_string(line) + ": " + reason), path_(path), line_(line), reason_(reason) {}

namespace {

// Inclusive upper bound for N in float[N], vector[N] and matrix[N]; the lower bound is 1.
constexpr int kMaxArraySize = 4096;
// Inclusive upper bound for each local size of a #kernel line taken alone; the product of the
// sizes is not checked here.
constexpr int kMaxLocalSize = 1024;

// '\n' is absent because callers work on text already split at line ends. A plain comparison also
// avoids the locale and the negative-char trouble of std::isspace.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The views point into the caller's text and are valid just as long as it is. Runs of spaces count
// as one separator, so no token is empty, and a line of spaces gives an empty list.
std::vector<std::string_view> Tokens(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        // Trailing spaces leave start at the end of the text; without this test they would add an
        // empty token.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// ASCII letters, digits and '_' with no leading digit. Keywords, property names and kernel names
// all pass through here, so "2x" and "a-b" are rejected for each of them.
bool IsIdentifier(std::string_view s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

// A line with nothing but whitespace and/or a "//" comment.
bool IsBlankOrComment(std::string_view line) {
    const std::string_view t = Trim(line);
    return t.empty() || t.substr(0, 2) == "//";
}

// Words that make a column-0 '#' line one of ours.
enum class Directive { None, Version, Property, Keywords, Common, Pass, Vertex, Fragment, Kernel };

// GLSL preprocessor words that stay in the code.
bool IsGlslPreprocessorWord(std::string_view w) {
    // "version" and "include" are not in this list because HandleLine treats them as its own words
    // before it asks here. A column-0 word found in neither place is reported as an unknown
    // directive, so a typo such as "#pas" does not slip into the code.
    static constexpr std::array<std::string_view, 12> kWords = {"define", "undef", "if",    "ifdef", "ifndef", "elif",
                                                                "else",   "endif", "error", "pragma", "extension", "line"};
    return std::find(kWords.begin(), kWords.end(), w) != kWords.end();
}

Directive DirectiveOf(std::string_view w) {
    if (w == "version") return Directive::Version;
    if (w == "property") return Directive::Property;
    if (w == "keywords") return Directive::Keywords;
    if (w == "common") return Directive::Common;
    if (w == "pass") return Directive::Pass;
    if (w == "vertex") return Directive::Vertex;
    if (w == "fragment") return Directive::Fragment;
    if (w == "kernel") return Directive::Kernel;
    return Directive::None;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// The lines of a text without their line ends ("\n" or "\r\n"); a final newline does not
// start another line.
std::vector<std::string_view> SplitLines(const std::string& text) {
    // "a\r\nb\n" gives "a" and "b"; an empty text gives one empty line. Index i is line i + 1 of
    // the file, which error messages and #line numbers rely on. The views refer to the text, so it
    // must outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view l(text.data() + start, end - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(l);
        // Stops after the last piece. Otherwise start would be moved past a line end that does not
        // exist.
        if (end == text.size()) break;
        start = end + 1;
    }
    // A text ending in '\n' has just added an empty piece after it, which is not a line of the
    // file. The text.empty() test keeps the single line of an empty text.
    if (!lines.empty() && lines.back().empty() && !text.empty() && text.back() == '\n') lines.pop_back();
    return lines;
}

// The word of a column-0 '#' line ("include" for "#include ..."), and where the rest starts.
std::string_view DirectiveWord(std::string_view line, size_t& end) {
    // Starts at 1 because the caller has already seen '#' at index 0. Stopping at '"' and '/' lets
    // #include"a.glsl" and #common//note be read without a space. For a lone '#' or '#' plus a
    // space the word is empty and end stays 1.
    end = 1;
    while (end < line.size() && !IsSpace(line[end]) && line[end] != '/' && line[end] != '"') ++end;
    return line.substr(1, end - 1);
}

// An error of an #include line: what() names the including file and its line, and for a file
// that was itself included, the chain of includers after the reason.
[[noreturn]] void FailInclude(const std::string& file, int line, const std::string& reason, const std::string& chain) {
    throw ShaderParseError(file, line, reason + chain);
}

// "lib/..." paths are files of the shader root; any other is looked up from the including file.
bool IsShaderRootInclude(std::string_view p) { return p.substr(0, 4) == "lib/"; }

// The path of `#include "<path>"` (rest is the text after the word): relative, plain components
// only (no "", "." or ".."), naming a .glsl file.
std::string IncludePath(std::string_view rest, const std::string& file, int line, const std::string& chain) {
    static const std::string kForm = " (expected #include \"lib/<file>.glsl\" or #include \"<file>.glsl\")";
    const std::string_view t = Trim(rest);
    // The angle-bracket form fails here too, since the first character after the spaces must be a
    // quote.
    if (t.empty() || t.front() != '"') FailInclude(file, line, "malformed #include" + kForm, chain);
    const size_t close = t.find('"', 1);
    if (close == std::string_view::npos) FailInclude(file, line, "malformed #include: no closing quote" + kForm, chain);
    // A trailing comment is recognised only after the closing quote. HandleInclude therefore
    // passes the raw rest of the line: cutting it at "//" first would break a path such as
    // "a//b.glsl" before it could be reported properly.
    const std::string_view after = Trim(t.substr(close + 1));
    if (!after.empty() && after.substr(0, 2) != "//")
        FailInclude(file, line, "unexpected " + Quote(after) + " after the #include path", chain);
    // The opening quote is at 0 and the closing one at close, so the path has close - 1
    // characters. For "a/b.glsl" in quotes, close is 9 and the path is the 8 characters from index
    // 1.
    const std::string_view p = t.substr(1, close - 1);
    if (p.empty()) FailInclude(file, line, "empty #include path" + kForm, chain);
    // A leading '/' is an absolute path, ':' covers drive letters, and '\\' is a separator on
    // Windows. Refusing them leaves '/' as the one separator that the loop below has to split on.
    if (p.front() == '/' || p.find('\\') != std::string_view::npos || p.find(':') != std::string_view::npos)
        FailInclude(file, line, "#include path " + Quote(p) + " is outside the shader root (it must be relative to it)", chain);
    // Walks the '/'-separated parts, including the last one. "a//b.glsl" fails on its empty second
    // part, and a trailing '/' fails on an empty last part.
    size_t start = 0;
    while (true) {
        const size_t slash = p.find('/', start);
        const std::string_view part = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
            FailInclude(file, line,
                        "#include path " + Quote(p) + " is outside " +
                            (IsShaderRootInclude(p) ? "the shader root" : "the including file's folder") +
                            " ('..' is not allowed)",
                        chain);
        if (part.empty() || part == ".")
            FailInclude(file, line, "#include path " + Quote(p) + " has an empty or '.' part", chain);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // ".glsl" is 5 characters, so the length test requires at least one character before the
    // extension and also keeps the subtraction from wrapping for shorter paths.
    if (p.size() <= 5 || p.substr(p.size() - 5) != ".glsl")
        FailInclude(file, line, "#include path " + Quote(p) + " must name a .glsl file", chain);
    return std::string(p);
}

namespace fs = std::filesystem;

// "<memory>", "<built-in ...>": the text of a shader made from a string, not of a file.
bool NamesNoFile(const std::string& path) { return path.empty() || (path.front() == '<' && path.back() == '>'); }

// The folder of a file, to join an include path to ("" for a bare file name).
std::string FolderOf(const std::string& file) { return fs::path(file).parent_path().string(); }

// An empty folder returns rel unchanged; adding the slash would turn "a.glsl" into "/a.glsl", a
// path from the file system root.
std::string Join(const std::string& folder, const std::string& rel) { return folder.empty() ? rel : folder + "/" + rel; }

// The same file whatever the spelling of its folders.
std::string FileIdentity(const std::string& file) {
    // Works on the text of the path: a relative path is completed from the current directory, then
    // "x/../y" and "x/./y" both become "x/y". Symbolic links are not followed. If the absolute
    // path cannot be formed, the path as given is normalised instead of throwing.
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    std::string normal = (ec ? fs::path(file) : absolute).lexically_normal().string();
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();  // "<folder>/." is "<folder>"
    return normal;
}

// "cat<digits>_<name>": a category folder of the effect library.
bool IsCategoryFolder(const std::string& folder) {
    if (folder.size() < 5 || folder.compare(0, 3, "cat") != 0) return false;
    // For "cat12_blur" the digits end at index 5, where '_' must stand with at least one character
    // after it. "cat_blur" fails because i is still 3, and "cat12_" because nothing follows the
    // underscore.
    size_t i = 3;
    while (i < folder.size() && folder[i] >= '0' && folder[i] <= '9') ++i;
    return i > 3 && i + 1 < folder.size() && folder[i] == '_';
}

// The category folder ("<library>/catN_<name>") holding `file` somewhere below it, else "".
std::string CategoryRootOf(const std::string& file, const std::string& library) {
    if (library.empty()) return {};
    // Both paths go through FileIdentity so that they compare part by part. Its removal of a
    // trailing '/' matters here, because the path iterator would otherwise yield an extra empty
    // part for the library and nothing would match below it.
    const fs::path root = fs::path(FileIdentity(library));
    const fs::path f = fs::path(FileIdentity(file));
    auto [r, part] = std::mismatch(root.begin(), root.end(), f.begin(), f.end());
    // The file is below the library only if all parts of root matched. part is then the first
    // folder under it, and at least one more part must follow, since a file lying directly in the
    // library has no category folder. With library "/fx", "/fx/cat3_blur/sub/a.shader" gives
    // "/fx/cat3_blur".
    if (r != root.end() || part == f.end() || std::next(part) == f.end()) return {};
    const std::string category = part->string();
    if (!IsCategoryFolder(category)) return {};
    // The result keeps the caller's spelling of the library instead of the normalised one, so
    // paths in messages and in sourceFiles look like the configured root.
    std::string base = library;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/" + category;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a missing or unreachable path simply false; the other overload
    // would throw a filesystem error in place of a ShaderParseError with its line. Folders give
    // false as well.
    return fs::is_regular_file(path, ec);
}

// A state machine over the lines of one file. section_ decides where code goes and which
// directives are allowed, and line_ is the line being handled, which Fail puts into the error. An
// instance serves one Run call, since the result is moved out at the end.
class Parser {
public:
    // text and path are held by reference and must outlive the parser, while roots is copied. The
    // main file is pushed first, so its source-string number is 0 and included files are numbered
    // from 1.
    Parser(const std::string& text, const std::string& name, const std::string& path, const ShaderIncludeRoots& roots)
        : text_(text), path_(path), roots_(roots) {
        src_.name = name;
        src_.path = path;
        src_.sourceFiles.push_back(path);
    }

    ShaderSource Run() {
        lines_ = SplitLines(text_);
        for (size_t i = 0; i < lines_.size(); ++i) {
            // Set before the line is handled, because the parse methods read it both for errors
            // and for the start lines they store.
            line_ = static_cast<int>(i) + 1;
            HandleLine(lines_[i]);
        }
        line_ = static_cast<int>(lines_.size());
        Finish();
        return std::move(src_);
    }

private:
    enum class Section { Header, Common, PassFragment, PassVertex, Kernel };

    // [[noreturn]] lets the value-returning parsers end in Fail without a return statement after
    // it.
    [[noreturn]] void Fail(const std::string& reason) const { throw ShaderParseError(path_, line_, reason); }
    [[noreturn]] void FailAt(int line, const std::string& reason) const { throw ShaderParseError(path_, line, reason); }

    void HandleLine(std::string_view line) {
        // Only a '#' in column 0 is examined. An indented "#pass" or "#include" is ordinary code
        // and goes into the section unchanged.
        if (!line.empty() && line[0] == '#') {
            size_t end = 1;
            const std::string_view word = DirectiveWord(line, end);
            // Tested before the other directives because it keeps the section going and adds to
            // its code, and because it needs the untouched text of the line, not tokens.
            if (word == "include") return HandleInclude(line.substr(end));
            const Directive d = DirectiveOf(word);
            if (d != Directive::None) {
                std::string_view rest = line.substr(end);
                // The comment is removed before splitting, so "#pass 0 // sky" has one argument. A
                // "//" within an argument also ends the line.
                const size_t comment = rest.find("//");
                if (comment != std::string_view::npos) rest = rest.substr(0, comment);
                HandleDirective(d, Tokens(rest));
                return;
            }
            // '#' followed by a space or nothing is GLSL's null / spaced directive.
            if (!word.empty() && !IsGlslPreprocessorWord(word)) Fail("unknown directive " + Quote("#" + std::string(word)));
        }
        AppendCode(line);
    }

    void AppendCode(std::string_view line) {
        std::string* code = CurrentCode();
        if (!code) {
            // In the header there is no code string to append to: blank lines and "//" comments
            // are dropped, and anything else is an error, including a GLSL line such as #define.
            // Block comments are not recognised here.
            if (IsBlankOrComment(line)) return;
            const std::string_view t = Trim(line);
            Fail("code outside a section (expected #common, #pass or #kernel before " +
                 Quote(t.substr(0, std::min<size_t>(t.size(), 40))) + ")");
        }
        // Each source line yields exactly one output line, so the code keeps step with the file
        // from the section's stored start line onward.
        code->append(line);
        code->push_back('\n');
    }

    // ---- #include -------------------------------------------------------------------------

    void HandleInclude(std::string_view rest) {
        std::string* code = CurrentCode();
        if (!code) Fail("#include outside a code section (it belongs in #common, #pass, #vertex, #fragment or #kernel code)");
        // Starts at depth zero: the includer is the main file, its source-string number is 0, and
        // the chain is empty because nobody included it.
        Expand(IncludePath(rest, path_, line_, ""), path_, line_, 0, *code, "");
    }

    // The file of the include path `rel` written in `includer` at `includerLine`: "lib/..." in the
    // shader root; otherwise beside the includer, then at the root of the includer's category
    // folder of the effect library. Found in both places, or in neither, is an error naming the
    // files looked at.
    std::string ResolveInclude(const std::string& rel, const std::string& includer, int includerLine,
                               const std::string& chain) const {
        // No search and no existence test for this form; a missing file shows up when Expand tries
        // to open it.
        if (IsShaderRootInclude(rel)) return roots_.shaderRoot + "/" + rel;
        if (NamesNoFile(includer))
            FailInclude(includer, includerLine,
                        "#include " + Quote(rel) + " is looked up beside the including file, and " + includer +
                            " is text, not a file (only #include \"lib/<file>.glsl\" works here)",
                        chain);
        const std::string folder = FolderOf(includer);
        std::vector<std::string> places = {Join(folder, rel)};
        const std::string category = CategoryRootOf(includer, roots_.effectLibraryRoot);
        // An includer already at its category root would give the same place twice, and one file
        // would then be reported as found in both. "." stands in for the empty folder of a bare
        // file name so that the comparison is made on a real folder.
        if (!category.empty() && FileIdentity(category) != FileIdentity(folder.empty() ? "." : folder))
            places.push_back(category + "/" + rel);
        std::vector<std::string> found;
        for (const std::string& place : places)
            if (IsFile(place)) found.push_back(place);
        // Ambiguity is an error instead of a silent preference, so adding a file at the category
        // root cannot change which one an existing shader gets without notice.
        if (found.size() == 2)
            FailInclude(includer, includerLine,
                        "included file " + Quote(rel) + " is both beside the including file (" + found[0] +
                            ") and at the root of its category folder (" + found[1] + ")",
                        chain);
        if (found.empty()) {
            std::string looked;
            for (const std::string& place : places) looked += (looked.empty() ? "" : " and ") + place;
            FailInclude(includer, includerLine, "cannot find included file " + Quote(rel) + " (looked for " + looked + ")",
                        chain);
        }
        return found.front();
    }

    // Appends the included file `rel` to `code` between #line directives: "#line 1 <n>" with n
    // the file's source-string number, then its lines (its own #include lines expanded the same
    // way), then "#line <includer line + 1> <includer's number>". A file already expanded into
    // this stage (in #common or in this section) leaves an empty line instead; a file is the
    // same file whichever path named it.
    void Expand(const std::string& rel, const std::string& includer, int includerLine, int includerNumber,
                std::string& code, const std::string& chain) {
        const std::string file = ResolveInclude(rel, includer, includerLine, chain);
        const std::string identity = FileIdentity(file);
        // While in #common, files are recorded in the set that each later stage starts from;
        // elsewhere they are recorded for the current stage alone. A vertex and a fragment section
        // can therefore both include the same file, unless #common already holds it.
        std::set<std::string>& once = section_ == Section::Common ? commonOnce_ : stageOnce_;
        // The file is recorded before its lines are read, so a cycle ends: if a.glsl includes
        // b.glsl and b.glsl includes a.glsl, the inner request finds a.glsl present and stops. The
        // single newline stands for the #include line and keeps the following line numbers right.
        if (!once.insert(identity).second) {
            code.push_back('\n');
            return;
        }
        // Binary mode leaves "\r\n" as it is on each platform; SplitLines removes the '\r'.
        std::ifstream in(file, std::ios::binary);
        if (!in) FailInclude(includer, includerLine, "cannot open included file " + Quote(rel) + " (" + file + ")", chain);
        std::ostringstream os;
        os << in.rdbuf();
        const std::string text = os.str();
        // The number is the file's index in sourceFiles, so a compiler message can be mapped back
        // to a path. It is kept for the whole parse: a file expanded again in another stage reuses
        // its number, and emplace then leaves the list unchanged.
        auto [it, added] = fileNumbers_.emplace(identity, static_cast<int>(src_.sourceFiles.size()));
        if (added) src_.sourceFiles.push_back(file);
        const int number = it->second;
        // The newest includer comes first, so an error three files deep reads from the nearest
        // file out to the main one.
        const std::string innerChain = " (included from " + includer + ":" + std::to_string(includerLine) + ")" + chain;
        code += "#line 1 " + std::to_string(number) + "\n";
        const std::vector<std::string_view> lines = SplitLines(text);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const int lineNo = static_cast<int>(i) + 1;
            if (!line.empty() && line[0] == '#') {
                size_t end = 1;
                const std::string_view word = DirectiveWord(line, end);
                if (word == "include") {
                    // The recursion passes this file's own path, line and number, so that relative
                    // paths are looked up from here and the closing #line returns here. text stays
                    // alive throughout, which the views in lines need.
                    Expand(IncludePath(line.substr(end), file, lineNo, innerChain), file, lineNo, number, code, innerChain);
                    continue;
                }
                // An included file cannot change the section or the header. This also keeps the
                // code reference valid during the recursion, because no pass or kernel can be
                // added meanwhile.
                if (DirectiveOf(word) != Directive::None)
                    FailInclude(file, lineNo, Quote("#" + std::string(word)) + " in an included file (included files hold only GLSL code)",
                                innerChain);
            }
            code.append(line);
            code.push_back('\n');
        }
        code += "#line " + std::to_string(includerLine + 1) + " " + std::to_string(includerNumber) + "\n";
    }

    // A new compiled stage starts: it holds what #common included.
    void StartStageIncludes() { stageOnce_ = commonOnce_; }

    // Returns the string that receives code now, or null in the header. The pointer leads into the
    // passes or kernels vector and becomes invalid when another one is added, so it is fetched
    // anew for each line and not stored.
    std::string* CurrentCode() {
        switch (section_) {
            case Section::Header: return nullptr;
            case Section::Common: return &src_.commonCode;
            case Section::PassFragment: return &src_.passes.back().fragmentCode;
            // Dereferencing the optional is valid because StartVertex creates the string before it
            // switches to this section.
            case Section::PassVertex: return &*src_.passes.back().vertexCode;
            case Section::Kernel: return &src_.kernels.back().code;
        }
        return nullptr;
    }

    void RequireHeader(const char* directive) const {
        // The section never goes back to Header, so one #common, #pass or #kernel closes the
        // header for the rest of the file. Pass options can thus look up properties knowing that
        // the list is complete.
        if (section_ != Section::Header)
            Fail(std::string(directive) + " must come before the first #common, #pass or #kernel");
    }

    void RequireNoArgs(const char* directive, const std::vector<std::string_view>& args) const {
        if (!args.empty()) Fail("unexpected " + Quote(args[0]) + " after " + directive);
    }

    void HandleDirective(Directive d, const std::vector<std::string_view>& args) {
        switch (d) {
            case Directive::Version: return ParseVersion(args);
            case Directive::Property: return ParseProperty(args);
            case Directive::Keywords: return ParseKeywords(args);
            case Directive::Common: return StartCommon(args);
            case Directive::Pass: return StartPass(args);
            case Directive::Vertex: return StartVertex(args);
            case Directive::Fragment: return StartFragment(args);
            case Directive::Kernel: return StartKernel(args);
            case Directive::None: break;
        }
    }

    // ---- header -------------------------------------------------------------------------

    void ParseVersion(const std::vector<std::string_view>& args) {
        RequireHeader("#version");
        // Lines count from 1, so 0 can mean that no #version has been seen.
        if (versionLine_) Fail("#version given twice (first at line " + std::to_string(versionLine_) + ")");
        versionLine_ = line_;
        std::string v;
        // Joining the tokens with single spaces makes "300    es" equal to "300 es" for the
        // comparison below. Without a #version line, glslVersion keeps the value ShaderSource
        // starts with.
        for (size_t i = 0; i < args.size(); ++i) v += (i ? " " : "") + std::string(args[i]);
        if (v != "300 es" && v != "310 es" && v != "320 es")
            Fail("unsupported #version " + Quote(v) + " (expected 300 es, 310 es or 320 es)");
        src_.glslVersion = v;
    }

    float ParseFloat(std::string_view tok, const std::string& what) const {
        float v = 0.0f;
        const char* first = tok.data();
        const char* last = tok.data() + tok.size();
        // std::from_chars does not accept a leading '+', so it is skipped by hand.
        if (!tok.empty() && *first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, last, v);
        // ptr must reach the end, which rejects "1.5f" and "1,0". The isfinite test is needed
        // because from_chars reads "inf" and "nan" as valid floats.
        if (ec != std::errc() || ptr != last || first == last || !std::isfinite(v))
            Fail("bad number " + Quote(tok) + " for " + what);
        return v;
    }

    int ParseInt(std::string_view tok, const std::string& what) const {
        int v = 0;
        const char* first = tok.data();
        const char* last = tok.data() + tok.size();
        if (!tok.empty() && *first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, last, v);
        // Decimal only: "0x10" stops at the 'x' and "2.0" at the dot, and both fail because ptr is
        // not at the end. A value outside the int range sets ec.
        if (ec != std::errc() || ptr != last || first == last) Fail("bad integer " + Quote(tok) + " for " + what);
        return v;
    }

    void ParseProperty(const std::vector<std::string_view>& args) {
        RequireHeader("#property");
        if (args.size() < 2) Fail("#property needs a name and a type");
        ShaderPropertyDecl p;
        p.line = line_;
        p.name = std::string(args[0]);
        if (!IsIdentifier(args[0])) Fail("bad property name " + Quote(args[0]));
        for (const ShaderPropertyDecl& q : src_.properties)
            if (q.name == p.name) Fail("property " + Quote(p.name) + " declared twice (first at line " + std::to_string(q.line) + ")");

        std::string_view type = args[1];
        const std::vector<std::string_view> values(args.begin() + 2, args.end());
        // Used within the messages below, including those of ParseFloat and ParseInt, so that they
        // name the property.
        const std::string what = "property " + Quote(p.name);

        const size_t bracket = type.find('[');
        if (bracket != std::string_view::npos) {
            const std::string_view base = type.substr(0, bracket);
            if (base == "float") p.type = ShaderPropertyType::FloatArray;
            else if (base == "vector") p.type = ShaderPropertyType::VectorArray;
            else if (base == "matrix") p.type = ShaderPropertyType::MatrixArray;
            else Fail("unknown property type " + Quote(type) + " (arrays are float[N], vector[N] or matrix[N])");
            // Must come before the count is cut out. With ']' last, the size is at least bracket +
            // 2, so the subtraction below cannot wrap. For "float[8]", bracket is 5 and the count
            // is the 8 - 5 - 2 = 1 character from index 6.
            if (type.back() != ']') Fail("bad array type " + Quote(type));
            const std::string_view count = type.substr(bracket + 1, type.size() - bracket - 2);
            p.arraySize = ParseInt(count, "the array size of " + what);
            if (p.arraySize < 1 || p.arraySize > kMaxArraySize)
                Fail("array size of " + what + " must be 1.." + std::to_string(kMaxArraySize));
            if (!values.empty()) Fail("array " + what + " takes no initial values (arrays start at zero)");
        } else if (type == "float" || type == "int") {
            p.type = type == "float" ? ShaderPropertyType::Float : ShaderPropertyType::Int;
            if (values.size() > 1) Fail(what + " takes one initial value");
            // An int is read by ParseInt, so "1.5" is an error for it, and is then stored in the
            // same float array as the other defaults.
            if (!values.empty())
                p.defaults[0] = p.type == ShaderPropertyType::Float ? ParseFloat(values[0], what)
                                                                    : static_cast<float>(ParseInt(values[0], what));
        } else if (type == "color" || type == "vector") {
            p.type = type == "color" ? ShaderPropertyType::Color : ShaderPropertyType::Vector;
            // Either no values or all four; a three-component color is an error and does not get
            // an implied alpha.
            if (!values.empty() && values.size() != 4) Fail(what + " takes four initial values");
            for (size_t i = 0; i < values.size(); ++i) p.defaults[i] = ParseFloat(values[i], what);
        } else if (type == "matrix") {
            p.type = ShaderPropertyType::Matrix;
            if (!values.empty() && values.size() != 16) Fail(what + " takes sixteen initial values (column-major) or none");
            // Without values a matrix starts as the identity: 0, 5, 10 and 15 are the diagonal of
            // sixteen values, the same in row and column order.
            if (values.empty())
                p.defaults[0] = p.defaults[5] = p.defaults[10] = p.defaults[15] = 1.0f;
            for (size_t i = 0; i < values.size(); ++i) p.defaults[i] = ParseFloat(values[i], what);
        } else if (type == "texture") {
            p.type = ShaderPropertyType::Texture;
            if (values.size() > 1) Fail(what + " takes one default texture name");
            // With no name given, "black" is filled in before the check, so later code finds one
            // of the four names and not an empty one.
            p.textureDefault = values.empty() ? "black" : std::string(values[0]);
            if (p.textureDefault != "black" && p.textureDefault != "white" && p.textureDefault != "gray" &&
                p.textureDefault != "bump")
                Fail("unknown default texture " + Quote(p.textureDefault) + " for " + what +
                     " (expected black, white, gray or bump)");
        } else {
            Fail("unknown property type " + Quote(type) + " for " + what);
        }
        src_.properties.push_back(std::move(p));
    }

    void ParseKeywords(const std::vector<std::string_view>& args) {
        RequireHeader("#keywords");
        if (args.empty()) Fail("#keywords needs at least one keyword");
        std::vector<std::string> set;
        for (std::string_view k : args) {
            if (!IsIdentifier(k)) Fail("bad keyword " + Quote(k));
            // keywords_ spans all #keywords lines, so a keyword cannot be in two sets either. Each
            // line becomes one set in keywordSets, in file order.
            if (!keywords_.insert(std::string(k)).second) Fail("keyword " + Quote(k) + " declared twice");
            set.emplace_back(k);
        }
        src_.keywordSets.push_back(std::move(set));
    }

    // ---- code sections --------------------------------------------------------------------

    void StartCommon(const std::vector<std::string_view>& args) {
        RequireNoArgs("#common", args);
        if (commonSeen_) Fail("#common given twice");
        // Stages copy the #common include list when they start, so a #common arriving after them
        // would leave their lists incomplete.
        if (!src_.passes.empty() || !src_.kernels.empty()) Fail("#common must come before the first #pass or #kernel");
        commonSeen_ = true;
        section_ = Section::Common;
        // The first code line is the one after the directive. Passes, vertex sections and kernels
        // store their start the same way.
        src_.commonLine = line_ + 1;
    }

    // True on the first sight of key; insert reports whether the element was new.
    static bool SetOnce(std::set<std::string>& seen, std::string_view key) { return seen.insert(std::string(key)).second; }

    void StartPass(const std::vector<std::string_view>& args) {
        if (!src_.kernels.empty()) Fail("#pass in a file with #kernel sections (a file is either passes or kernels)");
        if (args.empty()) Fail("#pass needs an index");
        ShaderPassSource pass;
        pass.index = ParseInt(args[0], "the pass index");
        const int expected = static_cast<int>(src_.passes.size());
        // Indices must run 0, 1, 2 and so on in file order, so a pass's index equals its position
        // in the passes vector.
        if (pass.index != expected)
            Fail("pass index " + std::string(args[0]) + " out of order (expected " + std::to_string(expected) + ")");
        std::set<std::string> seen;
        for (size_t i = 1; i < args.size(); ++i) {
            const std::string_view opt = args[i];
            const size_t eq = opt.find('=');
            // Both sides of '=' must be non-empty, which is what lets the code below call
            // value.front(). The split is at the first '=', so further ones belong to the value.
            if (eq == std::string_view::npos || eq == 0 || eq + 1 == opt.size())
                Fail("bad pass option " + Quote(opt) + " (expected key=value)");
            const std::string_view key = opt.substr(0, eq), value = opt.substr(eq + 1);
            if (!SetOnce(seen, key)) Fail("pass option " + Quote(key) + " given twice");
            if (key == "name") pass.name = std::string(value);
            else if (key == "blend") ParseBlend(value, pass.blend);
            else if (key == "blendop") {
                // One operation serves color and alpha. It touches no blend factor, so blend= and
                // blendop= may be written in either order.
                pass.blend.colorOp = pass.blend.alphaOp = ParseBlendOp(value);
            } else if (key == "ztest") pass.zTest = ParseCompare(value);
            else if (key == "zwrite") {
                if (value == "on") pass.zWrite = true;
                else if (value == "off") pass.zWrite = false;
                else Fail("unknown zwrite value " + Quote(value) + " (expected on or off)");
            } else if (key == "cull") {
                if (value == "off") pass.cull = CullMode::Off;
                else if (value == "back") pass.cull = CullMode::Back;
                else if (value == "front") pass.cull = CullMode::Front;
                else Fail("unknown cull mode " + Quote(value) + " (expected off, back or front)");
            } else if (key == "colormask") {
                // The value is either a mask fixed at parse time or the name of an int property.
                // As an option can be given once, a pass never gets both.
                if (value.front() == '[') pass.colorMaskProperty = ParseColorMaskProperty(value);
                else pass.colorMask = ParseColorMask(value);
            }
            else Fail("unknown pass option " + Quote(key));
        }
        pass.fragmentLine = line_ + 1;
        src_.passes.push_back(std::move(pass));
        // Code right after #pass is fragment code, so a pass without a custom vertex stage needs
        // no #fragment line. explicitFragment_ is cleared for the new pass, and the include list
        // restarts from #common's.
        section_ = Section::PassFragment;
        explicitFragment_ = false;
        StartStageIncludes();
    }

    void ParseBlend(std::string_view v, BlendState& b) const {
        auto preset = [&b](BlendFactor src, BlendFactor dst) {
            b.enabled = true;
            b.srcColor = b.srcAlpha = src;
            b.dstColor = b.dstAlpha = dst;
        };
        if (v == "off") {
            // Resets the factors and the enabled flag to their defaults but keeps the operations,
            // since a blendop= earlier on the line may already have set them.
            const BlendOp c = b.colorOp, a = b.alphaOp;
            b = BlendState{};
            b.colorOp = c;
            b.alphaOp = a;
        } else if (v == "alpha") preset(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
        else if (v == "premultiplied") preset(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
        else if (v == "add") preset(BlendFactor::One, BlendFactor::One);
        else if (v == "multiply") preset(BlendFactor::DstColor, BlendFactor::Zero);
        else if (v.find(',') != std::string_view::npos) {
            // "One,Zero" gives two factors, used for both color and alpha. "SrcAlpha,One,Zero,One"
            // gives color SrcAlpha/One and alpha Zero/One. An empty piece, as in "One,", is
            // rejected by ParseFactor as an unknown factor.
            std::vector<BlendFactor> f;
            size_t start = 0;
            while (true) {
                const size_t comma = v.find(',', start);
                f.push_back(ParseFactor(v.substr(start, comma == std::string_view::npos ? v.size() - start : comma - start)));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            if (f.size() != 2 && f.size() != 4)
                Fail("blend " + Quote(v) + " needs two factors (src,dst) or four (srcColor,dstColor,srcAlpha,dstAlpha)");
            b.enabled = true;
            b.srcColor = f[0];
            b.dstColor = f[1];
            b.srcAlpha = f.size() == 4 ? f[2] : f[0];
            b.dstAlpha = f.size() == 4 ? f[3] : f[1];
        } else {
            Fail("unknown blend mode " + Quote(v) +
                 " (expected off, alpha, premultiplied, add, multiply or explicit factors like SrcAlpha,OneMinusSrcAlpha)");
        }
    }

    // Names are matched exactly, upper and lower case included, so "one" is unknown although "One"
    // is valid.
    BlendFactor ParseFactor(std::string_view f) const {
        static constexpr std::pair<std::string_view, BlendFactor> kFactors[] = {
            {"Zero", BlendFactor::Zero},
            {"One", BlendFactor::One},
            {"SrcColor", BlendFactor::SrcColor},
            {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
            {"SrcAlpha", BlendFactor::SrcAlpha},
            {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
            {"DstColor", BlendFactor::DstColor},
            {"OneMinusDstColor", BlendFactor::OneMinusDstColor},
            {"DstAlpha", BlendFactor::DstAlpha},
            {"OneMinusDstAlpha", BlendFactor::OneMinusDstAlpha},
        };
        for (const auto& [n, v] : kFactors)
            if (n == f) return v;
        Fail("unknown blend factor " + Quote(f));
    }

    BlendOp ParseBlendOp(std::string_view v) const {
        if (v == "add") return BlendOp::Add;
        if (v == "sub") return BlendOp::Subtract;
        if (v == "revsub") return BlendOp::ReverseSubtract;
        if (v == "min") return BlendOp::Min;
        if (v == "max") return BlendOp::Max;
        Fail("unknown blendop " + Quote(v) + " (expected add, sub, revsub, min or max)");
    }

    CompareFunc ParseCompare(std::string_view v) const {
        static constexpr std::pair<std::string_view, CompareFunc> kFuncs[] = {
            {"always", CompareFunc::Always}, {"never", CompareFunc::Never},   {"less", CompareFunc::Less},
            {"lequal", CompareFunc::LEqual}, {"equal", CompareFunc::Equal},   {"gequal", CompareFunc::GEqual},
            {"greater", CompareFunc::Greater}, {"notequal", CompareFunc::NotEqual},
        };
        for (const auto& [n, f] : kFuncs)
            if (n == v) return f;
        Fail("unknown ztest " + Quote(v) + " (expected always, never, less, lequal, equal, gequal, greater or notequal)");
    }

    // "[_Name]": the mask is read at draw time from the integer property _Name (R 8, G 4, B 2, A 1).
    std::string ParseColorMaskProperty(std::string_view v) const {
        // At least one character must stand between the brackets, so the length is 3 or more; "[]"
        // is refused before the name is cut out.
        if (v.size() < 3 || v.back() != ']')
            Fail("bad colormask " + Quote(v) + " (expected letters of rgba, 0, or [_IntProperty])");
        const std::string_view name = v.substr(1, v.size() - 2);
        if (!IsIdentifier(name)) Fail("bad colormask property name " + Quote(name));
        // The property is checked while the #pass line is read, so a misspelled name or a wrong
        // type is reported with the line of the pass.
        for (const ShaderPropertyDecl& p : src_.properties)
            if (p.name == name) {
                if (p.type != ShaderPropertyType::Int)
                    Fail("colormask property " + Quote(name) + " must be declared int");
                return std::string(name);
            }
        Fail("colormask property " + Quote(name) + " is not declared (declare it with #property " +
             std::string(name) + " int 15)");
    }

    uint8_t ParseColorMask(std::string_view v) const {
        // A mask that writes nothing must be spelled "0"; in the loop below '0' is not a valid
        // letter.
        if (v == "0") return 0;
        uint8_t mask = 0;
        for (char c : v) {
            // The bit is the letter's position in "rgba": r is 1, g 2, b 4 and a 8. "rb" gives 1 |
            // 4 = 5 and "rgba" gives 15; letters may come in any order but not twice.
            const size_t bit = std::string_view("rgba").find(c);
            if (bit == std::string_view::npos) Fail("bad colormask " + Quote(v) + " (expected letters of rgba, or 0)");
            if (mask & (1u << bit)) Fail("colormask " + Quote(v) + " repeats " + Quote(std::string(1, c)));
            mask = static_cast<uint8_t>(mask | (1u << bit));
        }
        return mask;
    }

    void StartVertex(const std::vector<std::string_view>& args) {
        RequireNoArgs("#vertex", args);
        if (section_ != Section::PassFragment && section_ != Section::PassVertex) Fail("#vertex outside a #pass");
        ShaderPassSource& pass = src_.passes.back();
        if (pass.vertexCode) Fail("pass " + std::to_string(pass.index) + " has two #vertex sections");
        // An engaged optional is what marks the pass as having its own vertex stage, even before
        // the first line arrives. Finish relies on this to report a section left empty.
        pass.vertexCode.emplace();
        pass.vertexLine = line_ + 1;
        section_ = Section::PassVertex;
        StartStageIncludes();
    }

    void StartFragment(const std::vector<std::string_view>& args) {
        RequireNoArgs("#fragment", args);
        if (section_ != Section::PassFragment && section_ != Section::PassVertex) Fail("#fragment outside a #pass");
        ShaderPassSource& pass = src_.passes.back();
        // The flag catches a second #fragment; HasCode catches code written directly under #pass.
        // Blank lines and comments in between are allowed, so "#pass", a comment, "#vertex" and
        // then "#fragment" is a valid order.
        if (explicitFragment_ || HasCode(pass.fragmentCode))
            Fail("pass " + std::to_string(pass.index) + " has two fragment sections");
        explicitFragment_ = true;
        // Drops blank and comment lines gathered under #pass; they would shift the code against
        // the new fragmentLine set below.
        pass.fragmentCode.clear();
        pass.fragmentLine = line_ + 1;
        section_ = Section::PassFragment;
        StartStageIncludes();
    }

    void StartKernel(const std::vector<std::string_view>& args) {
        if (!src_.passes.empty()) Fail("#kernel in a file with #pass sections (a file is either passes or kernels)");
        if (args.empty()) Fail("#kernel needs a name");
        // The name plus three sizes make four arguments. This bound also keeps the index i - 1
        // used for localSize below at 2 or less.
        if (args.size() > 4) Fail("#kernel takes a name and up to three local sizes");
        ComputeKernelSource k;
        if (!IsIdentifier(args[0])) Fail("bad kernel name " + Quote(args[0]));
        k.name = std::string(args[0]);
        for (const ComputeKernelSource& other : src_.kernels)
            if (other.name == k.name) Fail("kernel " + Quote(k.name) + " declared twice");
        for (size_t i = 1; i < args.size(); ++i) {
            const int v = ParseInt(args[i], "the local size of kernel " + Quote(k.name));
            if (v < 1 || v > kMaxLocalSize)
                Fail("local size " + std::string(args[i]) + " of kernel " + Quote(k.name) + " must be 1.." +
                     std::to_string(kMaxLocalSize));
            // "#kernel blur 8 4" sets localSize[0] to 8 and localSize[1] to 4; sizes that are left
            // out keep the defaults of ComputeKernelSource.
            k.localSize[i - 1] = v;
        }
        k.line = line_ + 1;
        src_.kernels.push_back(std::move(k));
        section_ = Section::Kernel;
        StartStageIncludes();
    }

    // True as soon as one line is neither blank nor a "//" comment. A block comment counts as
    // code, and so do the #line directives written by Expand.
    static bool HasCode(const std::string& code) {
        size_t start = 0;
        while (start < code.size()) {
            size_t end = code.find('\n', start);
            if (end == std::string::npos) end = code.size();
            if (!IsBlankOrComment(std::string_view(code).substr(start, end - start))) return true;
            start = end + 1;
        }
        return false;
    }

    // These checks wait for the end because a pass may receive its fragment code after its #vertex
    // section, so nothing is known to be missing earlier. A file with only a header and #common
    // fails here.
    void Finish() {
        if (src_.passes.empty() && src_.kernels.empty()) FailAt(std::max(line_, 1), "no #pass or #kernel section");
        for (const ShaderPassSource& p : src_.passes)
            if (!HasCode(p.fragmentCode))
                FailAt(p.fragmentLine - 1, "pass " + std::to_string(p.index) + " has no fragment code");
        for (const ShaderPassSource& p : src_.passes)
            if (p.vertexCode && !HasCode(*p.vertexCode))
                FailAt(p.vertexLine - 1, "the #vertex section of pass " + std::to_string(p.index) + " is empty");
        for (const ComputeKernelSource& k : src_.kernels)
            if (!HasCode(k.code))
                FailAt(k.line - 1, "kernel " + Quote(k.name) + " has no code");
    }

    const std::string& text_;
    const std::string& path_;
    // Held by value, unlike the two references above, so temporary roots passed by the caller
    // cause no lifetime concern.
    const ShaderIncludeRoots roots_;
    ShaderSource src_;
    std::map<std::string, int> fileNumbers_;  // included file (FileIdentity) -> source-string number
    std::set<std::string> commonOnce_;         // files (FileIdentity) expanded into #common
    std::set<std::string> stageOnce_;          // files expanded into the current stage (with #common's)
    // Views into text_, filled by Run.
    std::vector<std::string_view> lines_;
    int line_ = 0;
    Section section_ = Section::Header;
    bool commonSeen_ = false;
    bool explicitFragment_ = false;
    int versionLine_ = 0;
    std::set<std::string> keywords_;
};

}  // namespace

// Uses the configured shader and effect roots, read anew on each call.
ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path) {
    return ParseShaderFile(text, name, path, ShaderIncludeRoots{ShaderRoot(), EffectShaderRoot()});
}

// Replaces the root for "lib/" paths only; category folders are still searched under the
// configured effect root.
ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path,
                             const std::string& includeRoot) {
    return ParseShaderFile(text, name, path, ShaderIncludeRoots{includeRoot, EffectShaderRoot()});
}

ShaderSource ParseShaderFile(const std::string& text, const std::string& name, const std::string& path,
                             const ShaderIncludeRoots& roots) {
    // The parser is a temporary that lives for this one expression, so its references to text and
    // path stay valid. A ShaderParseError passes through to the caller, and no partial result is
    // returned.
    return Parser(text, name, path, roots).Run();
}

}  // namespace orvik::gpu
