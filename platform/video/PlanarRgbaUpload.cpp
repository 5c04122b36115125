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
};

struct PlanarRgbaUploader::Impl {
    // Per worker: the conversion of the regular bands and of the last (shorter) band.
    std::vector<std::array<BandConversion, 2>> conversions;
    std::vector<std::uint8_t> rgba;  // the picture, rows bottom-up, `stride` bytes apart
    std::vector<std::thread> workers;

    std::mutex mutex;
    std::condition_variable wake;       // a job was posted, or the workers are to stop
    std::condition_variable converted;  // a band was converted
    Job* job = nullptr;                 // the job being converted, while Upload runs
    std::uint64_t jobNumber = 0;        // counts posted jobs
    int busy = 0;                       // workers inside the current job
    bool stop = false;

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
};

PlanarRgbaUploader::PlanarRgbaUploader(int threads) : impl_(std::make_unique<Impl>()) {
    const int count = std::max(1, threads);
    impl_->conversions.resize(static_cast<std::size_t>(count));
    for (int w = 0; w < count; ++w) impl_->workers.emplace_back([this, w] { impl_->Work(w); });
}

PlanarRgbaUploader::~PlanarRgbaUploader() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->wake.notify_all();
    for (std::thread& t : impl_->workers) t.join();
}

void PlanarRgbaUploader::Upload(std::intptr_t nativeTexture, const PlanarPicture& picture) {
    const gpu::YuvPlanes420& p = picture.planes;
    const int width = p.width, height = p.height;
    if (width <= 0 || height <= 0 || height % 2 != 0)
        throw VideoError("PlanarRgbaUploader: a " + std::to_string(width) + "x" + std::to_string(height) +
                         " picture is not a 4:2:0 picture of an even row count");
    Impl& impl = *impl_;
    Job j;
    // libswscale's x86 conversion stores whole groups of pixels and may write up to 8 pixels past
    // a row's end (32 bytes past a picture 1080 pixels wide): rows padded by 16 pixels beyond a
    // multiple of 16 keep every band's writes inside its own rows, where the upload skips them.
    j.stride = ((static_cast<std::size_t>(width) + 15u) / 16u * 16u + 16u) * 4u;
    impl.rgba.resize(j.stride * static_cast<std::size_t>(height));
    j.picture = &picture;
    j.rgba = impl.rgba.data();
    // Bands of an even row count, so that no band cuts a chroma row.
    j.bandRows = std::max(2, ((height + kBands - 1) / kBands + 1) & ~1);
    j.bands = (height + j.bandRows - 1) / j.bandRows;
    j.state.assign(static_cast<std::size_t>(j.bands), 0);
    {
        std::lock_guard lock(impl.mutex);
        impl.job = &j;
        ++impl.jobNumber;
    }
    impl.wake.notify_all();
    // Whatever happens below, the job ends only when no worker converts any more: the workers
    // take no band after `next` passed the last one.
    struct Finish {
        Impl& impl;
        Job& j;
        ~Finish() {
            j.next.store(j.bands);
            std::unique_lock lock(impl.mutex);
            impl.converted.wait(lock, [&] { return impl.busy == 0; });
            impl.job = nullptr;
        }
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
}

}  // namespace orvik::video
