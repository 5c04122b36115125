#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/CHostAdapter.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/orvik_host_c_api.h"

namespace c_adapter_test {

using namespace orvik::host;

namespace {

// What the C host saw; reached through the table's user pointer.
struct CHostLog {
    std::vector<std::string> calls;
};

std::string show(const char* s) { return s ? std::string("'") + s + "'" : "NULL"; }
CHostLog& logOf(void* user) { return *static_cast<CHostLog*>(user); }
char* dupText(const char* s) {
    char* copy = static_cast<char*>(std::malloc(std::strlen(s) + 1));
    std::strcpy(copy, s);
    return copy;
}

void fakeEntry(const char*) {}
void fakeRenderEvent(int32_t) {}

OrvikHostCallbacks fullTable(CHostLog* log) {
    OrvikHostCallbacks c{};
    c.user = log;
    c.onEngineInitialized = [](void* u) { logOf(u).calls.push_back("onEngineInitialized"); };
    c.onEngineError = [](void* u, const char* m) { logOf(u).calls.push_back("onEngineError " + show(m)); };
    c.onMethodCompleted = [](void* u, const char* t, const char* r, int32_t x) {
        logOf(u).calls.push_back("onMethodCompleted " + show(t) + " " + show(r) + " " + std::to_string(x));
    };
    c.onTextureRenderEnd = [](void* u, int64_t t) {
        logOf(u).calls.push_back("onTextureRenderEnd " + std::to_string(t));
    };
    c.reportVideoDecoderSeek = [](void* u, const char* p, double t, int32_t tex, int32_t w, int32_t h) -> int32_t {
        logOf(u).calls.push_back("reportVideoDecoderSeek " + show(p) + " " + std::to_string(t) + " " +
                                 std::to_string(tex) + " " + std::to_string(w) + "x" + std::to_string(h));
        return 7;  // any nonzero value is true
    };
    c.getRenderLayerJsonData = [](void* u, const char* g, int32_t type) -> char* {
        logOf(u).calls.push_back("getRenderLayerJsonData " + show(g) + " " + std::to_string(type));
        return g ? dupText(R"({"imagePath":"a.png"})") : nullptr;
    };
    c.getGLExtensionString = [](void* u) -> char* {
        logOf(u).calls.push_back("getGLExtensionString");
        return dupText("GL_EXT_x");
    };
    c.OnFrameBufferAvailable = [](void* u, const uint8_t* d, int32_t n) {
        logOf(u).calls.push_back("OnFrameBufferAvailable " + std::to_string(n) + " first=" + std::to_string(d[0]));
    };
    c.OnZRMessageHandlerInitialized = [](void* u, OrvikZRMessageEntry e) {
        logOf(u).calls.push_back(std::string("OnZRMessageHandlerInitialized ") + (e == &fakeEntry ? "entry" : "?"));
    };
    c.GetRenderEventFunc = [](void* u) -> OrvikRenderEventFunc {
        logOf(u).calls.push_back("GetRenderEventFunc");
        return &fakeRenderEvent;
    };
    c.SetOutputTex = [](void* u, int64_t t) { logOf(u).calls.push_back("SetOutputTex " + std::to_string(t)); };
    c.NativeVideoDecoderSeekFrame = [](void* u, const char* p, int64_t i, int32_t w, int32_t h, void*,
                                       OrvikNativeVideoSeekCallback) {
        logOf(u).calls.push_back("NativeVideoDecoderSeekFrame " + show(p) + " " + std::to_string(i) + " " +
                                 std::to_string(w) + "x" + std::to_string(h));
    };
    return c;
}

TEST(CHostAdapter, CallsTheFunctionPointersWithTheArguments) {
    CHostLog log;
    CHostAdapter host(fullTable(&log));
    const uint8_t bytes[3] = {9, 8, 7};

    host.onEngineInitialized();
    host.onEngineError(std::nullopt);
    host.onMethodCompleted(std::string("tok"), std::string(""), true);
    host.onTextureRenderEnd(int64_t{5000000000});
    EXPECT_TRUE(host.reportVideoDecoderSeek(std::string("v:mask"), 0.5, 12, 640, 360));
    EXPECT_EQ(host.getRenderLayerJsonData(std::string("g"), 1), std::string(R"({"imagePath":"a.png"})"));
    EXPECT_EQ(host.getRenderLayerJsonData(std::nullopt, 0), std::nullopt);  // NULL answer is a null text
    EXPECT_EQ(host.getGLExtensionString(), std::string("GL_EXT_x"));
    host.OnFrameBufferAvailable(bytes, 3);
    host.OnZRMessageHandlerInitialized(&fakeEntry);
    EXPECT_EQ(host.GetRenderEventFunc(), &fakeRenderEvent);
    host.SetOutputTex(-3);
    host.NativeVideoDecoderSeekFrame(std::string("clip"), int64_t{1} << 33, 32, 16, nullptr, nullptr);

    const std::vector<std::string> expected = {
        "onEngineInitialized",
        "onEngineError NULL",
        "onMethodCompleted 'tok' '' 1",
        "onTextureRenderEnd 5000000000",
        "reportVideoDecoderSeek 'v:mask' 0.500000 12 640x360",
        "getRenderLayerJsonData 'g' 1",
        "getRenderLayerJsonData NULL 0",
        "getGLExtensionString",
        "OnFrameBufferAvailable 3 first=9",
        "OnZRMessageHandlerInitialized entry",
        "GetRenderEventFunc",
        "SetOutputTex -3",
        "NativeVideoDecoderSeekFrame 'clip' 8589934592 32x16",
    };
    EXPECT_EQ(log.calls, expected);
}

TEST(CHostAdapter, MissingFunctionPointerThrowsHostErrorNamingIt) {
    OrvikHostCallbacks empty{};
    CHostAdapter host(empty);
    const uint8_t byte = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"onEngineInitialized", [&] { host.onEngineInitialized(); }},
        {"onEngineError", [&] { host.onEngineError(std::string("e")); }},
        {"onMethodCompleted", [&] { host.onMethodCompleted(std::nullopt, std::nullopt, false); }},
        {"onTextureRenderEnd", [&] { host.onTextureRenderEnd(1); }},
        {"reportVideoDecoderSeek", [&] { host.reportVideoDecoderSeek(std::nullopt, 0, 0, 0, 0); }},
        {"getRenderLayerJsonData", [&] { host.getRenderLayerJsonData(std::nullopt, 0); }},
        {"getGLExtensionString", [&] { host.getGLExtensionString(); }},
        {"getVideoSourceDescription", [&] { host.getVideoSourceDescription(std::nullopt, std::nullopt, std::nullopt); }},
        {"onParameterObserverCallback", [&] { host.onParameterObserverCallback(std::nullopt); }},
        {"onLayerBoundingObserverCallback", [&] { host.onLayerBoundingObserverCallback(std::nullopt); }},
        {"SetInputTex", [&] { host.SetInputTex(std::string("1")); }},
        {"SetOutputTex", [&] { host.SetOutputTex(1); }},
        {"OnZRMessageHandlerInitialized", [&] { host.OnZRMessageHandlerInitialized(nullptr); }},
        {"GetRenderEventFunc", [&] { host.GetRenderEventFunc(); }},
        {"OnFrameBufferAvailable", [&] { host.OnFrameBufferAvailable(&byte, 1); }},
        {"ZRAnimationNativeHelperFunc", [&] { host.ZRAnimationNativeHelperFunc(nullptr, nullptr, nullptr, nullptr); }},
        {"ZRCubeFileHelperFunc", [&] { host.ZRCubeFileHelperFunc(nullptr); }},
        {"NativeFaceDetect", [&] { host.NativeFaceDetect(0, 0, 0, nullptr, nullptr); }},
        {"NativeBodyPosture", [&] { host.NativeBodyPosture(0, 0, 0, nullptr, nullptr); }},
        {"NativeCornerDetect", [&] { host.NativeCornerDetect(0, 0, 0, 0, 0, 0, 0, nullptr, nullptr); }},
        {"NativeEntityRecognize", [&] { host.NativeEntityRecognize(0, 0, 0, nullptr, nullptr); }},
        {"NativePersonMasking", [&] { host.NativePersonMasking(0, 0, 0, nullptr, nullptr); }},
        {"NativeSegmentCommon", [&] { host.NativeSegmentCommon(0, 0, 0, nullptr, nullptr); }},
        {"NativeSegmentHair", [&] { host.NativeSegmentHair(0, 0, 0, nullptr, nullptr); }},
        {"NativeSegmentSimilar", [&] { host.NativeSegmentSimilar(0, 0, nullptr, nullptr); }},
        {"ZRBridgeTextureManagerInit", [&] { host.ZRBridgeTextureManagerInit(nullptr); }},
        {"NativeVideoDecoderInit", [&] { host.NativeVideoDecoderInit(std::nullopt, nullptr, nullptr); }},
        {"NativeVideoDecoderSeekFrame",
         [&] { host.NativeVideoDecoderSeekFrame(std::nullopt, 0, 0, 0, nullptr, nullptr); }},
        {"NativeVideoDecoderCleanup", [&] { host.NativeVideoDecoderCleanup(std::nullopt); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no HostError";
        } catch (const HostError& e) {
            EXPECT_EQ(std::string(e.what()), "host callback " + name + " is not provided (null in OrvikHostCallbacks)");
        }
    }
}

TEST(CHostAdapter, RegistrationInstallsTheTableAsEveryHostPart) {
    HostEnvironment::Reset();
    EXPECT_EQ(OrvikRegisterHostCallbacks(nullptr), -1);
    EXPECT_FALSE(HostEnvironment::IsInstalled(HostPart::MethodCallback));

    CHostLog log;
    {
        OrvikHostCallbacks table = fullTable(&log);
        ASSERT_EQ(OrvikRegisterHostCallbacks(&table), 0);
    }  // the engine keeps its own copy of the table
    HostEnvironment::StatusCallback().onEngineInitialized();
    HostEnvironment::MethodCallback().onMethodCompleted(std::string("a"), std::string("b"), false);
    HostEnvironment::EngineInterface().OnZRMessageHandlerInitialized(&fakeEntry);
    EXPECT_THROW(HostEnvironment::FrameAnalysis().NativeFaceDetect(0, 0, 0, nullptr, nullptr), HostError);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"onEngineInitialized", "onMethodCompleted 'a' 'b' 0",
                                                   "OnZRMessageHandlerInitialized entry"}));
    HostEnvironment::Reset();
}

}  // namespace
}  // namespace c_adapter_test
