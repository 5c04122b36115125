// Fuzz target: one effect of the registered set with arbitrary parameter values, as a package
// layer would hand them over.
//
// The GPU device comes up once, with the process's thread as the main thread. An input is:
//   - two bytes: the key, an index (big-endian, modulo their count) into the keys of the
//     registration table;
//   - then, for each parameter of the key's schema in order, a selector byte and the bytes its
//     value takes (a missing byte reads as 0, so a short input keeps the remaining values):
//       numbers (Double, Int): the effect's own value, NaN, ±infinity, ±1e30, the int extremes,
//       DBL_MAX, a raw double or int, a point of the slider's range, a multiple of its maximum, a
//       value of the wrong type, or keyframes of two points (every frame of the 30-frame clip on
//       the line between two such values);
//       colours and 4-vectors: four such numbers;
//       texts: up to 64 bytes;
//       textures: the source, a 1x1 or 3x7 texture, none, or a number in their place.
// The effect is loaded, given the values, asked for its canvas size (an effect that enlarges the
// canvas), applied to a 16x16 source and rendered for one frame into a 16x16 target, then
// cleaned up. A render may fail with an exception (a refused value);
// the target aborts when anything else escapes, when the target is no longer 16x16, when the
// effect still holds a temporary texture, or when a known-good effect (3_3_0 with its own values)
// afterwards draws other pixels than it drew before the first input.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/MainThread.h"
#include "render/ZRTempRTManager.h"
#include "support/EffectByKey.h"
#include "support/RegisteredKeySweep.h"

namespace {

using ET::ETParamType;
using ET::ETParamValue;
using Frames = ET::ETEffect_Ability_FPS_Struct;

constexpr int kSize = 16;
constexpr int kClipFrames = 30;
constexpr const char* kKnownGoodKey = "3_3_0";

std::vector<std::string> g_keys;
std::shared_ptr<orvik::gpu::Texture> g_source;
std::vector<std::uint8_t> g_knownGoodPixels;

[[noreturn]] void Fail(const std::string& what, const std::string& key) {
    std::fprintf(stderr, "fuzz_effect_package: %s\n  key: %s\n", what.c_str(), key.c_str());
    std::abort();
}

std::shared_ptr<orvik::gpu::Texture2D> Texture(int w, int h, std::uint8_t seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(seed + i * 37 % 251);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 220;
    auto t = orvik::gpu::Texture2D::Create(w, h);
    t->LoadRawTextureData(px);
    t->Apply();
    return t;
}

// The input bytes, read from the front; past the end every byte is 0.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    template <class T>
    T Raw() {
        std::array<unsigned char, sizeof(T)> bytes{};
        for (auto& b : bytes) b = Byte();
        T v;
        std::memcpy(&v, bytes.data(), sizeof(T));
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A number for a parameter of the style; none keeps the effect's own value.
std::optional<double> Number(Reader& in, const ET::ETEffectParamStyle* style, std::uint8_t pattern) {
    const bool slider = style && style->type == ET::ETEffectParamStyle::Type::Slider;
    switch (pattern % 13) {
        case 0: return std::nullopt;
        case 1: return std::numeric_limits<double>::quiet_NaN();
        case 2: return std::numeric_limits<double>::infinity();
        case 3: return -std::numeric_limits<double>::infinity();
        case 4: return 1e30;
        case 5: return -1e30;
        case 6: return static_cast<double>(std::numeric_limits<std::int32_t>::min());
        case 7: return static_cast<double>(std::numeric_limits<std::int32_t>::max());
        case 8: return (in.Byte() % 2 ? -1 : 1) * DBL_MAX;
        case 9: return in.Raw<double>();
        case 10: return static_cast<double>(in.Raw<std::int16_t>());
        case 11: {  // a point of the slider's range (0..255 without a slider)
            const double t = in.Byte();
            return slider ? style->slider_min + (style->slider_max - style->slider_min) * t / 255.0 : t;
        }
        default: {  // up to 255 times the slider's maximum
            const double k = in.Byte();
            return (slider ? style->slider_max : 1.0) * k;
        }
    }
}

ETParamValue AsKind(ETParamType kind, double v) {
    // An Int parameter takes an int when the number is one; any other number goes as a double, as
    // a package's value text may give it.
    if (kind == ETParamType::Int && std::isfinite(v) && v == std::trunc(v) &&
        v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(v);
    return v;
}

std::string Text(Reader& in) {
    std::string text(in.Byte() % 65, '\0');
    for (char& c : text) c = static_cast<char>(in.Byte());
    return text;
}

// What the input gives one parameter: a value, and keyframes over the clip for some.
struct Given {
    Given() = default;
    Given(ETParamValue v, Frames::KeyFrameMap frames = {}) : value(std::move(v)), keyFrames(std::move(frames)) {}
    std::optional<ETParamValue> value;
    Frames::KeyFrameMap keyFrames;
};

template <class T>
Frames::KeyFrameMap Line(const T& a, const T& b, T (*lerp)(const T&, const T&, double)) {
    Frames::KeyFrameMap m;
    for (int i = 0; i < kClipFrames; ++i)
        m[i] = std::make_shared<Frames::AllKeyFramesStruct<T>>(lerp(a, b, i / double(kClipFrames - 1)));
    return m;
}

double LerpDouble(const double& a, const double& b, double t) { return a + (b - a) * t; }
std::int32_t LerpInt(const std::int32_t& a, const std::int32_t& b, double t) { return t < 0.5 ? a : b; }
orvik::Vector4 LerpVector(const orvik::Vector4& a, const orvik::Vector4& b, double t) {
    const auto f = static_cast<float>(t);
    return orvik::Vector4(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f);
}
orvik::Color LerpColor(const orvik::Color& a, const orvik::Color& b, double t) {
    const auto f = static_cast<float>(t);
    return orvik::Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);
}

// The value at every frame of the clip, of its own type; none for no value.
Frames::KeyFrameMap Constant(const ETParamValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            Frames::KeyFrameMap m;
            if constexpr (!std::is_same_v<T, std::monostate>)
                for (int i = 0; i < kClipFrames; ++i) m[i] = std::make_shared<Frames::AllKeyFramesStruct<T>>(v);
            return m;
        },
        value);
}

orvik::Vector4 FourNumbers(Reader& in, const ET::ETEffectParamStyle* style, const orvik::Vector4& own) {
    std::array<float, 4> c = {own.x, own.y, own.z, own.w};
    for (float& x : c)
        if (const auto v = Number(in, style, in.Byte())) x = static_cast<float>(*v);
    return orvik::Vector4(c[0], c[1], c[2], c[3]);
}

Given ForNumber(Reader& in, const ET::ETEffectParamEntity& p) {
    const std::uint8_t selector = in.Byte();
    const ET::ETEffectParamStyle* style = p.paramStyle.get();
    if (selector == 0) return {};
    if (selector % 16 == 15) {  // keyframes of two points
        const auto a = Number(in, style, in.Byte()).value_or(0.0);
        const auto b = Number(in, style, in.Byte()).value_or(0.0);
        const ETParamValue first = AsKind(p.paramType, a), last = AsKind(p.paramType, b);
        if (const auto* ia = std::get_if<std::int32_t>(&first), *ib = std::get_if<std::int32_t>(&last); ia && ib)
            return {first, Line<std::int32_t>(*ia, *ib, LerpInt)};
        return {first, Line<double>(a, b, LerpDouble)};
    }
    if (selector % 16 == 14) return {ETParamValue(Text(in))};  // a text where a number belongs
    if (const auto v = Number(in, style, selector)) return {AsKind(p.paramType, *v)};
    return {};
}

Given ForVector(Reader& in, const ET::ETEffectParamEntity& p) {
    const std::uint8_t selector = in.Byte();
    if (selector == 0) return {};
    orvik::Vector4 own;
    if (const auto* v = std::get_if<orvik::Vector4>(&p.paramValue)) own = *v;
    if (const auto* c = std::get_if<orvik::Color>(&p.paramValue)) own = orvik::Vector4(c->r, c->g, c->b, c->a);
    const orvik::Vector4 a = FourNumbers(in, p.paramStyle.get(), own);
    const bool colour = p.paramType == ETParamType::Color;
    const auto value = [colour](const orvik::Vector4& v) -> ETParamValue {
        if (colour) return orvik::Color(v);
        return v;
    };
    if (selector % 4 != 3) return {value(a)};
    const orvik::Vector4 b = FourNumbers(in, p.paramStyle.get(), own);
    if (colour) return {value(a), Line<orvik::Color>(orvik::Color(a), orvik::Color(b), LerpColor)};
    return {value(a), Line<orvik::Vector4>(a, b, LerpVector)};
}

Given ForTexture(Reader& in) {
    switch (in.Byte() % 6) {
        case 1: return {ETParamValue(ET::ETTexturePtr(Texture(1, 1, 9)))};
        case 2: return {ETParamValue(ET::ETTexturePtr(Texture(3, 7, 77)))};
        case 3: return {ETParamValue(ET::ETTexturePtr())};
        case 4: return {ETParamValue(std::monostate{})};
        case 5: return {ETParamValue(Number(in, nullptr, in.Byte()).value_or(1.0))};
        default: return {ETParamValue(ET::ETTexturePtr(g_source))};
    }
}

Given ForParameter(Reader& in, const ET::ETEffectParamEntity& p) {
    switch (p.paramType) {
        case ETParamType::Double:
        case ETParamType::Int: return ForNumber(in, p);
        case ETParamType::Color:
        case ETParamType::Vector4: return ForVector(in, p);
        case ETParamType::String:
        case ETParamType::CacheInput:
        case ETParamType::CacheSave:
        case ETParamType::UrlData:
            if (in.Byte() % 2 == 0) return {};
            return {ETParamValue(Text(in))};
        default:
            if (registered_key_sweep::IsTextureKind(p.paramType)) return ForTexture(in);
            return {};
    }
}

// Renders the effect once into a new kSize x kSize target; false when the render failed with an
// exception (a refused value).
bool RenderOnce(ET::ETEffect& e, const std::string& key, std::shared_ptr<orvik::gpu::RenderTexture>& out) {
    out = orvik::gpu::RenderTexture::Make(kSize, kSize);
    out->Create();
    bool drew = true;
    try {
        // An effect that computes on a worker comes back through the main thread's queue: run
        // frames until its render ends, as the app does.
        auto task = e.Render(nullptr, out);
        if (!task.IsCompleted() && !orvik::FrameLoop::RunUntil([&] { return task.IsCompleted(); }, 60.0))
            Fail("the render did not end", key);
        task.GetResult();
    } catch (const std::exception&) {
        drew = false;
    }
    if (out->width() != kSize || out->height() != kSize)
        Fail("the target became " + std::to_string(out->width()) + "x" + std::to_string(out->height()), key);
    if (e.HeldTemporaryCount() != 0) Fail("the effect still holds a temporary texture after its render", key);
    return drew;
}

std::vector<std::uint8_t> KnownGoodPixels() {
    const auto e = registered_key_sweep::Prepared(kKnownGoodKey, g_source, kSize);
    std::shared_ptr<orvik::gpu::RenderTexture> out;
    if (!RenderOnce(*e, kKnownGoodKey, out)) Fail("the known-good effect failed to render", kKnownGoodKey);
    auto pixels = orvik::gpu::ReadPixelsBlocking(*out);
    e->Cleanup().GetResult();
    return pixels;
}

// The canvas size an effect that enlarges the canvas asks for, as the package layer asks it
// before the render (the answer is the host's to refuse; its computation must stay defined).
void AskTheCanvasSize(ET::ETEffect& e, std::int64_t frame) {
    auto* grows = dynamic_cast<Modrel::IMdExpandSizeEffect*>(&e);
    if (!grows) return;
    Modrel::MdExpandSizeEntity sizes;
    sizes.oriRenderSize = sizes.renderSize = sizes.expandedSize = sizes.privExpandedSize =
        orvik::Vector2Int(kSize, kSize);
    try {
        (void)grows->Expand(frame, sizes);
    } catch (const std::exception&) {
    }
}

void Run(const std::string& key, Reader& in) {
    std::shared_ptr<ET::ETEffect> e;
    try {
        e = efftest::MakeLoaded(key);
    } catch (const std::exception&) {
        return;  // listed but not loadable on its own
    }
    std::map<std::string, Frames::KeyFrameMap> keyFrames;
    std::vector<ET::ETEffectParamEntityPtr> values;
    for (const auto& p : e->OrgParameters()) {
        Given given = ForParameter(in, *p);
        if (registered_key_sweep::IsTextureKind(p->paramType) && !given.value)
            given.value = ETParamValue(ET::ETTexturePtr(g_source));
        // Without keyframes of the input, every frame holds the value given (or the effect's own),
        // as a package layer answers for a parameter.
        keyFrames[p->paramKey] =
            given.keyFrames.empty() ? Constant(given.value ? *given.value : p->paramValue) : std::move(given.keyFrames);
        if (given.value) values.push_back(efftest::Param(p->paramKey, p->paramType, std::move(*given.value)));
    }
    Frames ctx = registered_key_sweep::FrameOf(g_source, kSize);
    ctx.GetAllKeyFramesByParam = [keyFrames](const ET::ETEffect&, const std::string& param) {
        const auto it = keyFrames.find(param);
        return it == keyFrames.end() ? Frames::KeyFrameMap{} : it->second;
    };
    e->SetFPSParameter(ctx);
    bool accepted = true;
    for (const auto& v : values) {
        try {
            e->UpdateEffectParameterAsync(v);
        } catch (const std::exception&) {
            accepted = false;  // a value of the wrong type, refused
        }
    }
    if (accepted) {
        AskTheCanvasSize(*e, ctx.CurrentFrame);
        std::shared_ptr<orvik::gpu::RenderTexture> out;
        RenderOnce(*e, key, out);
    }
    try {
        e->Cleanup().GetResult();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvik::MainThread::Bind();
    orvik::gpu::GpuDevice::Instance().Initialize();
    orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
    g_keys = registered_key_sweep::RegisteredKeys("");
    if (g_keys.empty()) Fail("no registered key", "");
    g_source = Texture(kSize, kSize, 0);
    g_knownGoodPixels = KnownGoodPixels();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string& key = g_keys[(std::size_t(data[0]) << 8 | data[1]) % g_keys.size()];
    Reader in(data + 2, size - 2);
    try {
        Run(key, in);
    } catch (const std::exception& e) {
        Fail(std::string("escaping exception: ") + e.what(), key);
    } catch (...) {
        Fail("escaping exception of a non-standard type", key);
    }
    ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
    if (KnownGoodPixels() != g_knownGoodPixels) Fail("the known-good effect draws other pixels afterwards", key);
    return 0;
}
