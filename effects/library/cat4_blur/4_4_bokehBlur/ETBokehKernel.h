#pragma once
// ETBokehKernel: what the separable bokeh blurs (4_4_1 to 4_4_4, 4_4_6 and 4_4_10) share.
//
// A bokeh kernel is an N x N matrix M split by a singular value decomposition into separable
// components, M = U W VT; component i is the horizontal profile U(x, i), the weight W(i, i) and
// the vertical profile VT(i, y). On the GPU the kernel is one four-float texture: the texel of
// raw-data row r, column c holds (U(r, c), W(r, c), VT(r, c), 0). Raw-data row 0 is the first
// row of the bytes uploaded and read back (the GPU layer's bottom row), and M(x, y) is the kernel
// value at column x of row y of the kernel picture, so the convention is one from the picture's
// read-back to the shader's texelFetch.
//
// The kernel comes from a ".svd" file (already decomposed) or from a kernel picture, rendered at
// N x N, read back and decomposed here. The component loop then draws, per component, one
// horizontal and one vertical pass and sums the components; bokeh_svd.glsl holds the shader
// side. The loaders and the loop draw through the calling effect (its material, its temporaries,
// its setters): a class that uses them names ETBokehKernel its friend.
//
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMDebug.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

class ETBokehKernel {
public:
    ETBokehKernel() = delete;

    using Bytes = std::vector<std::uint8_t>;
    using TexturePtr = ETEffect::TexturePtr;
    using RenderTexturePtr = ETEffect::RenderTexturePtr;
    using Texture2DPtr = std::shared_ptr<orvik::gpu::Texture2D>;

    // Bytes of one texel of the kernel texture: four 32-bit floats.
    static constexpr int kTexelBytes = 16;
    // Offset of the texel block in a ".svd" file, after the 8 header bytes and the three number
    // fields (3, 3 and 4 bytes).
    static constexpr int kSvdHeaderBytes = 18;
    // The scale of an 8-bit kernel sample.
    static constexpr double _d_c = 1.0 / 255.0;

    // ---- Kernel files ------------------------------------------------------------------------

    // The bytes of srcBytes from startIndex on (a negative start counts as 0), length of them; a
    // length below 1, or one reaching past the end, takes the rest. A start at or past the end
    // gives no bytes.
    static Bytes SubByte(const Bytes& srcBytes, int startIndex, int length);

    struct SvdFile {
        int width = 0;   // W, from bytes 8 to 10
        int height = 0;  // H, from bytes 11 to 13
        Bytes texels;    // the W x H x 16 bytes from byte 18 on, raw-data row 0 first
    };

    // The fields of a ".svd" file. The three number fields are ASCII text parsed as decimal
    // integers (white space and a sign around the digits; orvik::NumberFormatError for anything
    // else, which includes a file too short to hold them); the third is parsed and dropped.
    // A W or H below 1, or a texel block that is not W x H x 16 bytes long, is refused: the error
    // names the file, W, H and both byte counts, goes to COMDebug, and nothing is returned.
    static std::optional<SvdFile> ParseSvdFile(const Bytes& bytes, const std::string& path);

    // Reads a kernel file's bytes. The effects read through their resource reader
    // (ETEffect::ResourceData: a missing file throws); tests may put another reader in place
    // until they call this again with nullptr.
    using Reader = std::function<Bytes(const std::string&)>;
    static void OverrideReaderForTesting(Reader reader);

    // The file loader: reads `path`; no bytes logs "没有找到 svd filePath:" + path through
    // COMDebug and gives nullptr; a refused file (ParseSvdFile) gives nullptr as well. Otherwise
    // the texels become a CPU texture of W x H, RGBAFloat, bilinear, clamped, exactly as stored,
    // and _WaveWidth = W, _WaveHeight = H go through the effect's integer setter.
    template <class E>
    static Texture2DPtr LoadSvdFile(E& e, const std::string& path) {
        using F = ETShaderFactory;
        const Bytes bytes = ReadKernelFile(path, [](const std::string& p) { return E::ResourceData(p); });
        if (bytes.empty()) {
            COMDebug::LogError([&] { return "没有找到 svd filePath:" + path; });
            return nullptr;
        }
        std::optional<SvdFile> file = ParseSvdFile(bytes, path);
        if (!file) return nullptr;
        Texture2DPtr texture =
            COMTextureHelper::LoadRawTextureData(file->texels, file->width, file->height, orvik::gpu::TextureFormat::RGBAFloat);
        e.SetupIntegerValue(F::S_WaveWidth, F::P_WaveWidth, file->width);
        e.SetupIntegerValue(F::S_WaveHeight, F::P_WaveHeight, file->height);
        return texture;
    }

    // A new counted render texture of the CPU texture's size, ARGBFloat, holding its texels
    // unchanged; the CPU texture is released (and `cpu` cleared). nullptr for nullptr.
    static RenderTexturePtr ToCountedFloatTexture(Texture2DPtr& cpu);

    // ---- Picture kernels ---------------------------------------------------------------------

    // Decomposes an n x n kernel read back as RGBA8 (4 bytes per texel, raw-data row 0 first,
    // n x n x 4 bytes): g = _d_c x red of texel (x, y) goes to index y n + x of a column-major
    // n x n matrix, so M(x, y) = g; M is divided by the sum of all g and decomposed. The result is
    // the kernel texture's n x n x 16 bytes (see the header comment). Nothing when the sum is 0
    // (an empty kernel). std::invalid_argument for an n below 1 or a wrong byte count.
    static std::optional<Bytes> DecomposeKernelSamples(std::span<const std::uint8_t> rgba, int n);

    // The kernel picture on the GPU: the image file decoded and copied into a new counted render
    // texture of its size (8-bit RGBA). A picture that cannot be read throws
    // std::invalid_argument("素材读取失败").
    static RenderTexturePtr LoadKernelPicture(const std::string& picturePath);

    // The two kernel passes of a picture-kernel shader: into an R8 target, into a colour target.
    struct PicturePasses {
        int r8 = 0;
        int colour = 1;
    };

    // Builds the kernel texture from a picture: loads the picture into `textMaterial` when it is
    // absent (LoadKernelPicture); an n below 1 gives nullptr; sets _InputTex = the picture and
    // _Rotation = rotation, draws the kernel pass into an n x n temporary (R8 where the device has
    // it, else the default colour format) with frame indices -1, reads it back as RGBA8,
    // decomposes it (nullptr for an empty kernel) and uploads the texels into a new counted
    // n x n ARGBFloat render texture, which it returns. The caller frees the kernel this one
    // replaces and clears its rebuild mark.
    template <class E>
    static RenderTexturePtr BuildPictureKernel(E& e, RenderTexturePtr& textMaterial, const std::string& picturePath, int n,
                                               const orvik::Vector4& rotation, PicturePasses passes) {
        using F = ETShaderFactory;
        if (!textMaterial) textMaterial = LoadKernelPicture(picturePath);
        if (n < 1) return nullptr;
        e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, textMaterial, "");
        e.SetMatVector(F::P_Rotation, rotation);
        const bool r8 = COMTextureHelper::SupportsR8Texture();
        // An exact n x n target: the read-back must hold n x n samples.
        const RenderTexturePtr samples = COMTextureHelper::CreateRenderTexture(
            n, n, 0, r8 ? orvik::gpu::RenderTextureFormat::R8 : orvik::gpu::RenderTextureFormat::Default,
            RenderTextureReadWrite::Default, 1);
        Bytes rgba;
        try {
            e.ETEffect::DoBlit(-1, -1, samples, r8 ? passes.r8 : passes.colour);
            rgba = COMTextureHelper::GetRawTextureData(samples, orvik::gpu::TextureFormat::RGBA32);
        } catch (...) {
            COMTextureHelper::ReleaseRenderTexture(samples);
            throw;
        }
        COMTextureHelper::ReleaseRenderTexture(samples);
        std::optional<Bytes> texels = DecomposeKernelSamples(rgba, n);
        if (!texels) return nullptr;
        Texture2DPtr cpu = COMTextureHelper::LoadRawTextureData(*texels, n, n, orvik::gpu::TextureFormat::RGBAFloat);
        return ToCountedFloatTexture(cpu);
    }

    // ---- Component loop ----------------------------------------------------------------------

    // The tap layouts of bokeh_svd.glsl's profile passes, one keyword set: profiles of up to
    // kFlatTaps taps travel per vertex (bilinear taps, or whole texels along an axis with
    // kTexelTapsKeyword); longer ones are read per fragment (kLongProfileKeyword).
    static constexpr int kFlatTaps = 32;
    static constexpr const char* kTexelTapsKeyword = "ORVIK_BOKEH_TEXEL_TAPS";
    static constexpr const char* kLongProfileKeyword = "ORVIK_BOKEH_LONG_PROFILE";

    // The step between two taps of each pass, in pixels of the source (shader property
    // "_BokehStep", xy).
    struct TapSteps {
        orvik::Vector2 h, v;
    };

    // axis turned by the angle whose cosine and sine are cosSin; a zero pair turns nothing.
    static orvik::Vector2 Turn(orvik::Vector2 axis, orvik::Vector2 cosSin);

    // The longest step between taps that a plain read per tap covers without gaps (a pixel, up to
    // rounding); longer steps are filled with sub-taps (bokeh_svd.glsl's ORVIK_BOKEH_FILLED_STEP).
    static constexpr float kFilledStep = 1.001f;

    // The keyword of a pass of `taps` taps `stepPx` pixels apart: kLongProfileKeyword beyond
    // kFlatTaps taps; kTexelTapsKeyword when the step runs along x or y (the other component
    // below 1e-4) and its taps reach at most kFlatTaps whole texels (2 J + 1 with
    // J = floor((taps - 1) / 2 |s|) + 1, or floor(taps / 2 |s|) + 1 for a step longer than
    // kFilledStep, whose taps are filled); otherwise kLongProfileKeyword for such a longer step
    // (the fragment fills it) and none (nullptr) for a shorter one.
    static const char* TapLayout(orvik::Vector2 stepPx, int taps);

    // Pass numbers: horizontal, vertical, combining.
    struct Passes {
        int h = 0, v = 1, c = 2;
    };

    // The loop's temporaries, of the source's size, ARGBFloat: A the running sum, B scratch, C the
    // current component. Null once released.
    struct Temporaries {
        RenderTexturePtr a, b, c;
    };

    // Called once, just before the last combining pass, for the target of that pass (the output,
    // the scratch B, or a new temporary after giving back what is no longer needed).
    using FinalTarget = std::function<RenderTexturePtr(Temporaries&)>;

    // Runs `rank` components (rank >= 1, at most the kernel's smaller side) of `kernel` over `source`. For component i: _Position = i,
    // _InputTex = source, _InputTex1 = kernel, _Exposure = exposure, pass h into B; _InputTex = B,
    // pass v into C. The last component: _InputTex = A, _InputTex1 = C, _Exposure = 1 / exposure,
    // pass c into the final target. Before it, component 0 becomes the running sum (A and C change
    // roles) and each further one is added to it (_Exposure = 0, pass c into B, A and B change
    // roles). With rank 1 the only combining pass adds component 0 to a zero sum: A is taken
    // cleared, so the result is component 0 mapped back by 1 / exposure. The source and the
    // temporaries are clamped. With tap steps, _BokehStep is set before each pass h (steps->h,
    // over kernel-height taps) and v (steps->v, kernel-width taps) with its TapLayout keyword;
    // without, the kLongProfileKeyword is on exactly when the kernel texture has more than
    // kFlatTaps texels a side. Returns the temporaries still held; the caller gives them back
    // (Release) together with the source.
    template <class E>
    static Temporaries RunComponents(E& e, int rank, const RenderTexturePtr& source, const TexturePtr& kernel,
                                     double exposure, Passes passes, const FinalTarget& finalTarget, std::int64_t rfi,
                                     std::int64_t nrfi, const std::optional<TapSteps>& steps = std::nullopt) {
        using F = ETShaderFactory;
        if (rank < 1) throw std::invalid_argument("ETBokehKernel::RunComponents: rank " + std::to_string(rank));
        // A kernel of N texels a side has N components: a rank above that would read the
        // profiles past the kernel texture's edge.
        rank = std::min(rank, std::min(kernel->width(), kernel->height()));
        const int w = source->width(), h = source->height();
        constexpr auto kFloat = orvik::gpu::RenderTextureFormat::ARGBFloat;
        Temporaries t;
        t.a = e.GetTemporary(w, h, 0, kFloat, RenderTextureReadWrite::Default, 1, rank == 1);
        t.b = e.GetTemporary(w, h, 0, kFloat, RenderTextureReadWrite::Default, 1, false);
        t.c = e.GetTemporary(w, h, 0, kFloat, RenderTextureReadWrite::Default, 1, false);
        for (const auto& rt : {source, t.a, t.b, t.c}) rt->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
        const auto layout = [&](orvik::Vector2 stepPx, int taps) {
            if (!steps) {
                SetLayout(*e.GetMaterial(), kernel->width() > kFlatTaps || kernel->height() > kFlatTaps ? kLongProfileKeyword : nullptr);
                return;
            }
            e.SetMatVector(BokehStepID(), orvik::Vector4(stepPx.x, stepPx.y, 0.0f, 0.0f));
            SetLayout(*e.GetMaterial(), TapLayout(stepPx, taps));
        };
        for (int i = 0; i < rank; ++i) {
            e.SetMatInteger(F::P_Position, i);
            e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
            e.SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, kernel, "");
            e.SetMatFloat(F::P_Exposure, static_cast<float>(exposure));
            layout(steps ? steps->h : orvik::Vector2(), kernel->height());
            e.ETEffect::DoBlit(rfi, nrfi, t.b, passes.h);
            e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t.b, "");
            layout(steps ? steps->v : orvik::Vector2(), kernel->width());
            e.ETEffect::DoBlit(rfi, nrfi, t.c, passes.v);
            if (i == rank - 1) {
                e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t.a, "");
                e.SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t.c, "");
                e.SetMatFloat(F::P_Exposure, static_cast<float>(1.0 / exposure));
                const RenderTexturePtr target = finalTarget(t);
                e.ETEffect::DoBlit(rfi, nrfi, target, passes.c);
                break;
            }
            if (i == 0) {
                std::swap(t.a, t.c);
            } else {
                e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t.a, "");
                e.SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t.c, "");
                e.SetMatFloat(F::P_Exposure, 0.0f);
                e.ETEffect::DoBlit(rfi, nrfi, t.b, passes.c);
                std::swap(t.a, t.b);
            }
        }
        return t;
    }

    // Gives back the temporaries still held (and clears them).
    template <class E>
    static void Release(E& e, Temporaries& t) {
        for (RenderTexturePtr* rt : {&t.a, &t.b, &t.c}) {
            if (*rt) e.ReleaseTemporary(*rt);
            rt->reset();
        }
    }

private:
    // Leaves exactly `keyword` (or none) of the layout keywords on.
    static void SetLayout(orvik::gpu::Material& material, const char* keyword);
    static std::int32_t BokehStepID();
    // The bytes of path through the test reader when one is in place, else through `effectReader`.
    static Bytes ReadKernelFile(const std::string& path, const Reader& effectReader);
};

}  // namespace ET
