// Package files: reading, the layer type a package needs, malformed files, and the hand-over to
// the effect-package layers as layer JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/import/NuvrelDataConverterHelper.h"
#include "effects/framework/layers/ZRModrelRenderLayerBase.h"
#include "import_test_effects.h"

namespace package_file_test {
namespace {

using ET::ETEffect;
using ET::ETEffectFactory;
using NuvrelDataModule::NuvrelDataConverterHelper;

// The file name is appended as it is, so names are relative to the import folder of the test data.
std::string DataPath(const std::string& name) { return std::string(ORVIK_TEST_DATA_DIR) + "/effects/import/" + name; }

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives empty
// text and no error here, so a missing data file shows up later as a JSON failure.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so the five keys are bound before the test body
// runs and the registration objects are destroyed after it. The package files must use exactly
// these keys.
class PackageImport : public ::testing::Test {
protected:
    ETEffectFactory::ScopedTestRegistration plain_{import_test::kPlainKey,
                                                   [] { return ETEffect::New<import_test::ImportPlainEffect>(); }};
    ETEffectFactory::ScopedTestRegistration transform_{
        import_test::kTransformKey, [] { return ETEffect::New<import_test::ImportTransformEffect>(); }};
    ETEffectFactory::ScopedTestRegistration tile_{import_test::kMotionTileKey,
                                                  [] { return ETEffect::New<import_test::ImportMotionTileEffect>(); }};
    ETEffectFactory::ScopedTestRegistration stage_{import_test::kTileStageKey,
                                                   [] { return ETEffect::New<import_test::ImportTileStageEffect>(); }};
    ETEffectFactory::ScopedTestRegistration both_{
        import_test::kTransformTileKey, [] { return ETEffect::New<import_test::ImportTransformTileEffect>(); }};
};

// The transform interface is looked for first and gives 104, then either motion-tile interface
// gives 105, and the rest is 103. A package without tracks, without effects or with an empty
// effect name also gives 103 instead of failing.
TEST_F(PackageImport, PickEffectTypeFollowsTheFirstEffectsCapabilities) {
    struct Case {
        const char* file;
        int type;
    };
    // Every package's second effect is a transform generator: only the first effect counts.
    const Case cases[] = {
        {"pick_plain.json", 103},
        {"pick_transform.json", 104},
        {"pick_motion_tile.json", 105},
        {"pick_motion_tile_stage.json", 105},
        {"pick_transform_and_tile.json", 104},  // the transform capability wins
        {"pick_empty_name.json", 103},
        {"pick_no_tracks.json", 103},
        {"pick_no_effects.json", 103},
    };
    for (const Case& c : cases) {
        // The counter is static and keeps its value from case to case and test to test, so only
        // the difference over this one call means anything.
        const int releasedBefore = import_test::ImportPlainEffect::releases;
        EXPECT_EQ(NuvrelDataConverterHelper::PickEffectType(DataPath(c.file)), c.type) << c.file;
        // The effect made to look at is cleaned up again (none is made without an effect name).
        const bool made = c.file != std::string("pick_empty_name.json") && c.file != std::string("pick_no_tracks.json") &&
                          c.file != std::string("pick_no_effects.json");
        // Exactly one release is expected: none would mean the effect was left behind, and two
        // that the second effect was created as well or the first released twice.
        EXPECT_EQ(import_test::ImportPlainEffect::releases - releasedBefore, made ? 1 : 0) << c.file;
    }
}

// Unlike CurveTransfer, which logs and gives empty text, PickEffectType passes its errors to the
// caller as exceptions.
TEST_F(PackageImport, PickEffectTypeFailsClearlyOnBadFiles) {
    struct Case {
        const char* file;
        const char* message;  // part of the exception text
    };
    // For a field of the wrong kind the message carries the full path with indexes, so the faulty
    // effect can be found in a large package. The last file is well formed, but its key is not
    // registered, so it fails only when the effect is to be made.
    const Case cases[] = {
        {"no_such_package.json", "cannot read the package file"},
        {"malformed_truncated.json", "not a JSON text"},
        {"malformed_tracks_object.json", "field pkgTracks must be an array"},
        {"malformed_effect_name_number.json", "pkgTracks[0].pkgClips[0].pkgEffects[0].pkgEffectName must be a text"},
        {"pick_unknown_key.json", "没得这种效果 key=9_929_9"},
    };
    for (const Case& c : cases) {
        try {
            NuvrelDataConverterHelper::PickEffectType(DataPath(c.file));
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const std::exception& e) {
            // Only a part of the text is compared and the exception class is left open, so the
            // wording around these parts may change freely.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.file << ": " << e.what();
        }
    }
}

// Needs no registered effects, because reading treats an effect name such as "2_11_0" as plain
// text.
TEST(PackageFile, ReadsEveryLevelByFieldName) {
    const auto package = NuvrelDataModule::PackageFromJsonText(ReadText(DataPath("two_tracks_package.json")));
    EXPECT_DOUBLE_EQ(package.pkgTime, 2.0);
    EXPECT_EQ(package.pkgInfo.packageKey, "roundtrip");
    EXPECT_EQ(package.pkgInfo.frameRatio, 25);
    EXPECT_EQ(package.pkgInfo.outputFrameSize.width, 1080);
    EXPECT_EQ(package.pkgInfo.outputFrameSize.height, 1920);
    EXPECT_EQ(package.pkgInfo.platform.iphone.shaderAssetsUrl, "assets/ios");
    ASSERT_EQ(package.pkgTracks.size(), 2u);
    // Access by at() throws when an entry is missing, so a shortened data file fails this test
    // instead of reading past the end.
    const auto& clip = package.pkgTracks[1].pkgClips.at(0);
    EXPECT_EQ(clip.pkgClipGuid, "clipB");
    EXPECT_DOUBLE_EQ(clip.pkgStart, 1.0);
    const auto& fx = package.pkgTracks[0].pkgClips.at(0).pkgEffects.at(0);
    EXPECT_EQ(fx.pkgEffectName, "2_11_0");
    ASSERT_EQ(fx.pkgParameters.size(), 2u);
    const auto& opacity = fx.pkgParameters[0];
    // ParamType() gives the enum for the type number stored in the file, so this also checks the
    // conversion from number to type.
    EXPECT_EQ(opacity.ParamType(), ET::ETParamType::Double);
    ASSERT_EQ(opacity.pkgParamKeyframes.size(), 2u);
    EXPECT_EQ(opacity.pkgParamKeyframes[1].pkgCurveMode, 1);
    ASSERT_EQ(opacity.pkgParamKeyframes[1].pkgCurveValues.size(), 1u);
    EXPECT_EQ(opacity.pkgParamKeyframes[1].pkgCurveValues[0].pkgCurveValue, "0.5");
    // A related parameter is nested: it has a type and range of its own, and its list names the
    // parameters it drives, each with a separate range.
    const auto& drive = fx.pkgParameters[1].pkgRelatedParameter;
    EXPECT_EQ(drive.ParamType(), ET::ETParamType::Vector4);
    EXPECT_DOUBLE_EQ(drive.max_Vector4.y, 1.0);
    ASSERT_EQ(drive.paramRelatedParameters.size(), 1u);
    EXPECT_EQ(drive.paramRelatedParameters[0].paramKey, "_Offset");
    EXPECT_DOUBLE_EQ(drive.paramRelatedParameters[0].minValue_Vector4.x, -2.0);
    ASSERT_EQ(fx.pkgAfterParameteres.size(), 1u);
    EXPECT_EQ(fx.pkgAfterParameteres[0].pkgParamValue, "1,0.5,0.25,1");
}

// The package structure written as JSON is taken directly as layer data, so the field names ToJson
// writes must be those the layer reads. Renaming one on one side only would break this hand-over.
TEST(PackageFile, WrittenPackageIsLayerJsonOfTheEffectPackageLayers) {
    const auto package = NuvrelDataModule::PackageFromJsonText(ReadText(DataPath("two_tracks_package.json")));
    const std::string layerJson = NuvrelDataModule::ToJson(package).dump();

    // Writing and reading again loses nothing the layer needs.
    EXPECT_EQ(NuvrelDataModule::ToJson(NuvrelDataModule::PackageFromJsonText(layerJson)).dump(), layerJson);

    const auto data = ZRModrelRenderLayerBase::ConvertJsonToLayerData(layerJson);
    ASSERT_EQ(data.pkgTracks.size(), 2u);
    EXPECT_EQ(data.pkgTracks[0].guid, "trackA");
    EXPECT_EQ(data.pkgTracks[1].guid, "trackB");
    ASSERT_EQ(data.pkgTracks[0].clips.size(), 1u);
    EXPECT_EQ(data.pkgTracks[0].clips[0].guid, "clipA");
    ASSERT_EQ(data.pkgTracks[0].clips[0].effects.size(), 1u);
    const auto& fx = data.pkgTracks[0].clips[0].effects[0];
    EXPECT_EQ(fx.name, "2_11_0");
    EXPECT_EQ(fx.guid, "fxA");
    ASSERT_EQ(fx.parameters.size(), 2u);
    EXPECT_EQ(fx.parameters[0].name, "_Opacity");
    // The layer keeps the package's own type numbers, 0 for a double and 2 for the colour below,
    // and not the engine numbers of DataTypeEnumTransfer.
    EXPECT_EQ(fx.parameters[0].valueType, 0);
    EXPECT_EQ(fx.parameters[0].value, "0.75");
    // The flag separates ordinary parameters from related ones. Where it is set, relateType
    // carries the type of the root, here 3 for a four-component vector.
    EXPECT_FALSE(fx.parameters[0].hasRelateParameters);
    const auto& drive = fx.parameters[1];
    EXPECT_TRUE(drive.hasRelateParameters);
    EXPECT_EQ(drive.relateType, 3);
    EXPECT_EQ(drive.maxValue, orvik::Vector4(1, 1, 1, 1));
    // The list is optional, so its presence must be established before it is dereferenced in the
    // next checks.
    ASSERT_TRUE(drive.relateParameters.has_value());
    ASSERT_EQ(drive.relateParameters->size(), 1u);
    EXPECT_EQ((*drive.relateParameters)[0].name, "_Offset");
    EXPECT_EQ((*drive.relateParameters)[0].effectID, "fx9");
    EXPECT_EQ((*drive.relateParameters)[0].minValue, orvik::Vector4(-2, -2, 0, 0));
    ASSERT_EQ(fx.afterParameters.size(), 1u);
    EXPECT_EQ(fx.afterParameters[0].name, "_Tint");
    EXPECT_EQ(fx.afterParameters[0].valueType, 2);
    // The second track is checked too, so that an effect put under the wrong track would be
    // noticed.
    const auto& second = data.pkgTracks[1].clips.at(0).effects.at(0);
    EXPECT_EQ(second.name, "0_7_0");
    EXPECT_EQ(second.parameters.at(0).value, "3");
}

}  // namespace
}  // namespace package_file_test
