/*
 * Drives the video layer, the shared source loader and the root layer's pre-rendered video against
 * a recording host that decodes the synthetic clip, then reads textures back to see which frame
 * they show. A description goes in through Prepare or a parameter, restoring the resources takes a
 * counted source from the loader, and PreRender asks the host for the picture at the mapped time.
 * The host's event log shows what was asked for, and captured error lines show what was refused.
 * The host must be installed before a layer is used and stay so until the loader has released its
 * sources. The last test writes pixels straight into a texture by its native handle.
 */
#include "render/layers/ZRVideoRenderLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/NativeTextureWrite.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/parameters/OrvikParameterWire.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "render/video/ZRVideoARCCLoader.h"
#include "support/ErrorLogCapture.h"
#include "support/GpuTestEnvironment.h"
#include "tests/render_frame/FrameTestSupport.h"
#include "tests/render_video/VideoTestSupport.h"

namespace video_layer_test {

using namespace framefx;

namespace {

// The defaults describe the synthetic clip: 64x48 and 45 / 30 = 1.5 s. Tests may pass other values
// for the same file, since sizes and loader keys come from this text and not from the file.
std::string Description(const std::string& id, int width = 64, int height = 48, double duration = 1.5) {
    ZRVideoDescription d;
    d.duration = duration;
    d.frameRate = 30.0;
    d.frameSize = orvik::Vector2Int(width, height);
    d.videoID = id;
    return d.ToString();
}

// The description goes in as a nested JSON object, without quotes around it.
std::string LayerJson(const std::string& description) { return "{\"videoDescription\":" + description + "}"; }

// The frame a texture shows, sampled in the bottom part of the picture.
int FrameShown(const std::shared_ptr<orvik::gpu::Texture>& texture) {
    const Pixels px = ReadBack(texture);
    // Counted from the top: for 48 rows this is row 48 - 1 - 6 = 41, well below the dark band
    // along the upper edge, where the colour would not identify a frame.
    const auto c = px.AtTop(px.width / 2, px.height - 1 - px.height / 8);
    return videotest::FrameOf(c[0], c[1], c[2]);
}

// Gives each test a fresh host with an empty event log, so the counts in a test are its own. The
// clip files outlive the fixture and are shared.
class VideoLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)videotest::Clip();
        (void)videotest::CorruptClip();
        host_ = std::make_shared<orvik::host::RecordingHost>();
        host_->EnableVideoDecoding(videotest::ClipFolder());
        orvik::host::HostEnvironment::InstallAll(host_);
    }
    // The order matters: releasing the loader cleans up sources, which tells the host to close its
    // decoders, so the host must still be installed. It is reset last.
    void TearDown() override {
        Await(ZRVideoARCCLoader::Release());
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
        orvik::host::HostEnvironment::Reset();
    }

    // Project and render size default to the clip's own size, so the picture is not scaled unless
    // a test asks for it.
    std::shared_ptr<ZRLayerParameters> Parameters(double renderTime, orvik::Vector2 project = {64, 48},
                                                  orvik::Vector2 render = {64, 48}) {
        auto p = MakeParameters(project, render);
        p->setRenderTime(renderTime);
        return p;
    }

    // Runs the steps a layer needs before PreRender. The parameters are set before the restore
    // because the restore also loads the mask video, whose description comes from them.
    std::shared_ptr<ZRVideoRenderLayer> PreparedLayer(const std::string& description,
                                                      std::shared_ptr<ZRLayerParameters> parameters) {
        auto layer = std::make_shared<ZRVideoRenderLayer>();
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(Await(layer->Prepare(LayerJson(description))));
        layer->currentFrameParameters(std::move(parameters));
        Await(layer->LayerResourceRestore());
        return layer;
    }

    std::shared_ptr<orvik::host::RecordingHost> host_;
};

TEST_F(VideoLayerTest, TheFactoryMakesVideoLayersForVideoEntities) {
    EXPECT_EQ(ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Video)->LayerType(), ZRRenderLayerType::Video);
    EXPECT_NE(std::dynamic_pointer_cast<ZRVideoRenderLayer>(ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Video)),
              nullptr);
}

TEST_F(VideoLayerTest, ShowsThePictureAtTheMappedVideoTime) {
    // The expected frame is the mapped time times 30: 0.5 gives 15, 0.2 + 0.1 gives 9, 0.5 + 0.2
    // gives 21 and 1.0 gives 30. In the third row the render time would give 27 if it were used
    // alone.
    struct Case {
        double renderTime;
        std::optional<double> timeRemap;
        std::optional<double> startTime;
        int frame;
    } cases[] = {
        {0.5, std::nullopt, std::nullopt, 15},  // the render time
        {0.2, std::nullopt, 0.1, 9},            // render time + VideoStartTime
        {0.9, 0.5, 0.2, 21},                    // TimeRemap + VideoStartTime, the render time unused
        {0.0, 1.0, std::nullopt, 30},           // TimeRemap alone
    };
    auto layer = PreparedLayer(Description("clip.mp4"), Parameters(0.0));
    for (const auto& c : cases) {
        // New parameters for each row, so that a TimeRemap or VideoStartTime set by one row does
        // not carry over into the next.
        auto p = Parameters(c.renderTime);
        if (c.timeRemap) SetValue(*p, ZRVideoRenderLayer::P_TIMEREMAP, *c.timeRemap);
        if (c.startTime) SetValue(*p, ZRVideoRenderLayer::P_VIDEOSTARTTIME, *c.startTime);
        layer->currentFrameParameters(p);
        Await(layer->PreRender());
        EXPECT_TRUE(layer->frameDecoded());
        auto texture = Await(layer->GetLayerSourceTexture(nullptr));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 64);
        EXPECT_EQ(texture->height(), 48);
        EXPECT_EQ(FrameShown(texture), c.frame) << "render time " << c.renderTime;
    }
    // The engine asked for the video id at the mapped time, into the layer's texture.
    const auto seeks = host_->EventsOf("reportVideoDecoderSeek");
    // One request for each PreRender: neither the restore nor fetching the texture asks the host
    // for a picture.
    ASSERT_EQ(seeks.size(), 4u);
    EXPECT_EQ(seeks[2].Text("videoPath"), "clip.mp4");
    // The third row: TimeRemap 0.5 + VideoStartTime 0.2, although its render time was 0.9.
    EXPECT_DOUBLE_EQ(seeks[2].args["time"].get<double>(), 0.7);
    EXPECT_EQ(seeks[2].args["width"], 64);
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, PlayingForwardDoesNotSeekEachFrame) {
    auto layer = PreparedLayer(Description("clip.mp4"), Parameters(0.0));
    for (int i = 0; i < 30; ++i) {
        layer->currentFrameParameters(Parameters(i / 30.0));
        Await(layer->PreRender());
        ASSERT_EQ(FrameShown(Await(layer->GetLayerSourceTexture(nullptr))), i);
    }
    // Looked up before the Cleanup, which closes the decoder and makes the pointer unusable.
    auto* decoder = host_->videoDecoders()->Find("clip.mp4");
    ASSERT_NE(decoder, nullptr);
    // 30 pictures in a row at the clip's own rate, without one seek. A decoder reopened or
    // repositioned for each frame would show the right pictures too, but play slowly.
    EXPECT_EQ(decoder->seekCount(), 0u);
    Await(layer->Cleanup());
    // Giving the last reference back closes the host's decoder.
    EXPECT_EQ(host_->videoDecoders()->Find("clip.mp4"), nullptr);
}

// The rows cover one rule each: 1279x719 drops to the even size below it, 3840x2160 is halved
// until its longer side matches the project's longer side of 1920 although the project is upright,
// and a render size of half the project size halves the result.
TEST_F(VideoLayerTest, SourceSizeFollowsTheFrameSizeScaledFittedAndEven) {
    struct Case {
        orvik::Vector2Int frame;
        orvik::Vector2 project, render;
        orvik::Vector2Int expected;
    } cases[] = {
        {{1279, 719}, {1280, 720}, {1280, 720}, {1278, 718}},
        {{3840, 2160}, {1080, 1920}, {1080, 1920}, {1920, 1080}},
        {{1920, 1080}, {1920, 1080}, {960, 540}, {960, 540}},  // half-size preview
    };
    for (const auto& c : cases) {
        // The file is still the 64x48 clip; the size under test comes from the description alone.
        auto layer = PreparedLayer(Description("clip.mp4", c.frame.x, c.frame.y), Parameters(0.0, c.project, c.render));
        EXPECT_EQ(layer->CurrentLayerSourceSize(), c.expected) << c.frame.x << "x" << c.frame.y;
        Await(layer->Cleanup());
    }
    // The 1279x719 clip is decoded into a 1278x718 target.
    auto layer = PreparedLayer(Description("clip.mp4", 1279, 719), Parameters(0.1, {1280, 720}, {1280, 720}));
    Await(layer->PreRender());
    ASSERT_NE(layer->targetTexture(), nullptr);
    EXPECT_EQ(layer->targetTexture()->width(), 1278);
    EXPECT_EQ(layer->targetTexture()->height(), 718);
    // The layers in the loop were never pre-rendered, so this request belongs to the layer above.
    const auto seek = host_->EventsOf("reportVideoDecoderSeek").back();
    EXPECT_EQ(seek.args["width"], 1278);
    EXPECT_EQ(seek.args["height"], 718);
    // 0.1 s * 30 = frame 3, still recognisable after scaling from 64x48 to 1278x718.
    EXPECT_EQ(FrameShown(layer->targetTexture()), 3);
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, WithoutASourceTheLayerDecodesNothingAtSizeOne) {
    auto layer = std::make_shared<ZRVideoRenderLayer>();
    // Prepare accepts the text because it is well-formed; the zero side is refused later, when the
    // source would be loaded.
    EXPECT_TRUE(Await(layer->Prepare(LayerJson(Description("clip.mp4", 0, 1080)))));  // invalid: no side may be 0
    layer->currentFrameParameters(Parameters(0.0));
    Await(layer->LayerResourceRestore());
    EXPECT_EQ(layer->videoSource(), nullptr);
    // 1x1 and not 0x0, so that PreRender can still create a target texture.
    EXPECT_EQ(layer->CurrentLayerSourceSize(), orvik::Vector2Int(1, 1));
    Await(layer->PreRender());
    // PreRender ran, yet the host was not asked: without a source there is no video id to seek in.
    EXPECT_EQ(host_->CountOf("reportVideoDecoderSeek"), 0u);
    ASSERT_NE(layer->targetTexture(), nullptr);
    EXPECT_EQ(layer->targetTexture()->width(), 1);
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, AnUnusableDescriptionIsRefusedWithAnErrorNamingTheLayerAndTheField) {
    struct Case {
        const char* what;
        std::string description;
        std::string reason;
    };
    // The descriptions are written out as JSON because Description() fixes the frame rate at 30.
    // The last row shows that all bad fields are reported in one message, joined by "; " in the
    // order duration, size, frame rate, id, which is not the order of the keys in the text.
    const Case cases[] = {
        {"frame rate 0", R"({"duration":1.5,"frameRate":0,"frameSize":{"x":64,"y":48},"videoID":"clip.mp4"})",
         "\"frameRate\" is 0, it must be above 0"},
        {"size 0x0", R"({"duration":1.5,"frameRate":30,"frameSize":{"x":0,"y":0},"videoID":"clip.mp4"})",
         "\"frameSize\" is 0x0, both sides must be above 0"},
        {"negative duration", R"({"duration":-2.5,"frameRate":30,"frameSize":{"x":64,"y":48},"videoID":"clip.mp4"})",
         "\"duration\" is -2.5 seconds, it must be above 0"},
        {"several fields", R"({"duration":0,"frameRate":-1,"frameSize":{"x":64,"y":-3},"videoID":""})",
         "\"duration\" is 0 seconds, it must be above 0; \"frameSize\" is 64x-3, both sides must be above 0; "
         "\"frameRate\" is -1, it must be above 0; \"videoID\" is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one line below covers this layer alone.
        orvik::testing_support::ErrorLogCapture errors;
        auto layer = std::make_shared<ZRVideoRenderLayer>();
        // Set before the restore, since the error raised there names the layer by it. That is why
        // PreparedLayer is not used here.
        layer->entityGuid("video-a");
        EXPECT_TRUE(Await(layer->Prepare(LayerJson(c.description))));
        layer->currentFrameParameters(Parameters(0.0));
        Await(layer->LayerResourceRestore());
        EXPECT_EQ(layer->videoSource(), nullptr);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0],
                  "ZRVideoRenderLayer: layer 'video-a': the video description is refused, nothing is drawn: " + c.reason);
        Await(layer->Cleanup());
    }
    // A valid description logs nothing.
    orvik::testing_support::ErrorLogCapture errors;
    auto layer = PreparedLayer(Description("clip.mp4"), Parameters(0.0));
    EXPECT_NE(layer->videoSource(), nullptr);
    // Guards against a check that also complains about good input.
    EXPECT_TRUE(errors.lines.empty());
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, AVideoThatDoesNotDecodeShowsNothingAndNamesTheVideo) {
    // Three ways to fail: a file that holds no video, a file that does not exist and a path that
    // leaves the clip folder.
    for (const std::string id : {"corrupt.mp4", "missing.mp4", "../escape.mp4"}) {
        orvik::testing_support::ErrorLogCapture errors;
        // The description itself is valid, so the source loads without complaint and the failure
        // appears in PreRender, when the host is asked for a picture.
        auto layer = PreparedLayer(Description(id), Parameters(0.2));
        Await(layer->PreRender());
        EXPECT_FALSE(layer->frameDecoded());
        EXPECT_EQ(Await(layer->GetLayerSourceTexture(nullptr)), nullptr) << id;
        // One line for the whole run, so a failed frame is not reported a second time when its
        // texture is fetched.
        ASSERT_EQ(errors.lines.size(), 1u) << id;
        EXPECT_NE(errors.lines[0].find(id), std::string::npos) << errors.lines[0];
        // The host is kept across the three ids, so the newest event is the one of this round.
        const auto seek = host_->EventsOf("reportVideoDecoderSeek").back();
        EXPECT_NE(seek.Text("error").value_or("").find(id), std::string::npos) << seek.args.dump();
        Await(layer->Cleanup());
    }
}

TEST_F(VideoLayerTest, AFailedFrameDoesNotShowThePreviousPicture) {
    auto layer = PreparedLayer(Description("clip.mp4"), Parameters(0.0));
    Await(layer->PreRender());
    ASSERT_NE(Await(layer->GetLayerSourceTexture(nullptr)), nullptr);
    // The host stops answering with pictures.
    host_->DisableVideoDecoding();
    // With decoding off the host gives this fixed answer to a seek, here a refusal.
    host_->SetVideoSeekAnswer(false);
    layer->currentFrameParameters(Parameters(1.0 / 30.0));
    Await(layer->PreRender());
    // The earlier PreRender had drawn frame 0. Handing out that texture again would freeze the
    // video on an old picture instead of showing nothing.
    EXPECT_EQ(Await(layer->GetLayerSourceTexture(nullptr)), nullptr);
    // Pictures again: shown again.
    host_->EnableVideoDecoding(videotest::ClipFolder());
    layer->currentFrameParameters(Parameters(2.0 / 30.0));
    Await(layer->PreRender());
    auto texture = Await(layer->GetLayerSourceTexture(nullptr));
    ASSERT_NE(texture, nullptr);
    // Frame 2 was never drawn before, so neither the old picture 0 nor the failed frame 1 can pass
    // for it.
    EXPECT_EQ(FrameShown(texture), 2);
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, RecyclingGivesTheSourceBackAndRestoreTakesItAgain) {
    const std::string description = Description("clip.mp4");
    // The loader counts references by description, so parsing the same text gives the key under
    // which both layers share their source.
    const ZRVideoDescription key = ZRVideoDescription::Parse(description);
    auto a = PreparedLayer(description, Parameters(0.0));
    auto b = PreparedLayer(description, Parameters(0.0));
    EXPECT_EQ(a->videoSource(), b->videoSource());  // shared
    auto* loader = ZRVideoARCCLoader::Instance()->loader();
    EXPECT_EQ(loader->RefCount(key), 2);
    Await(a->LayerResourceRecyclingBeforeRender());
    EXPECT_EQ(a->videoSource(), nullptr);
    EXPECT_EQ(a->targetTexture(), nullptr);
    // The source is cleaned up when its last reference goes, so giving back one of two must leave
    // it usable for the other layer.
    EXPECT_TRUE(b->videoSource()->VideoDescription.IsValid());
    EXPECT_EQ(loader->RefCount(key), 1);
    Await(a->LayerResourceRestore());
    EXPECT_EQ(a->videoSource(), b->videoSource());
    // A restore without a recycle before it does not leave a second reference behind.
    Await(a->LayerResourceRestore());
    // Still 2, one for each layer: the second restore of a must not make it 3, or the source would
    // stay loaded after both cleanups.
    EXPECT_EQ(loader->RefCount(key), 2);
    Await(a->Cleanup());
    Await(b->Cleanup());
    EXPECT_EQ(loader->LoadedCount(), 0u);
    // The host's decoder is closed once, with the last reference, although references were given
    // back several times.
    EXPECT_EQ(host_->CountOf("NativeVideoDecoderCleanup"), 1u);
}

TEST_F(VideoLayerTest, TheMaskVideoIsSoughtWithTheMaskPath) {
    // The duration of 1.4 instead of 1.5 makes a different loader key. With equal descriptions
    // both would get the same source, and the check that they differ would fail.
    const std::string mask = Description("clip.mp4", 64, 48, 1.4);  // another description of the same file
    auto p = Parameters(0.1);
    SetValue(*p, ZRVideoRenderLayer::P_VIDEOMATTINGMASKDESCRIPTION, mask);
    auto layer = PreparedLayer(Description("clip.mp4"), p);
    ASSERT_NE(layer->videoMattingMaskSource(), nullptr);
    EXPECT_NE(layer->videoMattingMaskSource(), layer->videoSource());
    orvik::testing_support::ErrorLogCapture errors;
    Await(layer->PreRender());
    EXPECT_TRUE(layer->hasMask());
    const auto seeks = host_->EventsOf("reportVideoDecoderSeek");
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_EQ(seeks[1].Text("videoPath"), "clip.mp4:mask");
    // The mask must come from the same moment as the picture, or it would cut out the wrong shape
    // on moving content.
    EXPECT_EQ(seeks[1].args["time"], seeks[0].args["time"]);
    EXPECT_TRUE(errors.lines.empty());
    auto texture = Await(layer->GetLayerSourceTexture(nullptr));
    ASSERT_NE(texture, nullptr);
    // The mask is applied into a texture of its own, so the layer hands out that one and not the
    // decoded target.
    EXPECT_NE(texture, layer->targetTexture());  // the masked picture
    Await(layer->Cleanup());
}

TEST_F(VideoLayerTest, InvalidLayerJsonFailsPrepare) {
    auto layer = std::make_shared<ZRVideoRenderLayer>();
    EXPECT_THROW(Await(layer->Prepare("{not json")), std::invalid_argument);
    auto other = std::make_shared<ZRVideoRenderLayer>();
    // Well-formed JSON with a number where the id must be a string fails in the same way as broken
    // text.
    EXPECT_THROW(Await(other->Prepare(R"({"videoDescription":{"videoID":5}})")), std::invalid_argument);
}

// ---- Video source and loader ---------------------------------------------------------------------

TEST_F(VideoLayerTest, TheLoaderSharesSourcesByAllFourFields) {
    auto loader = ZRVideoARCCLoader::Instance();
    const auto d = ZRVideoDescription::Parse(Description("clip.mp4"));
    // The copy differs in its duration alone, which is enough for a source of its own.
    auto longer = d;
    longer.duration = 2.0;
    auto first = Await(loader->LoadVideo(d));
    auto second = Await(loader->LoadVideo(d));
    auto third = Await(loader->LoadVideo(longer));
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    // An invalid description gives null instead of an exception, so callers must check the result.
    EXPECT_EQ(Await(loader->LoadVideo(ZRVideoDescription::Parse(Description("clip.mp4", 0, 1080)))), nullptr);
    // first and second are one object with two references; this gives back one, so the object
    // stays valid.
    Await(loader->UnloadVideo(first));
    EXPECT_TRUE(second->VideoDescription.IsValid());
    Await(loader->UnloadVideo(second));
    // The last reference is gone, so the shared object is emptied. The test's own pointers keep it
    // alive, which is why it can still be looked at.
    EXPECT_FALSE(first->VideoDescription.IsValid());
    EXPECT_TRUE(first->VideoDescription.videoID.empty());
    // A cleaned-up source answers false without asking the host.
    auto rt = orvik::gpu::RenderTexture::Make(8, 8);
    // The target is created, so the false answer below can only be due to the emptied source.
    rt->Create();
    const auto asked = host_->CountOf("reportVideoDecoderSeek");
    EXPECT_FALSE(Await(first->SeekIgnoreDuration(0.0, rt)));
    EXPECT_EQ(host_->CountOf("reportVideoDecoderSeek"), asked);
    // The engine core's cleanup releases everything whatever the counts.
    Await(ZRVideoARCCLoader::Release());
    // third was never unloaded; Release cleans it up with its reference still counted. TearDown
    // calls Release once more, then without an instance.
    EXPECT_FALSE(third->VideoDescription.IsValid());
    EXPECT_FALSE(ZRVideoARCCLoader::HasInstance());
}

TEST_F(VideoLayerTest, SeeksPassTheTimeUnclampedAndTheTypedPath) {
    // Made without the loader, so no reference count cleans it up and the test has to call Cleanup
    // itself.
    ZRVideoSource source(ZRVideoDescription::Parse(Description("clip.mp4")));
    auto rt = orvik::gpu::RenderTexture::Make(16, 12);
    rt->Create();
    EXPECT_TRUE(Await(source.SeekIgnoreDuration(9.0, rt)));  // beyond the duration: the host holds the last frame
    EXPECT_TRUE(Await(source.SeekIgnoreDuration(0.0, rt, "mask")));
    // A null target is refused before the host is asked, which is why two events are expected
    // below and not three.
    EXPECT_FALSE(Await(source.SeekIgnoreDuration(0.0, nullptr)));
    const auto seeks = host_->EventsOf("reportVideoDecoderSeek");
    ASSERT_EQ(seeks.size(), 2u);
    EXPECT_DOUBLE_EQ(seeks[0].args["time"].get<double>(), 9.0);
    EXPECT_EQ(seeks[0].Text("videoPath"), "clip.mp4");
    // The type given as the third argument is appended to the id after a colon.
    EXPECT_EQ(seeks[1].Text("videoPath"), "clip.mp4:mask");
    source.Cleanup();
}

// ---- Root layer's pre-rendered video --------------------------------------------------------------

std::shared_ptr<ZROrvikParameterProvider> ProviderWithPrerenderedVideo(const std::string& text) {
    // Each call makes a new provider, so a layer that keeps its video for an unchanged description
    // must compare the text and not the provider.
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    OrvikParameter<> wire;
    wire.name = ZRRootRenderLayer::P_PreRenderedVideo;
    wire.valueType = ZRValueType::String;
    wire.value = text;
    (void)Await(provider->UpdateParameters(std::vector<OrvikParameter<>>{wire}));
    return provider;
}

TEST_F(VideoLayerTest, ARootShowsItsPreRenderedVideoInsteadOfItsChildren) {
    const std::string description = Description("clip.mp4");
    const auto key = ZRVideoDescription::Parse(description);
    auto root = std::make_shared<ZRRootRenderLayer>();
    EXPECT_TRUE(Await(root->Prepare("")));
    EXPECT_FALSE(root->HasPreRenderedVideo());
    auto params = MakeIdentityRootParameters({64, 48}, {64, 48});
    // 0.5 s * 30 = frame 15, the picture expected from the root further down.
    params->setRenderTime(0.5);
    root->currentFrameParameters(params);

    Await(root->OnParameterResourceChanged(ProviderWithPrerenderedVideo(description)));
    EXPECT_TRUE(root->HasPreRenderedVideo());
    ASSERT_NE(root->videoSource(), nullptr);
    // The same text again, and the recycler's restore, keep the one loaded source.
    Await(root->OnParameterResourceChanged(ProviderWithPrerenderedVideo(description)));
    Await(root->LayerResourceRestore());
    auto* loader = ZRVideoARCCLoader::Instance()->loader();
    // Two parameter updates and one restore, yet one reference: a repeated load would leave the
    // source behind after the root's single unload.
    EXPECT_EQ(loader->RefCount(key), 1);

    Await(root->PreRender());
    auto texture = Await(root->GetLayerSourceTexture(nullptr));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(FrameShown(texture), 15);
    EXPECT_EQ(root->CurrentLayerSourceSize(), orvik::Vector2Int(64, 48));

    // A changed description gives the old video back before the new one is loaded.
    const std::string shorter = Description("clip.mp4", 64, 48, 1.0);
    Await(root->OnParameterResourceChanged(ProviderWithPrerenderedVideo(shorter)));
    // The shorter description is another key, so the old source has no user left and must be gone
    // by now.
    EXPECT_FALSE(loader->IsLoaded(key));
    EXPECT_EQ(loader->RefCount(ZRVideoDescription::Parse(shorter)), 1);

    // "" unloads it: the root draws its children's composite again.
    Await(root->OnParameterResourceChanged(ProviderWithPrerenderedVideo("")));
    EXPECT_FALSE(root->HasPreRenderedVideo());
    EXPECT_EQ(root->videoSource(), nullptr);
    // Unloading also gives back the shorter video, so nothing is left in the loader before the
    // root's Cleanup.
    EXPECT_EQ(loader->LoadedCount(), 0u);
    EXPECT_EQ(root->CurrentLayerSourceSize(), orvik::Vector2Int(64, 48));
    Await(root->Cleanup());
}

TEST_F(VideoLayerTest, ARootWithAnInvalidPreRenderedVideoTextFails) {
    auto root = std::make_shared<ZRRootRenderLayer>();
    EXPECT_TRUE(Await(root->Prepare("")));
    // Unlike an out-of-range description, text that does not parse is passed on to the caller as
    // an exception.
    EXPECT_THROW(Await(root->OnParameterResourceChanged(ProviderWithPrerenderedVideo("{broken"))), std::invalid_argument);
    Await(root->Cleanup());
}

}  // namespace

// ---- Through the layer renderer -------------------------------------------------------------------

TEST_F(VideoLayerTest, TheRenderedFrameShowsTheVideoAndNothingWhenAFrameFails) {
    const orvik::Vector2 size(64.0f, 48.0f);
    ZRLayerRenderer renderer;
    auto output = Await(renderer.UpdateProjectSizeAndRenderSize({64, 48}, {64, 48}));
    auto video = std::make_shared<ZRVideoRenderLayer>();
    EXPECT_TRUE(Await(video->Prepare(LayerJson(Description("clip.mp4")))));
    auto root = std::make_shared<ZRRootRenderLayer>();
    EXPECT_TRUE(Await(root->Prepare("{}")));

    // Draws one whole frame in the order the steps depend on: new parameters, the transform taken
    // from them, the source, the decoded picture, and then the job that draws the video into the
    // root's output.
    auto renderAt = [&](double time) {
        auto p = MakeParameters(size, size);
        p->setRenderTime(time);
        SetValue(*p, "Size", size);  // the layer fills the frame
        p->setCameraMatrices(CameraMatrices::default2DMatrices);
        video->currentFrameParameters(p);
        video->IncrementalUpdateCurrentLayerTransformIfNeeded();
        // Loads the source in the first call; later calls keep it, so they exercise repeated
        // uploads into the same layer.
        if (!video->videoSource()) Await(video->LayerResourceRestore());
        Await(video->PreRender());
        root->currentFrameParameters(MakeIdentityRootParameters(size, size));
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(4);
        ZRRenderJob job;
        job.layerQueue.push_back(video);
        job.output = root;
        frame->PushRenderJob(std::move(job));
        // The frame is cleared to transparent black, and rendering must succeed even when the
        // video has no picture to offer.
        EXPECT_TRUE(Await(renderer.Render(frame, orvik::Color(0, 0, 0, 0), 0.0, false)));
        return ReadBack(output);
    };
    auto frameAt = [](const Pixels& px) {
        // Row 40 from the top of 48, in the part that carries the frame colour.
        const auto c = px.AtTop(32, 40);
        return videotest::FrameOf(c[0], c[1], c[2]);
    };

    // Several frames in a row: each upload must reach the layer's texture whatever the drawing
    // in between left bound.
    for (int i : {0, 1, 2, 12}) EXPECT_EQ(frameAt(renderAt(i / 30.0)), i);
    orvik::testing_support::ErrorLogCapture errors;
    // No answer is set here, unlike in the test of the failed frame: a seek is refused by default
    // once decoding is off.
    host_->DisableVideoDecoding();  // the host answers false from now on
    const Pixels failed = renderAt(13 / 30.0);
    EXPECT_EQ(failed.AtTop(32, 40), (std::array<int, 4>{0, 0, 0, 0}));  // the background, not frame 12
    EXPECT_EQ(errors.lines.size(), 1u);
    Await(video->Cleanup());
    Await(root->Cleanup());
}

// ---- Writing into a texture by its native handle ---------------------------------------------------

TEST(NativeTextureWrite, WritesTheWholeTextureAndRefusesMismatches) {
    // Unequal sides, so that swapped width and height can be told apart.
    auto rt = orvik::gpu::RenderTexture::Make(4, 2);
    rt->Create();
    const auto handle = rt->GetNativeTexturePtr();
    std::vector<std::uint8_t> pixels(4 * 2 * 4);
    // The largest value is 31 * 7 = 217, so nothing wraps and all 32 bytes differ: a flipped row,
    // a swapped channel or a shifted byte would show.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    orvik::gpu::WriteNativeTextureRgba8(handle, 4, 2, pixels.data(), pixels.size());
    EXPECT_EQ(ReadBack(rt).data, pixels);  // rows bottom-up both ways

    using orvik::gpu::GpuError;
    // 2x4 needs the same 32 bytes as 4x2, so the byte count cannot reveal the mismatch; the sides
    // must be compared with the texture's own.
    EXPECT_THROW(orvik::gpu::WriteNativeTextureRgba8(handle, 2, 4, pixels.data(), pixels.size()), GpuError);
    // 28 bytes for a texture of 32: the length is checked before reading, or the upload would run
    // past the buffer it was given.
    EXPECT_THROW(orvik::gpu::WriteNativeTextureRgba8(handle, 4, 2, pixels.data(), pixels.size() - 4), GpuError);
    EXPECT_THROW(orvik::gpu::WriteNativeTextureRgba8(0, 4, 2, pixels.data(), pixels.size()), GpuError);
    // A non-zero number that names no texture must be refused as well as 0.
    EXPECT_THROW(orvik::gpu::WriteNativeTextureRgba8(987654, 4, 2, pixels.data(), pixels.size()), GpuError);
    // Same size but half-float channels, 8 bytes a pixel instead of 4, so the format has to be
    // checked as well as the sides.
    auto half = orvik::gpu::RenderTexture::Make(4, 2, 0, orvik::gpu::RenderTextureFormat::ARGBHalf);
    half->Create();
    EXPECT_THROW(orvik::gpu::WriteNativeTextureRgba8(half->GetNativeTexturePtr(), 4, 2, pixels.data(), pixels.size()),
                 GpuError);
    EXPECT_EQ(ReadBack(rt).data, pixels);  // refused writes change nothing
}

}  // namespace video_layer_test
