// The category as a whole: its 148 registration rows each have a class, and every key, created by
// key, renders once on a 270x480 picture (frame 2 of a 30-frame clip at 30 fps, a resource layer,
// every parameter at its default and every keyframed value 1), with the status Rendered, no
// temporary left behind and something drawn into the cleared target; the four keys that never
// draw on their own refuse with their message, drawing nothing and leaving nothing behind.
//
// Leftovers. After a root effect's render the framework gives back whatever the tree still holds
// and only logs a warning (which the logger drops), so a leftover never shows on a root effect.
// Here each effect renders under a holder root of its own: the tree takes its temporaries on the
// holder, the framework's after-render check runs on the effect rendered and finds none of its
// own, and what the render left stays on the holder to be counted. Destroying the holder gives
// that back; the pool's in-use listing must then be empty too (a texture taken from the pool past
// the effect's temporaries would stay there). A render that fails is the failure path's to clean
// up, which gives back all a root holds; only a render that returns is counted.
#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/PoolTextures.h"
#include "support/RegisteredKeySweep.h"

namespace category_render_test {
namespace {

using efftest::Image;

constexpr int kW = 270, kH = 480;

// A picture of the frame's size: smooth colour ramps under a 30-pixel checker and a bright disc,
// opaque, so every warp, blur, displacement or look changes some of it.
const Image& Picture() {
    static const Image img = efftest::MakeImage(kW, kH, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 30 + y / 30) % 2) * 60;
        const int dx = x - kW / 2, dy = y - kH * 2 / 5;
        const int disc = dx * dx + dy * dy < 60 * 60 ? 80 : 0;
        return {30 + x * 120 / kW + checker + disc, 40 + y * 110 / kH + checker + disc, 180 - (x + y) * 100 / (kW + kH) + disc,
                255};
    });
    return img;
}

const Image& Cleared() {
    static const Image img = efftest::Flat(kW, kH, {0, 0, 0, 0});
    return img;
}

// The category's keys as the registration data file lists them.
const std::vector<std::string>& CategoryKeys() {
    static const std::vector<std::string> keys = registered_key_sweep::RegisteredKeys("1");
    return keys;
}

TEST(CategoryTable, Has148RowsEachWithABoundClass) {
    std::vector<std::string> rows, unbound;
    for (const ET::ETEffectRegistrationRow& row : ET::ETEffectFactory::RegistrationTable()) {
        const std::string key = row.key;
        if (key.rfind("1_", 0) != 0) continue;
        rows.push_back(key);
        if (!row.construct) unbound.push_back(key);
    }
    EXPECT_EQ(rows.size(), 148u);
    EXPECT_EQ(rows, CategoryKeys());
    // 70 effect ids: 1 to 20, 22 to 67, 115, 122, 141 and 144.
    std::set<int> ids, expected{115, 122, 141, 144};
    for (const std::string& key : rows) ids.insert(std::stoi(key.substr(2, key.find('_', 2) - 2)));
    for (int id = 1; id <= 67; ++id)
        if (id != 21) expected.insert(id);
    EXPECT_EQ(ids, expected);
    std::string names;
    for (const std::string& key : unbound) names += " " + key;
    EXPECT_TRUE(unbound.empty()) << unbound.size() << " rows without a class:" << names;
}

// The frame: the sweep's (frame 2 of 30 at 30 fps, every keyframed value 1, the picture as the
// layer's own texture) in a 270x480 preview, on a resource layer.
ET::ETEffect_Ability_FPS_Struct Frame(const std::shared_ptr<orvik::gpu::Texture>& input) {
    ET::ETEffect_Ability_FPS_Struct ctx = registered_key_sweep::FrameOf(input, kW);
    ctx.PreviewSize = orvik::Vector2Int(kW, kH);
    ctx.LayerType = ET::ETClipType::ResourceLayer;
    return ctx;
}

// Keys that refuse to render on their own, with their refusal: the two multi-transform generators
// only yield transforms to the layer and never draw; 1_22_6 and 1_22_7 draw only as children of
// 1_22_5, whose SetupParam hands them the map.
struct Refusal {
    const char* key;
    const char* message;
};
constexpr Refusal kRefusals[] = {
    {"1_13_3", "多变换效果，不能使用DoBlit"},
    {"1_13_4", "多变换效果，不能使用DoBlit"},
    {"1_22_6", "效果 key=1_22_6 DoBlit: no map (_InputTexTransform); SetupParam gives it"},
    {"1_22_7", "效果 key=1_22_7 DoBlit: no map (_InputTexTransform); SetupParam gives it"},
};

const char* RefusalOf(const std::string& key) {
    for (const Refusal& r : kRefusals)
        if (key == r.key) return r.message;
    return nullptr;
}

TEST(CategoryRender, EveryKeyRendersOnceDrawingAndLeavingNoTemporary) {
    // In a render texture, as a host layer hands its content on (several blurs and noises refuse
    // any other input).
    const std::shared_ptr<orvik::gpu::Texture> input = efftest::TargetHolding(Picture());
    for (const std::string& key : CategoryKeys()) {
        SCOPED_TRACE(key);
        std::shared_ptr<ET::ETEffect> effect;
        try {
            effect = efftest::MakeLoaded(key);
        } catch (const std::exception& e) {
            ADD_FAILURE() << key << " cannot be created by key: " << e.what();
            continue;
        }
        auto holder = efftest::MakeLoaded("0_0_0");
        effect->WeakFatherEffect(holder);
        effect->SetFPSParameter(Frame(input));
        for (const auto& p : effect->OrgParameters())
            if (registered_key_sweep::IsTextureKind(p->paramType)) efftest::SetTexture(*effect, p->paramKey, input);

        auto out = efftest::TargetHolding(Cleared());
        std::string failure;
        ET::ETRenderStatus status = ET::ETRenderStatus::UnRender;
        try {
            status = efftest::AwaitRender(effect->Render(nullptr, out));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // A render that fails leaves what it holds to the framework's failure path (which gives
        // back everything a root holds); one that returns must have given everything back itself.
        if (failure.empty()) {
            EXPECT_EQ(holder->HeldTemporaryCount(), 0u) << "temporaries left by the render";
        }
        holder.reset();
        EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
        if (const char* refusal = RefusalOf(key)) {
            EXPECT_EQ(failure, refusal);
            EXPECT_EQ(efftest::ReadBack(*out), Cleared()) << "drawn before the refusal";
            continue;
        }
        EXPECT_EQ(failure, "");
        EXPECT_EQ(status, ET::ETRenderStatus::Rendered);
        EXPECT_NE(efftest::ReadBack(*out), Cleared()) << "nothing drawn";
    }
}

}  // namespace
}  // namespace category_render_test
