// The effect-package layer: its tracks rendered in order with the retained texture, effects that
// draw nothing or fail, a keyframed package parameter, the keyframe callback over a clip, related
// parameters, and an expanding effect with its crop and the host's larger quad.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PoolTextures.h"
#include "common/debug/IOExtension.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/gpu/Shader.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "host/ZREffectFrameworkService.h"
#include "platform/resources/Resources.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/loaders/ZRImageARCCLoader.h"
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace pkg_effect_layer_test {

using adjustblur::MakeTarget;
using adjustblur::Px;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector4;
using Layer = ZRModrelEffectRenderLayer;

constexpr const char* kScaleKey = "9_970_0";
constexpr const char* kNeedRetainKey = "9_971_0";
constexpr const char* kGrowKey = "9_972_0";
constexpr const char* kSkipKey = "9_973_0";
constexpr const char* kFailKey = "9_974_0";

// out = _InputTex * _Gain + _Bias (the framework's test shader). The package decides whether
// _InputTex is the chain's image (MainInput) or the retained one (RetainInput).
class ETEffect_9_970_0_pkgScale : public ET::ETEffect {
public:
    ETEffect_9_970_0_pkgScale() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_InputTex", ET::ETParamType::MainInput);
        AddParamDesc(list, "_Gain", ET::ETParamType::Double, "1");
        AddParamDesc(list, "_Bias", ET::ETParamType::Vector4, "(0, 0, 0, 0)");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }
};

// Asks for its result to be blended over the retained texture.
class ETEffect_9_971_0_pkgNeedRetain : public ETEffect_9_970_0_pkgScale {
public:
    bool NeedRetain() override { return true; }
};

// Needs a canvas 1.5 times the size before it.
class ETEffect_9_972_0_pkgGrow : public ETEffect_9_970_0_pkgScale, public Modrel::IMdExpandSizeEffect {
public:
    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ET::ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ET::ETEffect::ExpandSize(value); }
    Vector2Int Expand(std::int64_t, const Modrel::MdExpandSizeEntity& size) override {
        ++expandCalls;
        return {static_cast<int>(std::lround(size.expandedSize.x * 1.5)), static_cast<int>(std::lround(size.expandedSize.y * 1.5))};
    }
    int expandCalls = 0;
};

// Draws into its output and then answers that it rendered nothing.
class ETEffect_9_973_0_pkgSkip : public ETEffect_9_970_0_pkgScale {
public:
    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t pass,
                              const ExtProducer& ext) override {
        ET::ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
        return ET::ETRenderStatus::UnRender;
    }
};

// Fails after scribbling over its output.
class ETEffect_9_974_0_pkgFail : public ETEffect_9_970_0_pkgScale {
public:
    ET::ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t pass,
                              const ExtProducer& ext) override {
        ET::ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
        throw std::runtime_error("pkg test failure");
    }
};

// ---- Package JSON ---------------------------------------------------------------------------------

struct P {
    std::string key;
    int type;
    std::string value;
};
struct Fx {
    std::string key, guid;
    std::vector<P> params;
};
using Clip = std::vector<Fx>;
using Track = std::vector<Clip>;

std::string Json(const std::vector<Track>& tracks) {
    std::ostringstream s;
    s << R"({"pkgTracks": [)";
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        s << (t ? "," : "") << R"({"pkgTrackGuid": "t)" << t << R"(", "pkgClips": [)";
        for (std::size_t c = 0; c < tracks[t].size(); ++c) {
            s << (c ? "," : "") << R"({"pkgClipGuid": "c)" << t << c << R"(", "pkgEffects": [)";
            for (std::size_t e = 0; e < tracks[t][c].size(); ++e) {
                const Fx& fx = tracks[t][c][e];
                s << (e ? "," : "") << R"({"pkgEffectName": ")" << fx.key << R"(", "pkgEffectGuid": ")" << fx.guid
                  << R"(", "pkgParameters": [)";
                for (std::size_t p = 0; p < fx.params.size(); ++p)
                    s << (p ? "," : "") << R"({"pkgParamKey": ")" << fx.params[p].key << R"(", "pkgParamType": )"
                      << fx.params[p].type << R"(, "pkgParamValue": ")" << fx.params[p].value << R"("})";
                s << R"(], "pkgAfterParameteres": []})";
            }
            s << "]}";
        }
        s << "]}";
    }
    s << "]}";
    return s.str();
}

constexpr int kMain = 9, kRetain = 5;
// A scale effect: gain and red bias, reading the chain's image or the retained one.
// The alpha bias keeps an opaque image opaque unless given.
Fx Scale(const std::string& guid, double gain, double redBias, int input = kMain, const char* key = kScaleKey,
         double alphaBias = -2.0) {
    if (alphaBias == -2.0) alphaBias = 1.0 - gain;
    return {key, guid,
            {{"_InputTex", input, ""},
             {"_Gain", 0, std::to_string(gain)},
             {"_Bias", 3, "(" + std::to_string(redBias) + ", 0, 0, " + std::to_string(alphaBias) + ")"}}};
}

using orvik::testing_support::PoolTexturesInUse;

void ExpectNear(const std::array<int, 4>& got, const Px& want, const std::string& what, int tolerance = 3) {
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], tolerance) << what << " channel " << k;
}

int U8(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

class PackageEffectLayer : public adjustblur::GpuLayerTest {
protected:
    void SetUp() override {
        GpuLayerTest::SetUp();
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
        dir_ = std::filesystem::temp_directory_path() / ("orvik-pkg-layer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        for (auto& layer : layers_) Await(layer->Cleanup());
        layers_.clear();
        hosts_.clear();
        Await(ZRRawARCCLoader::Cleanup());
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        orvik::host::HostEnvironment::Reset();
        GpuLayerTest::TearDown();
    }

    std::shared_ptr<Layer> MakePackage(const std::string& json, int size, double time = 0.0, double duration = 1.0,
                                       double fps = 25.0) {
        auto layer = std::make_shared<Layer>();
        layers_.push_back(layer);
        EXPECT_TRUE(Await(layer->Prepare(json)));
        layer->currentFrameParameters(Frame(size, time, duration, fps));
        return layer;
    }
    static std::shared_ptr<ZRLayerParameters> Frame(int size, double time, double duration, double fps) {
        auto p = adjustblur::Parameters(static_cast<float>(size), {static_cast<float>(size), static_cast<float>(size)}, {0, 0, 0});
        p->setRenderTime(time);
        p->setRenderDuration(duration);
        p->setRenderFrameRate(fps);
        return p;
    }
    static void SetSizes(Layer& layer, int size) {
        ZRExpandSizeEntity e;
        e.oriRenderSizeInProject = e.renderSizeInProject = e.expandedSizeInProject = e.privExpandedSizeInProject = {size, size};
        e.textureRenderSize = {size, size};
        layer.RenderExpandSize(e.Copy());
    }
    // A photo host showing an imageSize x imageSize picture of one colour at its pixel size in the
    // middle of a size x size frame (the fixture's 2D camera is that of a 64 x 64 frame).
    std::shared_ptr<ZRPhotoRenderLayer> MakePhoto(int size, int imageSize, Px colour) {
        orvik::Image image(imageSize, imageSize, 4);
        for (int y = 0; y < imageSize; ++y)
            for (int x = 0; x < imageSize; ++x)
                for (int k = 0; k < 4; ++k) image.at(x, y)[k] = static_cast<std::uint8_t>(colour[k]);
        static int photoCount = 0;  // the photo cache is keyed by path: every picture gets its own
        const auto file = dir_ / ("photo" + std::to_string(photoCount++) + ".png");
        orvik::WritePNG(file, image);
        auto photo = std::make_shared<ZRPhotoRenderLayer>();
        hosts_.push_back(photo);
        EXPECT_TRUE(Await(photo->Prepare("{\"imagePath\":\"" + file.string() + "\"}")));
        photo->currentFrameParameters(
            adjustblur::Parameters(static_cast<float>(size), {static_cast<float>(imageSize), static_cast<float>(imageSize)}, {0, 0, 0}));
        return photo;
    }
    // One frame of the host with the package as its only child, over black.
    orvik::testing_support::Pixels RenderHost(ZRPhotoRenderLayer& photo, const std::shared_ptr<Layer>& package, int size) {
        photo.UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{package});
        photo.IncrementalUpdateCurrentLayerTransformIfNeeded();
        Await(photo.PreRender());
        auto src = MakeTarget(size, size, Px{0, 0, 0, 255});
        auto target = orvik::gpu::RenderTexture::Make(size, size);
        Await(photo.Render(src, target));
        return ReadBack(target);
    }
    // The package drawn as a child effect over a size x size source of one colour, with every
    // expand size the frame's; nothing may be logged as an error.
    orvik::testing_support::Pixels RenderAsChildOver(Layer& layer, int size, Px colour) {
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {size, size};
        layer.RenderExpandSize(sizes.Copy());
        layer.CalCurrentExpandSize(sizes);
        auto src = MakeTarget(size, size, colour);
        auto target = orvik::gpu::RenderTexture::Make(size, size);
        orvik::testing_support::ErrorLogCapture errors;
        const float extent = static_cast<float>(size);
        Await(layer.RenderAsChildEffect(src, target, Vector2(1.0f, 1.0f), Vector2(extent, extent)));
        EXPECT_TRUE(errors.lines.empty());
        return ReadBack(target);
    }

    std::shared_ptr<orvik::host::RecordingHost> host_;
    std::filesystem::path dir_;
    std::vector<std::shared_ptr<Layer>> layers_;
    std::vector<std::shared_ptr<ZRPhotoRenderLayer>> hosts_;
    ET::ETEffectFactory::ScopedTestRegistration scale_{kScaleKey, &ET::ETConstructEffect<ETEffect_9_970_0_pkgScale>};
    ET::ETEffectFactory::ScopedTestRegistration needRetain_{kNeedRetainKey,
                                                            &ET::ETConstructEffect<ETEffect_9_971_0_pkgNeedRetain>};
    ET::ETEffectFactory::ScopedTestRegistration grow_{kGrowKey, &ET::ETConstructEffect<ETEffect_9_972_0_pkgGrow>};
    ET::ETEffectFactory::ScopedTestRegistration skip_{kSkipKey, &ET::ETConstructEffect<ETEffect_9_973_0_pkgSkip>};
    ET::ETEffectFactory::ScopedTestRegistration fail_{kFailKey, &ET::ETConstructEffect<ETEffect_9_974_0_pkgFail>};
};

// ---- Tracks, order and retained texture ------------------------------------------------------------

// A straight-alpha colour and the scale effect's formula on it.
struct Rgba {
    double r, g, b, a;
    Rgba Scaled(double gain, double redBias, double alphaBias) const {
        auto c = [](double v) { return std::clamp(v, 0.0, 1.0); };
        return {c(r * gain + redBias), c(g * gain), c(b * gain), c(a * gain + alphaBias)};
    }
    Rgba Scaled(double gain, double redBias) const { return Scaled(gain, redBias, 1.0 - gain); }
    // Normal blending of this over below.
    Rgba Over(const Rgba& below) const {
        const double oa = a + below.a * (1.0 - a);
        auto mix = [&](double top, double bottom) { return (top * a + bottom * below.a * (1.0 - a)) / oa; };
        return {mix(r, below.r), mix(g, below.g), mix(b, below.b), oa};
    }
    Px ToPx() const { return {U8(r), U8(g), U8(b), U8(a)}; }
};

TEST_F(PackageEffectLayer, APhotoHostRendersTheTracksInOrderWithTheRetainRules) {
    const Px photoColour{51, 102, 153, 255};
    const Rgba src{51 / 255.0, 102 / 255.0, 153 / 255.0, 1.0};
    const Rgba a = src.Scaled(0.5, 0.2);
    struct Case {
        const char* what;
        std::vector<Track> tracks;
        Rgba expected;  // opaque, so the host's composite over black shows it as it is
    };
    const std::vector<Case> cases = {
        // a then b; the other order gives another colour.
        {"two effects of one clip run in order", {{{Scale("a", 0.5, 0.2), Scale("b", 2.0, 0.0)}}}, a.Scaled(2.0, 0.0)},
        // The retained texture is the layer's source until a clip stores a result.
        {"retain is the source within the first clip", {{{Scale("a", 0.5, 0.2), Scale("c", 1.0, 0.0, kRetain)}}}, src},
        {"a later track reads the first track's result", {{{Scale("a", 0.5, 0.2)}}, {{Scale("c", 1.0, 0.0, kRetain)}}}, a},
        // NeedRetain: the half-transparent result is blended over the retained source.
        {"a NeedRetain result is blended over the retained texture",
         {{{Scale("n", 1.0, 0.2, kMain, kNeedRetainKey, -0.5)}}, {{Scale("c", 1.0, 0.0, kRetain)}}},
         src.Scaled(1.0, 0.2, -0.5).Over(src)},
        {"two tracks without RetainInput readers chain plainly", {{{Scale("a", 0.5, 0.2)}}, {{Scale("b", 2.0, 0.0)}}},
         a.Scaled(2.0, 0.0)},
        {"no tracks copy the source", {}, src},
    };
    ASSERT_NE(a.ToPx(), a.Scaled(2.0, 0.0).ToPx());
    ASSERT_NE(src.Scaled(2.0, 0.0).Scaled(0.5, 0.2).ToPx(), a.Scaled(2.0, 0.0).ToPx());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto photo = MakePhoto(64, 64, photoColour);
        auto package = MakePackage(Json(c.tracks), 64);
        const auto px = RenderHost(*photo, package, 64);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, 32}, {2, 3}, {61, 60}})
            ExpectNear(px.AtTop(x, y), c.expected.ToPx(), c.what);
        EXPECT_EQ(PoolTexturesInUse(), 0);
    }
}

TEST_F(PackageEffectLayer, AnEffectThatDrawsNothingOrFailsLeavesTheLatestResult) {
    const Px colour{51, 102, 153, 255};
    {
        // The only effect scribbles (red + 0.5) and answers UnRender: the target is a copy of src.
        auto layer = MakePackage(Json({{{Scale("s", 1.0, 0.5, kMain, kSkipKey)}}}), 8);
        SetSizes(*layer, 8);
        auto src = MakeTarget(8, 8, colour);
        auto target = orvik::gpu::RenderTexture::Make(8, 8);
        Await(layer->Render(src, target));
        ExpectNear(ReadBack(target).AtTop(4, 4), colour, "UnRender");
    }
    {
        orvik::testing_support::ErrorLogCapture errors;
        auto layer = MakePackage(
            Json({{{Scale("a", 0.5, 0.2), Scale("f", 1.0, 0.5, kMain, kFailKey), Scale("b", 2.0, 0.0)}}}), 8);
        SetSizes(*layer, 8);
        auto src = MakeTarget(8, 8, colour);
        auto target = orvik::gpu::RenderTexture::Make(8, 8);
        Await(layer->Render(src, target));
        // b reads a's result, not the failed effect's scribble nor a stale texture.
        const Rgba in{51 / 255.0, 102 / 255.0, 153 / 255.0, 1.0};
        ExpectNear(ReadBack(target).AtTop(4, 4), in.Scaled(0.5, 0.2).Scaled(2.0, 0.0).ToPx(), "failure");
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("渲染效果出错 "), std::string::npos);
        EXPECT_NE(errors.lines[0].find("pkg test failure"), std::string::npos);
    }
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

// ---- Keyframed parameters -------------------------------------------------------------------------

// A layer parameter "_Opacity:fx" keyframed from 0.2 at 0 s to 1.0 at 1 s (straight line).
std::shared_ptr<ZROrvikParameterProvider> OpacityProvider() {
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    OrvikParameter<> wire;
    wire.name = "_Opacity:fx";
    wire.valueType = ZRValueType::Float;
    wire.value = "1";
    wire.curve = R"([{"time":0,"value":[0.2],"inControlPoint":[{"x":0,"y":0.2}],"outControlPoint":[{"x":0.3333333,"y":0.4666667}]},)"
                 R"({"time":1,"value":[1.0],"inControlPoint":[{"x":0.6666667,"y":0.7333333}],"outControlPoint":[{"x":1,"y":1}]}])";
    EXPECT_TRUE(Await(provider->UpdateParameters(std::vector<OrvikParameter<>>{wire})));
    return provider;
}

std::string OpacityPackage() {
    // The built-in opacity effect over the chain's image.
    return Json({{{Fx{"2_6_0", "fx", {{"_InputTex", kMain, ""}, {"_Opacity", 0, "1"}}}}}});
}

TEST_F(PackageEffectLayer, AKeyframedLayerParameterAnimatesThePackageParameter) {
    const Px colour{200, 100, 50, 255};
    auto provider = OpacityProvider();
    auto layer = MakePackage(OpacityPackage(), 8);
    Await(layer->OnParameterResourceChanged(provider));
    SetSizes(*layer, 8);
    for (const double t : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(t);
        auto set = Await(provider->ReInterpolationParametersIfNeeded(t, 1.0));
        auto frame = Frame(8, t, 1.0, 25.0);
        for (const auto& [name, value] : *set) frame->Set(name, value);
        layer->currentFrameParameters(frame);
        const auto values = layer->UpdateParameterIfNeeded();
        const auto& opacity = values.At("fx").at(1);
        ASSERT_EQ(opacity->paramKey, "_Opacity");
        const double expected = 0.2 + 0.8 * t;
        EXPECT_NEAR(std::get<double>(opacity->paramValue), expected, 1e-3);
        auto src = MakeTarget(8, 8, colour);
        auto target = orvik::gpu::RenderTexture::Make(8, 8);
        Await(layer->Render(src, target));
        ExpectNear(ReadBack(target).AtTop(3, 5), Px{200, 100, 50, U8(expected)}, "opacity", 2);
    }
    // The prepared value stays untouched.
    EXPECT_EQ(std::get<double>(layer->effectPackageParameters().At("fx").at(1)->paramValue), 1.0);
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

TEST_F(PackageEffectLayer, TheKeyframeCallbackCoversEveryFrameOfTheClipIncludingTheLast) {
    auto provider = OpacityProvider();
    auto layer = MakePackage(OpacityPackage(), 8, 0.0, 1.0, 25.0);
    Await(layer->OnParameterResourceChanged(provider));
    const ET::ETEffect& effect = *layer->cacheEffects()->At("fx");

    auto frames = layer->GetAllParamByParamKey(effect, "_Opacity");
    ASSERT_EQ(frames.size(), 26u);  // frames 0 .. 25 of 1 s at 25 fps
    auto valueAt = [&](std::int64_t i) {
        auto* v = dynamic_cast<const ET::ETEffect_Ability_FPS_Struct::AllKeyFramesStruct<float>*>(frames.at(i).get());
        EXPECT_NE(v, nullptr);
        return v ? v->value : -1.0f;
    };
    EXPECT_NEAR(valueAt(0), 0.2f, 1e-3f);
    EXPECT_NEAR(valueAt(25), 1.0f, 1e-3f);
    EXPECT_NEAR(valueAt(10), 0.2f + 0.8f * 0.4f, 1e-3f);
    EXPECT_EQ(layer->cachedKeyFrameListCount(), 1u);

    // Another duration answers anew; 30 fps over 1 s gives 31 frames.
    layer->currentFrameParameters(Frame(8, 0.0, 1.0, 30.0));
    layer->OnTotalFrameCountHasChanged(31);
    EXPECT_EQ(layer->cachedKeyFrameListCount(), 0u);
    EXPECT_EQ(layer->GetAllParamByParamKey(effect, "_Opacity").size(), 31u);

    // Without a layer parameter the prepared value fills every frame, typed by itself.
    const auto gains = layer->GetAllParamByParamKey(effect, "_InputTex");
    EXPECT_TRUE(gains.empty());  // a texture parameter without a value has nothing to give
    layer->currentFrameParameters(Frame(8, 0.0, 0.4, 25.0));
    const auto prepared = layer->GetAllParamByParamKey(effect, "_Opacity");
    EXPECT_EQ(prepared.size(), 11u);

    // An effect of another layer gets nothing.
    auto stranger = ET::ETEffectFactory::GetEffect(kScaleKey);
    EXPECT_TRUE(layer->GetAllParamByParamKey(*stranger, "_Opacity").empty());

    // Effects reach the callback through their frame context.
    ZRExpandSizeEntity sizes;
    sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
        sizes.privExpandedSizeInProject = {8, 8};
    layer->currentFrameParameters(Frame(8, 0.0, 1.0, 25.0));
    layer->CalCurrentExpandSize(sizes);
    EXPECT_EQ(effect.FrameContext().FPS, 25);
    EXPECT_EQ(effect.FrameContext().TotalFrame, 25);
    EXPECT_EQ(effect.GetAllKeyFramesByParam<float>("_Opacity").size(), 26u);
}

// A keyframed layer speed reaches an effect that integrates it over the clip: the glow scan 3_41_1
// with "_Speed:fx" running from 0.2 at 0 s to 1.0 at 1 s (25 fps, so speed(i) = 0.2 + 0.032 i)
// places its band at frame n at the sum of speed(0 .. n) / 25 plus "_Phase".
TEST_F(PackageEffectLayer, AKeyframedSpeedSweepsTheGlowScanByItsIntegral) {
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    OrvikParameter<> wire;
    wire.name = "_Speed:fx";
    wire.valueType = ZRValueType::Float;
    wire.value = "1";
    wire.curve = R"([{"time":0,"value":[0.2],"inControlPoint":[{"x":0,"y":0.2}],"outControlPoint":[{"x":0.3333333,"y":0.4666667}]},)"
                 R"({"time":1,"value":[1.0],"inControlPoint":[{"x":0.6666667,"y":0.7333333}],"outControlPoint":[{"x":1,"y":1}]}])";
    ASSERT_TRUE(Await(provider->UpdateParameters(std::vector<OrvikParameter<>>{wire})));
    auto layer = MakePackage(Json({{{Fx{"3_41_1", "fx", {{"_InputTex", kMain, ""}, {"_Phase", 0, "0.25"}}}}}}), 16);
    Await(layer->OnParameterResourceChanged(provider));
    SetSizes(*layer, 16);
    for (const int n : {0, 12, 24}) {
        SCOPED_TRACE(n);
        const double t = n / 25.0;
        auto set = Await(provider->ReInterpolationParametersIfNeeded(t, 1.0));
        auto frame = Frame(16, t, 1.0, 25.0);
        for (const auto& [name, value] : *set) frame->Set(name, value);
        layer->currentFrameParameters(frame);
        // The host gives the effects their frame context while it sizes the layer's canvas.
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {16, 16};
        layer->CalCurrentExpandSize(sizes);
        auto src = MakeTarget(16, 16, Px{200, 180, 160, 255});
        auto target = orvik::gpu::RenderTexture::Make(16, 16);
        Await(layer->Render(src, target));
        double expected = 0.25;
        for (int i = 0; i <= n; ++i) expected += (0.2 + 0.032 * i) / 25.0;
        const ET::ETEffect& effect = *layer->cacheEffects()->At("fx");
        EXPECT_NEAR(effect.GetMatFloat(orvik::gpu::Shader::PropertyToID("_Evolution")), expected, 1e-4);
    }
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

TEST_F(PackageEffectLayer, RelatedParametersDriveTheirTargets) {
    struct Case {
        int rootType;
        ET::ETParamValue rootValue;
        Vector4 rmin, rmax;
        int targetType;
        Vector4 tmin, tmax;
        ET::ETParamValue expected;
    };
    const std::vector<Case> cases = {
        {0, 50.0, {0, 0, 0, 0}, {100, 0, 0, 0}, 0, {0, 0, 0, 0}, {1, 0, 0, 0}, 0.5},
        // Integers multiply before they divide: 9 of 0..10 is 90 of 0..100, not (9 / 10) * 100 = 0.
        {1, std::int32_t{9}, {0, 0, 0, 0}, {10, 0, 0, 0}, 1, {0, 0, 0, 0}, {100, 0, 0, 0}, std::int32_t{90}},
        {1, std::int32_t{3}, {0, 0, 0, 0}, {4, 0, 0, 0}, 1, {10, 0, 0, 0}, {20, 0, 0, 0}, std::int32_t{17}},
        {1, std::int32_t{10}, {0, 0, 0, 0}, {10, 0, 0, 0}, 1, {0, 0, 0, 0}, {100, 0, 0, 0}, std::int32_t{100}},
        {1, std::int32_t{7}, {5, 0, 0, 0}, {5, 0, 0, 0}, 1, {3, 0, 0, 0}, {100, 0, 0, 0}, std::int32_t{3}},
        {0, 3.0, {1, 0, 0, 0}, {1, 0, 0, 0}, 0, {2, 0, 0, 0}, {9, 0, 0, 0}, 2.0},  // an empty range gives the minimum
        {3, Vector4(5, 10, 0, 0), {0, 0, 0, 0}, {10, 20, 1, 1}, 3, {0, 0, 0, 0}, {2, 4, 1, 1}, Vector4(1, 2, 0, 0)},
        {0, 50.0, {0, 0, 0, 0}, {100, 0, 0, 0}, 2, {0, 0, 0, 0}, {1, 0, 0, 0}, std::int32_t{0}},  // colour target
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        ET::ETEffectParamEntity root("_Root", static_cast<ET::ETParamType>(c.rootType), c.rootValue);
        ZRModrelRenderLayerBase::ZR_Modrel_parameters record;
        record.minValue = c.rmin;
        record.maxValue = c.rmax;
        ZRModrelRenderLayerBase::ZR_Modrel_RelateParameter target;
        target.paramType = c.targetType;
        target.minValue = c.tmin;
        target.maxValue = c.tmax;
        const ET::ETParamValue got = Layer::CalParameterByRelate(root, record, target);
        ASSERT_EQ(got.index(), c.expected.index());
        if (const auto* d = std::get_if<double>(&got)) {
            EXPECT_NEAR(*d, std::get<double>(c.expected), 1e-6);
        }
        if (const auto* n = std::get_if<std::int32_t>(&got)) {
            EXPECT_EQ(*n, std::get<std::int32_t>(c.expected));
        }
        if (const auto* v = std::get_if<Vector4>(&got)) {
            const Vector4 e = std::get<Vector4>(c.expected);
            EXPECT_NEAR(v->x, e.x, 1e-5);
            EXPECT_NEAR(v->y, e.y, 1e-5);
        }
    }
    ET::ETEffectParamEntity wrong("_Root", ET::ETParamType::Double, std::int32_t{3});
    EXPECT_THROW(Layer::CalParameterByRelate(wrong, {}, {}), std::invalid_argument);

    // Through the layer: a Double root of 0 .. 100 at 50 sets the gain of another effect to 0.5,
    // and the layer parameter of the root overrides its prepared value.
    const std::string json =
        R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)"
        R"({"pkgEffectName": "9_970_0", "pkgEffectGuid": "a", "pkgParameters": [)"
        R"({"pkgParamKey": "_Level", "pkgParamType": 12, "pkgParamValue": "10", "pkgRelatedParameter": {"paramType": 0,)"
        R"( "min_Double": 0, "max_Double": 100, "paramRelatedParameters": [{"paramKey": "_Gain", "guid": "b", "paramType": 0,)"
        R"( "minValue_Double": 0, "maxValue_Double": 1}]}}], "pkgAfterParameteres": []},)"
        R"({"pkgEffectName": "9_970_0", "pkgEffectGuid": "b", "pkgParameters": [{"pkgParamKey": "_Gain", "pkgParamType": 0,)"
        R"( "pkgParamValue": "1"}], "pkgAfterParameteres": []}]}]}]})";
    auto layer = MakePackage(json, 8);
    auto frame = Frame(8, 0.0, 1.0, 25.0);
    frame->Set("_Level:a", std::make_shared<ZROrvikParameterValue<float>>(50.0f));
    layer->currentFrameParameters(frame);
    const auto values = layer->UpdateParameterIfNeeded();
    EXPECT_NEAR(std::get<double>(values.At("b").at(0)->paramValue), 0.5, 1e-6);
    EXPECT_NEAR(std::get<double>(values.At("a").at(0)->paramValue), 50.0, 1e-6);
}

// ---- Canvas expansion ----------------------------------------------------------------------------

TEST_F(PackageEffectLayer, AnExpandingEffectCropsTheContentIntoTheEnlargedCanvas) {
    // The grow effect adds half-transparent blue everywhere: the empty border becomes visible.
    const std::string json = Json({{{Fx{kGrowKey, "g", {{"_InputTex", kMain, ""}, {"_Gain", 0, "1"}, {"_Bias", 3, "(0, 0, 0.5, 0.5)"}}}}}});
    auto layer = MakePackage(json, 30);
    layer->currentFrameParameters(Frame(1000, 0.0, 1.0, 25.0));
    ZRExpandSizeEntity sizes;
    sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
        sizes.privExpandedSizeInProject = {1000, 1000};
    layer->RenderExpandSize(sizes.Copy());
    EXPECT_EQ(layer->CalCurrentExpandSize(sizes), Vector2Int(1500, 1500));
    EXPECT_EQ(sizes.expandedSizeInProject, Vector2Int(1500, 1500));
    EXPECT_EQ(layer->expectMultiple(), Vector2(1.5f, 1.5f));

    auto src = MakeTarget(30, 30, Px{255, 255, 255, 255});
    auto target = orvik::gpu::RenderTexture::Make(30, 30);
    const auto [scale, wrote] = Await(layer->RenderAsChildEffect(src, target, Vector2(1.0f, 1.0f), Vector2(30.0f, 30.0f)));
    EXPECT_TRUE(wrote);
    EXPECT_EQ(scale, Vector2(1.5f, 1.5f));
    const orvik::Vector4 crop = layer->cropMaterial()->GetVector(orvik::gpu::Shader::PropertyToID("_CropUV"));
    EXPECT_NEAR(crop.x, 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(crop.y, 1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(crop.z, 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(crop.w, 2.0f / 3.0f, 1e-6f);
    // The content fills the centre 20 x 20 (the former canvas within the enlarged one).
    const auto px = ReadBack(target);
    ExpectNear(px.AtTop(15, 15), Px{255, 255, 255, 255}, "centre");
    ExpectNear(px.AtTop(6, 6), Px{255, 255, 255, 255}, "inside corner");
    ExpectNear(px.AtTop(2, 15), Px{0, 0, 128, 128}, "border");
    ExpectNear(px.AtTop(27, 27), Px{0, 0, 128, 128}, "border corner");
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

TEST_F(PackageEffectLayer, TwoExpandingEffectsReportTheWholeEnlargementOnce) {
    const Fx grow{kGrowKey, "g1", {{"_InputTex", kMain, ""}}};
    Fx again = grow;
    again.guid = "g2";
    auto layer = MakePackage(Json({{{grow}}, {{again}}}), 1000);
    ZRExpandSizeEntity sizes;
    sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
        sizes.privExpandedSizeInProject = {1000, 1000};
    // 1000 -> 1500 -> 2250: the layer's canvas grows by 2.25, not by 1.5 x 2.25.
    EXPECT_EQ(layer->CalCurrentExpandSize(sizes), Vector2Int(2250, 2250));
    EXPECT_NEAR(layer->expectMultiple().x, 2.25f, 1e-5f);
    EXPECT_NEAR(layer->expectMultiple().y, 2.25f, 1e-5f);
    // Switched off by the host, nothing grows.
    layer->IsEnableExpandSize(false);
    sizes.expandedSizeInProject = {1000, 1000};
    EXPECT_EQ(layer->CalCurrentExpandSize(sizes), Vector2Int(1000, 1000));
    EXPECT_EQ(layer->expectMultiple(), Vector2(1.0f, 1.0f));
}

TEST_F(PackageEffectLayer, TheHostDrawsAnEnlargedPackageResultLarger) {
    const std::string json = Json({{{Fx{kGrowKey, "g", {{"_InputTex", kMain, ""}, {"_Gain", 0, "1"}, {"_Bias", 3, "(0, 0, 1, 0.5)"}}}}}});
    auto photo = MakePhoto(64, 16, Px{255, 255, 255, 255});
    auto package = MakePackage(json, 64);
    const auto px = RenderHost(*photo, package, 64);
    int white = 0, blue = 0, other = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto p = px.AtTop(x, y);
            const bool inner = x >= 24 && x < 40 && y >= 24 && y < 40;
            const bool quad = x >= 20 && x < 44 && y >= 20 && y < 44;
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) white += inner ? 1 : 0, other += inner ? 0 : 1;
            else if (p[0] < 5 && p[1] < 5 && p[2] > 100) blue += (quad && !inner) ? 1 : 0, other += (quad && !inner) ? 0 : 1;
            else if (!(p[0] < 5 && p[1] < 5 && p[2] < 5)) ++other;
            else other += quad ? 1 : 0;  // black inside the quad
        }
    // The picture keeps its 16 x 16 pixels; the effect's border widens the quad to 24 x 24.
    EXPECT_EQ(white, 16 * 16);
    EXPECT_EQ(blue, 24 * 24 - 16 * 16);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

TEST_F(PackageEffectLayer, TheLayerFactoryMakesThePackageLayerForItsType) {
    Layer::RegisterLayerClass();
    auto created = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::MdEffect);
    EXPECT_NE(std::dynamic_pointer_cast<Layer>(created), nullptr);
}

// A package holding the font-text holder (0_6_0) between two effects: the holder passes the
// image on unchanged, so the photo still shows with the other effects' result.
TEST_F(PackageEffectLayer, APackageHoldingTheTextHolderKeepsItsLayer) {
    const Px photoColour{51, 102, 153, 255};
    const Rgba src{51 / 255.0, 102 / 255.0, 153 / 255.0, 1.0};
    const Fx text{"0_6_0", "text",
                  {{"_InputTex", kMain, ""}, {"_TextWordSpacing", 0, "2"}, {"_TextEnableBold", 1, "1"}}};
    struct Case {
        const char* what;
        std::vector<Track> tracks;
        Rgba expected;
    };
    const std::vector<Case> cases = {
        {"alone", {{{text}}}, src},
        {"between two effects of one clip", {{{Scale("a", 0.5, 0.2), text, Scale("b", 2.0, 0.0)}}},
         src.Scaled(0.5, 0.2).Scaled(2.0, 0.0)},
        {"on a track of its own", {{{Scale("a", 0.5, 0.2)}}, {{text}}}, src.Scaled(0.5, 0.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto photo = MakePhoto(64, 64, photoColour);
        auto package = MakePackage(Json(c.tracks), 64);
        const auto px = RenderHost(*photo, package, 64);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, 32}, {2, 3}, {61, 60}})
            ExpectNear(px.AtTop(x, y), c.expected.ToPx(), c.what);
        EXPECT_EQ(PoolTexturesInUse(), 0);
    }
    {
        // A package entry that names only text parameters gives the holder no image: its render
        // fails (logged), and the chain goes on from the image before it.
        SCOPED_TRACE("no image parameter");
        orvik::testing_support::ErrorLogCapture errors;
        auto photo = MakePhoto(64, 64, photoColour);
        auto package = MakePackage(
            Json({{{Scale("a", 0.5, 0.2), Fx{"0_6_0", "bare", {{"_TextWordSpacing", 0, "2"}}}}}}), 64);
        const auto px = RenderHost(*photo, package, 64);
        ExpectNear(px.AtTop(32, 32), src.Scaled(0.5, 0.2).ToPx(), "no image parameter");
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("渲染效果出错 "), std::string::npos);
        EXPECT_EQ(PoolTexturesInUse(), 0);
    }
}

// ---- The effect capture ---------------------------------------------------------------------------

// The host's effect capture around one frame of a photo carrying a two-track package: the input
// and output picture of every effect of both tracks and the retained texture the second track
// reads, named by the layer, the capture's render number, the track and the effect's place.
TEST_F(PackageEffectLayer, TheEffectCaptureWritesThePicturesOfEveryTrack) {
    namespace fs = std::filesystem;
    struct SwitchesOff {
        ~SwitchesOff() {
            Layer::SetSaveTempEnd();
            ET::ETDebug::ResetSwitches();
            ET::ETIOPlus::ResetForTests();
            IOExtension::EnableSave = false;
            IOExtension::BasePath = orvik::Resources::StreamingAssetsPath().string();
        }
    } switchesOff;
    const fs::path folder = dir_ / "capture";
    const Px photoColour{51, 102, 153, 255};
    const Rgba src{51 / 255.0, 102 / 255.0, 153 / 255.0, 1.0};
    const Rgba a = src.Scaled(0.5, 0.2);
    auto photo = MakePhoto(64, 64, photoColour);
    // Track 0 scales the picture; track 1 reads track 0's result as its retained texture.
    auto package = MakePackage(Json({{{Scale("a", 0.5, 0.2)}}, {{Scale("c", 1.0, 0.0, kRetain)}}}), 64);

    orvik::ZREffectFrameworkService service;
    service.BeginEffectCapture(folder.string());
    const auto px = RenderHost(*photo, package, 64);
    service.EndEffectCapture();
    ExpectNear(px.AtTop(32, 32), a.ToPx(), "the captured frame");
    EXPECT_EQ(Layer::SavaTempToPath(), "");

    const fs::path passes = folder / "【特效】特效流程";
    ASSERT_TRUE(fs::is_directory(passes));
    const std::string layerId = "[" + std::to_string(reinterpret_cast<std::uintptr_t>(package.get())) + "]-0:";
    // The files carry the effect's name (EffectName), here that of the test effect's shader.
    const std::string name = package->cacheEffects()->At("a")->EffectName();
    ASSERT_FALSE(name.empty());
    struct Picture {
        std::string name;
        Rgba colour;
    };
    const std::vector<Picture> pictures = {
        {layerId + "第0轨-第0次渲染-" + name + "_input【64,64】.png", src},
        {layerId + "第0轨-第0次渲染-" + name + "_ouput【64,64】.png", a},
        {layerId + "第1轨-第0次渲染_input-retain【64,64】.png", a},
        {layerId + "第1轨-第0次渲染-" + name + "_input【64,64】.png", a},
        {layerId + "第1轨-第0次渲染-" + name + "_ouput【64,64】.png", a},
    };
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(passes)) written.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const auto& p : pictures) expected.insert(p.name);
    EXPECT_EQ(written, expected);
    for (const auto& p : pictures) {
        if (!written.count(p.name)) continue;
        const orvik::Image image = orvik::DecodeImageFile(passes / p.name);
        ASSERT_EQ(image.width, 64) << p.name;
        ASSERT_EQ(image.height, 64) << p.name;
        const Px want = p.colour.ToPx();
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(image.at(32, 32)[k], want[k], 3) << p.name << " channel " << k;
    }

    // After the capture a frame writes no pictures.
    RenderHost(*photo, package, 64);
    std::size_t after = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(passes)) ++after;
    EXPECT_EQ(after, written.size());
}

// ---- The layer input of the frame context ----------------------------------------------------------

// The package hands its effects the source it draws over as the layer input: the bump map with
// its custom map (the layer input) renders instead of failing. A flat map under a parallel light
// at 60 degrees, highlight off: grey 200 lit by 0.6 + 0.4 cos 60 = 0.8 gives 160 (a failing
// effect would leave the source, 200).
TEST_F(PackageEffectLayer, TheLayerInputReachesTheEffectsDuringTheRender) {
    const std::vector<P> params = {{"_InputTex", kMain, ""},   {"_InputTexA", 4, ""},     {"_InputTexB", 4, ""},
                                   {"_InputTex1", 4, ""},      {"_InputTex2", 4, ""},     {"_InputTex3", 4, ""},
                                   {"_InputTex4", 4, ""},      {"_Custom", 1, "1"},       {"_Type", 1, "2"},
                                   {"_Shine", 0, "0"},         {"_LightDirection", 0, "60"}};
    auto layer = MakePackage(Json({{{Fx{"6_29_0", "bm", params}}}}), 24);
    const auto px = RenderAsChildOver(*layer, 24, Px{200, 200, 200, 255});
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {12, 12}, {23, 5}, {7, 23}})
        ExpectNear(px.AtTop(x, y), Px{160, 160, 160, 255}, "pixel " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

// The matte edge, which reads the layer's picture from the frame context as well, draws its edge
// colour inside the border of the layer: the corner is no longer the source's white.
TEST_F(PackageEffectLayer, TheMatteEdgeDrawsItsEdgeOverTheLayerInput) {
    auto layer = MakePackage(Json({{{Fx{"5_41_0", "me", {{"_InputTex", kMain, ""}}}}}}), 32);
    const auto px = RenderAsChildOver(*layer, 32, Px{255, 255, 255, 255});
    // The edge colour (1, 0.86, 0.46) over white lowers blue at the border, not at the centre.
    EXPECT_LT(px.AtTop(1, 16)[2], 245);
    ExpectNear(px.AtTop(16, 16), Px{255, 255, 255, 255}, "centre");
    EXPECT_EQ(PoolTexturesInUse(), 0);
}

}  // namespace pkg_effect_layer_test
