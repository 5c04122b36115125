#include "platform/video/PlanarRgbaUpload.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "platform/gpu/NativeTextureWrite.h"

namespace orvik::video {

namespace {

struct SwsFreer {
    void operator()(SwsContext* s) const noexcept { sws_freeContext(s); }
};
using SwsPtr = std::unique_ptr<SwsContext, SwsFreer>;

// One worker's conversion for bands of one size: built like the decoder's conversion (same
// format, RGBA, bilinear, colour details as libswscale chooses for the format), single-threaded.
struct BandConversion {
    SwsPtr sws;
    int width = 0, rows = 0, format = -1;

    SwsContext* For(int w, int r, int f) {
        if (sws && width == w && rows == r && format == f) return sws.get();
        sws.reset(sws_alloc_context());
        if (!sws) return nullptr;
        const bool set = av_opt_set_int(sws.get(), "srcw", w, 0) >= 0 && av_opt_set_int(sws.get(), "srch", r, 0) >= 0 &&
                         av_opt_set_int(sws.get(), "src_format", f, 0) >= 0 &&
                         av_opt_set_int(sws.get(), "dstw", w, 0) >= 0 && av_opt_set_int(sws.get(), "dsth", r, 0) >= 0 &&
                         av_opt_set_int(sws.get(), "dst_format", AV_PIX_FMT_RGBA, 0) >= 0 &&
                         av_opt_set_int(sws.get(), "sws_flags", SWS_BILINEAR, 0) >= 0 &&
                         av_opt_set_int(sws.get(), "threads", 1, 0) >= 0;
        if (!set || sws_init_context(sws.get(), nullptr, nullptr) < 0) {
            sws.reset();
            return nullptr;
        }
        width = w;
        rows = r;
        format = f;
        return sws.get();
    }
};

}  // namespace

// One picture's conversion, shared by the workers and the uploading thread.
struct Job {
    const PlanarPicture* picture = nullptr;
    std::uint8_t* rgba = nullptr;
    std::size_t stride = 0;
    int bandRows = 0, bands = 0;
    std::atomic<int> next{0};
    std::vector<int> state;  // per band: 0 pending, 1 converted, -1 failed (under the mutex)
    int finished = 0;        // bands converted or failed (under the mutex)
};

namespace {

bool IsBandable(const PlanarPicture& picture) {
    const gpu::YuvPlanes420& p = picture.planes;
    return p.width > 0 && p.height > 0 && p.height % 2 == 0;
}

// libswscale's x86 conversion stores whole groups of pixels and may write up to 8 pixels past a
// row's end (32 bytes past a picture 1080 pixels wide): rows padded by 16 pixels beyond a multiple
// of 16 keep every band's writes inside its own rows, where the upload skips them.
std::size_t StrideFor(int width) { return ((static_cast<std::size_t>(width) + 15u) / 16u * 16u + 16u) * 4u; }

// Sets `j` up for `picture` into `rgba` (sized here).
void Plan(Job& j, const PlanarPicture& picture, std::vector<std::uint8_t>& rgba) {
    const int width = picture.planes.width, height = picture.planes.height;
    j.stride = StrideFor(width);
    rgba.resize(j.stride * static_cast<std::size_t>(height));
    j.picture = &picture;
    j.rgba = rgba.data();
    // Bands of an even row count, so that no band cuts a chroma row.
    j.bandRows = std::max(2, ((height + PlanarRgbaUploader::kBands - 1) / PlanarRgbaUploader::kBands + 1) & ~1);
    j.bands = (height + j.bandRows - 1) / j.bandRows;
    j.next.store(0);
    j.state.assign(static_cast<std::size_t>(j.bands), 0);
    j.finished = 0;
}

}  // namespace

struct PlanarRgbaUploader::Impl {
    // Per worker: the conversion of the regular bands and of the last (shorter) band.
    std::vector<std::array<BandConversion, 2>> conversions;
    std::vector<std::thread> workers;

    // The two pictures kept, rows bottom-up, `stride` bytes apart, with the key they were
    // converted under (none when they hold nothing usable).
    struct Kept {
        std::vector<std::uint8_t> rgba;
        std::size_t stride = 0;
        int width = 0, height = 0;
        ConvertedPictureKey key;
    };
    std::array<Kept, 2> kept;
    int last = 0;  // the one used last

    // The background conversion, when one runs: into kept[backgroundSlot].
    Job background;
    PlanarPicture backgroundPicture;
    bool backgroundRunning = false;
    int backgroundSlot = 0;

    std::mutex mutex;
    std::condition_variable wake;       // a job was posted, or the workers are to stop
    std::condition_variable converted;  // a band was converted
    Job* job = nullptr;                 // the job being converted
    std::uint64_t jobNumber = 0;        // counts posted jobs
    int busy = 0;                       // workers inside the current job
    bool stop = false;

    void Post(Job& j) {
        {
            std::lock_guard lock(mutex);
            job = &j;
            ++jobNumber;
        }
        wake.notify_all();
    }

    // Ends the posted job once no worker converts any more; with `all`, after every band was
    // converted, else taking no further band.
    void End(Job& j, bool all) {
        if (!all) j.next.store(j.bands);
        std::unique_lock lock(mutex);
        converted.wait(lock, [&] { return busy == 0 && (!all || j.finished == j.bands); });
        job = nullptr;
    }

    void Convert(Job& j, int worker, int b) {
        const gpu::YuvPlanes420& p = j.picture->planes;
        const int width = p.width, height = p.height;
        const int r0 = b * j.bandRows, n = std::min(j.bandRows, height - r0);
        SwsContext* sws = conversions[static_cast<std::size_t>(worker)][b == j.bands - 1 ? 1 : 0].For(
            width, n, j.picture->pixelFormat);
        int rc = -1;
        if (sws) {
            // Band b holds the rows r0 .. r0 + n - 1 counted from the bottom: the picture's rows
            // height - 1 - r0 down to height - r0 - n, handed over upside down (negative strides),
            // so the conversion writes them bottom-up. With r0 and height even, the chroma rows
            // follow as in the whole picture.
            const int top = height - 1 - r0;
            const std::uint8_t* src[4] = {p.data[0] + static_cast<std::ptrdiff_t>(top) * p.stride[0],
                                          p.data[1] + static_cast<std::ptrdiff_t>(top >> 1) * p.stride[1],
                                          p.data[2] + static_cast<std::ptrdiff_t>(top >> 1) * p.stride[2], nullptr};
            const int srcStride[4] = {-p.stride[0], -p.stride[1], -p.stride[2], 0};
            std::uint8_t* dst[4] = {j.rgba + j.stride * static_cast<std::size_t>(r0), nullptr, nullptr, nullptr};
            const int dstStride[4] = {static_cast<int>(j.stride), 0, 0, 0};
            rc = sws_scale(sws, src, srcStride, 0, n, dst, dstStride);
        }
        {
            std::lock_guard lock(mutex);
            j.state[static_cast<std::size_t>(b)] = rc == n ? 1 : -1;
            ++j.finished;
        }
        converted.notify_all();
    }

    void Work(int worker) {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stop || (job && jobNumber != seen); });
            if (stop) return;
            seen = jobNumber;
            Job& j = *job;
            ++busy;
            lock.unlock();
            for (int b = j.next.fetch_add(1); b < j.bands; b = j.next.fetch_add(1)) Convert(j, worker, b);
            lock.lock();
            --busy;
            converted.notify_all();
        }
    }

    int SlotOf(const ConvertedPictureKey& key) const {
        if (key.source == 0) return -1;
        for (int s = 0; s < 2; ++s)
            if (kept[static_cast<std::size_t>(s)].key == key) return s;
        return -1;
    }
};

PlanarRgbaUploader::PlanarRgbaUploader(int threads) : impl_(std::make_unique<Impl>()) {
    const int count = std::max(1, threads);
    impl_->conversions.resize(static_cast<std::size_t>(count));
    for (int w = 0; w < count; ++w) impl_->workers.emplace_back([this, w] { impl_->Work(w); });
}

PlanarRgbaUploader::~PlanarRgbaUploader() {
    FinishConversion();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->wake.notify_all();
    for (std::thread& t : impl_->workers) t.join();
}

void PlanarRgbaUploader::FinishConversion() noexcept {
    Impl& impl = *impl_;
    if (!impl.backgroundRunning) return;
    impl.End(impl.background, true);
    impl.backgroundRunning = false;
    const bool failed = std::find(impl.background.state.begin(), impl.background.state.end(), -1) != impl.background.state.end();
    if (failed) impl.kept[static_cast<std::size_t>(impl.backgroundSlot)].key = {};
}

bool PlanarRgbaUploader::HasConverted(const ConvertedPictureKey& key) const noexcept { return impl_->SlotOf(key) >= 0; }

void PlanarRgbaUploader::ForgetSource(std::uint64_t source) noexcept {
    FinishConversion();
    for (Impl::Kept& k : impl_->kept)
        if (k.key.source == source) k.key = {};
}

bool PlanarRgbaUploader::ConvertAhead(const PlanarPicture& picture, const ConvertedPictureKey& key,
                                      const ConvertedPictureKey& keep) noexcept {
    Impl& impl = *impl_;
    if (key.source == 0 || !IsBandable(picture)) return false;
    if (impl.SlotOf(key) >= 0) return true;
    FinishConversion();  // one at a time
    try {
        // Not into the one the caller may be about to upload.
        const int kept = impl.SlotOf(keep);
        const int slot = kept >= 0 ? 1 - kept : 1 - impl.last;
        Impl::Kept& k = impl.kept[static_cast<std::size_t>(slot)];
        k.key = {};
        impl.backgroundPicture = picture;
        Plan(impl.background, impl.backgroundPicture, k.rgba);
        k.stride = impl.background.stride;
        k.width = picture.planes.width;
        k.height = picture.planes.height;
        impl.backgroundSlot = slot;
        impl.Post(impl.background);
        impl.backgroundRunning = true;
        k.key = key;
        return true;
    } catch (...) {
        return false;
    }
}

bool PlanarRgbaUploader::UploadConverted(std::intptr_t nativeTexture, const ConvertedPictureKey& key) {
    Impl& impl = *impl_;
    const int slot = impl.SlotOf(key);
    if (slot < 0) return false;
    if (impl.backgroundRunning && impl.backgroundSlot == slot) FinishConversion();
    const Impl::Kept& k = impl.kept[static_cast<std::size_t>(slot)];
    if (!(k.key == key)) return false;  // its conversion failed
    impl.last = slot;
    gpu::WriteNativeTextureRgba8Rows(nativeTexture, k.width, k.height, 0, k.height, k.rgba.data(), k.stride);
    return true;
}

void PlanarRgbaUploader::Upload(std::intptr_t nativeTexture, const PlanarPicture& picture, const ConvertedPictureKey& key) {
    const gpu::YuvPlanes420& p = picture.planes;
    const int width = p.width, height = p.height;
    if (!IsBandable(picture))
        throw VideoError("PlanarRgbaUploader: a " + std::to_string(width) + "x" + std::to_string(height) +
                         " picture is not a 4:2:0 picture of an even row count");
    FinishConversion();  // the workers convert one picture at a time
    Impl& impl = *impl_;
    // Into the picture not used last, which becomes the one used last.
    const int slot = 1 - impl.last;
    Impl::Kept& k = impl.kept[static_cast<std::size_t>(slot)];
    k.key = {};
    Job j;
    Plan(j, picture, k.rgba);
    k.stride = j.stride;
    k.width = width;
    k.height = height;
    impl.last = slot;
    impl.Post(j);
    // Whatever happens below, the job ends only when no worker converts any more: the workers
    // take no band after `next` passed the last one.
    struct Finish {
        Impl& impl;
        Job& j;
        ~Finish() { impl.End(j, false); }
    } finish{impl, j};

    for (int b = 0; b < j.bands; ++b) {
        int s = 0;
        {
            std::unique_lock lock(impl.mutex);
            impl.converted.wait(lock, [&] { return j.state[static_cast<std::size_t>(b)] != 0; });
            s = j.state[static_cast<std::size_t>(b)];
        }
        if (s < 0) throw VideoError("PlanarRgbaUploader: cannot convert a picture to RGBA");
        const int r0 = b * j.bandRows, n = std::min(j.bandRows, height - r0);
        gpu::WriteNativeTextureRgba8Rows(nativeTexture, width, height, r0, n, j.rgba + j.stride * static_cast<std::size_t>(r0),
                                         j.stride);
    }
    k.key = key;  // every band converted
}

}  // namespace orvik::video
