// Bridge textures: the registry keyed by GL name, the names it gives, releasing, clean-up, the
// host's creation callback, and copying a host texture (or a transparent stand-in) into one.
#include <gtest/gtest.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <iomanip>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/bridge/ZRBridgeTextureManager.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "support/ErrorLogCapture.h"
#include "support/TaskAwait.h"

namespace bridge_texture_test {
namespace {

using ZRCoreRender::ZRBridgeTexture;
using ZRCoreRender::ZRBridgeTextureDescriptionExtension;
using ZRCoreRender::ZRBridgeTextureExtension;
using ZRCoreRender::ZRBridgeTextureManager;
using Description = orvik::host::ZRBridgeTextureDescription;

// Upper-case hexadecimal with at least 8 digits, written independently of the code under test.
std::string Hex8(std::intptr_t v) {
    std::ostringstream s;
    // The width is a minimum and zeros fill it up: 255 gives 000000FF and 0 gives 00000000, while
    // a longer value keeps its digits.
    s << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << static_cast<std::uintptr_t>(v);
    return s.str();
}

// A texture as a host would hand it over: an RGBA8 texture with distinct known pixels.
struct HostTexture {
    // Owns the GPU texture. A description carries just its number, so this object must live as
    // long as a description made from it is in use.
    std::shared_ptr<orvik::gpu::Texture2D> texture;
    std::vector<std::uint8_t> pixels;
    Description description() const {
        return {static_cast<std::uint64_t>(texture->GetNativeTexturePtr()), texture->width(), texture->height()};
    }
};

HostTexture MakeHostTexture(int w, int h) {
    HostTexture host;
    host.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // Each value is 37 more than the one before, modulo 256: 11, 48, 85 and so on. As 37 is odd,
    // the first 256 bytes all differ, so in the 60 bytes of a 5x3 texture a swapped row, pixel or
    // channel would show.
    for (std::size_t i = 0; i < host.pixels.size(); ++i) host.pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    host.texture = orvik::gpu::Texture2D::Create(w, h, orvik::gpu::TextureFormat::RGBA32, "host texture");
    host.texture->LoadRawTextureData(host.pixels);
    host.texture->Apply();
    return host;
}

// The manager is one shared instance, and names come from its entry count. An entry left over from
// another test would shift the numbers expected here, such as "ZRBridgeTexture1".
class BridgeTextures : public ::testing::Test {
protected:
    // Every test starts from a new, empty manager and leaves none behind.
    void SetUp() override { orvik::testing_support::Await(ZRBridgeTextureManager::Release()); }
    void TearDown() override { orvik::testing_support::Await(ZRBridgeTextureManager::Release()); }

    // Asks for the instance anew at each call, because Release replaces it; a kept pointer would
    // still mean the old manager.
    static std::shared_ptr<ZRBridgeTextureManager> Manager() { return ZRBridgeTextureManager::Instance(); }
    // Goes the whole way round: texture to description to registry lookup, and then compares the
    // object. A released texture has handle 0 and so is not found.
    static bool IsRegistered(const std::shared_ptr<ZRBridgeTexture>& t) {
        return Manager()->BridgeTextureDescriptionToBridgeTexture(
                   ZRBridgeTextureExtension::ToBridgeTextureDescription(*t)) == t;
    }
    // Release frees the GPU memory and sets the handle to 0, but the object stays valid for
    // whoever still holds it.
    static void ExpectReleased(const ZRBridgeTexture& t) {
        EXPECT_EQ(t.texturePtr(), 0) << t.name();
        EXPECT_FALSE(t.IsCreated()) << t.name();
    }
};

TEST_F(BridgeTextures, ANewTextureIsCreatedAtOnceAndNamedAfterTheRegistrysCount) {
    auto first = Manager()->GetBridgeTexture(640, 360);
    // The number is the count of registered textures including the new one, here 0 + 1.
    EXPECT_EQ(first->name(), "ZRBridgeTexture1 640x360");
    EXPECT_EQ(first->width(), 640);
    EXPECT_EQ(first->height(), 360);
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(first->format(), orvik::gpu::RenderTextureFormat::Default);
    ASSERT_TRUE(first->IsCreated());
    EXPECT_NE(first->texturePtr(), 0);
    EXPECT_EQ(first->texturePtr(), first->GetNativeTexturePtr());
    EXPECT_TRUE(IsRegistered(first));

    auto second = Manager()->GetBridgeTexture(8, 4);
    EXPECT_EQ(second->name(), "ZRBridgeTexture2 8x4");
    EXPECT_NE(second->texturePtr(), first->texturePtr());
    // After one of two is released the count is 1 again, so the next one is numbered 2 again.
    Manager()->ReleaseBridgeTexture(first);
    auto third = Manager()->GetBridgeTexture(16, 16);
    // The second texture still carries number 2, so names can repeat. The GL handle is what
    // identifies a texture.
    EXPECT_EQ(third->name(), "ZRBridgeTexture2 16x16");
    EXPECT_EQ(Manager()->Count(), 2u);
}

TEST_F(BridgeTextures, ToStringShowsTheHandleInHexAndTheName) {
    // Make does not go through the manager, so the texture gets the plain default name and no
    // registry entry.
    auto plain = ZRBridgeTexture::Make(4, 4);
    EXPECT_EQ(plain->name(), "ZRBridgeTexture");
    EXPECT_EQ(plain->ToString(), "ZRBridgeTexture ptr:" + Hex8(plain->texturePtr()) + " name:ZRBridgeTexture");
    auto named = Manager()->GetBridgeTexture(2, 2);
    // Kept because destroying the texture sets its handle to 0.
    const std::intptr_t handle = named->texturePtr();
    EXPECT_EQ(named->ToString(), "ZRBridgeTexture ptr:" + Hex8(handle) + " name:ZRBridgeTexture1 2x2");
    named->DestroyImmediate(true);
    EXPECT_EQ(named->ToString(), "ZRBridgeTexture ptr:00000000 name:ZRBridgeTexture1 2x2");
}

TEST_F(BridgeTextures, TheDescriptionOfATextureIsItsHandleAndSize) {
    auto t = Manager()->GetBridgeTexture(12, 7);
    const Description d = ZRBridgeTextureExtension::ToBridgeTextureDescription(*t);
    EXPECT_EQ(d.texture, static_cast<std::uint64_t>(t->texturePtr()));
    EXPECT_EQ(d.width, 12);
    EXPECT_EQ(d.height, 7);
    EXPECT_EQ(Manager()->BridgeTextureDescriptionToBridgeTexture(d), t);
    // The size is right but the handle is unknown: the lookup goes by handle.
    EXPECT_EQ(Manager()->BridgeTextureDescriptionToBridgeTexture({d.texture + 1000, 12, 7}), nullptr);
    EXPECT_EQ(Manager()->BridgeTextureDescriptionToBridgeTexture({}), nullptr);
}

TEST_F(BridgeTextures, ReleasingTwiceReleasesOnce) {
    auto a = Manager()->GetBridgeTexture(4, 4);
    auto b = Manager()->GetBridgeTexture(4, 4);
    // Taken while the handle is still set. A description made after the release would carry 0 and
    // could not show that the old handle was removed.
    const Description aWas = ZRBridgeTextureExtension::ToBridgeTextureDescription(*a);
    Manager()->ReleaseBridgeTexture(a);
    ExpectReleased(*a);
    EXPECT_EQ(Manager()->BridgeTextureDescriptionToBridgeTexture(aWas), nullptr);
    EXPECT_EQ(Manager()->Count(), 1u);
    // The second call finds no entry (texturePtr is 0 now): b, the other entry, is untouched.
    Manager()->ReleaseBridgeTexture(a);
    // Takes the route through the manager for an already released texture, which must change
    // nothing either.
    a->DestroyImmediate(true);
    EXPECT_EQ(Manager()->Count(), 1u);
    EXPECT_TRUE(b->IsCreated());
    EXPECT_TRUE(IsRegistered(b));
    // DestroyImmediate(true) goes through the manager.
    b->DestroyImmediate(true);
    ExpectReleased(*b);
    EXPECT_EQ(Manager()->Count(), 0u);
    // Null is accepted and ignored.
    Manager()->ReleaseBridgeTexture(nullptr);
}

// Releasing goes by registry entry: what the registry does not hold, it does not free. Both ways
// to ask for it are tried here.
TEST_F(BridgeTextures, ATextureTheRegistryDoesNotHoldKeepsItsMemory) {
    auto loose = ZRBridgeTexture::Make(4, 4, "loose");
    const std::intptr_t handle = loose->texturePtr();
    loose->DestroyImmediate(true);
    Manager()->ReleaseBridgeTexture(loose);
    EXPECT_TRUE(loose->IsCreated());
    EXPECT_EQ(loose->texturePtr(), handle);
}

TEST_F(BridgeTextures, DestroyWithoutTheManagerLeavesTheRegistryAlone) {
    auto t = Manager()->GetBridgeTexture(4, 4);
    const Description was = ZRBridgeTextureExtension::ToBridgeTextureDescription(*t);
    // With false the GPU memory is freed and the handle becomes 0, but the entry stays under the
    // old handle. The saved description therefore still finds the object, although it is no longer
    // created.
    t->DestroyImmediate(false);
    ExpectReleased(*t);
    EXPECT_EQ(Manager()->Count(), 1u);
    EXPECT_EQ(Manager()->BridgeTextureDescriptionToBridgeTexture(was), t);
}

TEST_F(BridgeTextures, ASecondTextureUnderAHeldHandleFailsAndStaysUnregistered) {
    // A device restart leaves the registry's entries under GL names that the new context hands out
    // again from the start: one of the next textures gets the stale entry's name.
    auto stale = Manager()->GetBridgeTexture(4, 4);
    const std::intptr_t handle = stale->texturePtr();
    // The restart throws away the GL context while the manager keeps its dictionary.
    orvik::gpu::GpuDevice::Instance().Shutdown();
    orvik::gpu::GpuDevice::Instance().Initialize();
    std::vector<std::shared_ptr<ZRBridgeTexture>> made;
    bool refused = false;
    // Creates textures until GL gives out the stale handle. The 16 extra rounds leave room for
    // names that other objects take, and the bound ends the loop if the handle does not come up.
    for (std::intptr_t i = 0; i < handle + 16 && !refused; ++i) {
        try {
            // Keeping the textures holds their GL names in use, so each round gets a new one.
            made.push_back(Manager()->GetBridgeTexture(4, 4));
        } catch (const std::invalid_argument& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("ptr:" + Hex8(handle)), std::string::npos) << e.what();
            // This is the name of the texture already holding the handle. The new ones are
            // numbered from 2 because the stale entry counts, so the text cannot come from the
            // refused one.
            EXPECT_NE(std::string(e.what()).find("ZRBridgeTexture1 4x4"), std::string::npos) << e.what();
        }
    }
    ASSERT_TRUE(refused) << "no new texture got the held handle " << handle;
    // The stale entry plus the textures that were accepted; the refused one left nothing in the
    // dictionary.
    EXPECT_EQ(Manager()->Count(), 1 + made.size());
    EXPECT_EQ(Manager()->bridgeTextureDict().at(handle), stale);
    for (const auto& t : made) {
        EXPECT_NE(t->texturePtr(), handle);
        EXPECT_TRUE(IsRegistered(t));
    }
    // The refused texture went with its GPU memory: its name is free in the new context.
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(handle)), GL_FALSE);
}

TEST_F(BridgeTextures, CleanupReleasesEveryTextureAndTheNumberingStartsAgain) {
    auto a = Manager()->GetBridgeTexture(4, 4);
    auto b = Manager()->GetBridgeTexture(6, 2);
    // Keeps the old manager alive past its release, to show that it was emptied and not just
    // dropped. It also means the new instance cannot land at the same address, which the
    // comparison below relies on.
    auto old = Manager();
    orvik::testing_support::Await(ZRBridgeTextureManager::Release());
    EXPECT_FALSE(ZRBridgeTextureManager::HasInstance());
    EXPECT_EQ(old->Count(), 0u);
    ExpectReleased(*a);
    ExpectReleased(*b);
    EXPECT_EQ(a->width(), 4);  // still a valid object
    EXPECT_NE(Manager(), old);
    EXPECT_EQ(Manager()->Count(), 0u);
    EXPECT_EQ(Manager()->GetBridgeTexture(3, 3)->name(), "ZRBridgeTexture1 3x3");
    // Cleanup of the instance itself does the same.
    orvik::testing_support::Await(Manager()->Cleanup());
    EXPECT_EQ(Manager()->Count(), 0u);
    // The 3x3 texture made above was released by the clean-up, so the count was back at 0 and the
    // number is 1 again.
    EXPECT_EQ(Manager()->GetBridgeTexture(3, 3)->name(), "ZRBridgeTexture1 3x3");
}

TEST_F(BridgeTextures, TheHostsCreationCallbackAnswersARegisteredTexture) {
    // Assigning to the host's function type makes the compiler check that the signature fits.
    const orvik::host::CreateBridgeTextureFunc create = &ZRBridgeTextureManager::OnZRBridgeTextureManagerCreateTexture;
    const Description d = create(64, 32);
    EXPECT_EQ(d.width, 64);
    EXPECT_EQ(d.height, 32);
    // The host receives just a handle and a size. The registry entry is what keeps the texture
    // alive after the callback returns.
    auto t = Manager()->BridgeTextureDescriptionToBridgeTexture(d);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "ZRBridgeTexture1 64x32");
    EXPECT_EQ(d.texture, static_cast<std::uint64_t>(t->texturePtr()));

    // A texture that cannot be made fails no further than the callback: logged, all zero, nothing registered.
    orvik::testing_support::ErrorLogCapture errors;
    // A width of 0 cannot be created. The host gets an ordinary return value instead of an
    // exception, and handle 0 tells it that there is no texture.
    const Description bad = create(0, 32);
    EXPECT_EQ(bad.texture, 0u);
    EXPECT_EQ(bad.width, 0);
    EXPECT_EQ(bad.height, 0);
    EXPECT_EQ(Manager()->Count(), 1u);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("OnZRBridgeTextureManagerCreateTexture(0, 32)"), std::string::npos) << errors.lines[0];
}

TEST_F(BridgeTextures, AHostTextureArrivesPixelForPixel) {
    const HostTexture host = MakeHostTexture(5, 3);
    auto bridge = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(host.description(), false);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->width(), 5);
    EXPECT_EQ(bridge->height(), 3);
    EXPECT_EQ(bridge->name(), "ZRBridgeTexture1 5x3");
    EXPECT_TRUE(IsRegistered(bridge));
    // The bridge has a GL texture of its own: the pixels are copied, not shared.
    EXPECT_NE(bridge->texturePtr(), host.texture->GetNativeTexturePtr());
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*bridge), host.pixels);
    // The host's texture is only read: still there with its pixels.
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(host.texture->GetNativeTexturePtr())), GL_TRUE);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*host.texture), host.pixels);
}

TEST_F(BridgeTextures, AnInvalidDescriptionGivesATransparentStandInOrNothing) {
    const HostTexture host = MakeHostTexture(4, 4);
    const std::uint64_t handle = host.description().texture;
    // The first two have a real handle, so the size alone makes them invalid; the last has a good
    // size and no handle.
    const std::vector<std::pair<const char*, Description>> invalid = {
        {"0 x 720", {handle, 0, 720}},
        {"negative height", {handle, 4, -1}},
        {"zero handle", {0, 4, 4}},
    };
    // 2 x 2 pixels of 4 bytes each: 16 zero bytes, alpha included.
    const std::vector<std::uint8_t> transparent(2 * 2 * 4, 0);
    for (const auto& [what, d] : invalid) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ZRBridgeTextureDescriptionExtension::ToBridgeTexture(d, false), nullptr);
        EXPECT_EQ(Manager()->Count(), 0u);

        auto standIn = ZRBridgeTextureDescriptionExtension::ToBridgeTexture(d, true);
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->width(), 2);
        EXPECT_EQ(standIn->height(), 2);
        EXPECT_EQ(standIn->name(), "ZRBridgeTexture1 2x2");
        EXPECT_TRUE(IsRegistered(standIn));
        EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*standIn), transparent);
        Manager()->ReleaseBridgeTexture(standIn);
    }
}

TEST_F(BridgeTextures, AHandleThatNamesNoTextureFailsBeforeAnythingIsRegistered) {
    auto probe = ZRBridgeTexture::Make(2, 2);
    // Well beyond the name just given out, and checked on the next line, so the failure below does
    // come from an unknown name.
    const auto unused = static_cast<std::uint64_t>(probe->texturePtr()) + 4096;
    ASSERT_EQ(glIsTexture(static_cast<GLuint>(unused)), GL_FALSE);
    EXPECT_THROW(ZRBridgeTextureDescriptionExtension::ToBridgeTexture({unused, 4, 4}, true), orvik::gpu::GpuError);
    // The probe came from Make and is not counted, so 0 means that the failed call left no
    // half-made entry behind.
    EXPECT_EQ(Manager()->Count(), 0u);
}

}  // namespace
}  // namespace bridge_texture_test
