/*
 * Turns a blend family and mode into a resource path, and such a path back into a compiled shader.
 * Find is the main route: ParsePath recovers family and mode, the cache is consulted, and on a
 * miss GenerateSource reads the template, rewrites three of its lines and hands the text to the
 * GPU layer. ShaderPath builds the strings that ParsePath accepts, so the two must stay in step.
 * The cache is one unguarded process-wide map keyed by the full path.
 */
#include "render/blend/ZRBlendShaderLibrary.h"

#include <stdexcept>
#include <unordered_map>

#include "platform/resources/Resources.h"

namespace ZRCoreRender {

namespace {

constexpr std::string_view kArmPrefix = "ZRSticker/NAndroid/ik_staticSticker_blendmode_multi_framebuffer_arm_";
constexpr std::string_view kGeneralPrefix = "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_";

// The template's lines that the generator fills in.
constexpr std::string_view kModeLine = "#define ZR_BLEND_MODE 0";
constexpr std::string_view kFamilyLine = "#define ZR_BLEND_FAMILY_ARM 0";
constexpr std::string_view kArmExtensionLine = "// @ARM_FETCH_EXTENSION@";

// The static inside the function is built on the first call, so lookups do not depend on the
// initialization order of other globals.
std::unordered_map<std::string, std::shared_ptr<orvik::gpu::Shader>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<orvik::gpu::Shader>> cache;
    return cache;
}

std::string TemplatePath() { return orvik::gpu::ShaderFilePath(ZRBlendShaderLibrary::kTemplateName, ".shader"); }

// Replaces the one line of the template that is exactly `line` (the rest of the text keeps its
// line numbers, so compiler messages still point into the template).
void ReplaceLine(std::string& text, std::string_view line, const std::string& replacement, const std::string& path) {
    // A hit counts only when it fills a whole line. The text "// #define ZR_BLEND_MODE 0" is
    // passed over because a space, not a line break, precedes the match. A following '\r' is
    // accepted so that templates with CRLF line ends work too.
    size_t pos = 0;
    while ((pos = text.find(line, pos)) != std::string::npos) {
        const bool startsLine = pos == 0 || text[pos - 1] == '\n';
        const size_t end = pos + line.size();
        const bool endsLine = end == text.size() || text[end] == '\n' || text[end] == '\r';
        if (startsLine && endsLine) {
            text.replace(pos, line.size(), replacement);
            return;
        }
        pos = end;
    }
    // Failing here matters: a template left unfilled would keep mode 0, and the shader would be
    // built as Normal whatever mode was asked for.
    throw std::runtime_error("ZRBlendShaderLibrary: the blend template " + path + " lacks the line \"" +
                             std::string(line) + "\"");
}

}  // namespace

std::string ZRBlendShaderLibrary::ShaderPath(ZRBlendShaderFamily family, ZRBlendModeEnum mode) {
    const std::string_view name = ZRBlendModeName(mode);
    // Without this check a number that names no mode would give the bare family prefix as its
    // path.
    if (name.empty())
        throw std::invalid_argument("ZRBlendShaderLibrary: blend mode " + std::to_string(static_cast<int>(mode)) +
                                    " has no shader");
    if (family == ZRBlendShaderFamily::ArmFramebufferFetch) {
        if (ZRIsTrackMatte(mode))
            throw std::invalid_argument("ZRBlendShaderLibrary: the ARM framebuffer-fetch family has no track matte " +
                                        std::string(name));
        return std::string(kArmPrefix) + std::string(name);
    }
    return std::string(kGeneralPrefix) + std::string(name);
}

std::optional<ZRBlendShaderLibrary::Entry> ZRBlendShaderLibrary::ParsePath(std::string_view path) {
    auto match = [&](std::string_view prefix, ZRBlendShaderFamily family) -> std::optional<Entry> {
        if (!path.starts_with(prefix)) return std::nullopt;
        const std::string_view name = path.substr(prefix.size());
        // The values are spelled out because the enum has a gap between 27 and 1001. A new mode
        // must be added here as well, or ParsePath rejects the path that ShaderPath builds for it.
        for (std::int32_t v : {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                               16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 1001, 1002, 1003, 1004}) {
            const auto mode = static_cast<ZRBlendModeEnum>(v);
            // The whole remainder must equal the name: "Multiply" gives mode 2, while "Multiply2"
            // matches nothing.
            if (ZRBlendModeName(mode) != name) continue;
            if (family == ZRBlendShaderFamily::ArmFramebufferFetch && ZRIsTrackMatte(mode)) return std::nullopt;
            return Entry{family, mode};
        }
        return std::nullopt;
    };
    // The ARM prefix extends the general one, so it is tried first.
    if (auto e = match(kArmPrefix, ZRBlendShaderFamily::ArmFramebufferFetch)) return e;
    if (path.starts_with(kArmPrefix)) return std::nullopt;
    return match(kGeneralPrefix, ZRBlendShaderFamily::General);
}

std::string ZRBlendShaderLibrary::GenerateSource(ZRBlendShaderFamily family, ZRBlendModeEnum mode) {
    const std::string path = TemplatePath();
    std::string text;
    try {
        text = orvik::Resources::ReadFileText(path);
    } catch (const std::exception& e) {
        throw std::runtime_error("ZRBlendShaderLibrary: cannot read the blend template " + path + ": " + e.what());
    }
    const bool arm = family == ZRBlendShaderFamily::ArmFramebufferFetch;
    // For Multiply the line becomes "#define ZR_BLEND_MODE 2". In the general family the extension
    // line becomes an empty line, not a removed one, which keeps the line count.
    ReplaceLine(text, kModeLine, "#define ZR_BLEND_MODE " + std::to_string(static_cast<int>(mode)), path);
    ReplaceLine(text, kFamilyLine, std::string("#define ZR_BLEND_FAMILY_ARM ") + (arm ? "1" : "0"), path);
    ReplaceLine(text, kArmExtensionLine, arm ? "#extension GL_ARM_shader_framebuffer_fetch : enable" : "", path);
    return text;
}

std::shared_ptr<orvik::gpu::Shader> ZRBlendShaderLibrary::Find(const std::string& path) {
    const auto entry = ParsePath(path);
    if (!entry) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    // The entry is stored only after generation and construction succeed, so an exception leaves
    // the cache unchanged and the next call tries again.
    auto shader = orvik::gpu::Shader::FromSource(GenerateSource(entry->family, entry->mode), path, TemplatePath());
    cache.emplace(path, shader);
    return shader;
}

// Only the cache's references go; a shader that a caller still holds lives on, and a later Find
// builds a separate object for the same path.
void ZRBlendShaderLibrary::ClearCache() { Cache().clear(); }

}  // namespace ZRCoreRender
