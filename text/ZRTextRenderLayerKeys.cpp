// The text layer's per-frame keys: one table from key to the value type asked of the frame's
// parameter set and the conversion that writes it (into the renderer's input parameters or the
// layer's colour fields). A value of another type is logged by the parameter set and the row gets
// no value: it writes its default, or fails the update where the key has none.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ZRLogger.h"
#include "curves/ValueJson.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "render/loaders/ZRImageLoader.h"
#include "text/TextParameters.h"
#include "text/ZRTextRenderLayer.h"
#include "text/ZR_TextRenderer.h"

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using ZR_Text::TextParameters;

namespace {

using L = ZRTextRenderLayer;

// What a row's conversion works on.
struct KeyContext {
    // The layer receives the colour fields, the gradient fields and the pending face texture path.
    ZRTextRenderLayer& layer;
    // The input parameters of the renderer being updated, written in place; the walk keeps that
    // renderer alive while this reference is in use.
    TextParameters& r;
    // Set before each row runs and used for error texts. It views the literal in the table, so it
    // stays valid across the waits of the walk.
    std::string_view key;
    // "TextFontPath" is resolved after the walk, against the fallback of the whole frame.
    std::optional<std::optional<std::string>> fontPath;
};

// A plain function pointer, so a row's lambda cannot capture anything: whatever a conversion needs
// has to come through KeyContext. The argument is empty when the frame has no value of type T for
// the key.
template <class T>
using Write = void (*)(KeyContext&, std::optional<T>);
using AnyWrite = std::variant<Write<std::string>, Write<std::int32_t>, Write<float>, Write<bool>, Write<Vector2>,
                              Write<Vector3>, Write<Color>>;

// The alternative held by write also tells which type Apply asks of the frame, so a row cannot ask
// for one type and convert another. A row with a new value type needs that type added to AnyWrite
// first.
struct KeyRow {
    const char* key;
    AnyWrite write;
};

// T has to be given explicitly, as KEY does: it cannot be deduced from a lambda, and only with T
// known does the lambda convert to the function pointer.
template <class T>
KeyRow Row(const char* key, Write<T> write) {
    return {key, AnyWrite(write)};
}

// The weight is clamped to 0..1, so the result stays between a and b: Lerp(-0.5, 0.5, 0.25) gives
// -0.25, and a weight of 2 gives 0.5.
float Lerp(float a, float b, float v) { return a + (b - a) * std::clamp(v, 0.0f, 1.0f); }

// For keys that have no default. The exception leaves the walk midway: rows already applied keep
// their new values, while later keys, the main font and the colour arrays are not written in that
// update.
[[noreturn]] void NoValue(const KeyContext& c, const char* type) {
    throw std::invalid_argument("ZRTextRenderLayer::UpdateTextParameters: \"" + std::string(c.key) +
                                "\" has no value of type " + type);
}

// A JSON colour array into the layer's gradient field and its four corner colours. Fewer than four
// colours: the missing corners repeat the last colour, with one error naming the key.
void Gradient(KeyContext& c, const std::optional<std::string>& text, std::vector<Color>& gradient,
              std::array<Color*, 4> corners) {
    const nlohmann::json j = ZRCoreRender::Curve::ParseJsonText(text.value_or(std::string()), c.key);
    if (!j.is_array())
        throw std::invalid_argument("ZRTextRenderLayer::UpdateTextParameters: \"" + std::string(c.key) +
                                    "\" must be a JSON array of colours, found JSON " + j.type_name());
    // Collected in a local first: if an entry cannot be converted, the exception leaves the old
    // gradient and corners untouched.
    std::vector<Color> colours;
    colours.reserve(j.size());
    for (const auto& entry : j) colours.push_back(ZRCoreRender::Curve::JsonToColor(entry, c.key));
    gradient = colours;
    // An empty array clears the gradient but keeps the old corner colours. They are then unused,
    // because Corners falls back to the solid colour while the gradient is empty.
    if (colours.empty()) return;
    // Two colours A and B give the corners A, B, B, B, since the index stops at 1. With more than
    // four colours the corners take the first four, while the gradient field keeps them all.
    for (std::size_t i = 0; i < corners.size(); ++i) *corners[i] = colours[std::min(i, colours.size() - 1)];
    if (colours.size() < corners.size()) {
        std::string message = ZRTextRenderLayer::kShortGradientError;
        // The constant must go on containing "{0}": without it find returns npos and replace
        // throws std::out_of_range. The 3 is the length of that mark.
        message.replace(message.find("{0}"), 3, c.key);
        ZRLogger::LogError(message);
    }
}

// The body is pasted into a captureless lambda and works on the names c and v. It may hold several
// statements parted by semicolons, but a comma outside round brackets would split it into further
// macro arguments; braces do not protect it, which is why the corner lists stand inside the call
// of Gradient.
#define KEY(T, key, body) Row<T>(key, [](KeyContext& c, std::optional<T> v) { body; })

// Built once on the first call and not changed afterwards, so the pointers to its rows that
// FindRow keeps stay valid. The order of rows has no effect on the order of writing, which follows
// the frame.
const std::vector<KeyRow>& Rows() {
    // Most rows write a default when the value is missing. Content, fallback font and emoji font
    // pass the empty optional on, and layout and alignment throw instead. The bevel offset, bevel
    // width and reflectivity map a 0..1 input to their own range: a reflectivity of 0.5 becomes
    // 10, and a missing one 5, the low end. A missing load size still goes through the layer's
    // limit, as 30.
    static const std::vector<KeyRow> rows = {
        // Text and fonts.
        KEY(std::string, L::ZRText_Content, c.r.baseParameters.textContent = v),
        KEY(std::int32_t, L::ZRText_LoadFontSize, c.r.baseParameters.textLoadFontSize = c.layer.LoadFontSizeInRange(v.value_or(30))),
        KEY(std::int32_t, L::ZRText_RenderFontSize, c.r.baseParameters.textRenderFontSize = v.value_or(250)),
        KEY(std::string, L::ZRText_FontPath, c.fontPath = std::optional<std::string>(v.value_or(std::string()))),
        KEY(std::string, L::ZRText_FallbackFontPath, c.r.baseParameters.textFallbackFontPath = v),
        KEY(std::string, L::ZRText_EmojiFontPath, c.r.baseParameters.textEmojiFontPath = v),
        // Transform.
        KEY(Vector2, L::ZRText_SizePadding, c.r.backgroundParameters.textSizePadding = v.value_or(Vector2(1, 1))),
        KEY(bool, L::ZRText_TRSReset, c.r.trasnformParameters.textTRSReset = v.value_or(false)),
        KEY(Vector3, L::ZRText_Position, c.r.trasnformParameters.textPosition = v.value_or(Vector3(0, 0, 0))),
        KEY(Vector3, L::ZRText_Rotation, c.r.trasnformParameters.textRotation = v.value_or(Vector3(0, 0, 0))),
        KEY(Vector3, L::ZRText_Scale, c.r.trasnformParameters.textScale = v.value_or(Vector3(1, 1, 1))),
        // Layout.
        KEY(std::int32_t, L::ZRText_Layout,
            if (!v) NoValue(c, "Int");
            c.r.layoutParameters.textLayout = static_cast<ZR_Text::TextLayoutType>(*v)),
        KEY(std::int32_t, L::ZRText_Alignment,
            if (!v) NoValue(c, "Int");
            c.r.layoutParameters.textAlignment = static_cast<ZR_Text::TextAlignmentType>(*v)),
        KEY(float, L::ZRText_WordSpacing, c.r.layoutParameters.textWordSpacing = v.value_or(0.0f)),
        KEY(float, L::ZRText_LineSpacing, c.r.layoutParameters.textLineSpacing = v.value_or(0.0f)),
        KEY(bool, L::ZRText_AutoSizeSwitch, c.r.layoutParameters.textAutoSizeSwitch = v.value_or(false)),
        KEY(float, L::ZRText_LimitedSize, c.r.layoutParameters.textLimitedSize = v.value_or(0.0f)),
        // Background, underline, strike-through.
        KEY(bool, L::ZRText_BgSwitch, c.r.backgroundParameters.textBgSwitch = v.value_or(false)),
        KEY(Color, L::ZRText_BgColor, c.layer.textBgColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(std::string, L::ZRText_BgGradientColor,
            Gradient(c, v, c.layer.textBgGradientColor,
                     {&c.layer.textBgColor1, &c.layer.textBgColor2, &c.layer.textBgColor3, &c.layer.textBgColor4})),
        KEY(float, L::ZRText_BgFilletedCornerStrength,
            c.r.backgroundParameters.textBgFilletedCornerStrength = v.value_or(0.0f)),
        KEY(bool, L::ZRText_UnderlineSwitch, c.r.underlineParameters.textUnderlineSwitch = v.value_or(false)),
        KEY(Color, L::ZRText_UnderlineColor, c.layer.textUnderlineColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(std::string, L::ZRText_UnderlineGradientColor,
            Gradient(c, v, c.layer.textUnderlineGradientColor,
                     {&c.layer.textUnderlineColor1, &c.layer.textUnderlineColor2, &c.layer.textUnderlineColor3,
                      &c.layer.textUnderlineColor4})),
        KEY(bool, L::ZRText_StrikethroughSwitch,
            c.r.strikethroughParameters.textStrikethroughSwitch = v.value_or(false)),
        KEY(Color, L::ZRText_StrikethroughColor, c.layer.textStrikethroughColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(std::string, L::ZRText_StrikethroughGradientColor,
            Gradient(c, v, c.layer.textStrikethroughGradientColor,
                     {&c.layer.textStrikethroughColor1, &c.layer.textStrikethroughColor2,
                      &c.layer.textStrikethroughColor3, &c.layer.textStrikethroughColor4})),
        // Glyph face.
        KEY(Color, L::ZRText_CharacterColor, c.layer.characterColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(std::string, L::ZRText_CharacterGradientColor,
            Gradient(c, v, c.layer.characterGradientColor,
                     {&c.layer.characterColor1, &c.layer.characterColor2, &c.layer.characterColor3,
                      &c.layer.characterColor4})),
        KEY(std::string, L::ZRText_CharacterFacTexture, c.layer.pendingFaceTexturePath = v.value_or(std::string())),
        KEY(Vector2, L::ZRText_CharacterFaceTiling, c.r.baseParameters.characterFaceTiling = v.value_or(Vector2(0, 0))),
        KEY(Vector2, L::ZRText_CharacterFaceOffset, c.r.baseParameters.characterFaceOffset = v.value_or(Vector2(0, 0))),
        KEY(bool, L::ZRText_CharacterBoldSwitch, c.r.baseParameters.characterBoldSwitch = v.value_or(false)),
        KEY(bool, L::ZRText_CharacterItalicSwitch, c.r.baseParameters.characterItalicSwitch = v.value_or(false)),
        // Bevel light.
        KEY(bool, L::ZRText_CharacterLightSwitch, c.r.lightParameters.characterLightSwitch = v.value_or(false)),
        KEY(float, L::ZRText_CharacterBevel, c.r.lightParameters.characterBevel = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterBevelOffset,
            c.r.lightParameters.characterBevelOffset = v ? Lerp(-0.5f, 0.0f, *v) : -0.5f),
        KEY(float, L::ZRText_CharacterBevelWidth,
            c.r.lightParameters.characterBevelWidth = v ? Lerp(-0.5f, 0.5f, *v) : -0.5f),
        KEY(float, L::ZRText_CharacterBevelClamp, c.r.lightParameters.characterBevelClamp = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterBevelRoundness, c.r.lightParameters.characterBevelRoundness = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterLightAngle, c.r.lightParameters.characterLightAngle = v.value_or(0.0f)),
        KEY(Color, L::ZRText_CharacterSpecularColor,
            c.r.lightParameters.characterSpecularColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(float, L::ZRText_CharacterSpecularPower, c.r.lightParameters.characterSpecularPower = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterReflectivity,
            c.r.lightParameters.characterReflectivity = v ? Lerp(5.0f, 15.0f, *v) : 5.0f),
        KEY(float, L::ZRText_CharacterDiffuseShadow, c.r.lightParameters.characterDiffuseShadow = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterAmbientShadow, c.r.lightParameters.characterAmbientShadow = v.value_or(0.0f)),
        // Outline.
        KEY(bool, L::ZRText_CharacterOutlineSwitch, c.r.outlineParameters.characterOutlineSwitch = v.value_or(false)),
        KEY(float, L::ZRText_CharacterOutlineDilate, c.r.outlineParameters.characterOutlineDilate = v.value_or(0.0f)),
        KEY(float, L::ZRText_CharacterOutlineSoftness,
            c.r.outlineParameters.characterOutlineSoftness = v.value_or(0.0f)),
        KEY(Color, L::ZRText_CharacterOutlineColor,
            c.r.outlineParameters.characterOutlineColor = v.value_or(Color(1, 1, 1, 1))),
        // Shadow (the distance-field underlay).
        KEY(bool, L::ZRText_CharacterShadowSwitch, c.r.shadowParameters.characterShadowSwitch = v.value_or(false)),
        KEY(float, L::ZRText_CharacterShadowDilate, c.r.shadowParameters.characterShadowDilate = v.value_or(0.0f)),
        KEY(Color, L::ZRText_CharacterShadowColor,
            c.r.shadowParameters.characterShadowColor = v.value_or(Color(1, 1, 1, 1))),
        KEY(float, L::ZRText_CharacterShadowSoftness, c.r.shadowParameters.characterShadowSoftness = v.value_or(0.0f)),
        KEY(Vector2, L::ZRText_CharacterShadowOffset,
            c.r.shadowParameters.characterShadowOffset = v.value_or(Vector2(0, 0))),
    };
    return rows;
}

#undef KEY

// Gives nullptr for a name that has no row; the walk skips such names, so a frame may carry keys
// that are not meant for the text.
const KeyRow* FindRow(std::string_view key) {
    static const std::unordered_map<std::string_view, const KeyRow*> index = [] {
        std::unordered_map<std::string_view, const KeyRow*> map;
        // The map's keys view the row literals and copy nothing. If two rows had the same key,
        // emplace would keep the first and the second would have no effect.
        for (const KeyRow& row : Rows()) map.emplace(row.key, &row);
        return map;
    }();
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

// The visit recovers T from the row's function pointer, asks the frame for exactly that type and
// turns a null answer into an empty optional, leaving it to the row to choose a default or to
// throw.
void Apply(const KeyRow& row, const ZRLayerParameters& frame, KeyContext& c) {
    std::visit(
        [&]<class T>(Write<T> write) {
            const auto boxed = frame.GetValue<T>(row.key);
            write(c, boxed ? std::optional<T>(boxed->value) : std::nullopt);
        },
        row.write);
}

// Gives four colours in either case, in a newly allocated array. The gradient only decides the
// source: when it has entries the four corners are used, otherwise the solid colour is repeated
// four times, so plain red becomes four reds.
ZR_Text::ColorArray Corners(const std::vector<Color>& gradient, const std::array<Color, 4>& four, const Color& solid) {
    if (!gradient.empty()) return std::make_shared<std::vector<Color>>(four.begin(), four.end());
    return std::make_shared<std::vector<Color>>(4, solid);
}

}  // namespace

// Runs in two stages. The walk applies each key as the frame lists it; what depends on more than
// one key, namely the main font and the four colour arrays, is settled after it, because the
// frame's order of keys is not fixed here. Keys absent from the frame leave the record and the
// layer fields as earlier frames set them.
orvik::Task<void> ZRTextRenderLayer::UpdateTextParameters() {
    const auto& frame = RequireCurrentParameters("ZRTextRenderLayer::UpdateTextParameters");
    if (!ZRTextRenderer) throw std::logic_error("ZRTextRenderLayer::UpdateTextParameters: the layer has no text");
    // The renderer may be replaced while the walk waits for a face texture; keep this one.
    const std::shared_ptr<ZR_Text::ZR_TextRenderer> renderer = ZRTextRenderer;
    // A reference into the renderer, valid through every wait below because the local pointer
    // above holds the renderer.
    TextParameters& record = renderer->textParameters;
    KeyContext context{*this, record, {}, std::nullopt};
    for (const auto& [name, value] : frame) {
        const KeyRow* row = FindRow(name);
        if (row == nullptr) continue;
        context.key = row->key;
        // Emptied before each row, so that only a path set by this very row starts a load.
        pendingFaceTexturePath.reset();
        Apply(*row, frame, context);
        // A row's conversion is a plain function and cannot wait, so it leaves the path in this
        // field and the load is awaited here. An empty path still counts as set: it asks for the
        // held texture to be dropped.
        if (pendingFaceTexturePath) {
            // Taken out and reset before the wait, so the field is already empty while the load is
            // under way. Later keys are written only once the load has finished.
            std::string path = std::move(*pendingFaceTexturePath);
            pendingFaceTexturePath.reset();
            co_await ApplyFaceTexture(record, std::move(path));
        }
    }

    // The main font: its own value, else the first fallback font of this frame's record.
    if (context.fontPath) {
        const std::optional<std::string>& value = *context.fontPath;
        const auto& fallback = record.baseParameters.textFallbackFontPath;
        if (value && !value->empty())
            record.baseParameters.textFontPath = value;
        else if (fallback && !fallback->empty())
            record.baseParameters.textFontPath = fallback->substr(0, fallback->find('|'));
        else
            record.baseParameters.textFontPath = value;
    }

    // Solid colour and gradient arrive under separate keys, so the choice waits until both may
    // have been written. The layer fields last from frame to frame: a gradient set once goes on
    // hiding the solid colour until its key brings an empty array.
    record.baseParameters.characterColor =
        Corners(characterGradientColor, {characterColor1, characterColor2, characterColor3, characterColor4}, characterColor);
    record.backgroundParameters.textBgColor =
        Corners(textBgGradientColor, {textBgColor1, textBgColor2, textBgColor3, textBgColor4}, textBgColor);
    record.underlineParameters.textUnderlineColor = Corners(
        textUnderlineGradientColor, {textUnderlineColor1, textUnderlineColor2, textUnderlineColor3, textUnderlineColor4},
        textUnderlineColor);
    record.strikethroughParameters.textStrikethroughColor =
        Corners(textStrikethroughGradientColor,
                {textStrikethroughColor1, textStrikethroughColor2, textStrikethroughColor3, textStrikethroughColor4},
                textStrikethroughColor);
}

// The path is taken by value because the coroutine still needs it after the caller's string may
// have gone. The record is a reference, so the caller must keep its renderer alive until this has
// finished.
orvik::Task<void> ZRTextRenderLayer::ApplyFaceTexture(TextParameters& record, std::string path) {
    if (path.empty()) {
        DestroyFaceTexture(&record);
        co_return;
    }
    // Loaded before the old texture is dropped: the previous face stays in place during the wait,
    // and also if the load throws.
    auto texture = co_await ZRCoreRender::ZRImageLoader::LoadFromFileAsync(path, orvik::gpu::TextureWrapMode::Mirror,
                                                             orvik::gpu::FilterMode::Bilinear);
    DestroyFaceTexture(&record);
    // Copied here and moved on the next line, so the layer and the record share one texture;
    // swapping the two lines would leave the layer with an empty pointer.
    characterFacTexture = texture;
    record.baseParameters.characterFaceTexture = std::move(texture);
}
