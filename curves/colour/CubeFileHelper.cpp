/*
 * Turns the text of a colour cube file into a flat lookup texture by sending each colour of an
 * identity image through the cube's lattice. ConvertCube64 parses and maps in parallel and reports
 * failure as a null texture, while ConvertCube64_org and ConvertCube64Async use a separate
 * line-based reader and let errors reach the caller. The local-file conversion builds on
 * ConvertCube64 and writes the result as a PNG, and the C entry point at the end wraps it for the
 * host. Pixel arrays are bottom-up throughout, so they are flipped when passing to or from image
 * files.
 */
#include "curves/colour/CubeFileHelper.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "common/CallNative.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/MainThread.h"

namespace ZRCoreRender::Curve {

static_assert(std::is_same_v<CubeFileHelper::ConvertCubeToLocalLut64Func, orvik::host::ConvertCubeToLocalLut64Func>,
              "the callback type must match the host's native entry");

namespace {

using orvik::Color;

// Largest lattice size whose N^3 still fits comfortably into 64-bit index arithmetic.
constexpr std::int64_t kMaxIndexableLattice = 2097151;

// Calls fn(line) for every line of text; lines end at "\n", "\r\n" or "\r" (the terminator is not
// part of the line). Stops early when fn returns false.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    // A terminator at the very end of the text yields no extra empty line, but blank lines in
    // between are passed on. The text "a\r\n\nb" gives "a", "" and "b".
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        if (!fn(text.substr(pos, end - pos))) return;
        // Steps over the "\n" of a "\r\n" pair. Otherwise every such line would be followed by an
        // empty one and the line-indexed readers would count wrongly.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        pos = end + 1;
    }
}

// Splits at every single space, empty parts kept.
std::vector<std::string_view> SplitAtSpaces(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // i runs one past the last character so that the final part is pushed too. "1 2 " gives "1",
    // "2" and "", and an empty line gives one empty part.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The three numbers of a triple line, or nothing.
std::optional<Color> ReadTriple(const std::vector<std::string_view>& parts) {
    // Exactly three parts are required, so "DOMAIN_MIN 0 0 0" with its four parts is not a triple,
    // and neither is a line with a doubled or trailing space.
    if (parts.size() != 3) return std::nullopt;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        const auto parsed = orvik::NumberText::TryParseSingle(parts[static_cast<size_t>(i)], /*allowThousands=*/false);
        if (!parsed) return std::nullopt;
        v[i] = *parsed;
    }
    return Color(v[0], v[1], v[2], 0.0f);
}

// Unreadable text becomes 0, a size that LatticeEntryCount rejects, so the failure surfaces in
// MapToLut and not here.
std::int32_t IntOrZero(std::string_view text) {
    try {
        return orvik::NumberText::ParseInt32(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Changes only the bytes A to Z, so the result does not depend on the locale and multi-byte UTF-8
// characters pass through intact.
std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// N^3 when that is a sensible entry count, else -1.
std::int64_t LatticeEntryCount(std::int64_t n) {
    // The range is tested before multiplying. The limit is 2^21 - 1, whose cube is just below
    // 2^63, so the product cannot overflow.
    if (n < 1 || n > kMaxIndexableLattice) return -1;
    return n * n * n;
}

// Going through u8string makes the path constructor read the bytes as UTF-8 instead of the
// platform's narrow encoding.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a failed query count as "no file" instead of throwing.
    // Directories are refused as well.
    return !path.empty() && std::filesystem::is_regular_file(PathOf(path), ec);
}


// ---- The earlier readers -------------------------------------------------------------------

std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into text, so the caller has to keep that buffer alive and unchanged while
    // the lines are in use.
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

[[noreturn]] void ThrowCubeError(const std::string& path, const std::string& what) {
    throw std::runtime_error("cube file '" + path + "': " + what);
}

// The defaults stand when the search meets no size line or no triple.
struct OrgHeader {
    std::int64_t size = CubeFileHelper::kDefaultLatticeSize;
    size_t dataStart = CubeFileHelper::kDefaultDataStart;
};

// Searches the first kHeaderSearchLines lines for the size line(s) and the first triple.
OrgHeader SearchOrgHeader(const std::vector<std::string_view>& lines, const std::string& path) {
    OrgHeader header;
    bool dataFound = false;
    const size_t searched = std::min(lines.size(), static_cast<size_t>(CubeFileHelper::kHeaderSearchLines));
    for (size_t i = 0; i < searched; ++i) {
        const std::string_view line = lines[i];
        const auto parts = SplitAtSpaces(line);
        // Size lines are honoured even after the first triple, and the last one within the
        // searched lines wins. For the data start the first triple wins.
        if (line.starts_with("LUT_3D_SIZE")) {
            std::optional<std::int32_t> n;
            if (parts.size() >= 2) {
                try {
                    // A parse failure leaves n empty, so that the error raised below can name the
                    // file and the line.
                    n = orvik::NumberText::ParseInt32(parts[1]);
                } catch (const std::exception&) {
                }
            }
            if (!n) ThrowCubeError(path, "line " + std::to_string(i + 1) + " has no integer lattice size");
            header.size = *n;
        } else if (!dataFound && ReadTriple(parts)) {
            header.dataStart = i;
            dataFound = true;
        }
    }
    if (LatticeEntryCount(header.size) < 0)
        ThrowCubeError(path, "lattice size " + std::to_string(header.size) + " is out of range");
    return header;
}

// Maps identity[begin, end) into out[begin, end) through the lattice; entry(index) gives the
// colour of lattice entry r + N * (g + N * b) (or throws).
template <class EntryFn>
void MapOrgRange(const std::vector<Color>& identity, std::vector<Color>& out, size_t begin, size_t end,
                 std::int64_t n, EntryFn&& entry) {
    // Scales a colour value from 0..1 to lattice coordinates 0..n - 1. With n = 33, red 10/63
    // becomes about 5.08, between lattice points 5 and 6.
    const float s = static_cast<float>(n - 1);
    for (size_t p = begin; p < end; ++p) {
        const Color& id = identity[p];
        const float fr = id.r * s, fg = id.g * s, fb = id.b * s;
        const float lr = std::floor(fr), lg = std::floor(fg), lb = std::floor(fb);
        const float hr = std::ceil(fr), hg = std::ceil(fg), hb = std::ceil(fb);
        auto indexOf = [n](float r, float g, float b) {
            // Red varies fastest. With n = 33, point (1, 2, 3) is entry 1 + 33 * (2 + 33 * 3) =
            // 3334.
            return static_cast<std::int64_t>(r) + n * (static_cast<std::int64_t>(g) + n * static_cast<std::int64_t>(b));
        };
        const Color a = entry(indexOf(lr, lg, lb));
        const Color z = entry(indexOf(hr, hg, hb));
        // Each channel is interpolated by its own fraction between the low and the high corner of
        // the cell, so a pixel needs two lattice reads and not the eight of a trilinear blend. On
        // a whole coordinate floor and ceil agree and the fraction is 0, which returns the entry
        // itself.
        out[p] = Color(a.r + (fr - lr) * (z.r - a.r), a.g + (fg - lg) * (z.g - a.g), a.b + (fb - lb) * (z.b - a.b),
                       1.0f);
    }
}

// Line data start + index, checked against the line array.
std::string_view OrgLine(const std::vector<std::string_view>& lines, size_t dataStart, std::int64_t index,
                         const std::string& path) {
    // The test keeps the unsigned subtraction from wrapping when dataStart lies past the end of a
    // short file.
    const size_t available = lines.size() > dataStart ? lines.size() - dataStart : 0;
    if (index < 0 || static_cast<std::uint64_t>(index) >= available)
        ThrowCubeError(path, "lattice entry " + std::to_string(index) + " needs line " +
                                 std::to_string(static_cast<std::uint64_t>(index) + dataStart + 1) + " but the file has " +
                                 std::to_string(lines.size()) + " lines");
    return lines[dataStart + static_cast<size_t>(index)];
}

Color ParseOrgLine(std::string_view line, size_t lineIndex, const std::string& path) {
    // A blank or comment line inside the data counts as an error here, whereas ParseCube skips it.
    const auto entry = ReadTriple(SplitAtSpaces(line));
    if (!entry) ThrowCubeError(path, "line " + std::to_string(lineIndex + 1) + " does not hold three numbers");
    return *entry;
}

// The colours of a decoded image in texture order (rows bottom-up), values / 255.
std::vector<Color> ColorsOf(const orvik::Image& image) {
    std::vector<Color> colors(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Image row 0 is the top one and lands in the last texture row.
        const size_t row = static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* px = image.at(x, y);
            // Alpha starts at 1 and keeps that value for images with one or three channels.
            float c[4] = {0, 0, 0, 1};
            switch (image.channels) {
                case 1: c[0] = c[1] = c[2] = px[0] / 255.0f; break;
                case 2: c[0] = c[1] = c[2] = px[0] / 255.0f; c[3] = px[1] / 255.0f; break;
                case 3: for (int k = 0; k < 3; ++k) c[k] = px[k] / 255.0f; break;
                default: for (int k = 0; k < 4; ++k) c[k] = px[k] / 255.0f; break;
            }
            colors[row + static_cast<size_t>(x)] = Color(c[0], c[1], c[2], c[3]);
        }
    }
    return colors;
}

// What the mapping workers share. Workers only read lines and identity and write disjoint ranges
// of out and their own error slot.
struct AsyncMapJob {
    std::string path;
    std::string text;  // owns the bytes the lines view
    std::vector<std::string_view> lines;
    std::vector<Color> identity;
    std::vector<Color> out;
    OrgHeader header;
    std::array<std::exception_ptr, CubeFileHelper::kMapWorkers> errors{};
    // Starts at the full worker count before any worker runs, so done cannot complete while a
    // range is still outstanding.
    std::atomic<int> remaining{CubeFileHelper::kMapWorkers};
    orvik::CompletionSource<void> done;
};

void RunMapWorker(AsyncMapJob& job, int worker) {
    try {
        const size_t total = job.identity.size();
        const size_t quarter = total / CubeFileHelper::kMapWorkers;
        const size_t begin = quarter * static_cast<size_t>(worker);
        // The last worker also takes the remainder of the division, so the ranges cover every
        // pixel without overlap.
        const size_t end = worker == CubeFileHelper::kMapWorkers - 1 ? total : begin + quarter;
        ZRLogger::Log("多线程计算" + std::to_string(worker) + ", [" + std::to_string(begin) + "," +
                      std::to_string(end) + "," + std::to_string(end - begin) + "]");
        // Lines are parsed when a pixel asks for them. A malformed line that no pixel refers to
        // therefore raises no error, and a line needed by several pixels is parsed again each
        // time.
        MapOrgRange(job.identity, job.out, begin, end, job.header.size, [&](std::int64_t index) {
            const std::string_view line = OrgLine(job.lines, job.header.dataStart, index, job.path);
            return ParseOrgLine(line, job.header.dataStart + static_cast<size_t>(index), job.path);
        });
    } catch (...) {
        // An exception leaving a thread function would end the process, so it is stored here and
        // rethrown by ConvertCube64Async once the workers are joined.
        job.errors[static_cast<size_t>(worker)] = std::current_exception();
    }
    // Placed after the catch so that a failed worker is counted too. The worker that takes the
    // count from 1 to 0 completes the task, and the acquire-release order lets it see what the
    // others wrote.
    if (job.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) job.done.TrySetResult();
}

std::shared_ptr<orvik::gpu::Texture2D> MakePointTexture(int width, int height, const std::vector<Color>& colors) {
    auto texture = orvik::gpu::Texture2D::Create(width, height, orvik::gpu::TextureFormat::RGBA32, "CubeToLut64");
    texture->setFilterMode(orvik::gpu::FilterMode::Point);
    texture->SetPixels(colors);
    texture->Apply();
    return texture;
}

}  // namespace

const std::vector<Color>& CubeFileHelper::IdentityColors() {
    // Built on the first call, which the language makes thread-safe for a local static, and then
    // shared by reference.
    static const std::vector<Color> identity = [] {
        std::vector<Color> colors(static_cast<size_t>(kLutSize) * kLutSize);
        const float inv63 = 1.0f / 63.0f;
        for (int i = 0; i < kLutSize; ++i) {
            // Within a tile green is 1 on the bottom row and falls towards the top, while red
            // rises from left to right.
            const float green = 1.0f - static_cast<float>(i % kTile) / 63.0f;
            const int tileRowFromTop = (kLutSize - 1 - i) / kTile;
            for (int j = 0; j < kLutSize; ++j) {
                const float red = static_cast<float>(j % kTile) / 63.0f;
                // Blue is constant within a tile, and tiles count from the top left, eight to a
                // row. With kTile 64 and kLutSize 512, texel i = 0, j = 70 lies in tile row 7,
                // column 1, so its level is 57 and its blue 57/63.
                const int level = 8 * tileRowFromTop + j / kTile;
                // For level 63 the product rounds to exactly 1 in single precision, so the ceil in
                // MapToLut stays at lattice index n - 1.
                const float blue = static_cast<float>(level) * inv63;
                colors[static_cast<size_t>(i) * kLutSize + static_cast<size_t>(j)] = Color(red, green, blue, 1.0f);
            }
        }
        return colors;
    }();
    return identity;
}

// Reads header lines until the first triple, and from then on collects triples and skips other
// lines. Bad content does not throw here: it leaves an unusable size or too few entries, which
// MapToLut reports.
CubeFileHelper::CubeData CubeFileHelper::ParseCube(const std::string& text) {
    CubeData cube;
    bool inData = false;
    std::int64_t needed = -1;  // entries that can ever be used, once the lattice is fixed
    ForEachLine(text, [&](std::string_view line) {
        const auto parts = SplitAtSpaces(line);
        if (!inData) {
            if (auto entry = ReadTriple(parts)) {
                inData = true;
                // The size is settled by the first triple, and size lines after it are ignored.
                // For size 33, reading stops after 35937 entries. The triple itself is not
                // consumed here but falls through to the entry code below.
                needed = LatticeEntryCount(cube.size);
                // A lattice that cannot be indexed fails anyway: stop reading.
                if (needed < 0) return false;
            } else {
                if (line.find("LUT_3D_SIZE") != std::string_view::npos && parts.size() >= 2) {
                    cube.size = IntOrZero(parts[1]);
                } else if (ToLowerAscii(line).find("mesh") != std::string::npos && parts.size() >= 2) {
                    const std::int64_t k = IntOrZero(parts[1]);
                    const std::int64_t n = k * k + 1;
                    // A square past the int range is held at INT32_MAX, which LatticeEntryCount
                    // rejects, instead of wrapping round to a size that might look valid.
                    cube.size = n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
                    // This flag selects both the scaling of the entries below and the index order
                    // used in MapToLut.
                    cube.meshOrder = true;
                }
                return true;
            }
        }
        if (auto entry = ReadTriple(parts)) {
            if (cube.meshOrder) {
                entry->r /= 1023.0f;
                entry->g /= 1023.0f;
                entry->b /= 1023.0f;
            }
            cube.entries.push_back(*entry);
            // Entries beyond N^3 are never used.
            if (static_cast<std::int64_t>(cube.entries.size()) >= needed) return false;
        }
        return true;
    });
    return cube;
}

std::vector<Color> CubeFileHelper::MapToLut(const CubeData& cube) {
    const std::int64_t n = cube.size;
    if (LatticeEntryCount(n) < 0)
        throw std::runtime_error("cube lattice size " + std::to_string(n) + " is out of range");
    const std::int64_t available = static_cast<std::int64_t>(cube.entries.size());
    auto entryAt = [&](std::int64_t r, std::int64_t g, std::int64_t b) -> const Color& {
        // Mesh files store blue fastest, the others red fastest. With n = 17, point (1, 2, 3) is
        // entry 3 + 34 + 289 = 326 in mesh order and 1 + 34 + 867 = 902 otherwise.
        const std::int64_t index = cube.meshOrder ? b + n * g + n * n * r : r + n * g + n * n * b;
        // Only lattice points that a pixel asks for are checked, so a short file fails when a
        // missing entry is needed and not merely for its length.
        if (index < 0 || index >= available)
            throw std::runtime_error("cube lattice point (" + std::to_string(r) + ", " + std::to_string(g) + ", " +
                                     std::to_string(b) + ") needs entry " + std::to_string(index) + " but the file has " +
                                     std::to_string(available));
        return cube.entries[static_cast<size_t>(index)];
    };

    const std::vector<Color>& identity = IdentityColors();
    std::vector<Color> out(identity.size());
    // For n = 1 the scale is 0, so every pixel reads entry 0 and the result is a single flat
    // colour.
    const float s = static_cast<float>(n - 1);
    auto mapRows = [&](const tbb::blocked_range<size_t>& rows) {
        // Each block of rows writes its own part of out and only reads the identity and the
        // entries, so no lock is needed.
        for (size_t p = rows.begin() * kLutSize; p < rows.end() * kLutSize; ++p) {
            const Color& id = identity[p];
            const float fr = id.r * s;
            const float fg = id.g * s;
            const float fb = id.b * s;
            // Blends between two opposite cell corners, the same arithmetic as in MapOrgRange, so
            // a change to one makes the two conversion paths differ.
            const float lr = std::floor(fr), lg = std::floor(fg), lb = std::floor(fb);
            const float hr = std::ceil(fr), hg = std::ceil(fg), hb = std::ceil(fb);
            const Color& a = entryAt(static_cast<std::int64_t>(lr), static_cast<std::int64_t>(lg),
                                     static_cast<std::int64_t>(lb));
            const Color& z = entryAt(static_cast<std::int64_t>(hr), static_cast<std::int64_t>(hg),
                                     static_cast<std::int64_t>(hb));
            const float tr = (fr - lr) * (z.r - a.r);
            const float tg = (fg - lg) * (z.g - a.g);
            const float tb = (fb - lb) * (z.b - a.b);
            out[p] = Color(a.r + tr, a.g + tg, a.b + tb, 1.0f);
        }
    };
    // Rows are independent and each is computed exactly as in a serial loop; a failure
    // propagates to the caller.
    tbb::parallel_for(tbb::blocked_range<size_t>(0, static_cast<size_t>(kLutSize), 16), mapRows);
    return out;
}

std::shared_ptr<orvik::gpu::Texture2D> CubeFileHelper::ConvertCube64(const std::string& path) {
    // Returns before the performance timer starts, so StartPerformance and EndPerformance stay
    // paired. A missing file is not logged, unlike a failed conversion.
    if (!FileExists(path)) return nullptr;
    ZRLogger::StartPerformance();
    std::shared_ptr<orvik::gpu::Texture2D> texture;
    try {
        const std::vector<uint8_t> bytes = orvik::Resources::ReadFileBytes(PathOf(path));
        const CubeData cube = ParseCube(std::string(bytes.begin(), bytes.end()));
        const std::vector<Color> colors = MapToLut(cube);
        texture = orvik::gpu::Texture2D::Create(kLutSize, kLutSize, orvik::gpu::TextureFormat::RGBA32, "CubeToLut64");
        texture->setFilterMode(orvik::gpu::FilterMode::Bilinear);
        texture->SetPixels(colors);
        texture->Apply();
        ZRLogger::Log("【Cube转换成功】" + std::to_string(cube.size) + "bit," + std::to_string(20));
    } catch (const std::exception&) {
        // The texture may already exist when filling it throws. Dropping it makes the caller see
        // null and not a half-made texture.
        texture.reset();
        ZRLogger::Log("【转换错误】" + path);
    }
    ZRLogger::EndPerformance();
    return texture;
}

// Parses every line from the data start to the end of the file before mapping, so one line that is
// not a triple fails the whole conversion even if no pixel would use it. Errors, including those
// from reading the file, go to the caller.
std::shared_ptr<orvik::gpu::Texture2D> CubeFileHelper::ConvertCube64_org(const std::string& path) {
    const std::string text = orvik::Resources::ReadFileText(PathOf(path));
    const std::vector<std::string_view> lines = SplitLines(text);
    const OrgHeader header = SearchOrgHeader(lines, path);
    std::vector<Color> entries;
    for (size_t i = header.dataStart; i < lines.size(); ++i) entries.push_back(ParseOrgLine(lines[i], i, path));

    const std::vector<Color>& identity = IdentityColors();
    std::vector<Color> out(identity.size());
    MapOrgRange(identity, out, 0, identity.size(), header.size, [&](std::int64_t index) {
        if (index < 0 || static_cast<std::uint64_t>(index) >= entries.size())
            ThrowCubeError(path, "lattice entry " + std::to_string(index) + " is missing (the file has " +
                                     std::to_string(entries.size()) + " data lines)");
        return entries[static_cast<size_t>(index)];
    });
    return MakePointTexture(kLutSize, kLutSize, out);
}

// The path is taken by value so that the coroutine frame holds its own copy across the suspension.
orvik::Task<std::shared_ptr<orvik::gpu::Texture2D>> CubeFileHelper::ConvertCube64Async(std::string path) {
    if (!FileExists(path)) co_return nullptr;

    // Each worker's lambda holds a reference to the job, so the buffers outlive whichever side
    // finishes first.
    auto job = std::make_shared<AsyncMapJob>();
    job->path = path;
    job->text = orvik::Resources::ReadFileText(PathOf(path));
    // The lines view job->text, so the text has to be in its final place first and must not change
    // afterwards.
    job->lines = SplitLines(job->text);
    const std::vector<uint8_t> png = orvik::Resources::LoadBytes(kIdentityResource, "png");
    const orvik::Image image = orvik::DecodeImage(png, orvik::Resources::ResolvePath(kIdentityResource, "png").string());
    // The identity comes from a decoded resource image here and not from IdentityColors, so the
    // output takes that image's width and height.
    job->identity = ColorsOf(image);
    job->header = SearchOrgHeader(job->lines, path);
    // Sized before any thread starts, because the workers write by index and a later resize would
    // move the storage under them.
    job->out.resize(job->identity.size());

    // Suspend only where the resumption comes back to this thread: the bound main thread.
    const bool suspend = orvik::MainThread::IsBound() && orvik::MainThread::IsMainThread();
    const orvik::Task<void> finished = job->done.GetTask();
    std::vector<std::jthread> workers;  // joined on every way out
    workers.reserve(kMapWorkers);
    for (int k = 0; k < kMapWorkers; ++k) {
        try {
            workers.emplace_back([job, k] { RunMapWorker(*job, k); });
        } catch (const std::system_error&) {
            // Running the range here still lowers the remaining count. If it were skipped, done
            // would never complete and the await below would not resume.
            RunMapWorker(*job, k);  // no thread to be had: do this range here
        }
    }
    if (suspend) co_await finished;
    // The task completes from inside the last worker, which may still be returning, so the join is
    // needed even after the await. Without suspension this is where the calling thread waits for
    // the mapping.
    for (std::jthread& t : workers) t.join();
    // The error of the lowest-numbered failed worker is thrown and the others are dropped.
    for (const std::exception_ptr& error : job->errors)
        if (error) std::rethrow_exception(error);
    co_return MakePointTexture(image.width, image.height, job->out);
}

bool CubeFileHelper::ConvertCubeToLocalLut64(const std::string& cubePath, const std::string& savePath) {
    try {
        std::shared_ptr<orvik::gpu::Texture2D> texture = ConvertCube64(cubePath);
        if (!texture) return false;
        orvik::Image image(texture->width(), texture->height(), 4);
        const std::vector<uint8_t>& raw = texture->GetRawTextureData();
        // The image has four bytes per pixel, so a raw buffer of another size cannot be taken over
        // as it is.
        if (raw.size() != image.pixels.size()) return false;
        image.pixels.assign(raw.begin(), raw.end());
        orvik::FlipRows(image);  // texture rows are bottom-up, PNG rows top-down
        // The pixels have been copied into image by now. raw may refer to the texture's own data
        // and must not be used after this point.
        texture.reset();
        orvik::WritePNG(PathOf(savePath), image);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Hands the address of the C entry point to CallNative, so the host's conversion request arrives
// at the function at the end.
void CubeFileHelper::Initialize() {
    CallNative::ZRCubeFileHelperFunc(&ZRCubeFile_ConvertCubeToLocalLut64);
}

// delta is not clamped, so values outside 0..1 extrapolate. LerpColor(0.2, 0.6, 0.25) gives about
// 0.3.
float CubeFileHelper::LerpColor(float c1, float c2, float delta) {
    const float d = (c2 - c1) * delta;
    return d + c1;
}

}  // namespace ZRCoreRender::Curve

// Keeps C++ exceptions from crossing the C boundary. ConvertCubeToLocalLut64 already turns
// std::exception into false, and the catch here covers the rest, including a failure while
// building the strings. Returns 1 for a written file and 0 for null arguments or failure.
extern "C" std::int32_t ZRCubeFile_ConvertCubeToLocalLut64(const char* cubePath, const char* savePath) {
    if (cubePath == nullptr || savePath == nullptr) return 0;
    try {
        return ZRCoreRender::Curve::CubeFileHelper::ConvertCubeToLocalLut64(cubePath, savePath) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
