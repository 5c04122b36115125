// The host call bridge over the recording host.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "HostCoreSupport.h"
#include "common/CallNative.h"
#include "platform/gpu/Texture.h"

namespace hostcore::call_native_test {
namespace {

using CallNativeTest = BootedEngineTest;

// Checks that calls made through CallNative reach the host with the right arguments and that the
// host's answers come back unchanged. A test sets the host's answer where one is needed, makes the
// call and then reads the recorded events by name. Since events accumulate, tests that repeat a
// call or create a texture first clear them just before the call under test. The cases also fix
// which arguments are dropped, narrowed or turned into text on the way.
TEST_F(CallNativeTest, ExtensionTestAsksTheHostOnceAndIgnoresLetterCase) {
    host->SetGLExtensionString(std::string("GL_EXT_shader_framebuffer_fetch gl_arm_shader_framebuffer_fetch GL_OES_x"));
    EXPECT_TRUE(CallNative::CheckIfSupportGLExtension("gl_ext_shader_framebuffer_fetch"));
    EXPECT_TRUE(CallNative::CheckIfSupportGLExtension("GL_ARM_SHADER_FRAMEBUFFER_FETCH"));
    EXPECT_TRUE(CallNative::CheckIfSupportGLExtension("gl_oes_X"));
    EXPECT_FALSE(CallNative::CheckIfSupportGLExtension("GL_EXT_missing"));
    // An empty name counts as unsupported, although a plain substring search would find an empty
    // text in any string.
    EXPECT_FALSE(CallNative::CheckIfSupportGLExtension(""));
    // Five queries lead to one host request, so the first answer is kept and reused.
    EXPECT_EQ(host->CountOf("getGLExtensionString"), 1u);
}

// An empty answer is still an answer. A cache that took an empty text to mean "not asked yet"
// would ask again on the second query and make the count 2.
TEST_F(CallNativeTest, AnEmptyExtensionAnswerIsAskedOnceAndMatchesNothing) {
    host->SetGLExtensionString(std::string());
    EXPECT_FALSE(CallNative::CheckIfSupportGLExtension("gl_ext_shader_framebuffer_fetch"));
    EXPECT_FALSE(CallNative::CheckIfSupportGLExtension("GL_ARM_shader_framebuffer_fetch"));
    EXPECT_EQ(host->CountOf("getGLExtensionString"), 1u);
}

TEST_F(CallNativeTest, OnTextureExportedPassesExactlyTheBufferAndItsLength) {
    // Covers an empty buffer, a single byte, 60 bytes (4 bytes for each of 3 * 5 pixels) and
    // 1048576 bytes. Only the second last fits the 3 by 5 size passed below, so the length must
    // come from the buffer itself.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4 * 3 * 5}, std::size_t{1 << 20}}) {
        SCOPED_TRACE(size);
        host->ClearEvents();
        std::vector<std::uint8_t> buffer(size);
        // The bytes count up from 7 and wrap from 255 to 0, so shifted or cut data would not
        // compare equal.
        std::iota(buffer.begin(), buffer.end(), std::uint8_t{7});
        CallNative::OnTextureExported(buffer, 3, 5, orvik::gpu::RenderTextureFormat::ARGB32, 1.25);
        const auto events = host->EventsOf("OnFrameBufferAvailable");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].args.at("length").get<std::int64_t>(), static_cast<std::int64_t>(size));
        // For an empty buffer only the length 0 is required; whether the event carries a byte
        // block is left open.
        if (size > 0) {
            ASSERT_NE(events[0].bytes, nullptr);
            EXPECT_EQ(*events[0].bytes, buffer);
        }
        EXPECT_EQ(events[0].args.size(), 1u) << "size, format and time are not passed on";
    }
}

TEST_F(CallNativeTest, VideoSeekNarrowsTheTextureHandleToItsLower32Bits) {
    struct Case {
        std::int64_t handle;
        std::int32_t expected;
    };
    // The low 32 bits are kept and read as signed: 0x80000001 is 2147483649, less 2^32 gives
    // -2147483647, and 0x100000005 loses its top bit and becomes 5.
    const Case cases[] = {{7, 7},
                          {0x7FFFFFFFLL, 0x7FFFFFFF},
                          {0x80000001LL, -2147483647},
                          {0xFFFFFFFFLL, -1},
                          {0x100000005LL, 5}};
    host->SetVideoSeekAnswer(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        host->ClearEvents();
        EXPECT_TRUE(CallNative::NativeVideoDecoderSeek("/v.mp4", 2.5, c.handle, 64, 32));
        const auto events = host->EventsOf("reportVideoDecoderSeek");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].args.at("texture").get<std::int32_t>(), c.expected);
        EXPECT_EQ(events[0].Text("videoPath"), "/v.mp4");
        EXPECT_DOUBLE_EQ(events[0].args.at("time").get<double>(), 2.5);
        EXPECT_EQ(events[0].args.at("width").get<int>(), 64);
        EXPECT_EQ(events[0].args.at("height").get<int>(), 32);
    }
}

TEST_F(CallNativeTest, TextureHandOverIsFollowedByRenderEvent10001) {
    auto texture = orvik::gpu::RenderTexture::Make(4, 4);
    ASSERT_TRUE(texture->Create());
    // Drops whatever creating the texture recorded, so that the order below concerns the hand-over
    // alone.
    host->ClearEvents();
    CallNative::OnTextureRenderEnd(*texture);
    const auto events = host->Events();
    ASSERT_GE(events.size(), 2u);
    std::vector<std::string> kinds;
    // Other events may lie in between; only the relative order of these two kinds is fixed.
    for (const auto& e : events)
        if (e.kind == "onTextureRenderEnd" || e.kind == "renderEvent") kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"onTextureRenderEnd", "renderEvent"}));
    // Here the handle travels as a 64-bit number, not narrowed as in the video seek.
    EXPECT_EQ(host->EventsOf("onTextureRenderEnd")[0].args.at("texture").get<std::int64_t>(),
              static_cast<std::int64_t>(texture->GetNativeTexturePtr()));
    EXPECT_EQ(host->EventsOf("renderEvent")[0].args.at("eventId").get<int>(), 10001);
}

TEST_F(CallNativeTest, RawCallsReachTheNativeCallClass) {
    auto texture = orvik::gpu::RenderTexture::Make(4, 4);
    ASSERT_TRUE(texture->Create());
    const auto handle = static_cast<std::int64_t>(texture->GetNativeTexturePtr());
    CallNative::SetInputTex(*texture);
    CallNative::SetOutputTex(*texture);
    ASSERT_EQ(host->CountOf("SetInputTex"), 1u);
    // SetInputTex passes the handle as decimal text, while SetOutputTex passes it as a 64-bit
    // integer.
    EXPECT_EQ(host->EventsOf("SetInputTex")[0].Text("texture"), std::to_string(handle));
    ASSERT_EQ(host->CountOf("SetOutputTex"), 1u);
    EXPECT_EQ(host->EventsOf("SetOutputTex")[0].args.at("texture").get<std::int64_t>(), handle);
    // A method the class does not have is not called.
    CallNative::AndroidJNI_Find("NoSuchMethod");
    // A failed lookup leaves the id at 0, and a call with that id must do nothing. The count below
    // stays at 1, so the call did not fall back to the SetOutputTex found earlier.
    EXPECT_EQ(CallNative::methodId(), 0);
    CallNative::AndroidJNI_Call(CallNative::JniArgument(std::int64_t{1}));
    EXPECT_EQ(host->CountOf("SetOutputTex"), 1u);
}

TEST_F(CallNativeTest, QueriesForwardTheirArgumentsAndAnswers) {
    host->SetLayerJson("g1", std::string("{\"k\":1}"));
    host->SetVideoSourceDescription(std::string("desc"));
    EXPECT_EQ(CallNative::GetRenderLayerJsonData("g1", 3), "{\"k\":1}");
    EXPECT_EQ(host->EventsOf("getRenderLayerJsonData")[0].args.at("type").get<int>(), 3);
    // Three different letters are used so that swapped arguments would show up in the checks
    // below.
    EXPECT_EQ(CallNative::GetVideoSourceDescription("e", "p", "f"), "desc");
    const auto d = host->EventsOf("getVideoSourceDescription")[0];
    EXPECT_EQ(d.Text("effectID"), "e");
    EXPECT_EQ(d.Text("param"), "p");
    EXPECT_EQ(d.Text("fileValue"), "f");
}

}  // namespace
}  // namespace hostcore::call_native_test
