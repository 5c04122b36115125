#pragma once
// Shared pieces of the text-layer tests: a text layer built from a provider holding DejaVu Sans,
// frame parameter sets of a small square project, and the pool listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "project/parameters/OrvikParameterWire.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "support/ScratchFolder.h"
#include "support/TaskAwait.h"
#include "support/TextTestFonts.h"
#include "text/ZRTextRenderLayer.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"
#include "support/PoolTextures.h"

namespace textlayer {

using orvik::testing_support::Await;

using orvik::testing_support::DejaVuSans;

// "Hi" as the host sends it (UTF-16 escapes).
inline const std::string kHi = "\\u0048\\u0069";

inline OrvikParameterWire Wire(std::string name, ZRValueType type, std::optional<std::string> value) {
    OrvikParameterWire w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    return w;
}

// The six parameters a text is built from.
inline std::vector<OrvikParameterWire> TextWires(const std::string& content, const std::string& font,
                                                 const std::string& fallback, const std::string& emoji,
                                                 int renderSize = 40, int loadSize = 40) {
    return {Wire("TextContent", ZRValueType::String, content),
            Wire("TextLoadFontSize", ZRValueType::Int, std::to_string(loadSize)),
            Wire("TextRenderFontSize", ZRValueType::Int, std::to_string(renderSize)),
            Wire("TextFontPath", ZRValueType::String, font),
            Wire("TextFallbackFontPath", ZRValueType::String, fallback),
            Wire("TextEmojiFontPath", ZRValueType::String, emoji)};
}

inline std::shared_ptr<ZROrvikParameterProvider> Provider(std::vector<OrvikParameterWire> wires) {
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    EXPECT_TRUE(Await(provider->UpdateParameters(std::move(wires))));
    return provider;
}

template <class T>
void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

// A 2D frame of a size x size project rendered at the same size, default 2D camera, the layer
// filling the frame.
inline std::shared_ptr<ZRLayerParameters> Frame(float size) {
    auto p = std::make_shared<ZRLayerParameters>();
    p->setProjectSize({size, size});
    p->setRenderSize({size, size});
    p->setRenderFrameRate(30.0);
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    SetValue(*p, "Size", orvik::Vector2(size, size));
    return p;
}

using orvik::testing_support::PoolNamesInUse;

class TextLayerTest : public ::testing::Test {
protected:
    static constexpr float kSize = 64.0f;

    void SetUp() override {
        ASSERT_TRUE(orvik::testing_support::DejaVuSansFound());
        std::filesystem::create_directories(emoji());
        CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(kSize, kSize));
    }
    void TearDown() override {
        if (layer) Await(layer->Cleanup());
        ZR_Text::ZR_TextFactory::Clear();
        ZR_Text::ZR_TextFontFactory::Clear();
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
    std::string emoji() const { return (scratch.path() / "emoji").string() + "/"; }

    // A prepared layer whose text ("Hi" in DejaVu Sans) is built, with a current frame.
    std::shared_ptr<ZRTextRenderLayer> MakeLayer(std::vector<OrvikParameterWire> wires = {}) {
        if (wires.empty()) wires = TextWires(kHi, DejaVuSans(), "", emoji());
        layer = std::make_shared<ZRTextRenderLayer>();
        layer->entityGuid("text-title");  // the errors name it
        EXPECT_TRUE(Await(layer->Prepare("{}")));
        Await(layer->OnParameterResourceChanged(Provider(std::move(wires))));
        frame = Frame(kSize);
        layer->currentFrameParameters(frame);
        return layer;
    }

    orvik::testing_support::ScratchFolder scratch{"text-layer"};
    std::shared_ptr<ZRTextRenderLayer> layer;
    std::shared_ptr<ZRLayerParameters> frame;
};

}  // namespace textlayer
