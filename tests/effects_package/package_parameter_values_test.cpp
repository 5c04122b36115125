// Values that reach the library's effects from a package: a number of the other kind than the
// effect declares (Double for Int, Int for Double) is refused with the CheckParam message and
// draws nothing, for every bound key; resource files left at an effect's default are found in
// the resource folder as set ones are, whatever the working folder.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "platform/gpu/Shader.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace package_parameter_values_test {
namespace {

using adjustblur::MakeTarget;
using adjustblur::Px;
using ET::ETParamType;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;

ET::ETEffectParamEntityPtr Param(const std::string& key, ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}

bool IsTextureKind(ETParamType t) {
    return t == ETParamType::UrlInput || t == ETParamType::RetainInput || t == ETParamType::MainInput ||
           t == ETParamType::LayerInput;
}

// The message the engine writes for a value of the wrong type, with its four fields.
std::string CheckParamMessage(const std::string& key, const std::string& paramKey, const char* kind, const char* value) {
    return "CheckParam 参数类型和值类型不匹配 EffectName=" + key + " paramKey=" + paramKey + " paramType=" + kind +
           " paramValue=" + value;
}

class PackageParameterValues : public adjustblur::GpuLayerTest {};

// Every bound key, every Int and Double parameter of its schema: the other kind fails the render
// with the one message, and the output keeps what it held (no transparent frame).
TEST_F(PackageParameterValues, ANumberOfTheOtherKindIsRefusedTheSameWayByEveryKey) {
    constexpr int kSize = 8;
    const Px fill{40, 120, 200, 255};
    const auto input = MakeTarget(kSize, kSize, [](int x, int y) {
        return Px{30 * x, 30 * y, 128, 255};
    });
    std::set<std::string> checked;  // key + "/" + parameter key
    for (const auto& row : ET::ETEffectFactory::RegistrationTable()) {
        if (!row.construct) continue;
        SCOPED_TRACE(row.key);
        const auto effect = ET::ETEffectFactory::GetEffect(row.key);
        ASSERT_TRUE(effect);
        Await(effect->LoadEffectAsync(""));
        struct Numeric {
            std::string key;
            ETParamType kind;
            ET::ETParamValue value;
        };
        std::vector<Numeric> numbers;
        for (const auto& p : effect->OrgParameters()) {
            if (IsTextureKind(p->paramType)) effect->UpdateEffectParameterAsync(Param(p->paramKey, p->paramType, ET::ETTexturePtr(input)));
            if (p->paramType == ETParamType::Double || p->paramType == ETParamType::Int)
                numbers.push_back({p->paramKey, p->paramType, p->paramValue});
        }
        if (numbers.empty()) continue;
        const auto output = MakeTarget(kSize, kSize, fill);
        for (const Numeric& n : numbers) {
            SCOPED_TRACE(n.key);
            const bool wasInt = n.kind == ETParamType::Int;
            if (wasInt) effect->UpdateEffectParameterAsync(Param(n.key, ETParamType::Double, 2.5));
            else effect->UpdateEffectParameterAsync(Param(n.key, ETParamType::Int, std::int32_t{3}));
            std::string message = "(rendered)";
            try {
                Await(effect->Render(nullptr, output));
            } catch (const std::exception& e) {
                message = e.what();
            }
            EXPECT_EQ(message, wasInt ? CheckParamMessage(row.key, n.key, "Double", "2.5")
                                      : CheckParamMessage(row.key, n.key, "Int", "3"));
            EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
            EXPECT_TRUE(effect->BoundInputIDs().empty());
            effect->UpdateEffectParameterAsync(Param(n.key, n.kind, n.value));
            checked.insert(std::string(row.key) + "/" + n.key);
        }
        const auto px = ReadBack(output);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4, 3}, std::pair{7, 7}})
            EXPECT_EQ(px.AtTop(x, y), fill) << "pixel " << x << "," << y;
        effect->Cleanup().GetResult();
        if (HasFatalFailure()) return;
    }
    // The table reached the library, with the keys that once ignored such a value, drew a
    // transparent frame or failed later in their blit.
    for (const char* known : {"4_2_0/_Radius", "1_25_0/_Size", "4_135_5/_BlurSize", "4_135_5/_Angle"})
        EXPECT_TRUE(checked.count(known)) << known;
}

// ---- Resource files left at their defaults ---------------------------------------------------------

// The keys whose kernel or picture file is a UrlData default of the schema.
constexpr const char* kDefaultFileKeys[] = {"4_4_1", "4_4_2", "4_4_3", "4_4_4", "4_4_5", "4_4_7", "4_4_8", "4_4_10"};

class PackageDefaultFiles : public adjustblur::GpuLayerTest {
protected:
    void SetUp() override {
        GpuLayerTest::SetUp();
        host_ = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host_);
        // A project folder of its own as the working folder: a bare file name finds nothing there.
        project_ = std::filesystem::temp_directory_path() / ("orvik-pkg-defaults-" + std::to_string(::getpid()));
        std::filesystem::create_directories(project_);
        previousWorking_ = std::filesystem::current_path();
        std::filesystem::current_path(project_);
        ZREffectRenderBase::SetDefaultResourcesPath(std::string(ORVIK_SOURCE_DIR) +
                                                    "/resources/TimeLineAndResources/AlgorithmResources/");
    }
    void TearDown() override {
        for (auto& layer : layers_) Await(layer->Cleanup());
        layers_.clear();
        ZREffectRenderBase::ResetDefaultResourcesPath();
        std::filesystem::current_path(previousWorking_);
        std::error_code ec;
        std::filesystem::remove_all(project_, ec);
        orvik::host::HostEnvironment::Reset();
        GpuLayerTest::TearDown();
    }

    std::shared_ptr<orvik::host::RecordingHost> host_;
    std::filesystem::path project_, previousWorking_;
    std::vector<std::shared_ptr<ZRModrelEffectRenderLayer>> layers_;
};

// A package that names only the effect's inputs (their kinds as the schema declares them).
std::string DefaultsOnlyPackage(const std::string& key) {
    const auto effect = ET::ETEffectFactory::GetEffect(key);
    Await(effect->LoadEffectAsync(""));
    std::ostringstream s;
    s << R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [{"pkgEffectName": ")"
      << key << R"(", "pkgEffectGuid": "fx", "pkgParameters": [)";
    bool first = true;
    for (const auto& p : effect->OrgParameters()) {
        if (p->paramType != ETParamType::RetainInput && p->paramType != ETParamType::MainInput) continue;
        s << (first ? "" : ",") << R"({"pkgParamKey": ")" << p->paramKey << R"(", "pkgParamType": )"
          << static_cast<int>(p->paramType) << R"(, "pkgParamValue": ""})";
        first = false;
    }
    s << R"(], "pkgAfterParameteres": []}]}]}]})";
    effect->Cleanup().GetResult();
    return s.str();
}

TEST_F(PackageDefaultFiles, EffectsLeftAtTheirDefaultFilesRenderInAProjectFolder) {
    constexpr int kSize = 32;
    for (const char* key : kDefaultFileKeys) {
        SCOPED_TRACE(key);
        // Guards the fixture: the default names a file that is in the resource folder only.
        {
            const auto effect = ET::ETEffectFactory::GetEffect(key);
            Await(effect->LoadEffectAsync(""));
            std::string file;
            for (const auto& p : effect->OrgParameters())
                if (p->paramType == ETParamType::UrlData) file = std::get<std::string>(p->paramValue);
            effect->Cleanup().GetResult();
            ASSERT_FALSE(file.empty());
            ASSERT_FALSE(std::filesystem::exists(project_ / file)) << file;
            ASSERT_TRUE(std::filesystem::exists(ZREffectRenderBase::DefaultResourcesPath() + file)) << file;
        }
        orvik::testing_support::ErrorLogCapture errors;
        auto layer = std::make_shared<ZRModrelEffectRenderLayer>();
        layers_.push_back(layer);
        ASSERT_TRUE(Await(layer->Prepare(DefaultsOnlyPackage(key))));
        auto frame = adjustblur::Parameters(static_cast<float>(kSize), {static_cast<float>(kSize), static_cast<float>(kSize)}, {0, 0, 0});
        frame->setRenderTime(0.0);
        frame->setRenderDuration(1.0);
        frame->setRenderFrameRate(25.0);
        layer->currentFrameParameters(frame);
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {kSize, kSize};
        sizes.textureRenderSize = {kSize, kSize};
        layer->RenderExpandSize(sizes.Copy());
        // A bright spot on grey, so that a bokeh has highlights to shape.
        auto src = MakeTarget(kSize, kSize, [](int x, int y) {
            const bool spot = x >= 14 && x < 18 && y >= 14 && y < 18;
            return spot ? Px{255, 255, 255, 255} : Px{90, 90, 90, 255};
        });
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        Await(layer->Render(src, target));
        // The layer logs every effect that did not render (with the effect's failure).
        for (const std::string& line : errors.lines) ADD_FAILURE() << line;
        const auto px = ReadBack(target);
        bool visible = false;
        for (int y = 0; y < kSize && !visible; ++y)
            for (int x = 0; x < kSize && !visible; ++x) visible = px.AtTop(x, y)[3] > 0;
        EXPECT_TRUE(visible);
    }
}

}  // namespace
}  // namespace package_parameter_values_test
