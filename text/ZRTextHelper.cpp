/*
 * Answers a text-size query by parsing the request's JSON into name and value pairs and going over
 * those pairs twice. The first pass picks out the content, fonts and sizes that the text factory
 * needs to make a text; the second writes the other settings into the renderer that the factory
 * returned. The text core then takes these settings and is measured, and the size is formatted as
 * the reply. What the query acquires is recorded in a struct owned by the outermost function, so
 * it can still be released after an exception at a later stage. Failures travel up as exceptions
 * and end there as one log line and an empty reply.
 */
#include "text/ZRTextHelper.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ExtensionMethold.h"
#include "common/ZRLogger.h"
#include "curves/ValueJson.h"
#include "text/TextParameters.h"
#include "text/ZR_FontAssetBase.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextRenderer.h"

namespace ZR_Text {

namespace {

using Json = nlohmann::json;
using ZRCoreRender::Curve::JsonToVector2;
using ZRCoreRender::Curve::JsonToVector3;
using ZRCoreRender::Curve::ParseJsonText;

// The failure's text is appended directly, without a separator.
constexpr std::string_view kFailurePrefix = "GetTextSize 计算发生错误";

// One entry of the request's parameter list: only its name and value matter.
struct RequestParameter {
    // Empty when the entry has no name or a null one; an empty name matches no branch in either
    // pass, so such an entry is ignored.
    std::string name;
    std::optional<std::string> value;  // none: absent or null
};

// A JSON value read as a parameter text: a string as it stands, a number or boolean as its JSON
// text, null or absent as none.
std::optional<std::string> TextOf(const Json& entry, const char* key) {
    // find is used because operator[] on a const JSON object must not be given a missing key.
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return std::nullopt;
    // get returns the bare characters; dump would add quotes and escapes to a string.
    if (it->is_string()) return it->get<std::string>();
    // A bare 36 becomes "36" and true becomes "true", so the converters see the same text whether
    // the sender quoted the value or not.
    if (it->is_number() || it->is_boolean()) return it->dump();
    // Arrays and objects end here. A vector therefore has to arrive as a string that contains
    // JSON, such as "{\"x\":1,\"y\":2}", and not as a nested object.
    throw std::invalid_argument(std::string("GetTextSize: a parameter's \"") + key + "\" must be a text, found JSON " +
                                it->type_name());
}

// The text layer's data record {parameters: [...]}; an absent or null list is an empty one.
std::vector<RequestParameter> ReadRequest(const std::string& request) {
    const Json root = ParseJsonText(request, "GetTextSize request");
    // find on a JSON value that is not an object just returns end(), so without this check a
    // request such as 5 or [] would pass for one with no parameters.
    if (!root.is_object())
        throw std::invalid_argument(std::string("GetTextSize: the request must be a JSON object, found JSON ") +
                                    root.type_name());
    std::vector<RequestParameter> parameters;
    const auto list = root.find("parameters");
    if (list == root.end() || list->is_null()) return parameters;
    if (!list->is_array())
        throw std::invalid_argument(std::string("GetTextSize: \"parameters\" must be a JSON array, found JSON ") +
                                    list->type_name());
    parameters.reserve(list->size());
    for (const Json& entry : *list) {
        // Needed for the same reason as the root check: an entry such as 5 would otherwise turn
        // into a nameless parameter and vanish silently.
        if (!entry.is_object())
            throw std::invalid_argument(std::string("GetTextSize: a parameter must be a JSON object, found JSON ") +
                                        entry.type_name());
        // Order and duplicates are kept. Both passes assign in list order, so the last entry of a
        // name wins.
        parameters.push_back({TextOf(entry, "name").value_or(std::string()), TextOf(entry, "value")});
    }
    return parameters;
}

// What the first pass takes from the parameters: the text, its fonts and its sizes.
struct TextSource {
    std::string content;
    std::string fontPath;
    std::string fallbackFontPaths;
    std::string emojiFontPath;
    int loadFontSize = 0;
    int renderFontSize = 0;
};

// Runs before there is a renderer, because the factory needs these values to make one. A null
// value counts as an empty text, so a later null entry clears an earlier path. With no main font
// and the fallbacks "a.ttf|b.ttf", the main font becomes "a.ttf"; without a '|' the whole string
// is taken. The fallback list itself stays whole, so its first font then appears in both.
TextSource ReadSource(const std::vector<RequestParameter>& parameters) {
    TextSource source;
    for (const RequestParameter& p : parameters) {
        const std::string text = p.value.value_or(std::string());
        if (p.name == "TextContent") source.content = text;
        else if (p.name == "TextLoadFontSize") source.loadFontSize = ExtensionMethold::intValue(p.value);
        else if (p.name == "TextRenderFontSize") source.renderFontSize = ExtensionMethold::intValue(p.value);
        else if (p.name == "TextFontPath") source.fontPath = text;
        else if (p.name == "TextFallbackFontPath") source.fallbackFontPaths = text;
        else if (p.name == "TextEmojiFontPath") source.emojiFontPath = text;
    }
    // Without a main font the first fallback font stands in for it.
    if (source.fontPath.empty() && !source.fallbackFontPaths.empty())
        source.fontPath = source.fallbackFontPaths.substr(0, source.fallbackFontPaths.find('|'));
    return source;
}

// Vectors travel as JSON objects {"x":…,"y":…[,"z":…]}; a missing key keeps 0.
orvik::Vector3 Vector3Of(const RequestParameter& p) {
    // A second level of JSON: the request has already been parsed, and the string it held for this
    // parameter is now parsed as an object of its own.
    return JsonToVector3(ParseJsonText(p.value.value_or(std::string()), p.name), p.name);
}
orvik::Vector2 Vector2Of(const RequestParameter& p) {
    return JsonToVector2(ParseJsonText(p.value.value_or(std::string()), p.name), p.name);
}

// The clamps of the lighting values; a NaN (an empty text) comes out as NaN.
float ClampedToOne(float v) { return std::isnan(v) ? v : std::min(v, 1.0f); }
// Maps 0…1 onto −0.5…0: 0.4 gives 0.2 − 0.5 = −0.3. Values above 1 give 0, and negative ones give
// the same −0.5 as 0 does.
float BevelOffset(float v) { return v < 0 ? -0.5f : ClampedToOne(v) * 0.5f - 0.5f; }
// Maps 0…1 onto −0.5…0.5: 0.4 gives −0.1, 3 gives 0.5, and a negative value gives −0.5.
float BevelWidth(float v) { return v < 0 ? -0.5f : ClampedToOne(v) - 0.5f; }
// Maps 0…1 onto 5…15: 0.4 gives 9, 3 gives 15, and a negative value gives 5.
float Reflectivity(float v) { return v < 0 ? 5.0f : ClampedToOne(v) * 10.0f + 5.0f; }

// The second pass: every name of the table writes one field of the input parameters.
void WriteParameters(const std::vector<RequestParameter>& parameters, TextParameters& target) {
    // These references point into the renderer's own parameters, so each assignment below takes
    // effect there at once. A field that the request does not name keeps the value it had.
    auto& transform = target.trasnformParameters;
    auto& layout = target.layoutParameters;
    auto& background = target.backgroundParameters;
    auto& base = target.baseParameters;
    auto& outline = target.outlineParameters;
    auto& shadow = target.shadowParameters;
    auto& light = target.lightParameters;
    for (const RequestParameter& p : parameters) {
        const std::string& n = p.name;
        // The conversions are lambdas so that they run only in the branch that matches. A value
        // that is not a number thus does no harm under a name that is not looked up as one.
        const auto f = [&p] { return ExtensionMethold::floatValue(p.value); };
        const auto b = [&p] { return ExtensionMethold::boolValue(p.value); };
        const auto i = [&p] { return ExtensionMethold::intValue(p.value); };
        // Names must match exactly, including case, and an unknown name is skipped without a
        // message. The names read by the first pass have no branch here. Some values are rescaled
        // on the way in: a CharacterLightAngle of 0.25 is stored as 90, and a
        // CharacterSpecularPower of 0.5 as 2.
        if (n == "TextPosition") transform.textPosition = Vector3Of(p);
        else if (n == "TextRotation") transform.textRotation = Vector3Of(p);
        else if (n == "TextScale") transform.textScale = Vector3Of(p);
        else if (n == "TextTRSReset") transform.textTRSReset = b();
        else if (n == "TextLayout") layout.textLayout = static_cast<TextLayoutType>(i());
        else if (n == "TextAlignment") layout.textAlignment = static_cast<TextAlignmentType>(i());
        else if (n == "TextWordSpacing") layout.textWordSpacing = f();
        else if (n == "TextLineSpacing") layout.textLineSpacing = f();
        else if (n == "TextAutoSizeSwitch") layout.textAutoSizeSwitch = b();
        else if (n == "TextLimitedSize") layout.textLimitedSize = f();
        else if (n == "TextBgSwitch") background.textBgSwitch = b();
        else if (n == "TextSizePadding") background.textSizePadding = Vector2Of(p);
        else if (n == "TextBgFilletedCornerStrength") background.textBgFilletedCornerStrength = f();
        else if (n == "TextUnderlineSwitch") target.underlineParameters.textUnderlineSwitch = b();
        else if (n == "TextStrikethroughSwitch") target.strikethroughParameters.textStrikethroughSwitch = b();
        else if (n == "CharacterFaceTiling") base.characterFaceTiling = Vector2Of(p);
        else if (n == "CharacterFaceOffset") base.characterFaceOffset = Vector2Of(p);
        else if (n == "CharacterBoldSwitch") base.characterBoldSwitch = b();
        else if (n == "CharacterItalicSwitch") base.characterItalicSwitch = b();
        else if (n == "CharacterOutlineSwitch") outline.characterOutlineSwitch = b();
        else if (n == "CharacterOutlineDilate") outline.characterOutlineDilate = f();
        else if (n == "CharacterOutlineSoftness") outline.characterOutlineSoftness = f();
        else if (n == "CharacterShadowSwitch") shadow.characterShadowSwitch = b();
        else if (n == "CharacterShadowDilate") shadow.characterShadowDilate = f();
        else if (n == "CharacterShadowSoftness") shadow.characterShadowSoftness = f();
        else if (n == "CharacterShadowOffset") shadow.characterShadowOffset = Vector2Of(p);
        else if (n == "CharacterLightSwitch") light.characterLightSwitch = b();
        else if (n == "CharacterBevel") light.characterBevel = f();
        else if (n == "CharacterBevelOffset") light.characterBevelOffset = BevelOffset(f());
        else if (n == "CharacterBevelWidth") light.characterBevelWidth = BevelWidth(f());
        else if (n == "CharacterBevelClamp") light.characterBevelClamp = f();
        else if (n == "CharacterBevelRoundness") light.characterBevelRoundness = f();
        else if (n == "CharacterLightAngle") light.characterLightAngle = f() * 360.0f;
        else if (n == "CharacterSpecularPower") light.characterSpecularPower = f() * 4.0f;
        else if (n == "CharacterReflectivity") light.characterReflectivity = Reflectivity(f());
        else if (n == "CharacterDiffuseShadow") light.characterDiffuseShadow = f();
        else if (n == "CharacterAmbientShadow") light.characterAmbientShadow = f();
    }
}

std::string TwoDecimals(float value) {
    // to_chars would spell these values "nan" and "inf", so they are written by hand.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Large enough for every finite float: at most 39 digits before the point, plus a sign, the
    // point and two decimals. That is why the error code of to_chars is not examined.
    char buffer[64];
    // to_chars ignores the locale, and it rounds rather than truncates: 2.678 becomes "2.68".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    return std::string(buffer, result.ptr);
}

// What one query took and gives back on every path.
struct QueryResources {
    // Kept apart from the renderer because it is given back through a different factory. Null
    // until the font has been obtained.
    std::shared_ptr<ZR_FontAssetBase> emojiFont;
    std::shared_ptr<ZR_TextRenderer> renderer;
};

// Each resource goes into taken the moment it is obtained, not at the end, since any later step
// may throw and the caller releases only what it finds there.
std::string Measure(const std::string& request, QueryResources& taken) {
    const std::vector<RequestParameter> parameters = ReadRequest(request);
    const TextSource source = ReadSource(parameters);

    taken.emojiFont = ZR_TextFontFactory::Get(source.emojiFontPath, 0, true, "【表情资源包】");
    if (taken.emojiFont) taken.emojiFont->LoadFont();
    taken.renderer = ZR_TextFactory::Get(source.content, source.fontPath, source.fallbackFontPaths,
                                         source.emojiFontPath, source.renderFontSize, source.loadFontSize);
    // Set before the check below, so a factory result of null also replaces the previous query's
    // renderer. A request that fails to parse never gets here and leaves the old one in place.
    ZRTextHelper::ZRTextRenderer = taken.renderer;
    if (!taken.renderer || !taken.renderer->TextCore)
        throw std::logic_error("GetTextSize: the text factory made no text");

    // Has to come before SetValues, which hands these parameters to the core; the size is asked
    // for only after that.
    WriteParameters(parameters, taken.renderer->textParameters);
    ZR_TextCore& core = *taken.renderer->TextCore;
    core.SetValues(taken.renderer->textParameters);
    const orvik::Vector2 size = core.GetSize(true);
    return ZRTextHelper::FormatSize(size.x, size.y);
}

}  // namespace

std::string ZRTextHelper::FormatSize(float width, float height) {
    return "(" + TwoDecimals(width) + ", " + TwoDecimals(height) + ")";
}

// Being noexcept, it would end the process if an exception escaped, so each stage that can throw
// has its own try block.
std::string ZRTextHelper::GetZRTextSize(const std::string& request) noexcept {
    // Declared outside the try block so that it survives the unwinding of Measure.
    QueryResources taken;
    std::string reply;
    // An optional and not a plain string, because a failure whose text is empty must still differ
    // from success.
    std::optional<std::string> failure;
    // Call this only from inside a catch block; elsewhere std::current_exception has nothing to
    // return.
    const auto noteFailure = [&failure] {
        if (failure) return;  // the first failure is the one reported
        try {
            failure = ZRLogger::Format(std::current_exception());
        } catch (...) {
            // Formatting the failure threw as well. The empty text still marks the query as
            // failed, and the log line then consists of the prefix alone.
            failure = std::string();
        }
    };
    try {
        reply = Measure(request, taken);
    } catch (...) {
        noteFailure();
    }
    // Give back the text and the emoji reference on every path.
    try {
        // In a try block of its own, so that an exception here does not skip the release of the
        // emoji font.
        if (taken.renderer) ZR_TextFactory::Delete(taken.renderer);
    } catch (...) {
        noteFailure();
    }
    try {
        if (taken.emojiFont) ZR_TextFontFactory::Delete(taken.emojiFont);
    } catch (...) {
        noteFailure();
    }
    // A release that failed counts too: the measured reply is then dropped and the query answers
    // with an empty text.
    if (!failure) return reply;
    try {
        // Building the message or logging it may throw; that is swallowed, because there is
        // nowhere left to report it.
        ZRLogger::LogError(std::string(kFailurePrefix) + *failure);
    } catch (...) {
    }
    return std::string();
}

void ZRTextHelper::Initialize() {
    GetTextSizeFunc callback = [](const std::string& request) { return GetZRTextSize(request); };
    (void)callback;
}

void ZRTextHelper::ZRTextNativeHelperFunc(const GetTextSizeFunc& /*callback*/) {}

}  // namespace ZR_Text
