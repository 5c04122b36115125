// The particle memory estimate (126 bytes per particle, a forced collection of 6 runtime
// collections above 600 MB, the released count cleared once subtracted) and the particle code's
// float-texture and vertex dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleMemoryManager.h"
#include "particles/ZRTextureExt.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/Runtime.h"
#include "support/ScratchFolder.h"

namespace memory_and_dumps_test {
namespace {

// Counts the runtime's collections while it lives; the counters start at 0.
class MemoryManagerTest : public ::testing::Test {
protected:
    // The two counters are static, so a value left by an earlier test would shift the estimate;
    // they are zeroed here and again in TearDown.
    void SetUp() override {
        ZRParticleMemoryManager::existsParticleCount = 0;
        ZRParticleMemoryManager::waitForGC = 0;
        // The lambda holds this fixture's address, so TearDown must remove the hook before the
        // fixture is destroyed.
        hook_ = orvik::Runtime::AddGCCollectHook([this] { ++collections; });
    }
    void TearDown() override {
        orvik::Runtime::RemoveGCCollectHook(hook_);
        ZRParticleMemoryManager::existsParticleCount = 0;
        ZRParticleMemoryManager::waitForGC = 0;
    }
    int collections = 0;

private:
    orvik::Runtime::HookId hook_ = 0;
};

TEST_F(MemoryManagerTest, CollectsAboveSixHundredMegabytesOnly) {
    struct Case {
        std::int32_t particles;
        bool collects;  // particles x 126 / 1,000,000 > 600
    };
    // 4761904 is the edge: x 126 gives 599.999904 MB, still not above 600, while one more particle
    // would give 600.00003. 4800000 gives 604.8 and 4700000 gives 592.2.
    for (const Case c : {Case{4800000, true}, Case{4700000, false}, Case{4761904, false}, Case{0, false}}) {
        // SetUp runs once per test, not once per case, so each round has to clear the counters and
        // the tally itself.
        ZRParticleMemoryManager::existsParticleCount = 0;
        ZRParticleMemoryManager::waitForGC = 0;
        collections = 0;
        ZRParticleMemoryManager::Allocated(c.particles);
        EXPECT_EQ(ZRParticleMemoryManager::CheckGC(), c.collects) << c.particles;
        EXPECT_EQ(collections, c.collects ? 6 : 0) << c.particles;
        EXPECT_EQ(ZRParticleMemoryManager::existsParticleCount, c.particles) << c.particles;  // nothing released
    }
    EXPECT_FLOAT_EQ(ZRParticleMemoryManager::Megabytes(4800000), 604.8f);
    EXPECT_FLOAT_EQ(ZRParticleMemoryManager::Megabytes(4700000), 592.2f);
}

// Released particles stay in existsParticleCount until a collection: the check sees all 4800000
// (604.8 MB) and collects, though 3800000 net would be 478.8 MB and would not. The collection then
// subtracts the 1000000 waiting.
TEST_F(MemoryManagerTest, ACollectionSubtractsTheReleasedParticlesOnce) {
    ZRParticleMemoryManager::Allocated(3000000);
    ZRParticleMemoryManager::Allocated(1800000);
    ZRParticleMemoryManager::Released(600000);
    ZRParticleMemoryManager::Released(400000);
    EXPECT_EQ(ZRParticleMemoryManager::waitForGC, 1000000);
    ASSERT_TRUE(ZRParticleMemoryManager::CheckGC());
    EXPECT_EQ(ZRParticleMemoryManager::existsParticleCount, 3800000);
    EXPECT_EQ(ZRParticleMemoryManager::waitForGC, 0);

    // Above the limit again with nothing released since: nothing more is subtracted.
    ZRParticleMemoryManager::Allocated(1000000);
    ASSERT_TRUE(ZRParticleMemoryManager::CheckGC());
    EXPECT_EQ(ZRParticleMemoryManager::existsParticleCount, 4800000);
    // Two forced collections of 6 runtime collections each.
    EXPECT_EQ(collections, 12);
}

// With a count of 0 the estimate is 0 MB, so CheckGC would not collect here; CallGC skips that
// threshold.
TEST_F(MemoryManagerTest, AnOutsideCallForcesACollectionWhateverTheCount) {
    ZRParticleMemoryManager::CallGC();
    EXPECT_EQ(collections, 6);
    EXPECT_EQ(ZRParticleMemoryManager::existsParticleCount, 0);
}

// ---- dumps ----

TEST(ParticleDumps, FloatDataTextBreaksLinesPerRowAndWritesTheAskedChannels) {
    // A 2 x 2 image in storage order: row 0 then row 1.
    const float px[] = {0.5f, 0.25f, 1, 1,  0.125f, 2, 3, 4,  -1, 0, 0.75f, 0,  0.1f, 0.2f, 0.3f, 0.4f};
    struct Case {
        int channels;
        const char* text;
    };
    const Case cases[] = {
        {1, "\n0-0=0.5;0-1=0.125;\n1-0=-1;1-1=0.1;"},
        {2, "\n0-0=0.5,0.25;0-1=0.125,2;\n1-0=-1,0;1-1=0.1,0.2;"},
        {3, "\n0-0=0.5,0.25,1;0-1=0.125,2,3;\n1-0=-1,0,0.75;1-1=0.1,0.2,0.3;"},
        {4, "\n0-0=0.5,0.25,1,1;0-1=0.125,2,3,4;\n1-0=-1,0,0.75,0;1-1=0.1,0.2,0.3,0.4;"},
        {0, "\n\n"},
        {5, "\n\n"},
    };
    // Each label is row-column, so 0-1 is the second pixel of row 0, starting at px[4]. A break
    // comes before each row, and channel counts outside 1 to 4 still write the two breaks but no
    // pixels.
    for (const auto& c : cases) EXPECT_EQ(ZRTextureExt::FloatDataText(px, 2, 2, c.channels), c.text) << c.channels;
    // One row of four pixels: one line break only.
    EXPECT_EQ(ZRTextureExt::FloatDataText(px, 4, 1, 1), "\n0-0=0.5;0-1=0.125;0-2=-1;0-3=0.1;");
    // No rows means no breaks either, so the text is empty.
    EXPECT_EQ(ZRTextureExt::FloatDataText(px, 0, 0, 1), "");
}

// Binary mode keeps line breaks untranslated for the exact comparisons. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Switches the dumps on into a scratch folder while it lives.
class DumpFolder {
public:
    // The old path and switch are copied before the body overwrites them. folder_ is declared
    // first, so it exists by the time its path is taken.
    DumpFolder() : saved_(IOExtension::BasePath), savedSwitch_(IOExtension::EnableSave) {
        IOExtension::BasePath = folder_.path().string();
        IOExtension::EnableSave = true;
    }
    // The settings are restored before the members are destroyed, so BasePath stops naming the
    // scratch folder while folder_ still exists.
    ~DumpFolder() {
        IOExtension::BasePath = saved_;
        IOExtension::EnableSave = savedSwitch_;
    }
    // Resolves through the current document root, so the path is meant for use while this object
    // lives.
    std::filesystem::path File(const std::string& name) const {
        return std::filesystem::path(IOExtension::GetDocumentRoot()) / name;
    }

private:
    orvik::testing_support::ScratchFolder folder_{"particle-dumps"};
    std::string saved_;
    bool savedSwitch_;
};

TEST(ParticleDumps, ARenderTargetIsDumpedAsFloatsOnlyWhileDumpsAreOn) {
    auto target = orvik::gpu::RenderTexture::Make(2, 2, 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
    target->Create();
    orvik::gpu::CommandBuffer fill("fill");
    fill.SetRenderTarget(target);
    // These components are exact in binary, so they print as short decimals without rounding
    // noise.
    fill.ClearRenderTarget(false, true, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f));
    fill.Execute();

    DumpFolder dumps;
    // DumpFolder has just switched dumps on; this turns them off again to show that the call then
    // writes no file.
    IOExtension::EnableSave = false;
    ZRTextureExt::SaveTextureFloatDataToDocument(target, "rt", 2);
    EXPECT_FALSE(std::filesystem::exists(dumps.File("rt.txt")));

    IOExtension::EnableSave = true;
    ZRTextureExt::SaveTextureFloatDataToDocument(target, "rt", 4);
    ZRTextureExt::SaveTextureFloatDataToDocument(target, "rt", 2);  // replaces the first
    // An exact match shows that nothing of the longer four-channel dump remains: neither appended
    // text nor a leftover tail.
    EXPECT_EQ(ReadAll(dumps.File("rt.txt")), "\n0-0=0.25,0.5;0-1=0.25,0.5;\n1-0=0.25,0.5;1-1=0.25,0.5;");
}

TEST(ParticleDumps, VerticesAreDumpedOnePerLine) {
    auto mesh = orvik::gpu::Mesh::Create();
    // 0.1f and 1e-3f have no exact binary form; the expected text wants them in short decimal
    // form, and whole numbers without a fraction.
    mesh->SetVertices({orvik::Vector3(1, -2.5f, 0), orvik::Vector3(0.1f, 3, 1e-3f)});
    DumpFolder dumps;
    ZRTextureExt::SaveVerticles(*mesh, "mesh.log");
    EXPECT_EQ(ReadAll(dumps.File("mesh.log")), "{\"x\":1,\"y\":-2.5,\"z\":0}\n{\"x\":0.1,\"y\":3,\"z\":0.001}\n");
}

}  // namespace
}  // namespace memory_and_dumps_test
