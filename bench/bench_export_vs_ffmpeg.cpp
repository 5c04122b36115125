// The export road end to end against FFmpeg: `orvik render` of five full-frame 1080x1920 image
// layers (Normal, Multiply, Screen, Overlay, Normal at 0.9) to 20 PNG files, and FFmpeg compositing
// the same five images with the same blends to 20 PNG files at the same zlib level. Both run as
// child processes; each repetition is one whole run, and the tool prints the ratio of the medians.
// FFmpeg decodes each input PNG once and repeats the decoded picture (the loop filter), as the
// engine decodes each image once; every blend takes the new layer as its top input and the
// composite so far as its bottom one. After timing, the FFmpeg benchmark compares its frames with
// the engine's frames of the same project and reports the mean and largest absolute difference
// per channel value as the counters diff_mean and diff_max (and on stderr).
// It also runs `orvik render` over 20 and over 300 frames and reports the peak resident memory of
// each (it should stay flat: frames are not kept).
//
// Skips (exit 0 with a message) when ffmpeg is not on PATH. ORVIK_BENCH_DIR chooses the scratch
// folder (default: the system temp folder).
#include <benchmark/benchmark.h>

#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/Image.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kFps = 20;
constexpr int kFrames = 20;
constexpr int kLongFrames = 300;
constexpr int kPngLevel = 1;

struct Layer {
    const char* guid;
    int blendMode;  // the engine's numbers: Normal 0, Screen 1, Multiply 2, Overlay 3
    double opacity;
};
// Bottom to top.
constexpr Layer kLayers[] = {
    {"img0", 0, 1.0}, {"img1", 2, 1.0}, {"img2", 1, 1.0}, {"img3", 3, 1.0}, {"img4", 0, 0.9},
};

fs::path g_dir;

struct RunResult {
    bool ok = false;
    double seconds = 0;
    long peakRssKiB = 0;
};

// Runs argv[0] (looked up on PATH) with stdout and stderr to `log`; the child's wall time and peak RSS.
RunResult Run(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    RunResult r;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.peakRssKiB = usage.ru_maxrss;
    return r;
}

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all(path);
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find(':', start), all.size());
        const fs::path candidate = fs::path(all.substr(start, end - start)) / tool;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Photo-like content: smooth colour fields with a few waves and a little grain, different per image.
orvik::Image MakeImage(int n) {
    orvik::Image img(kWidth, kHeight, 4);
    uint32_t seed = 12345u + 977u * static_cast<uint32_t>(n);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const double grain = static_cast<double>(seed >> 29) - 3.5;
            const double u = static_cast<double>(x) / kWidth, v = static_cast<double>(y) / kHeight;
            const double wave = std::sin((u * (3 + n) + v * (2 + 2 * n)) * 6.2832) * std::cos(v * (5 + n) * 3.1416);
            const double c[3] = {255 * (0.5 + 0.4 * wave * (n % 2 ? 1 : -1)), 255 * (0.2 + 0.6 * v),
                                 255 * (0.3 + 0.5 * u * (1 - v) + 0.1 * n)};
            uint8_t* p = img.at(x, y);
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[k] + grain, 0.0, 255.0));
            p[3] = 255;
        }
    return img;
}

nlohmann::ordered_json Param(const char* name, int valueType, const std::string& value) {
    return {{"name", name}, {"valueType", valueType}, {"value", value}, {"curve", ""}};
}

nlohmann::ordered_json Parameters(int blendMode, double opacity) {
    const std::string size = "{\"x\":" + std::to_string(kWidth) + ",\"y\":" + std::to_string(kHeight) + "}";
    char op[32];
    std::snprintf(op, sizeof op, "%.2f", opacity);
    return nlohmann::ordered_json::array({Param("Translate", 101, "{\"x\":0,\"y\":0,\"z\":0}"),
                                          Param("Rotation", 101, "{\"x\":0,\"y\":0,\"z\":0}"),
                                          Param("Scale", 101, "{\"x\":1,\"y\":1,\"z\":1}"),
                                          Param("Anchor", 100, "{\"x\":0.5,\"y\":0.5}"), Param("Size", 100, size),
                                          Param("Opacity", 0, op),
                                          Param("BlendMode", 2, std::to_string(blendMode))});
}

void WriteProject(const fs::path& dir) {
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "layers");
    const double duration = static_cast<double>(kLongFrames) / kFps;
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (int i = 0; i < 5; ++i) {
        const Layer& l = kLayers[i];
        const std::string image = "assets/" + std::string(l.guid) + ".png";
        if (!fs::exists(dir / image)) orvik::WritePNG(dir / image, MakeImage(i), kPngLevel, orvik::PngFilter::Sub);
        nlohmann::ordered_json layer;
        layer["parameters"] = Parameters(l.blendMode, l.opacity);
        layer["imagePath"] = image;
        std::ofstream(dir / "layers" / (std::string(l.guid) + ".json")) << layer.dump(2);
        children.push_back({{"guid", l.guid}, {"type", 1}, {"enable", true}, {"enable3D", false},
                            {"bind", nullptr}, {"start", 0.0}, {"duration", duration},
                            {"parameters", Parameters(l.blendMode, l.opacity)}, {"childEntities", nullptr},
                            {"childEffects", nullptr}});
    }
    nlohmann::ordered_json root = {{"guid", "root"}, {"type", 0}, {"enable", true}, {"enable3D", false},
                                   {"bind", nullptr}, {"start", 0.0}, {"duration", duration},
                                   {"parameters", Parameters(0, 1.0)}, {"childEntities", children},
                                   {"childEffects", nullptr}};
    nlohmann::ordered_json project = {
        {"projectSize", {{"width", kWidth}, {"height", kHeight}}},
        {"renderSize", {{"width", kWidth}, {"height", kHeight}}},
        {"frameRate", kFps},
        {"duration", duration},
        {"backgroundColor", {{"r", 0.0}, {"g", 0.0}, {"b", 0.0}, {"a", 1.0}}},
        {"root", root}};
    std::ofstream(dir / "project.json") << project.dump(2);
}

std::vector<std::string> OrvikArgs(int frames, const fs::path& out) {
    char to[32];
    std::snprintf(to, sizeof to, "%.6f", static_cast<double>(frames) / kFps);
    return {ORVIK_CLI_PATH, "render", (g_dir / "project").string(), "--out", out.string(), "--fps",
            std::to_string(kFps), "--to", to, "--png-level", std::to_string(kPngLevel)};
}

std::vector<std::string> FfmpegArgs(const fs::path& out) {
    std::vector<std::string> a = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-y"};
    for (const Layer& l : kLayers) {
        a.emplace_back("-i");
        a.push_back((g_dir / "project" / "assets" / (std::string(l.guid) + ".png")).string());
    }
    // Each input is one decoded picture, repeated by loop (kept in memory) at kFps. blend's first
    // input is its top layer A, the second its bottom B: multiply, screen and normal at opacity o
    // (A o + B (1 - o)) take the new layer as A. FFmpeg's overlay chooses multiply or screen by A
    // and its hardlight by B, while the engine's Overlay chooses by the backdrop: so the new layer
    // goes on top with hardlight.
    std::string graph;
    const std::string rate = std::to_string(kFps);
    for (int i = 0; i < 5; ++i)
        graph += "[" + std::to_string(i) + ":v]loop=loop=-1:size=1,setpts=N/(" + rate + "*TB)[in" +
                 std::to_string(i) + "];";
    graph += "[in1][in0]blend=all_mode=multiply[a];[in2][a]blend=all_mode=screen[b];"
             "[in3][b]blend=all_mode=hardlight[c];[in4][c]blend=all_mode=normal:all_opacity=0.9[out]";
    a.emplace_back("-filter_complex");
    a.push_back(graph);
    for (const char* s : {"-map", "[out]", "-frames:v"}) a.emplace_back(s);
    a.push_back(std::to_string(kFrames));
    a.emplace_back("-compression_level");
    a.push_back(std::to_string(kPngLevel));
    a.emplace_back("-f");
    a.emplace_back("image2");
    a.push_back((out / "frame-%05d.png").string());
    return a;
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& args, const fs::path& out,
              const char* what) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        const RunResult r = Run(args, g_dir / (std::string(what) + ".log"));
        if (!r.ok) {
            state.SkipWithError((std::string(what) + " failed; see " + (g_dir / what).string() + ".log").c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
    }
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(out)) files += e.path().extension() == ".png";
    state.counters["png_files"] = static_cast<double>(files);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
}

void BM_OrvikRender20Frames(benchmark::State& state) {
    RunTimed(state, OrvikArgs(kFrames, g_dir / "orvik-out"), g_dir / "orvik-out", "orvik");
}
// The frames of a folder in name order, as RGBA (an image without alpha gets 255).
std::vector<orvik::Image> ReadFrames(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<orvik::Image> frames;
    for (const fs::path& f : files) {
        const orvik::Image in = orvik::DecodeImageFile(f);
        if (in.channels == 4) {
            frames.push_back(in);
            continue;
        }
        if (in.channels != 3) throw orvik::ImageError(f.string() + ": neither RGB nor RGBA");
        orvik::Image rgba(in.width, in.height, 4);
        for (std::size_t i = 0, n = static_cast<std::size_t>(in.width) * in.height; i < n; ++i) {
            for (int k = 0; k < 3; ++k) rgba.pixels[i * 4 + k] = in.pixels[i * 3 + k];
            rgba.pixels[i * 4 + 3] = 255;
        }
        frames.push_back(std::move(rgba));
    }
    return frames;
}

// How far FFmpeg's frames in `ffmpegOut` are from the engine's frames of the same project (rendered
// here, untimed): every channel value of every frame pair counts. Answers false when the two sides
// did not write the same number of frames of the same size.
bool MeasureDifference(const fs::path& ffmpegOut, orvik::bench::PictureDifference& d) {
    const fs::path engineOut = g_dir / "orvik-diff-out";
    fs::remove_all(engineOut);
    fs::create_directories(engineOut);
    if (!Run(OrvikArgs(kFrames, engineOut), g_dir / "orvik-diff.log").ok) return false;
    const std::vector<orvik::Image> engine = ReadFrames(engineOut), peer = ReadFrames(ffmpegOut);
    if (engine.empty() || engine.size() != peer.size()) return false;
    std::uint64_t values = 0;
    double sum = 0;
    d = {};
    for (std::size_t i = 0; i < engine.size(); ++i) {
        if (engine[i].width != peer[i].width || engine[i].height != peer[i].height) return false;
        const orvik::bench::PictureDifference f = orvik::bench::ComparePictures(engine[i].pixels, peer[i].pixels);
        sum += f.mean * static_cast<double>(engine[i].pixels.size());
        values += engine[i].pixels.size();
        d.max = std::max(d.max, f.max);
    }
    d.mean = sum / static_cast<double>(values);
    return true;
}

void BM_FfmpegComposite20Frames(benchmark::State& state) {
    const fs::path out = g_dir / "ffmpeg-out";
    RunTimed(state, FfmpegArgs(out), out, "ffmpeg");
    if (state.error_occurred()) return;
    // Measured after the first repetition; the frames of the later ones are the same graph's.
    static bool measured = false;
    static orvik::bench::PictureDifference d;
    if (!measured) {
        if (!MeasureDifference(out, d)) {
            state.SkipWithError("the engine's and FFmpeg's frames could not be compared; see orvik-diff.log");
            return;
        }
        measured = true;
        std::fprintf(stderr, "FFmpeg's frames against the engine's: mean %.3f, max %d levels per channel value\n",
                     d.mean, d.max);
    }
    orvik::bench::ReportPictureDifference(state, d);
}

// Peak resident memory of one `orvik render` over state.range(0) frames.
void BM_OrvikRenderPeakMemory(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const fs::path out = g_dir / "orvik-mem-out";
    RunResult r;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        r = Run(OrvikArgs(frames, out), g_dir / "orvik-mem.log");
        if (!r.ok) {
            state.SkipWithError("orvik failed; see orvik-mem.log");
            return;
        }
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(r.peakRssKiB) / 1024.0;
    state.counters["frames"] = frames;
}

BENCHMARK(BM_OrvikRender20Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime()
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_FfmpegComposite20Frames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime()
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_OrvikRenderPeakMemory)->Arg(kFrames)->Arg(kLongFrames)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!OnPath("ffmpeg")) {
        std::printf("bench_export_vs_ffmpeg: skipped: ffmpeg is not on PATH\n");
        return 0;
    }
    const char* base = std::getenv("ORVIK_BENCH_DIR");
    g_dir = (base ? fs::path(base) : fs::temp_directory_path()) / "orvik-bench-export";
    WriteProject(g_dir / "project");
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto o = reporter.medians.find("BM_OrvikRender20Frames");
    const auto f = reporter.medians.find("BM_FfmpegComposite20Frames");
    if (o != reporter.medians.end() && f != reporter.medians.end() && f->second > 0)
        std::printf("median orvik render %.0f ms, ffmpeg %.0f ms, ratio orvik/ffmpeg %.2fx (target <= 1.00x)\n",
                    o->second, f->second, o->second / f->second);
    // The frames are several GB after the 300-frame run; the inputs stay for the next run.
    std::error_code ec;
    for (const char* out : {"orvik-out", "ffmpeg-out", "orvik-mem-out", "orvik-diff-out"}) fs::remove_all(g_dir / out, ec);
    benchmark::Shutdown();
    return 0;
}
