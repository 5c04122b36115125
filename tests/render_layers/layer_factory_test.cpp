// The layer factory, the render-layer base and the empty layer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ZRLogger.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/layer/IOrvikLayerCapabilities.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRLayerFactory.h"
#include "render/layers/ZREmptyRenderLayer.h"

namespace layer_factory_test {
namespace {

class ErrorLog {
public:
    ErrorLog() : id_(ZRLogger::OnErrorAction.Add([this](const std::string& t) { texts.push_back(t); })) {}
    ~ErrorLog() { ZRLogger::OnErrorAction.Remove(id_); }
    std::vector<std::string> texts;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

}  // namespace
}  // namespace layer_factory_test

// A layer's command buffer is named after the layer's class, and a test below reads that name:
// the probe class keeps its name outside the file's namespace.
namespace {

// A layer class that records its life, for the factory's calling order.
class ProbeLayer : public ZRRenderLayerBase {
public:
    static inline bool prepareAnswer = true;
    static inline bool throwFromPrepare = false;  // as a layer that cannot read its JSON
    static inline std::vector<std::string> calls;
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    bool PerformRendering() const override { return true; }
    orvik::Task<bool> Prepare(std::string json) override {
        calls.push_back("Prepare:" + json);
        (void)co_await ZRRenderLayerBase::Prepare(json);
        if (throwFromPrepare) throw std::invalid_argument("the layer JSON is not a JSON object");
        co_return prepareAnswer;
    }
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> p) override {
        calls.push_back("OnParameterResourceChanged:" + std::to_string(p ? p->Count() : 0));
        return orvik::Task<void>::CompletedTask();
    }
    orvik::Task<void> Cleanup() override {
        calls.push_back("Cleanup");
        return ZRRenderLayerBase::Cleanup();
    }
};

}  // namespace

namespace layer_factory_test {
namespace {

class LayerFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        ProbeLayer::calls.clear();
        ProbeLayer::prepareAnswer = true;
        ProbeLayer::throwFromPrepare = false;
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Photo, [] { return std::make_shared<ProbeLayer>(); });
    }
    void TearDown() override {
        factory.Cleanup().GetResult();
        ZRLayerFactory::UnregisterLayerClass(ZRRenderLayerType::Photo);
        orvik::host::HostEnvironment::Reset();
    }
    static OrvikEntityPtr Node(const char* guid, ZRRenderLayerType type) { return std::make_shared<OrvikEntity>(guid, type); }

    std::shared_ptr<orvik::host::RecordingHost> host;
    ZRLayerFactory factory;
};

const char* kLayerJson =
    R"({"parameters":[{"name":"Opacity","valueType":0,"value":"0.5"},{"name":"Translate","valueType":101,"value":"{\"x\":1,\"y\":2,\"z\":3}"}],"other":1})";

}  // namespace

TEST_F(LayerFactoryTest, ReusesOneLayerPerNodeAndAsksTheHostOnce) {
    host->SetLayerJson("p", std::string(kLayerJson));
    auto node = Node("p", ZRRenderLayerType::Photo);
    auto first = factory.LoadRenderLayer(node);
    auto second = factory.LoadRenderLayer(Node("p", ZRRenderLayerType::Photo));  // a fresh copy: same key
    auto a = first.GetResult();
    ASSERT_TRUE(a && a->Layer && a->LayerParameterProvider);
    EXPECT_EQ(second.GetResult(), a);
    EXPECT_EQ(host->CountOf("getRenderLayerJsonData"), 1u);
    EXPECT_EQ(host->EventsOf("getRenderLayerJsonData")[0].args["type"], 1);
    EXPECT_EQ(factory.layerLoader()->RefCount(node), 2);
    EXPECT_EQ(a->LayerParameterProvider->Count(), 2u);
    EXPECT_TRUE(a->LayerParameterProvider->GetParameter("Translate"));
    EXPECT_EQ(ProbeLayer::calls, (std::vector<std::string>{std::string("Prepare:") + kLayerJson, "OnParameterResourceChanged:2"}));
    const auto probe = std::dynamic_pointer_cast<ProbeLayer>(a->Layer);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->commandBuffer(), nullptr);
    EXPECT_EQ(probe->commandBuffer()->name(), "CommandBuffer_(anonymous namespace)::ProbeLayer");

    // Another type with the same guid is another key.
    auto other = factory.LoadRenderLayer(Node("p", ZRRenderLayerType::Empty)).GetResult();
    ASSERT_TRUE(other);
    EXPECT_NE(other->Layer, a->Layer);

    // A forced unload releases it for both holders: provider first, then the layer.
    factory.UnloadRenderLayer(node).GetResult();
    EXPECT_FALSE(factory.RenderLayerIsLoaded(node));
    EXPECT_EQ(ProbeLayer::calls.back(), "Cleanup");
    EXPECT_EQ(a->LayerParameterProvider->Count(), 0u);
}

TEST_F(LayerFactoryTest, MakesEmptyLayersForUnbuiltAndUnsupportedTypes) {
    // Camera (8) and ObservationCamera (9) have their own classes (tests/render_3d).
    const int types[] = {3, 4, 6, 7, 100, 101, 102, 103, 104, 105, 106, 42, -1};
    for (int t : types) {
        auto type = static_cast<ZRRenderLayerType>(t);
        auto data = factory.LoadRenderLayer(Node(("n" + std::to_string(t)).c_str(), type)).GetResult();
        ASSERT_TRUE(data) << t;
        EXPECT_EQ(data->Layer->LayerType(), ZRRenderLayerType::Empty) << t;
        EXPECT_FALSE(data->Layer->PerformRendering()) << t;
        // An empty layer hosts child effects (its transform effects move it).
        EXPECT_NE(std::dynamic_pointer_cast<IOrvikChildEffectHost>(data->Layer), nullptr) << t;
        EXPECT_EQ(ZRLayerFactory::IsUnsupportedLayerType(type), t == 4 || t == 100 || t == 101 || t == 102 || t == 42 || t == -1)
            << t;
    }
    EXPECT_THROW(ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Gif, [] { return std::make_shared<ProbeLayer>(); }),
                 std::invalid_argument);
    EXPECT_THROW(ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Empty, [] { return std::make_shared<ProbeLayer>(); }),
                 std::invalid_argument);
}

TEST_F(LayerFactoryTest, UnsupportedTypesWarnOncePerLoadAndTheEmptyTypeNever) {
    std::vector<std::string> warnings;
    const auto id = ZRLayerFactory::OnWarning.Add([&](const std::string& t) { warnings.push_back(t); });
    struct Case {
        int type;
        const char* name;  // the type's name in the warning, its number when it has none
    };
    const Case cases[] = {{4, "Gif"}, {100, "R505Filter"}, {101, "R505AdjustColor"}, {102, "R505Effect"},
                          {42, "42"},  {-1, "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        warnings.clear();
        auto node = Node(("w" + std::to_string(c.type)).c_str(), static_cast<ZRRenderLayerType>(c.type));
        // Two callers at once share one load; a later request is served from the cache.
        auto first = factory.LoadRenderLayer(node);
        auto second = factory.LoadRenderLayer(node);
        ASSERT_TRUE(first.GetResult());
        ASSERT_TRUE(second.GetResult());
        ASSERT_TRUE(factory.LoadRenderLayer(node).GetResult());
        EXPECT_EQ(warnings, (std::vector<std::string>{std::string("转换Layer时检测到未支持的Layer类型:") + c.name +
                                                      "，已默认由空对象进行替换。"}));
        // Unloaded and loaded anew: one more load, one more warning.
        factory.UnloadRenderLayer(node).GetResult();
        ASSERT_TRUE(factory.LoadRenderLayer(node).GetResult());
        EXPECT_EQ(warnings.size(), 2u);
    }
    // Empty (7) and the kinds with a class of their own load without a warning.
    warnings.clear();
    ASSERT_TRUE(factory.LoadRenderLayer(Node("e7", ZRRenderLayerType::Empty)).GetResult());
    ASSERT_TRUE(factory.LoadRenderLayer(Node("p1", ZRRenderLayerType::Photo)).GetResult());
    EXPECT_TRUE(warnings.empty());
    ZRLayerFactory::OnWarning.Remove(id);
}

TEST_F(LayerFactoryTest, FailedLoadsAreLoggedCleanedAndNotCached) {
    ErrorLog errors;
    // Prepare answers false: no parameter hand-over, the layer is cleaned, the error names the JSON.
    ProbeLayer::prepareAnswer = false;
    host->SetLayerJson("bad", std::string(R"({"parameters":[]})"));
    auto node = Node("bad", ZRRenderLayerType::Photo);
    EXPECT_EQ(factory.LoadRenderLayer(node).GetResult(), nullptr);
    EXPECT_FALSE(factory.RenderLayerIsLoaded(node));
    EXPECT_EQ(ProbeLayer::calls, (std::vector<std::string>{R"(Prepare:{"parameters":[]})", "Cleanup"}));
    ASSERT_EQ(errors.texts.size(), 1u);
    EXPECT_EQ(errors.texts[0],
              "转换 entity [ guid:bad layerType:Photo ] => layer 失败,接口[GetRenderLayerJsonData]获取到的Json内容："
              R"({"parameters":[]})");

    // Unreadable layer JSON: the exception, then the failure.
    errors.texts.clear();
    host->SetLayerJson("junk", std::string("{not json"));
    EXPECT_EQ(factory.LoadRenderLayer(Node("junk", ZRRenderLayerType::Photo)).GetResult(), nullptr);
    ASSERT_EQ(errors.texts.size(), 2u);
    EXPECT_EQ(errors.texts[0].rfind("转换 entity [ guid:junk layerType:Photo ] => layer 异常。错误信息:", 0), 0u);

    // An empty answer still creates and prepares the layer; it loads when Prepare agrees.
    errors.texts.clear();
    ProbeLayer::prepareAnswer = true;
    auto empty = factory.LoadRenderLayer(Node("none", ZRRenderLayerType::Photo)).GetResult();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->LayerParameterProvider->Count(), 0u);
    EXPECT_TRUE(errors.texts.empty());
    // The next request for a failed node asks again.
    ProbeLayer::calls.clear();
    EXPECT_TRUE(factory.LoadRenderLayer(node).GetResult());
    EXPECT_EQ(host->EventsOf("getRenderLayerJsonData").size(), 4u);
}

TEST_F(LayerFactoryTest, AnExceptionForAnEmptyLayerJsonIsLoggedWithoutAStackTrace) {
    // The stack trace is kept for JSON the host did give, and dropped for an empty answer, an
    // expected failure whose text alone says what went wrong.
    ProbeLayer::throwFromPrepare = true;
    struct Case {
        const char* guid;
        std::optional<std::string> json;
        bool stackTrace;
    };
    const Case cases[] = {{"given", std::string(R"({"parameters":[]})"), true}, {"none", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        ErrorLog errors;
        if (c.json) host->SetLayerJson(c.guid, *c.json);
        EXPECT_EQ(factory.LoadRenderLayer(Node(c.guid, ZRRenderLayerType::Photo)).GetResult(), nullptr);
        ASSERT_EQ(errors.texts.size(), 2u);
        const std::string head = std::string("转换 entity [ guid:") + c.guid +
                                 " layerType:Photo ] => layer 异常。错误信息:the layer JSON is not a JSON object \n";
        ASSERT_EQ(errors.texts[0].rfind(head, 0), 0u) << errors.texts[0];
        if (c.stackTrace) {
            EXPECT_NE(errors.texts[0].find("\n   at "), std::string::npos) << errors.texts[0];
        } else {
            EXPECT_EQ(errors.texts[0], head);
            EXPECT_EQ(errors.texts[1],
                      "转换 entity [ guid:none layerType:Photo ] => layer 失败,接口[GetRenderLayerJsonData]返回Json为空!");
        }
    }
}

TEST_F(LayerFactoryTest, AfterCleanupNothingIsLoaded) {
    auto node = Node("c", ZRRenderLayerType::Photo);
    ASSERT_TRUE(factory.LoadRenderLayer(node).GetResult());
    factory.Cleanup().GetResult();
    EXPECT_EQ(ProbeLayer::calls.back(), "Cleanup");
    EXPECT_EQ(factory.layerLoader(), nullptr);
    EXPECT_FALSE(factory.RenderLayerIsLoaded(node));
    EXPECT_EQ(factory.LoadRenderLayer(node).GetResult(), nullptr);
    factory.UnloadRenderLayer(node).GetResult();
}

TEST(RenderLayerBase, EmptyLayerNeverRendersAndTheBaseNeedsItsParameterSet) {
    ZREmptyRenderLayer layer;
    try {
        layer.Render(nullptr, nullptr).GetResult();
        FAIL() << "rendered";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "空对象不应该执行渲染！");
    }
    EXPECT_THROW(layer.enable3D(), std::logic_error);
    EXPECT_THROW(layer.BackgroundColor(), std::logic_error);
    auto set = std::make_shared<ZRLayerParameters>();
    set->setEnable3D(true);
    set->backgroundColor = orvik::Color(0.25f, 0.5f, 0.75f, 1.0f);
    layer.UpdateLayerParameters(set).GetResult();
    EXPECT_TRUE(layer.enable3D());
    EXPECT_FLOAT_EQ(layer.BackgroundColor().g, 0.5f);
    EXPECT_EQ(&layer.currentLayerTransform(), set->currentCompoundTransform().get());
    auto prev = std::make_shared<ZRLayerParameters>();
    layer.UpdateLayerParameters(prev, nullptr).GetResult();
    EXPECT_EQ(layer.previousFrameParameters(), prev);
    EXPECT_EQ(layer.currentFrameParameters(), set);
    // Without Prepare the base render has no command list.
    struct Plain : ZREmptyRenderLayer {
        orvik::Task<void> BaseRender() { return ZRRenderLayerBase::Render(nullptr, nullptr); }
    } plain;
    EXPECT_THROW(plain.BaseRender().GetResult(), std::logic_error);
    plain.Prepare("").GetResult();
    EXPECT_THROW(plain.BaseRender().GetResult(), std::invalid_argument);
    plain.Cleanup().GetResult();
    EXPECT_EQ(plain.commandBuffer(), nullptr);
}

}  // namespace layer_factory_test
