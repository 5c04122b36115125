// The earlier cube-file readers: ConvertCube64_org (synchronous) and ConvertCube64Async
// (identity image from the resource root, mapped on worker threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "curves/colour/CubeFileHelper.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "platform/tasks/MainThread.h"
#include "support/ScratchFolder.h"

namespace cube_file_org_test {
namespace {

using orvik::gpu::Texture2D;
using ZRCoreRender::Curve::CubeFileHelper;
namespace fs = std::filesystem;

// Side length both readers give with the default identity image; a test that installs its own
// image gets that image's size from the threaded reader.
constexpr int kLut = CubeFileHelper::kLutSize;

// The identity 2 x 2 x 2 lattice, red fastest.
const char* const kIdentity2 = "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
// The inverting 2 x 2 x 2 lattice: entry (r, g, b) = (1 - r, 1 - g, 1 - b).
const char* const kInvert2 = "1 1 1\n0 1 1\n1 0 1\n0 0 1\n1 1 0\n0 1 0\n1 0 0\n0 0 0\n";

std::string Lines(const std::string& line, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += line + "\n";
    return out;
}

// The resource root and the bound main thread are shared by the whole process, so the fixture puts
// both back after each test.
class CubeFilesOrg : public ::testing::Test {
protected:
    void SetUp() override { savedRoot_ = orvik::Resources::Root(); }
    void TearDown() override {
        // A test that leaves early on a failed ASSERT may still have a continuation queued and the
        // thread bound. Both are dropped here, or RunAsync in the next test would no longer finish
        // before it returns.
        orvik::MainThread::DiscardPending();
        orvik::MainThread::Unbind();
        orvik::Resources::SetRoot(savedRoot_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        // The stream is a temporary, closed and flushed at the end of this statement, so the
        // readers see the whole text. Binary mode keeps '\r' and '\n' as given, and reusing a name
        // replaces the old file.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A resource root whose identity image is `image`.
    void UseIdentityImage(const orvik::Image& image) {
        const fs::path root = dir_ / "res";
        // The resource name has no extension; the file under the root needs ".png". TearDown
        // switches back to the saved root.
        orvik::WritePNG(root / (std::string(CubeFileHelper::kIdentityResource) + ".png"), image);
        orvik::Resources::SetRoot(root);
    }
    // Called off a bound main thread the threaded reader finishes before returning.
    static std::shared_ptr<Texture2D> RunAsync(const std::string& path) {
        auto task = CubeFileHelper::ConvertCube64Async(path);
        EXPECT_TRUE(task.IsCompleted());
        // A faulted task rethrows here, so a test that expected success fails with the reader's
        // own message; a missing cube file comes back as null.
        return task.GetResult();
    }
    // Expected bytes from the third reader, ConvertCube64. Only the raw bytes are comparable,
    // since its texture is filtered bilinearly and the textures tested here use point filtering.
    static std::vector<uint8_t> Reference(const std::string& path) {
        auto tex = CubeFileHelper::ConvertCube64(path);
        // ConvertCube64 reports a bad file by returning null, which is turned into an exception so
        // that no test compares against nothing.
        if (!tex) throw std::runtime_error("reference conversion failed for " + path);
        return tex->GetRawTextureData();
    }
    orvik::testing_support::ScratchFolder scratch_{"cube-org"};
    // Refers into scratch_ and so has to be declared after it: members are initialised in the
    // order of declaration.
    const fs::path& dir_ = scratch_.path();
    fs::path savedRoot_;
};

void ExpectLookupTexture(const std::shared_ptr<Texture2D>& tex, int width, int height) {
    // ASSERT leaves only this helper, before the checks below would dereference null; the calling
    // test carries on.
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->name(), "CubeToLut64");
    EXPECT_EQ(tex->width(), width);
    EXPECT_EQ(tex->height(), height);
    EXPECT_EQ(tex->format(), orvik::gpu::TextureFormat::RGBA32);
    EXPECT_EQ(tex->filterMode(), orvik::gpu::FilterMode::Point);
}

// No identity image is installed, so the threaded reader maps the one from the saved root. Equal
// bytes therefore also show that this image agrees with the identity the reference reader uses.
TEST_F(CubeFilesOrg, BothReadersReproduceTheIdentityImage) {
    const std::string path = Write("id2.cube", std::string("TITLE \"id\"\nLUT_3D_SIZE 2\n") + kIdentity2);
    const std::vector<uint8_t> reference = Reference(path);

    auto org = CubeFileHelper::ConvertCube64_org(path);
    ExpectLookupTexture(org, kLut, kLut);
    EXPECT_EQ(org->GetRawTextureData(), reference);

    auto async = RunAsync(path);
    ExpectLookupTexture(async, kLut, kLut);
    EXPECT_EQ(async->GetRawTextureData(), reference);
}

TEST_F(CubeFilesOrg, OnTheMainThreadTheAsyncReaderResumesThroughTheQueue) {
    // The inverting lattice changes the image, so an identity image handed back unmapped could not
    // pass.
    const std::string path = Write("inv.cube", std::string("LUT_3D_SIZE 2\n") + kInvert2);
    const std::vector<uint8_t> reference = Reference(path);
    // Bound only now, because the binding decides how the threaded reader completes: unbound it
    // finishes inside the call, bound it needs RunPending on this thread.
    orvik::MainThread::Bind();
    auto task = CubeFileHelper::ConvertCube64Async(path);
    // The workers' completion is posted to this thread; drain until it arrives.
    for (int i = 0; i < 20000 && !task.IsCompleted(); ++i) {
        orvik::MainThread::RunPending();
        if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.IsCompleted());
    ExpectLookupTexture(task.GetResult(), kLut, kLut);
    // Reading the result a second time is allowed: the task keeps its texture.
    EXPECT_EQ(task.GetResult()->GetRawTextureData(), reference);
}

TEST_F(CubeFilesOrg, DataStartIsTheFirstTripleWithinThirtyLinesElseLineTwenty) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // nullptr: reads as the identity
    };
    const Case cases[] = {
        {"triple after a short header", "# comment\nDOMAIN_MIN 0 0 0\nLUT_3D_SIZE 2\n" + std::string(kIdentity2), nullptr},
        {"triple at line 26", Lines("# c", 20) + "LUT_3D_SIZE 2\n" + Lines("# c", 4) + kIdentity2, nullptr},
        {"triple at line 30, the last searched", "LUT_3D_SIZE 2\n" + Lines("# c", 28) + kIdentity2, nullptr},
        {"triple at line 31 is not searched", "LUT_3D_SIZE 2\n" + Lines("# c", 29) + kIdentity2,
         "line 21 does not hold three numbers"},
        {"size line after 30 lines is not seen", Lines("# c", 30) + "LUT_3D_SIZE 2\n" + kIdentity2,
         "line 21 does not hold three numbers"},
        {"short file without triple", "LUT_3D_SIZE 2\n# nothing\n", "lattice entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("start.cube", c.text);
        if (c.error == nullptr) {
            auto tex = CubeFileHelper::ConvertCube64_org(path);
            ASSERT_TRUE(tex);
            // Same lattice behind a one-line header: the position of the data must not change the
            // result. It gets its own file name because start.cube is read again just below.
            const std::vector<uint8_t> reference = Reference(Write("ref.cube", std::string("LUT_3D_SIZE 2\n") + kIdentity2));
            EXPECT_EQ(tex->GetRawTextureData(), reference);
            EXPECT_EQ(RunAsync(path)->GetRawTextureData(), reference);
        } else {
            try {
                CubeFileHelper::ConvertCube64_org(path);
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
                // The message has to name the file as well as the cause.
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
            // The call itself does not throw; the error is kept in the finished task and comes out
            // of GetResult.
            auto task = CubeFileHelper::ConvertCube64Async(path);
            ASSERT_TRUE(task.IsCompleted());
            EXPECT_TRUE(task.IsFaulted());
            EXPECT_THROW(task.GetResult(), std::runtime_error);
        }
    }
}

TEST_F(CubeFilesOrg, DefaultDataStartIsLineTwentyForTheThreadedReader) {
    // A white identity image reads only the last lattice point: with N = 3 that is entry 26,
    // line 20 + 26 = 46, beyond the searched lines; the 30 searched lines hold no triple.
    orvik::Image white(4, 2, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t{255});
    UseIdentityImage(white);
    // Counting from 0, the size line is index 0 and the headers are 1 to 45, which puts the triple
    // at 46. The last entry is 2 + 2 * 3 + 2 * 9 = 26, and 20 + 26 = 46. The header lines standing
    // where the other entries would be do no harm, as white never needs them.
    std::string text = "LUT_3D_SIZE 3\n" + Lines("# header", 45) + "0.2 0.4 0.6\n";
    auto tex = RunAsync(Write("white.cube", text));
    ExpectLookupTexture(tex, 4, 2);
    const std::vector<uint8_t>& raw = tex->GetRawTextureData();
    for (size_t p = 0; p < raw.size(); p += 4) {
        // 0.2 * 255 = 51, and likewise 0.4 gives 102 and 0.6 gives 153.
        EXPECT_EQ(raw[p + 0], 51) << p;
        EXPECT_EQ(raw[p + 1], 102) << p;
        EXPECT_EQ(raw[p + 2], 153) << p;
        EXPECT_EQ(raw[p + 3], 255) << p;
    }
    // One line less and the last lattice point is past the end of the file.
    text = "LUT_3D_SIZE 3\n" + Lines("# header", 44) + "0.2 0.4 0.6\n";
    auto task = CubeFileHelper::ConvertCube64Async(Write("short.cube", text));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), std::runtime_error);
}

TEST_F(CubeFilesOrg, EveryTexelOfAnOddSizedIdentityImageIsMapped) {
    // 7 x 3 = 21 texels: the four ranges are 5, 5, 5 and 6 texels.
    orvik::Image image(7, 3, 4);
    // The standard fixes the output of mt19937 for a given seed, so a failure repeats with the
    // same pixels.
    std::mt19937 rng(7);
    for (uint8_t& v : image.pixels) v = static_cast<uint8_t>(rng() & 0xFF);
    UseIdentityImage(image);

    auto same = RunAsync(Write("id.cube", std::string("LUT_3D_SIZE 2\n") + kIdentity2));
    ExpectLookupTexture(same, 7, 3);
    // The inverted run tells mapping from copying: a texel left as in the source would pass the
    // identity check but not 255 - v.
    auto inverted = RunAsync(Write("inv.cube", std::string("LUT_3D_SIZE 2\n") + kInvert2));
    ExpectLookupTexture(inverted, 7, 3);
    const std::vector<uint8_t>& a = same->GetRawTextureData();
    const std::vector<uint8_t>& b = inverted->GetRawTextureData();
    // Both sides have four bytes per pixel, so the sizes must match; this also guards the indexing
    // below.
    ASSERT_EQ(a.size(), image.pixels.size());
    ASSERT_EQ(b.size(), image.pixels.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint8_t* src = image.at(x, y);  // PNG rows top-down, texture rows bottom-up
            // The top-left pixel (0, 0) is found in texture row 2, at byte (2 * 7 + 0) * 4 = 56.
            const size_t t = (static_cast<size_t>(2 - y) * 7 + static_cast<size_t>(x)) * 4;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(a[t + k], src[k]) << x << "," << y << " channel " << k;
                EXPECT_EQ(b[t + k], 255 - src[k]) << x << "," << y << " channel " << k;
            }
            // The source alpha is random too, so 255 shows that it is not carried over.
            EXPECT_EQ(a[t + 3], 255);
            EXPECT_EQ(b[t + 3], 255);
        }
}

TEST_F(CubeFilesOrg, LinesThatAreNotThreeNumbersFailTheSynchronousReader) {
    // Each differs from a plain triple in one way, such as a doubled or trailing space, a comma,
    // tabs, a wrong count or an unfinished exponent. The empty line fails as well: entries are
    // found by their distance from the data start, so no line can be skipped, whereas ParseCube
    // passes over blank ones.
    const char* const badLines[] = {"1 0  1", "1 0 1 ", "1,0 0 1", "1\t0\t1", "1 0", "1 0 1 0", "a b c", "", "1 0 1e"};
    for (const char* bad : badLines) {
        SCOPED_TRACE(std::string("line '") + bad + "'");
        // The bad line replaces the fifth entry (file line 6).
        std::string text = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n" + std::string(bad) + "\n1 0 1\n0 1 1\n1 1 1\n";
        const std::string path = Write("bad.cube", text);
        try {
            CubeFileHelper::ConvertCube64_org(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 6 does not hold three numbers"), std::string::npos) << e.what();
        }
        // The threaded reader parses the corners it needs; texel (0, 0, 1) needs this one.
        auto task = CubeFileHelper::ConvertCube64Async(path);
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.GetResult();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 6 does not hold three numbers"), std::string::npos) << e.what();
        }
    }
}

TEST_F(CubeFilesOrg, BadLatticesFailBothReaders) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // 2000000000 fits an int but its cube does not fit 64 bits. 2.5 is refused rather than cut to
    // 2, and a size line without a number does not fall back to 32; only a file with no size line
    // does. Size 3 needs entries up to 26 and size 32 up to 32767, but the file has 8.
    const Case cases[] = {
        {"size 0", "LUT_3D_SIZE 0\n" + std::string(kIdentity2), "lattice size 0"},
        {"negative size", "LUT_3D_SIZE -3\n" + std::string(kIdentity2), "lattice size -3"},
        {"size too large to index", "LUT_3D_SIZE 2000000000\n" + std::string(kIdentity2), "lattice size 2000000000"},
        {"size not an integer", "LUT_3D_SIZE 2.5\n" + std::string(kIdentity2), "line 1 has no integer lattice size"},
        {"size missing", "LUT_3D_SIZE\n" + std::string(kIdentity2), "line 1 has no integer lattice size"},
        {"fewer entries than the lattice", "LUT_3D_SIZE 3\n" + std::string(kIdentity2), "lattice entry"},
        {"default size 32 with 8 entries", std::string(kIdentity2), "lattice entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("lattice.cube", c.text);
        try {
            CubeFileHelper::ConvertCube64_org(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // The threaded reader must give the same reason as the synchronous one, through its task.
        auto task = CubeFileHelper::ConvertCube64Async(path);
        ASSERT_TRUE(task.IsCompleted());
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.GetResult();
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(CubeFilesOrg, MissingFiles) {
    const std::string missing = (dir_ / "nope.cube").string();
    auto task = CubeFileHelper::ConvertCube64Async(missing);
    ASSERT_TRUE(task.IsCompleted());
    // Here the readers differ: for a missing file the threaded one succeeds with null and the
    // synchronous one throws.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.GetResult(), nullptr);
    EXPECT_EQ(RunAsync(""), nullptr);
    EXPECT_THROW(CubeFileHelper::ConvertCube64_org(missing), orvik::ResourceError);
}

TEST_F(CubeFilesOrg, MissingIdentityResourceFaultsTheThreadedReader) {
    // This folder is never created. The cube file is valid, so the fault can only come from
    // loading the identity image; unlike a missing cube file, that is an error and not a null
    // result.
    orvik::Resources::SetRoot(dir_ / "empty-root");
    auto task = CubeFileHelper::ConvertCube64Async(Write("id.cube", std::string("LUT_3D_SIZE 2\n") + kIdentity2));
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.GetResult(), orvik::ResourceError);
}

TEST_F(CubeFilesOrg, TruncatedAndCorruptFilesNeverCrash) {
    // A small identity image keeps the threaded reader's share of the loop cheap.
    orvik::Image image(9, 5, 3);
    std::mt19937 rng(42);
    for (uint8_t& v : image.pixels) v = static_cast<uint8_t>(rng() & 0xFF);
    UseIdentityImage(image);

    std::ostringstream valid;
    valid << "TITLE \"t\"\nLUT_3D_SIZE 3\n";
    for (int b = 0; b < 3; ++b)
        for (int g = 0; g < 3; ++g)
            for (int r = 0; r < 3; ++r) valid << r * 0.5 << " " << g * 0.5 << " " << b * 0.5 << "\n";
    const std::string text = valid.str();
    // The unchanged text has to convert first, otherwise the failures counted below would prove
    // nothing about the mutations.
    ASSERT_TRUE(CubeFileHelper::ConvertCube64_org(Write("valid.cube", text)));
    ASSERT_TRUE(RunAsync(Write("valid.cube", text)));

    // An array of characters, not a string literal: sizeof gives exactly the number of choices,
    // and '\0' is one of them.
    const char noise[] = {' ', '\n', '\r', '-', '.', '9', 'e', ',', '\0', '\t', 'x'};
    int failures = 0;
    for (int iteration = 0; iteration < 24; ++iteration) {
        // Keeps from nothing up to the whole text. An empty result gets no edits, since a
        // remainder by size 0 is undefined.
        std::string mutated = text.substr(0, rng() % (text.size() + 1));
        const int edits = static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !mutated.empty(); ++e)
            mutated[rng() % mutated.size()] = noise[rng() % sizeof(noise)];
        const std::string path = Write("fuzz.cube", mutated);
        SCOPED_TRACE(mutated);
        try {
            auto tex = CubeFileHelper::ConvertCube64_org(path);
            // Two outcomes are allowed, a texture or a runtime_error. Null fails here, and an
            // exception of another family, such as out_of_range, escapes the catch and fails the
            // test.
            EXPECT_TRUE(tex);
        } catch (const std::runtime_error&) {
            ++failures;
        }
        // Its outcome is not compared with the one above: it maps only the 45 texels of the small
        // image and may need other entries.
        auto task = CubeFileHelper::ConvertCube64Async(path);
        ASSERT_TRUE(task.IsCompleted());
        if (task.IsFaulted())
            EXPECT_THROW(task.GetResult(), std::runtime_error);
        else
            ExpectLookupTexture(task.GetResult(), 9, 5);
    }
    EXPECT_GT(failures, 0);  // truncation alone fails most cuts
}

}  // namespace
}  // namespace cube_file_org_test
