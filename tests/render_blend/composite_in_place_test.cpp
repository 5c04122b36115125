// A texture layer drawn over a composite held in a render texture: drawn in place (the blend
// reads the target, or reads a copy of the pixels around its quad) or over a copy (no framebuffer
// fetch on the device, the layer's image is the composite itself, multisampled targets), the
// output holds the composite of the blend formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "BlendTestSupport.h"
#include "common/CallNative.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "render/blend/ZRBlendShaderLibrary.h"

namespace composite_in_place_test {

using namespace blendtest;

namespace {

constexpr int W = 16, H = 16;

// Makes the host report other GL extensions for the life of the object.
class HostExtensions {
public:
    explicit HostExtensions(std::string list) : host_(Host()) {
        host_.SetGLExtensionString(std::move(list));
        CallNative::ResetForShutdown();
    }
    ~HostExtensions() {
        host_.SetGLExtensionString(orvik::gpu::GpuDevice::Instance().GetExtensionString());
        CallNative::ResetForShutdown();
    }

private:
    static orvik::host::RecordingHost& Host() {
        return dynamic_cast<orvik::host::RecordingHost&>(orvik::host::HostEnvironment::NativeCall());
    }
    orvik::host::RecordingHost& host_;
};

enum class Image { Own, OwnSmallQuad, TheComposite, None };

struct Case {
    const char* what;
    ZRBlendModeEnum mode;
    float opacity;
    Image image;
    bool hostOffersFetch;
    int antiAliasing;
    int maskRed = 0;  // red of a flat first mask; 0: the built-in black masks
};

// A layer with a first mask of its own.
class MaskedLayer : public TestTextureLayer {
public:
    std::shared_ptr<orvik::gpu::Texture> mask1;
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerMask1Texture() override {
        if (!mask1) return TestTextureLayer::GetLayerMask1Texture();
        return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(mask1);
    }
};

// The expected output: inside the quad the layer pixel over the composite by the formula, outside
// it the composite unchanged. The small quad covers the centre 8x8 pixels with one flat colour.
std::vector<uint8_t> Expected(const Case& c, const std::vector<uint8_t>& src, const std::vector<uint8_t>& dst,
                              std::vector<bool>& inside) {
    std::vector<uint8_t> want = dst;
    inside.assign(W * H, false);
    if (c.image == Image::None) return want;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t p = static_cast<size_t>(y * W + x), i = p * 4;
            RGBA s;
            if (c.image == Image::OwnSmallQuad) {
                if (x < 4 || x >= 12 || y < 4 || y >= 12) continue;
                s = FromBytes(&src[0]);
            } else {
                s = FromBytes(c.image == Image::TheComposite ? &dst[i] : &src[i]);
            }
            inside[p] = true;
            s.a *= 1.0 - c.maskRed / 255.0;  // the mask subtracts its red from the layer's alpha
            const RGBA o = Composite(static_cast<int>(c.mode), s, FromBytes(&dst[i]), c.opacity);
            want[i] = Quantize(o.r);
            want[i + 1] = Quantize(o.g);
            want[i + 2] = Quantize(o.b);
            want[i + 3] = Quantize(o.a);
        }
    return want;
}

TEST(TextureLayerCompositeTarget, InPlaceAndCopiedCompositesFollowTheBlendFormula) {
    ASSERT_TRUE(orvik::gpu::GpuDevice::Instance().HasExtension("GL_EXT_shader_framebuffer_fetch"));
    using M = ZRBlendModeEnum;
    const Case cases[] = {
        {"Normal in place", M::Normal, 1.0f, Image::Own, true, 1},
        {"Multiply in place, opacity", M::Multiply, 0.6f, Image::Own, true, 1},
        {"Screen in place, opacity", M::Screen, 0.8f, Image::Own, true, 1},
        {"Overlay in place", M::Overlay, 1.0f, Image::Own, true, 1},
        {"Add in place, opacity", M::Add, 0.5f, Image::Own, true, 1},
        {"Multiply in place, small quad", M::Multiply, 0.8f, Image::OwnSmallQuad, true, 1},
        {"Normal without fetch", M::Normal, 1.0f, Image::Own, false, 1},
        {"Multiply without fetch, opacity", M::Multiply, 0.6f, Image::Own, false, 1},
        {"Overlay without fetch, small quad", M::Overlay, 0.8f, Image::OwnSmallQuad, false, 1},
        {"Screen, the image is the composite", M::Screen, 0.8f, Image::TheComposite, true, 1},
        {"Overlay, the image is the composite", M::Overlay, 1.0f, Image::TheComposite, true, 1},
        {"Multiply, anti-aliasing 4", M::Multiply, 0.6f, Image::Own, true, 4},
        {"Multiply in place, masked", M::Multiply, 0.8f, Image::Own, true, 1, 128},
        {"Screen without fetch, masked", M::Screen, 1.0f, Image::Own, false, 1, 77},
        {"no image", M::Normal, 1.0f, Image::None, true, 1},
        {"no image, anti-aliasing 4", M::Normal, 1.0f, Image::None, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<HostExtensions> fake;
        if (!c.hostOffersFetch) fake.emplace("GL_OES_texture_npot GL_EXT_color_buffer_half_float");
        ASSERT_EQ(CallNative::CheckIfSupportGLExtension("gl_ext_shader_framebuffer_fetch"), c.hostOffersFetch);

        Frame frame(W, H);
        if (c.image == Image::OwnSmallQuad) frame.transform->setLocalSize(orvik::Vector2(8, 8));
        frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(c.mode)));
        frame.Set("Opacity", Boxed<float>(c.opacity));
        MaskedLayer layer;
        if (c.maskRed) {
            std::vector<uint8_t> flat;
            for (int i = 0; i < W * H; ++i) flat.insert(flat.end(), {uint8_t(c.maskRed), 0, 0, 255});
            layer.mask1 = MakeTexture(W, H, flat);
        }
        layer.Prepare("{}").GetResult();
        layer.UpdateLayerParameters(frame.params).GetResult();
        layer.PreRender().GetResult();

        // The composite below in a render texture, the output holding stale pixels.
        const auto dstPx = MakePixels(W, H, 31u + static_cast<uint32_t>(c.mode), 129);
        // The layer's image: per-pixel values over the frame, or one flat colour for the small quad.
        const auto srcPx = c.image == Image::OwnSmallQuad ? MakePixels(1, 1, 99u, 61)
                                                          : MakePixels(W, H, 7u + static_cast<uint32_t>(c.mode), 1);
        auto input = orvik::gpu::RenderTexture::Make(W, H, 0, orvik::gpu::RenderTextureFormat::Default,
                                                     c.antiAliasing, "below");
        auto output = orvik::gpu::RenderTexture::Make(W, H, 0, orvik::gpu::RenderTextureFormat::Default,
                                                      c.antiAliasing, "output");
        orvik::gpu::Graphics::Blit(MakeTexture(W, H, dstPx), input);
        orvik::gpu::Graphics::Blit(MakeTexture(W, H, MakePixels(W, H, 5u, 1)), output);
        switch (c.image) {
            case Image::Own: layer.image = MakeTexture(W, H, srcPx); break;
            case Image::OwnSmallQuad: {
                std::vector<uint8_t> flat;
                for (int i = 0; i < 8 * 8; ++i) flat.insert(flat.end(), srcPx.begin(), srcPx.end());
                layer.image = MakeTexture(8, 8, flat);
                break;
            }
            case Image::TheComposite: layer.image = input; break;
            case Image::None: layer.image = nullptr; break;
        }
        const intptr_t inputStorage = input->GetNativeTexturePtr(), outputStorage = output->GetNativeTexturePtr();

        layer.Render(input, output).GetResult();

        std::vector<bool> inside;
        const auto want = Expected(c, srcPx, dstPx, inside);
        const auto got = Read(*output);
        ASSERT_EQ(got.size(), want.size());
        int worstInside = 0, worstOutside = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            const int d = std::abs(int(got[i]) - int(want[i]));
            int& worst = inside[i / 4] ? worstInside : worstOutside;
            worst = std::max(worst, d);
        }
        EXPECT_LE(worstInside, 2);
        EXPECT_EQ(worstOutside, 0);
        // The draw went into the composite's own storage exactly where the blend reads the target
        // and does not sample the composite; a layer without an image hands the storage over too.
        const bool inPlace = c.image == Image::None ||
                             (c.hostOffersFetch && c.antiAliasing == 1 && c.image != Image::TheComposite);
        EXPECT_EQ(output->GetNativeTexturePtr(), inPlace ? inputStorage : outputStorage);
        EXPECT_EQ(output->name(), "output");
    }
}

}  // namespace

namespace {

// The layer drawn with the blend shader's two-texture form (it reads the composite below from
// _BackTex, as on a device without framebuffer fetch) over a composite in a render texture.
struct TwoTextureRender {
    std::vector<uint8_t> pixels;
    bool inPlace = false;
};

// The layer's image: per-pixel values over the whole frame, one flat colour for a small quad
// (whose pixels then need no sampling position worked out).
std::vector<uint8_t> LayerPixels(ZRBlendModeEnum mode, bool smallQuad) {
    if (!smallQuad) return MakePixels(W, H, 17u + static_cast<uint32_t>(mode), 1);
    const auto one = MakePixels(1, 1, 23u + static_cast<uint32_t>(mode), 61);
    std::vector<uint8_t> flat;
    for (int i = 0; i < W * H; ++i) flat.insert(flat.end(), one.begin(), one.end());
    return flat;
}

TwoTextureRender RenderOverComposite(ZRBlendModeEnum mode, float opacity, bool smallQuad, float skew, int maskRed,
                                     bool twoTexture) {
    Frame frame(W, H);
    if (smallQuad) frame.transform->setLocalSize(orvik::Vector2(6, 8));
    frame.transform->setSkew(skew);
    frame.Set("BlendMode", Boxed<std::int32_t>(static_cast<std::int32_t>(mode)));
    frame.Set("Opacity", Boxed<float>(opacity));
    MaskedLayer layer;
    if (maskRed) {
        std::vector<uint8_t> flat;
        for (int i = 0; i < W * H; ++i) flat.insert(flat.end(), {uint8_t(maskRed), 0, 0, 255});
        layer.mask1 = MakeTexture(W, H, flat);
    }
    layer.Prepare("{}").GetResult();
    layer.UpdateLayerParameters(frame.params).GetResult();
    layer.PreRender().GetResult();
    const auto dstPx = MakePixels(W, H, 41u + static_cast<uint32_t>(mode), 129);
    auto input = orvik::gpu::RenderTexture::Make(W, H, 0, orvik::gpu::RenderTextureFormat::Default, 1, "below");
    auto output = orvik::gpu::RenderTexture::Make(W, H, 0, orvik::gpu::RenderTextureFormat::Default, 1, "output");
    orvik::gpu::Graphics::Blit(MakeTexture(W, H, dstPx), input);
    orvik::gpu::Graphics::Blit(MakeTexture(W, H, MakePixels(W, H, 5u, 1)), output);
    layer.image = MakeTexture(W, H, LayerPixels(mode, smallQuad));
    const intptr_t inputStorage = input->GetNativeTexturePtr();
    auto& material = *layer.layerBlendModeMaterial();
    if (twoTexture) material.EnableKeyword(ZRCoreRender::ZRBlendShaderLibrary::kTwoTextureKeyword);
    layer.Render(input, output).GetResult();
    material.DisableKeyword(ZRCoreRender::ZRBlendShaderLibrary::kTwoTextureKeyword);
    return {Read(*output), output->GetNativeTexturePtr() == inputStorage};
}

// Where the shader reads the composite from a texture, the layer still draws in place: only the
// pixels around its quad are copied for the shader to read. The result is the formula inside the
// quad, the composite outside it, and byte for byte what the framebuffer-fetch form gives. A
// sheared quad (whose pixels the layer does not work out) keeps the whole-frame copy.
TEST(TextureLayerCompositeTarget, ATwoTextureBlendCopiesOnlyThePixelsAroundItsQuad) {
    using M = ZRBlendModeEnum;
    struct RegionCase {
        const char* what;
        M mode;
        float opacity;
        bool smallQuad;
        float skew;
        int maskRed;
        bool inPlace;
    };
    const RegionCase cases[] = {
        {"Normal, the whole frame", M::Normal, 1.0f, false, 0.0f, 0, true},
        {"Multiply, a small quad", M::Multiply, 0.7f, true, 0.0f, 0, true},
        {"Overlay, a small quad, masked", M::Overlay, 0.9f, true, 0.0f, 96, true},
        {"Add, a small quad", M::Add, 0.5f, true, 0.0f, 0, true},
        {"Screen, a sheared small quad", M::Screen, 0.8f, true, 25.0f, 0, false},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fetched = RenderOverComposite(c.mode, c.opacity, c.smallQuad, c.skew, c.maskRed, false);
        const auto twoTexture = RenderOverComposite(c.mode, c.opacity, c.smallQuad, c.skew, c.maskRed, true);
        EXPECT_TRUE(fetched.inPlace);
        EXPECT_EQ(twoTexture.inPlace, c.inPlace);
        ASSERT_EQ(twoTexture.pixels.size(), fetched.pixels.size());
        EXPECT_TRUE(twoTexture.pixels == fetched.pixels);
        if (c.skew != 0.0f) continue;
        // The unsheared quads against the formula: the small one covers x 5..10, y 4..11.
        const auto dstPx = MakePixels(W, H, 41u + static_cast<uint32_t>(c.mode), 129);
        const auto srcPx = LayerPixels(c.mode, c.smallQuad);
        int worstInside = 0, worstOutside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y * W + x) * 4;
                const bool inside = !c.smallQuad || (x >= 5 && x < 11 && y >= 4 && y < 12);
                std::array<int, 4> want{dstPx[i], dstPx[i + 1], dstPx[i + 2], dstPx[i + 3]};
                if (inside) {
                    RGBA s = FromBytes(&srcPx[i]);
                    s.a *= 1.0 - c.maskRed / 255.0;
                    const RGBA o = Composite(static_cast<int>(c.mode), s, FromBytes(&dstPx[i]), c.opacity);
                    want = {Quantize(o.r), Quantize(o.g), Quantize(o.b), Quantize(o.a)};
                }
                for (int k = 0; k < 4; ++k) {
                    const int d = std::abs(int(twoTexture.pixels[i + static_cast<size_t>(k)]) - want[static_cast<size_t>(k)]);
                    int& worst = inside ? worstInside : worstOutside;
                    worst = std::max(worst, d);
                }
            }
        EXPECT_LE(worstInside, 2);
        EXPECT_EQ(worstOutside, 0);
    }
}

}  // namespace
}  // namespace composite_in_place_test
