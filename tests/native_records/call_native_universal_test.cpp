/*
 * Checks the native call entry points from the engine side: the face data query, the event
 * argument classes and four requests that take a callback. The first two are compared by value.
 * The requests share the g_called counter, which their callbacks raise, and the main-thread queue
 * is drained before the counter is read, so that a postponed callback would show as well as an
 * immediate one.
 */
#include "native/stubs/ZR_CallNativeUniversal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/tasks/MainThread.h"

namespace call_native_universal_test {
namespace {

using namespace ZRCoreRender::Native;

TEST(ZR_CallNativeUniversal, GetNativeFaceDataIsOneHundredTwentyZeroBytes) {
    const orvik::host::NativeFacesData data = ZR_CallNativeUniversal::GetNativeFaceData();
    // Fixes the size at compile time, so the 120-byte array below covers the whole record,
    // including any padding between its fields.
    static_assert(sizeof data == 120);
    std::array<unsigned char, 120> bytes;
    std::memcpy(bytes.data(), &data, bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

// The event arguments are compared with this array's address, so fileName must be the same
// pointer, not a copy of the text.
char g_name[] = "a.png";
int g_texture = 0;

TEST(ZR_CallNativeUniversal, EventArgumentsCopyTheRecordAndTheirArguments) {
    const Native_DeepRetouchEventArgs retouch({&g_texture, 640, 480, g_name}, true, false);
    EXPECT_EQ(retouch.texture, &g_texture);
    EXPECT_EQ(retouch.width, 640);
    EXPECT_EQ(retouch.height, 480);
    EXPECT_EQ(retouch.fileName, g_name);
    EXPECT_TRUE(retouch.isHeal);
    EXPECT_FALSE(retouch.isEqualized);

    const Native_DeepRefineEventArgs refine({&g_texture, 32, 16, g_name}, 3, "slim");
    EXPECT_EQ(refine.texture, &g_texture);
    EXPECT_EQ(refine.width, 32);
    EXPECT_EQ(refine.height, 16);
    EXPECT_EQ(refine.fileName, g_name);
    EXPECT_EQ(refine.faceIndex, 3);
    EXPECT_EQ(refine.refineType, "slim");

    const Native_OralEventArgs oral({&g_texture, 7, 9, g_name}, "2");
    // This class calls its texture OralTex and takes the face index as text, unlike the refine
    // arguments, where it is a number.
    EXPECT_EQ(oral.OralTex, &g_texture);
    EXPECT_EQ(oral.width, 7);
    EXPECT_EQ(oral.height, 9);
    EXPECT_EQ(oral.fileName, g_name);
    EXPECT_EQ(oral.faceIndex, "2");

    const Native_EditSpotEventArgs spot({&g_texture, 1, 2, nullptr});
    EXPECT_EQ(spot.texture, &g_texture);
    EXPECT_EQ(spot.width, 1);
    EXPECT_EQ(spot.height, 2);
    EXPECT_EQ(spot.fileName, nullptr);

    const orvik::EventArgs* base = &spot;  // every class is an event argument
    EXPECT_NE(dynamic_cast<const Native_EditSpotEventArgs*>(base), nullptr);
}

int g_called = 0;
void Retouched(void*, bool, bool) { ++g_called; }
void Refined(void*, int32_t, const char*) { ++g_called; }
void Oral(void*, const char*) { ++g_called; }
void Spotted(void*) { ++g_called; }

TEST(ZR_CallNativeUniversal, RequestsReturnWithoutCallingTheirCallbacks) {
    // Taken before the requests, so work queued earlier does not count against them.
    const std::size_t posted = orvik::MainThread::PendingCount();
    ZR_CallNativeUniversal::OnDeepRetouchStartProcess(nullptr, 8, 8, true, true, &Retouched);
    ZR_CallNativeUniversal::OnDeepFaceRefineStart(nullptr, 8, 8, 0, "eye", &Refined);
    ZR_CallNativeUniversal::onOralStart(nullptr, 8, 8, "[]", "0", "1", &Oral);
    ZR_CallNativeUniversal::OnSpotRemoveStartProcess(nullptr, 8, 8, nullptr, 8, 8, 0, "spot.png", &Spotted);
    EXPECT_EQ(orvik::MainThread::PendingCount(), posted) << "nothing is left to call back later";
    // Runs whatever is queued, so a callback that was merely postponed would raise g_called before
    // the last check.
    orvik::MainThread::RunPending();
    EXPECT_EQ(g_called, 0);
}

}  // namespace
}  // namespace call_native_universal_test
