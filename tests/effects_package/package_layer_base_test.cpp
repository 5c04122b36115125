// The effect-package layer base: parsing the package layer JSON, building the effect table with
// the authored values, loading the resources parameters name, the path guard, malformed JSON,
// frame counting and clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/debug/RuntimeLog.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/layers/ZRModrelRenderLayerBase.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/params/ZRLayerParameters.h"
#include "render/loaders/ZRImageARCCLoader.h"
#include "support/ErrorLogCapture.h"

namespace pkg_layer_base_test {

using ET::ETParamType;
using Layer = ZRModrelRenderLayerBase;

// Runs a package layer through preparation and clean-up on JSON taken from fixture files or
// assembled in the test, then checks the tables the layer leaves behind: effects by guid, prepared
// parameters by guid, related roots and video sources by "key:guid". Two small effect classes,
// registered under the keys here, give the factory something to build. The fixture sets the
// resource folder and a recording host before a layer is prepared, and cleans the layer up before
// taking both away. The frame-count, layer-kind and JSON conversion tests do without that fixture,
// because they prepare no layer.
constexpr const char* kValuesKey = "9_950_0";
constexpr const char* kInputsKey = "9_951_0";

// Effects with a schema covering the value kinds of a package; both draw with a test shader.
class ETEffect_9_950_0_pkgTestValues : public ET::ETEffect {
public:
    ETEffect_9_950_0_pkgTestValues() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        // The schema defaults differ from the values the tests expect after preparation (0 against
        // 0.25 for _Opacity), so a default left in place cannot pass for an authored value.
        AddParamDesc(list, "_Opacity", ETParamType::Double, "0");
        AddParamDesc(list, "_Count", ETParamType::Int, "0");
        AddParamDesc(list, "_Tint", ETParamType::Color, "(0, 0, 0, 0)");
        AddParamDesc(list, "_Offset", ETParamType::Vector4, "(0, 0, 0, 0)");
        // The text "schema" is a marker: finding it on the loaded effect shows that the layer
        // passed nothing for this parameter.
        AddParamDesc(list, "_Label", ETParamType::String, "schema");
        AddParamDesc(list, "_Retain", ETParamType::RetainInput);
        AddParamDesc(list, "_CacheKey", ETParamType::CacheInput);
        AddParamDesc(list, "_Related", ETParamType::Double, "0");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }
};

class ETEffect_9_951_0_pkgTestInputs : public ET::ETEffect {
public:
    ETEffect_9_951_0_pkgTestInputs() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        // The related-root tests reuse this Double parameter with other root types, so there the
        // type on the prepared entity must come from the JSON and not from this schema.
        AddParamDesc(list, "_Amount", ETParamType::Double, "0");
        AddParamDesc(list, "_Input", ETParamType::MainInput);
        AddParamDesc(list, "_MaskTex", ETParamType::UrlInput);
        AddParamDesc(list, "_Kernel", ETParamType::UrlInput);
        AddParamDesc(list, "_Clip", ETParamType::UrlInput);
        AddParamDesc(list, "_Missing", ETParamType::UrlInput);
        AddParamDesc(list, "_Unset", ETParamType::UrlInput);
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }
};

// The base with the child-effect operations a concrete package layer adds, recording the
// frame-count notifications.
class TestPackageLayer : public ZRModrelRenderLayerBase {
public:
    bool LayerNeedRender() const override { return true; }
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2 currentScale,
                                                                     orvik::Vector2) override {
        // Awaits nothing and hands the incoming scale back unchanged, with false as the flag.
        co_return std::pair{currentScale, false};
    }
    // Entries pile up across calls, so a test that checks one update must clear the list first.
    void OnTotalFrameCountHasChanged(std::int32_t frameCount) override { notified.push_back(frameCount); }

    std::vector<std::int32_t> notified;
};

// Reads in binary mode so that the parser gets the bytes of the fixture unchanged. A file that
// cannot be opened throws with its name; otherwise the empty text would reach Prepare, which
// answers false and hides the cause.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ORVIK_TEST_DATA_DIR) + "/effects/packages/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A layer JSON of one effect of the inputs class with the given parameter objects.
std::string OneEffectJson(const std::string& parameters, const std::string& key = kInputsKey) {
    // The guids are fixed, so callers look the effect up as "fx" and its related or video entries
    // as "_Name:fx". The parameters text goes between the brackets as it is: several objects need
    // their own commas, and an empty text gives an effect with no parameters.
    return R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)"
           R"({"pkgEffectName": ")" + key + R"(", "pkgEffectGuid": "fx", "pkgParameters": [)" + parameters +
           R"(], "pkgAfterParameteres": []}]}]}]})";
}

// Reads the value as exactly T, without converting: an int32 held where a double is asked for is a
// failure, not a widened number. The expectations are non-fatal because a function returning a
// value cannot use ASSERT, so after a null entity or a wrong type the caller goes on with a
// default T in a test already marked as failed.
template <class T>
T ValueOf(const ET::ETEffectParamEntityPtr& entity) {
    EXPECT_TRUE(entity);
    if (!entity) return T{};
    const T* v = std::get_if<T>(&entity->paramValue);
    EXPECT_NE(v, nullptr) << entity->paramKey << " holds " << ET::ParamValueTypeName(entity->paramValue);
    return v ? *v : T{};
}

// GoogleTest makes a new fixture object for each test, so no tables carry over from one test to
// the next. The two registrations are members and therefore in place before SetUp and any Prepare.
class PackageLayerBase : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Prepare, since file names in the parameters are resolved against this
        // folder.
        ZREffectRenderBase::SetDefaultResourcesPath(std::string(ORVIK_TEST_DATA_DIR) + "/effects/packages/res/");
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
    }
    void TearDown() override {
        // Clean-up runs while the resource folder and the host are still installed. GetResult
        // rethrows a failure of the task. Tests that clean up themselves reach this as a second
        // clean-up.
        layer_.Cleanup().GetResult();
        ZREffectRenderBase::ResetDefaultResourcesPath();
        orvik::host::HostEnvironment::Reset();
    }

    // Waits for the task, so an exception raised during preparation comes out of this call;
    // PrepareError depends on that.
    bool Prepare(const std::string& json) { return layer_.Prepare(json).GetResult(); }
    // Gives the message of the exception, or an empty string if none was thrown. The empty string
    // does not tell true from false, as the bool from Prepare is dropped.
    std::string PrepareError(const std::string& json) {
        try {
            Prepare(json);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The table is an optional that is dereferenced here, so call this after a preparation has
    // built it. A missing guid throws, since there is no reference to return. The layer owns the
    // effect: the reference ends with the next Cleanup or Prepare.
    ET::ETEffect& Effect(const std::string& guid) {
        const auto* effect = layer_.cacheEffects()->Find(guid);
        if (!effect || !*effect) throw std::runtime_error("no effect " + guid);
        return **effect;
    }
    // Searches the list of one effect in order and returns the first entity with the key, or null
    // if the layer prepared none for it. ValueOf turns that null into a test failure.
    ET::ETEffectParamEntityPtr Prepared(const std::string& guid, const std::string& key) {
        for (const auto& entity : layer_.effectPackageParameters().At(guid))
            if (entity->paramKey == key) return entity;
        return nullptr;
    }

    // Both registrations are declared before layer_, so they are built earlier and destroyed later
    // than the layer that creates effects through them.
    ET::ETEffectFactory::ScopedTestRegistration values_{
        kValuesKey, [] { return ET::ETEffect::New<ETEffect_9_950_0_pkgTestValues>(); }};
    ET::ETEffectFactory::ScopedTestRegistration inputs_{
        kInputsKey, [] { return ET::ETEffect::New<ETEffect_9_951_0_pkgTestInputs>(); }};
    // Shared with HostEnvironment, which lets a test script the host's answers and read the
    // recorded events after the installation.
    std::shared_ptr<orvik::host::RecordingHost> host_;
    TestPackageLayer layer_;
};

TEST_F(PackageLayerBase, TwoTracksBuildOneLoadedRootEffectPerPackageEffectInOrder) {
    std::vector<std::string> debugLines;
    // The sink holds debugLines by reference, so the previous sink goes back as soon as Prepare is
    // done, ahead of the ASSERT that may leave the test and end the vector's life.
    const auto previousSink = RuntimeLog::SetSink([&](RuntimeLog::Level, const std::string& line) { debugLines.push_back(line); });
    const bool prepared = Prepare(ReadFixture("two_tracks.json"));
    RuntimeLog::SetSink(previousSink);
    ASSERT_TRUE(prepared);

    ASSERT_TRUE(layer_.cacheEffects().has_value());
    std::vector<std::string> guids;
    // The guids are collected in the table's own iteration order, so the comparison covers the
    // order as well as the content.
    for (const auto& [guid, effect] : *layer_.cacheEffects()) guids.push_back(guid);
    EXPECT_EQ(guids, (std::vector<std::string>{"fx-a", "fx-b", "fx-c"}));
    // The dynamic casts show which class the factory chose: fx-a and fx-c share one key, fx-b has
    // the other.
    EXPECT_NE(dynamic_cast<ETEffect_9_950_0_pkgTestValues*>(&Effect("fx-a")), nullptr);
    EXPECT_NE(dynamic_cast<ETEffect_9_951_0_pkgTestInputs*>(&Effect("fx-b")), nullptr);
    EXPECT_NE(dynamic_cast<ETEffect_9_950_0_pkgTestValues*>(&Effect("fx-c")), nullptr);
    EXPECT_NE(&Effect("fx-a"), &Effect("fx-c"));  // one root effect per package effect

    // The parsed records keep the JSON's structure.
    const auto& data = layer_.orgData();
    EXPECT_EQ(data.name, "");
    // The size checks are fatal because the lines after them index into these vectors.
    ASSERT_EQ(data.pkgTracks.size(), 2u);
    EXPECT_EQ(data.pkgTracks[1].guid, "track-2");
    EXPECT_EQ(data.pkgTracks[0].clips[0].guid, "clip-1");
    ASSERT_EQ(data.pkgTracks[0].clips[0].effects[0].afterParameters.size(), 1u);
    EXPECT_EQ(data.pkgTracks[0].clips[0].effects[0].afterParameters[0].value, "slot-b");

    // The conversion reports its duration to the runtime's debug log.
    ASSERT_FALSE(debugLines.empty());
    // The text says "JsonData conversion finished, time taken:". Sizes and positions below count
    // its UTF-8 bytes, not its characters.
    const std::string prefix = "JsonData转换完成,转换耗时:";
    // Searching backwards from position 0 can match at the start only, which makes this a
    // starts-with test.
    ASSERT_EQ(debugLines[0].rfind(prefix, 0), 0u) << debugLines[0];
    // Demands at least one byte between the prefix and the two of "ms", so the substr lengths
    // below cannot wrap around.
    ASSERT_GT(debugLines[0].size(), prefix.size() + 2);
    EXPECT_EQ(debugLines[0].substr(debugLines[0].size() - 2), "ms");
    // Cuts off the prefix and the unit: a line ending in "12ms" leaves "12". The check after it
    // allows digits only, so a sign or a decimal point fails.
    const std::string number = debugLines[0].substr(prefix.size(), debugLines[0].size() - prefix.size() - 2);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
}

TEST_F(PackageLayerBase, AuthoredValuesReachTheEffectsAndThePreparedLists) {
    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    ET::ETEffect& a = Effect("fx-a");
    ET::ETEffect& c = Effect("fx-c");

    EXPECT_DOUBLE_EQ(ValueOf<double>(a.LoadedParameter("_Opacity")), 0.25);
    EXPECT_DOUBLE_EQ(ValueOf<double>(c.LoadedParameter("_Opacity")), 1.0);  // each effect its own
    EXPECT_EQ(ValueOf<std::int32_t>(a.LoadedParameter("_Count")), 3);         // quoted type, number value
    const auto tint = ValueOf<orvik::Color>(a.LoadedParameter("_Tint"));
    EXPECT_FLOAT_EQ(tint.r, 1.0f);
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_FLOAT_EQ(tint.b, 0.25f);
    EXPECT_FLOAT_EQ(tint.a, 1.0f);
    const auto offset = ValueOf<orvik::Vector4>(a.LoadedParameter("_Offset"));
    // Exact comparison works because small whole numbers have exact float values; putting them in
    // vectors shows all four components in one failure.
    EXPECT_EQ((std::vector<float>{offset.x, offset.y, offset.z, offset.w}), (std::vector<float>{1, 2, 3, 4}));
    // A cache input carries the name of its slot as text, unlike the retain and main inputs below,
    // whose value stays empty.
    EXPECT_EQ(ValueOf<std::string>(a.LoadedParameter("_CacheKey")), "slot-a");
    // A String parameter is not passed at preparation: the schema's value stays.
    EXPECT_EQ(ValueOf<std::string>(a.LoadedParameter("_Label")), "schema");

    // The prepared list: JSON order without the skipped kind, property ids of the keys.
    std::vector<std::string> keys;
    for (const auto& entity : layer_.effectPackageParameters().At("fx-a")) keys.push_back(entity->paramKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"_Opacity", "_Count", "_Tint", "_Offset", "_Retain", "_CacheKey", "_Related"}));
    EXPECT_EQ(Prepared("fx-a", "_Tint")->shaderPropertyID, ET::ETShaderFactory::GetShaderPropertyID("_Tint"));
    EXPECT_EQ(Prepared("fx-a", "_Retain")->paramType, ETParamType::RetainInput);
    // An input of this kind is still listed with its type, but holds no value: monostate is the
    // variant's empty state.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Prepared("fx-a", "_Retain")->paramValue));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Prepared("fx-b", "_Input")->paramValue));
    EXPECT_DOUBLE_EQ(ValueOf<double>(Effect("fx-b").LoadedParameter("_Amount")), 0.75);
    ASSERT_EQ(layer_.effectPackageParameters().size(), 3u);
}

// A related root is authored with a marker type and names its real type inside the related record.
// The prepared entity takes that inner type, here 0 for Double, and "50" becomes a double. The
// root is also filed under "key:guid", so equal keys on two effects stay apart.
TEST_F(PackageLayerBase, RelatedParameterRootIsTypedByItsRootTypeAndRegistered) {
    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    const auto related = Prepared("fx-a", "_Related");
    EXPECT_EQ(related->paramType, ETParamType::Double);
    EXPECT_DOUBLE_EQ(ValueOf<double>(related), 50.0);
    EXPECT_DOUBLE_EQ(ValueOf<double>(Effect("fx-a").LoadedParameter("_Related")), 50.0);

    // The effects have many more parameters than this; plain ones are not registered.
    ASSERT_EQ(layer_.relateParameters().size(), 1u);
    const auto* root = layer_.relateParameters().Find("_Related:fx-a");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->hasRelateParameters);
    EXPECT_EQ(root->relateType, 0);
    EXPECT_FLOAT_EQ(root->minValue.x, 0.0f);
    EXPECT_FLOAT_EQ(root->maxValue.x, 100.0f);
    EXPECT_FLOAT_EQ(root->maxValue.y, 0.0f);  // scalar ranges fill x only
    ASSERT_TRUE(root->relateParameters.has_value());
    ASSERT_EQ(root->relateParameters->size(), 2u);
    const auto& first = (*root->relateParameters)[0];
    EXPECT_EQ(first.name, "_Opacity");
    EXPECT_EQ(first.effectID, "fx-c");
    EXPECT_FLOAT_EQ(first.maxValue.x, 1.0f);
    const auto& second = (*root->relateParameters)[1];
    EXPECT_EQ(second.paramType, 3);
    // A related record of type 3 has a range for each component, so all four floats are filled,
    // where a scalar type leaves y, z and w at zero.
    EXPECT_EQ((std::vector<float>{second.minValue.x, second.minValue.y, second.minValue.z, second.minValue.w}),
              (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ((std::vector<float>{second.maxValue.x, second.maxValue.y, second.maxValue.z, second.maxValue.w}),
              (std::vector<float>{10, 11, 12, 13}));
    // A plain parameter carries no related records.
    const auto& opacity = layer_.orgData().pkgTracks[0].clips[0].effects[0].parameters[0];
    EXPECT_FALSE(opacity.hasRelateParameters);
    EXPECT_FALSE(opacity.relateParameters.has_value());
}

// The limits 5 and 9 in the JSON would show up in minValue.x and maxValue.x if the reader took
// them for these types, so zeros prove they were passed over. The same layer is prepared once per
// case, each time replacing the tables of the case before.
TEST_F(PackageLayerBase, RelatedRootsOfOtherTypesReadNoRangeAndStayRegistered) {
    struct Case {
        int rootType;
        std::string value;
        ET::ETParamValue expected;
    };
    // Type 2 parses its text into a colour. Type 5 gives an empty value even though the JSON holds
    // "7".
    const std::vector<Case> cases = {
        {2, "(1, 0, 0.5, 1)", orvik::Color{1, 0, 0.5f, 1}},
        {5, "7", std::monostate{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("root type " + std::to_string(c.rootType));
        // Range keys of the double form are present but must not be read for these types.
        ASSERT_TRUE(Prepare(OneEffectJson(
            R"({"pkgParamKey": "_Amount", "pkgParamType": 12, "pkgParamValue": ")" + c.value +
            R"(", "pkgRelatedParameter": {"paramType": )" + std::to_string(c.rootType) +
            R"(, "min_Double": 5, "max_Double": 9, "paramRelatedParameters": []}})")));
        const auto* root = layer_.relateParameters().Find("_Amount:fx");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->relateType, c.rootType);
        EXPECT_EQ(root->minValue.x, 0.0f);
        EXPECT_EQ(root->maxValue.x, 0.0f);
        // An empty related list is present but has no entries, which differs from a plain
        // parameter, where the optional holds nothing.
        ASSERT_TRUE(root->relateParameters.has_value());
        EXPECT_TRUE(root->relateParameters->empty());
        const auto entity = Prepared("fx", "_Amount");
        ASSERT_TRUE(entity);
        // The number in the JSON is the numeric value of the enum, so reordering ETParamType would
        // change what stored packages mean.
        EXPECT_EQ(static_cast<int>(entity->paramType), c.rootType);
        EXPECT_EQ(ET::ParamValueToString(entity->paramValue), ET::ParamValueToString(c.expected));
        // The text comparison covers the content and the index covers the variant's type, so two
        // types that print alike are still told apart.
        EXPECT_EQ(entity->paramValue.index(), c.expected.index());
    }
}

// Uses the static conversion directly, so neither a host, a registered effect nor a resource
// folder is needed.
TEST(PackageLayerJson, NumbersAndQuotedNumbersGiveTheSameRecord) {
    // The three arguments are spliced in raw, so the caller decides whether a number is quoted.
    // max_Int is quoted in both runs, which mixes the two forms within one record.
    auto parse = [](const std::string& type, const std::string& value, const std::string& min) {
        const auto data = Layer::ConvertJsonToLayerData(
            R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)"
            R"({"pkgEffectName": "k", "pkgEffectGuid": "fx", "pkgAfterParameteres": [], "pkgParameters": [)"
            R"({"pkgParamKey": "_R", "pkgParamType": )" + type + R"(, "pkgParamValue": )" + value +
            R"(, "pkgRelatedParameter": {"paramType": 1, "min_Int": )" + min +
            R"(, "max_Int": "10", "paramRelatedParameters": []}}]}]}]}]})");
        // The deduced return type is a plain value, so the record is copied out before data goes
        // away.
        return data.pkgTracks[0].clips[0].effects[0].parameters[0];
    };
    const auto numbers = parse("12", "4", "-2");
    const auto quoted = parse("\"12\"", "\"4\"", "\"-2\"");
    for (const auto* p : {&numbers, &quoted}) {
        EXPECT_EQ(p->valueType, 12);
        // The authored value is kept as text in the record, whichever form the JSON used; the type
        // and the range become numbers.
        EXPECT_EQ(p->value, "4");
        EXPECT_TRUE(p->hasRelateParameters);
        EXPECT_EQ(p->relateType, 1);
        EXPECT_EQ(p->minValue.x, -2.0f);
        EXPECT_EQ(p->maxValue.x, 10.0f);
    }
}

TEST_F(PackageLayerBase, ResourcesNamedByParametersLoadByTheirEnding) {
    // Set before Prepare, because the host is asked for the description during preparation.
    host_->SetVideoSourceDescription(
        R"({"duration": 2.5, "frameRate": 30, "frameSize": {"x": 64, "y": 32}, "videoID": "intro-video"})");
    orvik::testing_support::ErrorLogCapture errors;
    ASSERT_TRUE(Prepare(ReadFixture("resources.json")));
    const std::string root = ZREffectRenderBase::DefaultResourcesPath();

    // An image: the decoded texture, shared through the image loader (one reference held).
    const auto mask = ValueOf<ET::ETTexturePtr>(Prepared("fx-r", "_MaskTex"));
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width(), 2);
    EXPECT_EQ(mask->height(), 1);
    auto* image = dynamic_cast<orvik::gpu::Texture2D*>(mask.get());
    ASSERT_NE(image, nullptr);
    // Two pixels of four bytes need 8 bytes. Byte 0 is the red of the first pixel; byte 6 is 4 +
    // 2, the blue of the second.
    ASSERT_GE(image->GetRawTextureData().size(), 8u);
    EXPECT_EQ(image->GetRawTextureData()[0], 255);  // red, then blue
    EXPECT_EQ(image->GetRawTextureData()[6], 255);
    // Compares pointers: the effect and the prepared list must share one texture, not hold equal
    // copies.
    EXPECT_EQ(ValueOf<ET::ETTexturePtr>(Effect("fx-r").LoadedParameter("_MaskTex")), mask);
    auto* loader = ZRImageARCCLoader::Instance()->textureLoader();
    ASSERT_NE(loader, nullptr);
    // The loader counts by full path, and counts loads: two holders of the texture pointer still
    // make one reference.
    EXPECT_EQ(loader->RefCount(root + "mask_2x1.png"), 1);

    // A kernel file passes its full path; the ending is matched without regard to case.
    EXPECT_EQ(ValueOf<std::string>(Prepared("fx-r", "_Kernel")), root + "kernels/Blur.svd");

    // A video (".MP4"): the host describes it, the layer keeps a source, the value stays empty.
    const auto asked = host_->EventsOf("getVideoSourceDescription");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text("effectID"), "fx-r");
    EXPECT_EQ(asked[0].Text("param"), "_Clip");
    // The host gets the file value as authored, relative and with its case kept, not the full path
    // a kernel parameter gets.
    EXPECT_EQ(asked[0].Text("fileValue"), "clips/Intro.MP4");
    // Video sources use the same "key:guid" form as the related roots.
    const auto* video = layer_.videoSourceDic().Find("_Clip:fx-r");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ((*video)->VideoDescription.videoID, "intro-video");
    EXPECT_EQ((*video)->VideoDescription.frameSize.x, 64);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Prepared("fx-r", "_Clip")->paramValue));

    // An image that does not load, or none named, becomes white and is logged.
    EXPECT_EQ(ValueOf<ET::ETTexturePtr>(Prepared("fx-r", "_Missing")), orvik::gpu::Texture2D::whiteTexture());
    EXPECT_EQ(ValueOf<ET::ETTexturePtr>(Prepared("fx-r", "_Unset")), orvik::gpu::Texture2D::whiteTexture());
    // The text says "effect image resource failed to load:". The full path follows, so a parameter
    // that names no file logs the bare folder.
    const std::string failed = "特效图片资源加载失败:" + root;
    int missingLogged = 0, unsetLogged = 0;
    for (const auto& line : errors.lines) {
        // Each comparison adds 0 or 1. Matching the end keeps the two apart: the line for
        // absent.png does not end with the bare folder, so it is not counted as the unset one too.
        missingLogged += line.ends_with(failed + "absent.png");
        unsetLogged += line.ends_with(failed);
    }
    EXPECT_EQ(missingLogged, 1);
    EXPECT_EQ(unsetLogged, 1);

    // Clean-up gives the image reference back.
    layer_.Cleanup().GetResult();
    // No count at all, rather than 0: the loader drops its entry with the last reference.
    EXPECT_EQ(loader->RefCount(root + "mask_2x1.png"), std::nullopt);
}

// A video that cannot be described is an error in the log, not an exception: Prepare still answers
// true. The last answer has two faults and both must be reported, joined by a semicolon, so the
// check does not stop at the first.
TEST_F(PackageLayerBase, VideoWithoutUsableDescriptionIsLoggedAndPreparationGoesOn) {
    // The host's answer: (text, what the error must also say; "" for answers that do not parse).
    const std::vector<std::pair<std::string, std::string>> answers = {
        {"", ""},
        {"not json", ""},
        {"[1, 2]", ""},
        {R"({"duration": 2.5, "frameRate": 0, "frameSize": {"x": 64, "y": 32}, "videoID": "v"})",
         "effect 'fx' parameter '_Clip': the host's video description is refused: \"frameRate\" is 0, it must be "
         "above 0"},
        {R"({"duration": -1, "frameRate": 30, "frameSize": {"x": 0, "y": 0}, "videoID": "v"})",
         "\"duration\" is -1 seconds, it must be above 0; \"frameSize\" is 0x0, both sides must be above 0"},
    };
    for (const auto& [answer, reason] : answers) {
        SCOPED_TRACE(answer);
        host_->SetVideoSourceDescription(answer);
        orvik::testing_support::ErrorLogCapture errors;
        // The video comes first in the list, so the 0.5 of _Amount shows that the parameters after
        // a failed one are still handled.
        ASSERT_TRUE(Prepare(OneEffectJson(
            R"({"pkgParamKey": "_Clip", "pkgParamType": 4, "pkgParamValue": "a.mp4"},)"
            R"({"pkgParamKey": "_Amount", "pkgParamType": 0, "pkgParamValue": "0.5"})")));
        EXPECT_TRUE(layer_.videoSourceDic().empty());
        EXPECT_DOUBLE_EQ(ValueOf<double>(Prepared("fx", "_Amount")), 0.5);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(errors.lines.empty());
        // The text says "effect MP4 resource failed to load: a.mp4, information:", with the reason
        // after it.
        EXPECT_NE(errors.lines.back().find("特效MP4资源加载失败:a.mp4,信息："), std::string::npos) << errors.lines.back();
        EXPECT_NE(errors.lines.back().find(reason), std::string::npos) << errors.lines.back();
    }
}

// Unlike a file that is merely absent, a path out of the folder fails the whole preparation. The
// values climb directly, climb after a subfolder (res/../../ goes one down and two up), start at
// the root, use backslashes, or name a drive.
TEST_F(PackageLayerBase, ResourcePathsLeavingTheResourceFolderAreRefused) {
    const std::vector<std::string> values = {"../outside.png", "res/../../outside.png", "/etc/passwd.png",
                                             "..\\outside.svd", "c:/outside.mp4"};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        std::string escaped;
        for (char ch : value) {
            // A backslash has to be doubled inside a JSON string; the parser turns it back into
            // one, so the error can be searched for the original value.
            if (ch == '\\') escaped += '\\';
            escaped += ch;
        }
        const std::string error = PrepareError(OneEffectJson(
            R"({"pkgParamKey": "_MaskTex", "pkgParamType": 4, "pkgParamValue": ")" + escaped + R"("})"));
        EXPECT_NE(error.find("\"" + value + "\""), std::string::npos) << error;
        EXPECT_NE(error.find("resource folder"), std::string::npos) << error;
        // Holds for the .mp4 value too: the path is refused before the host is asked. The host is
        // shared by all passes, so the count covers the earlier values as well.
        EXPECT_EQ(host_->CountOf("getVideoSourceDescription"), 0u);
    }
}

// These errors must surface as exceptions carrying a shared phrase plus the detail at fault, such
// as the key and where it was expected.
TEST_F(PackageLayerBase, MalformedLayerJsonFailsNamingWhatIsWrong) {
    struct Case {
        std::string json;
        std::string mentions;
    };
    // The cases go from the text as a whole down to a single component. "x1" is refused as a type
    // although a quoted "12" is accepted elsewhere. Type 12 makes the related record compulsory,
    // and in the last case min_Vector4 has x but no y, so y must be named.
    const std::vector<Case> cases = {
        {"{\"pkgTracks\": [", "does not parse"},
        {"[]", "not an object"},
        {"{}", "\"pkgTracks\""},
        {R"({"pkgTracks": {}})", "\"pkgTracks\" in the layer object that is not an array"},
        {R"({"pkgTracks": [{"pkgClips": []}]})", "\"pkgTrackGuid\" in track 0"},
        {R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c"}]}]})", "\"pkgEffects\""},
        {OneEffectJson(R"({"pkgParamKey": "_A", "pkgParamValue": "1"})"), "\"pkgParamType\""},
        {OneEffectJson(R"({"pkgParamKey": "_A", "pkgParamType": "x1", "pkgParamValue": "1"})"), "not an integer"},
        {OneEffectJson(R"({"pkgParamKey": "_R", "pkgParamType": 12, "pkgParamValue": "1"})"), "\"pkgRelatedParameter\""},
        {OneEffectJson(R"({"pkgParamKey": "_R", "pkgParamType": 12, "pkgParamValue": "1",)"
                       R"("pkgRelatedParameter": {"paramType": 3, "min_Vector4": {"x": 1}, "max_Vector4": {}, )"
                       R"("paramRelatedParameters": []}})"),
         "\"y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = PrepareError(c.json);
        EXPECT_NE(error.find("effect-package layer JSON"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // An empty text answers false without parsing.
    EXPECT_FALSE(Prepare(""));
}

// No tracks is valid input, unlike an empty text: Prepare answers true, the effect table exists
// with no entries, and the texture cache is still created.
TEST_F(PackageLayerBase, EmptyTrackListPreparesAnEmptyTable) {
    ASSERT_TRUE(Prepare(R"({"pkgTracks": []})"));
    ASSERT_TRUE(layer_.cacheEffects().has_value());
    EXPECT_TRUE(layer_.cacheEffects()->empty());
    EXPECT_TRUE(layer_.effectPackageParameters().empty());
    EXPECT_TRUE(layer_.childCacheManager());
}

TEST_F(PackageLayerBase, DuplicateGuidAndUnknownKeyFailThePreparation) {
    // The two effects have different keys and one guid, so the clash can come from the guid alone.
    const std::string twice =
        R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)"
        R"({"pkgEffectName": "9_951_0", "pkgEffectGuid": "same", "pkgParameters": [], "pkgAfterParameteres": []},)"
        R"({"pkgEffectName": "9_950_0", "pkgEffectGuid": "same", "pkgParameters": [], "pkgAfterParameteres": []})"
        R"(]}]}]})";
    EXPECT_NE(PrepareError(twice).find("\"same\""), std::string::npos);
    ASSERT_TRUE(layer_.cacheEffects().has_value());
    EXPECT_EQ(layer_.cacheEffects()->size(), 1u);  // partial table: the first one only

    // Compares the whole message: the factory's own text followed by the key, with nothing added
    // by the layer. It also shows that a failed preparation does not block the next one from
    // running.
    EXPECT_EQ(PrepareError(OneEffectJson("", "9_959_9")), std::string(ET::ETEffectFactory::UnknownKeyMessage) + "9_959_9");
}

// The first package holds a guid, "fx", and an image that the second must not leave behind.
TEST_F(PackageLayerBase, PreparingAgainReplacesEveryTableAndGivesBackEarlierImages) {
    ASSERT_TRUE(Prepare(OneEffectJson(
        R"({"pkgParamKey": "_MaskTex", "pkgParamType": 4, "pkgParamValue": "mask_2x1.png"},)"
        R"({"pkgParamKey": "_Clip", "pkgParamType": 4, "pkgParamValue": "v.mp4"})")));
    const std::string path = ZREffectRenderBase::DefaultResourcesPath() + "mask_2x1.png";
    auto* loader = ZRImageARCCLoader::Instance()->textureLoader();
    EXPECT_EQ(loader->RefCount(path), 1);
    const auto firstCache = layer_.childCacheManager();

    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    EXPECT_EQ(layer_.cacheEffects()->size(), 3u);
    EXPECT_FALSE(layer_.cacheEffects()->Contains("fx"));
    EXPECT_FALSE(layer_.effectPackageParameters().Contains("fx"));
    // Would be larger if entries were added to the old table instead of replacing it.
    EXPECT_EQ(layer_.relateParameters().size(), 1u);
    EXPECT_NE(layer_.childCacheManager(), firstCache);
    // Preparing again releases the image of the first package without an explicit Cleanup in
    // between.
    EXPECT_EQ(loader->RefCount(path), std::nullopt);
}

TEST_F(PackageLayerBase, CleanupEmptiesTheTableAndTheTextureCache) {
    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    // Taken before the clean-up so that the count below is read from this same cache.
    auto cache = layer_.childCacheManager();
    ASSERT_TRUE(cache->GetOrCreate("slot", 4, 4, 0, orvik::gpu::RenderTextureFormat::Default,
                                   RenderTextureReadWrite::Default, 1, false));
    ASSERT_EQ(cache->Count(), 1);
    // A weak pointer adds no owner, so it expires exactly when the last owner lets go.
    const std::weak_ptr<ET::ETEffect> effect = *layer_.cacheEffects()->Find("fx-a");
    // The task is checked without waiting: clean-up must already be complete when the call
    // returns.
    const auto task = layer_.Cleanup();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(cache->Count(), 0);
    // The table stays in place and is emptied, so it can still be read after clean-up.
    ASSERT_TRUE(layer_.cacheEffects().has_value());
    EXPECT_TRUE(layer_.cacheEffects()->empty());
    EXPECT_TRUE(effect.expired());  // the layer owned its root effects
    // The child-effect interface reaches the same clean-up and host slot.
    IOrvikChildEffect& child = layer_;
    EXPECT_EQ(child.HostRenderLayer(), nullptr);
    // A layer can be prepared again once it has been cleaned up.
    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    child.Cleanup().GetResult();
    EXPECT_TRUE(layer_.cacheEffects()->empty());

    // A cached texture whose release fails (not a pool texture) fails the clean-up, after the
    // effects are gone.
    ASSERT_TRUE(Prepare(ReadFixture("two_tracks.json")));
    layer_.childCacheManager()->Add("foreign", orvik::gpu::RenderTexture::Make(4, 4));
    // The failure comes out through GetResult. The effects go before the textures are released, so
    // a texture that cannot be released does not keep them alive.
    EXPECT_THROW(layer_.Cleanup().GetResult(), std::exception);
    EXPECT_TRUE(layer_.cacheEffects()->empty());
}

// The count is duration times frame rate, rounded with halves to even, plus 1. The steps share one
// layer, so each starts from the rate and count kept by those before it, and their order matters.
TEST(PackageLayerFrames, FrameCountFollowsDurationAndFrameRate) {
    TestPackageLayer layer;
    auto parameters = std::make_shared<ZRLayerParameters>();
    layer.currentFrameParameters(parameters);
    struct Step {
        double duration, frameRate;
        std::int32_t count;
        bool notified;
        double fps;
    };
    // 2.5 s: 30 fps counts 76 (75 + 1); 29.97 fps gives 74.925, also 76. A frame rate that moves
    // by no more than 0.1 with the same count notifies nothing.
    const std::vector<Step> steps = {
        {2.5, 30.0, 76, true, 30.0},     {2.5, 30.05, 76, false, 30.0}, {2.5, 30.15, 76, true, 30.15},
        {2.5, 29.97, 76, true, 29.97},   {2.5, 29.97, 76, false, 29.97}, {1.0, 29.97, 31, true, 29.97},
        {0.05, 30.0, 3, true, 29.97},  // 1.5 rounds to the even 2; 30 is within 0.1 of 29.97
        {0.125, 28.0, 5, true, 28.0},  // 3.5 rounds to the even 4
        {0.125, 20.0, 3, true, 20.0},  // 2.5 rounds to the even 2
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        // The layer got this object once, before the loop, so it must read the values at update
        // time to see these changes.
        parameters->setRenderDuration(s.duration);
        parameters->setRenderFrameRate(s.frameRate);
        layer.notified.clear();
        layer.UpdateFrameCountByDuration();
        EXPECT_EQ(layer.renderDurationFrameCount(), s.count);
        // An update sends one notification with the new count or none, never a repeat.
        EXPECT_EQ(layer.notified, s.notified ? std::vector<std::int32_t>{s.count} : std::vector<std::int32_t>{});
        EXPECT_DOUBLE_EQ(layer.currentFPS(), s.fps);
    }
}

TEST(PackageLayerFrames, FrameCountNeedsParametersAndAUsableDuration) {
    TestPackageLayer layer;
    // The rate before any update has run.
    EXPECT_EQ(layer.currentFPS(), 30.0);
    // std::invalid_argument derives from std::logic_error, so this check accepts both, while the
    // one for the NaN duration accepts the narrower type only.
    EXPECT_THROW(layer.UpdateFrameCountByDuration(), std::logic_error);
    auto parameters = std::make_shared<ZRLayerParameters>();
    parameters->setRenderDuration(std::nan(""));
    parameters->setRenderFrameRate(30);
    layer.currentFrameParameters(parameters);
    EXPECT_THROW(layer.UpdateFrameCountByDuration(), std::invalid_argument);
    // Neither failure may announce a frame count.
    EXPECT_TRUE(layer.notified.empty());
}

TEST(PackageLayerKind, EffectHostLayersAreMdEffectLayersThatRender) {
    TestPackageLayer layer;
    // Read through a const reference to the root layer class, the view that code handling layers
    // of any kind would have.
    const ZRRenderLayerBase& base = layer;
    EXPECT_EQ(base.LayerType(), ZRRenderLayerType::MdEffect);
    EXPECT_TRUE(base.PerformRendering());
}

}  // namespace pkg_layer_base_test
