/*
 * Copies texture pixels back to client memory, either at once or through a pixel buffer that a
 * fence guards. Both ways ask ReadFormatOf what to request from glReadPixels and let ToNative
 * shrink the result to the texture's own layout. An asynchronous request is a shared State:
 * Request fills and queues it, PollAll or WaitForCompletion completes it, and RunCallback then
 * reports it once. Pixel buffers and byte vectors of finished requests go into a small reuse store
 * that the next request draws from. ClearReadbacks empties the queue and the kept buffers, and
 * must run while the device is still alive for the buffers to be deleted.
 */
#include "platform/gpu/Readback.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/detail/Caches.h"

namespace orvik::gpu {

namespace {

// What glReadPixels is asked for, and how it becomes native bytes.
struct ReadFormat {
    GLenum format, type;
    // The two sizes differ where reading needs a wider layout than the texture has. A 100 x 50
    // GL_R8 texture reads as 20000 bytes and ends up as 5000. Each read size is a multiple of 4,
    // so rows need no padding under GL's default pack alignment of 4.
    int readBytesPerPixel;
    int nativeBytesPerPixel;
    GLenum internalFormat;
};

// Picks RGBA with bytes or with floats, the combinations OpenGL ES guarantees for normalized and
// for float colour buffers; asking for GL_RED or GL_HALF_FLOAT directly would depend on the
// driver.
ReadFormat ReadFormatOf(const Texture& t) {
    const GlFormat gf = t.glFormat();
    switch (gf.internalFormat) {
        case GL_R8: return {GL_RGBA, GL_UNSIGNED_BYTE, 4, 1, gf.internalFormat};
        case GL_RG8: return {GL_RGBA, GL_UNSIGNED_BYTE, 4, 2, gf.internalFormat};
        case GL_RGBA16F: return {GL_RGBA, GL_FLOAT, 16, 8, gf.internalFormat};
        case GL_RGBA32F: return {GL_RGBA, GL_FLOAT, 16, 16, gf.internalFormat};
        // Any other format is read and reported as GL_RGBA8, so ToNative's default branch copies
        // it unchanged.
        default: return {GL_RGBA, GL_UNSIGNED_BYTE, 4, 4, GL_RGBA8};
    }
}

// Converts `pixels` read pixels into native bytes in `out`, which is resized to fit. A vector that
// already has the right size is overwritten in place, without clearing it first.
void ToNative(const ReadFormat& rf, const uint8_t* src, size_t pixels, std::vector<uint8_t>& out) {
    out.resize(pixels * static_cast<size_t>(rf.nativeBytesPerPixel));
    switch (rf.internalFormat) {
        case GL_R8:
            // Red is byte 0 of each 4-byte pixel; the other three are dropped.
            for (size_t i = 0; i < pixels; ++i) out[i] = src[i * 4];
            break;
        case GL_RG8:
            for (size_t i = 0; i < pixels; ++i) {
                out[i * 2] = src[i * 4];
                out[i * 2 + 1] = src[i * 4 + 1];
            }
            break;
        case GL_RGBA16F:
            // Runs over channels, not pixels: green of pixel 1 is i = 5, read from bytes 20 to 23
            // and written to bytes 10 and 11. The memcpy calls avoid assuming that either byte
            // array is aligned for float or uint16_t.
            for (size_t i = 0; i < pixels * 4; ++i) {
                float f;
                std::memcpy(&f, src + i * 4, 4);
                const uint16_t h = FloatToHalf(f);
                std::memcpy(&out[i * 2], &h, 2);
            }
            break;
        default:
            // Read and native layouts are equal here, so the output size is also the number of
            // source bytes. This covers GL_RGBA32F as well as the RGBA8 fallback.
            if (!out.empty()) std::memcpy(out.data(), src, out.size());
            break;
    }
}

std::vector<uint8_t> ToNative(const ReadFormat& rf, const uint8_t* src, size_t pixels) {
    std::vector<uint8_t> out;
    ToNative(rf, src, pixels, out);
    return out;
}

// What finished readbacks leave for later ones: their pixel buffers (GL names, main thread only)
// and their byte vectors. A frame-by-frame readback of one texture thus reuses one buffer and one
// vector instead of allocating (and clearing) new ones for every request.
constexpr size_t kKeptForReuse = 2;

// A buffer name means something only in the device generation that made it, so the generation
// travels with the name and is checked before reuse or deletion.
struct KeptPixelBuffer {
    GLuint name = 0;
    size_t bytes = 0;
    uint64_t generation = 0;
};

struct ReadbackReuse {
    std::vector<KeptPixelBuffer> pixelBuffers;  // oldest first
    std::mutex mutex;                          // guards vectors: requests may die on any thread
    std::vector<std::vector<uint8_t>> vectors;  // oldest first
};
ReadbackReuse& Reuse() {
    static auto* r = new ReadbackReuse;  // outlives every request, also those destroyed at exit
    return *r;
}

// GL may hand a deleted name out again for a new buffer, so the tracked state has to drop it as
// well.
void DeletePixelBuffer(GLuint name) {
    GpuDevice::Instance().state().ForgetBuffer(name);
    glDeleteBuffers(1, &name);
}

// A kept pixel buffer of exactly `bytes` bytes made in this device generation, or 0.
GLuint TakePixelBuffer(size_t bytes, uint64_t generation) {
    auto& kept = Reuse().pixelBuffers;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // The size must match exactly because Request does not call glBufferData again for a
        // reused buffer, and Complete maps the full computed size.
        if (it->bytes == bytes && it->generation == generation) {
            const GLuint name = it->name;
            // A reverse iterator's base() points one element past it, so the step by std::next is
            // what makes erase hit the element just found.
            kept.erase(std::next(it).base());
            return name;
        }
    }
    return 0;
}

// Takes over ownership of the buffer. When the store is full the oldest entry gives way; its GL
// buffer is deleted only if its generation is alive, otherwise just the record goes.
void KeepPixelBuffer(GLuint name, size_t bytes, uint64_t generation) {
    auto& kept = Reuse().pixelBuffers;
    if (kept.size() >= kKeptForReuse) {
        if (GpuDevice::Instance().IsAlive(kept.front().generation)) DeletePixelBuffer(kept.front().name);
        kept.erase(kept.begin());
    }
    kept.push_back({name, bytes, generation});
}

// A kept vector, preferably one of `bytes` bytes (which is then overwritten without clearing).
std::vector<uint8_t> TakeVector(size_t bytes) {
    ReadbackReuse& r = Reuse();
    std::lock_guard lock(r.mutex);
    if (r.vectors.empty()) return {};
    auto it = std::find_if(r.vectors.rbegin(), r.vectors.rend(), [&](const auto& v) { return v.size() == bytes; });
    // Without a vector of the right size the newest one is taken, since its capacity may still
    // spare an allocation when ToNative resizes it.
    auto pos = it == r.vectors.rend() ? std::prev(r.vectors.end()) : std::next(it).base();
    std::vector<uint8_t> v = std::move(*pos);
    r.vectors.erase(pos);
    return v;
}

void KeepVector(std::vector<uint8_t>&& v) {
    // A vector without storage, such as that of a request that failed before conversion, would
    // only push a useful one out.
    if (v.capacity() == 0) return;
    ReadbackReuse& r = Reuse();
    std::lock_guard lock(r.mutex);
    if (r.vectors.size() >= kKeptForReuse) r.vectors.erase(r.vectors.begin());
    r.vectors.push_back(std::move(v));
}

// Accepts only a non-empty rectangle that lies wholly inside the texture. For a width of 64, x =
// 60 with width 4 passes because 64 is not greater than 64, while width 5 throws.
void CheckRect(const Texture& t, const RectInt& r) {
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > t.width() || r.y + r.height > t.height())
        throw GpuError("readback rectangle (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                       std::to_string(r.width) + ", " + std::to_string(r.height) + ") is outside " + t.Describe());
}

}  // namespace

std::vector<uint8_t> ReadPixelsBlocking(Texture& texture, int slice) {
    return ReadPixelsBlocking(texture, RectInt(0, 0, texture.width(), texture.height()), slice);
}

namespace {

// The rect's pixels as glReadPixels gives them for the texture's read format, into `raw` (resized,
// its storage reused). Client memory, not a pixel buffer: the driver then copies the rows of a
// matching format directly instead of running a conversion pass into the buffer.
ReadFormat ReadRaw(Texture& texture, const RectInt& rect, int slice, std::vector<uint8_t>& raw) {
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized(("reading " + texture.Describe()).c_str());
    CheckRect(texture, rect);
    const ReadFormat rf = ReadFormatOf(texture);
    GlState& st = dev.state();
    st.BindReadFramebuffer(texture.ReadFramebuffer(slice));
    // With a pixel pack buffer bound, glReadPixels would take raw.data() as an offset into that
    // buffer instead of an address.
    st.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    const size_t pixels = static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height);
    raw.resize(pixels * static_cast<size_t>(rf.readBytesPerPixel));
    glReadPixels(rect.x, rect.y, rect.width, rect.height, rf.format, rf.type, raw.data());
    CheckGl("glReadPixels", [&] { return texture.Describe(); });
    return rf;
}

// True when the raw bytes already are the result, as for GL_RGBA8 and GL_RGBA32F; the callers then
// skip the conversion.
bool ReadsNative(const ReadFormat& rf) {
    return rf.readBytesPerPixel == rf.nativeBytesPerPixel && rf.internalFormat != GL_RGBA16F;
}

}  // namespace

std::vector<uint8_t> ReadPixelsBlocking(Texture& texture, const RectInt& rect, int slice) {
    std::vector<uint8_t> raw;
    const ReadFormat rf = ReadRaw(texture, rect, slice, raw);
    if (ReadsNative(rf)) return raw;
    return ToNative(rf, raw.data(), static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
}

void ReadPixelsBlocking(Texture& texture, std::vector<uint8_t>& out, int slice) {
    const RectInt rect(0, 0, texture.width(), texture.height());
    const ReadFormat rf = ReadRaw(texture, rect, slice, out);
    // ToNative builds a separate vector and the assignment comes after it, so `out` can serve as
    // the source until the conversion is finished.
    if (!ReadsNative(rf)) out = ToNative(rf, out.data(), static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
}

// ---- asynchronous readback ---------------------------------------------------------------

struct AsyncGPUReadbackRequest::State {
    GLuint pbo = 0;
    GLsync fence = nullptr;
    uint64_t generation = 0;
    uint64_t issuedAtPoll = 0;
    int width = 0, height = 0;
    ReadFormat format{};
    bool done = false, error = false, callbackRun = false;
    std::string errorMessage;
    std::vector<uint8_t> data;
    AsyncGPUReadback::Callback callback;
    std::string what;

    // The pixel storage goes back for reuse when the last handle dies, so a reference from
    // GetData() must not outlive the request.
    ~State() { KeepVector(std::move(data)); }

    // Counts in the read format, not the native one, because this is the size glReadPixels writes
    // into the buffer.
    size_t pixelBufferBytes() const {
        return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(format.readBytesPerPixel);
    }
    // Frees the fence and the pixel buffer; `keep` leaves a healthy buffer for a later request.
    void Release(bool keep = false) {
        GpuDevice& dev = GpuDevice::Instance();
        if (dev.IsAlive(generation)) {
            if (fence) glDeleteSync(fence);
            if (pbo) {
                if (keep) KeepPixelBuffer(pbo, pixelBufferBytes(), generation);
                else DeletePixelBuffer(pbo);
            }
        }
        fence = nullptr;
        pbo = 0;
    }
    void Fail(std::string message) {
        Release();
        error = true;
        done = true;
        errorMessage = std::move(message);
    }
    // Turns a finished GPU copy into native bytes: map, convert, unmap, then give the buffer back.
    // It does not wait for the fence itself, so callers check or wait first. Calling it on a
    // request that is already done has no effect.
    void Complete() {
        if (done) return;
        if (error) {  // failed when issued; reported as done from the next poll on
            Release();
            done = true;
            return;
        }
        GpuDevice& dev = GpuDevice::Instance();
        if (!dev.IsAlive(generation)) { Fail("the GPU device was shut down"); return; }
        GlState& st = dev.state();
        st.BindBuffer(GL_PIXEL_PACK_BUFFER, pbo);
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        const size_t bytes = pixelBufferBytes();
        const void* p = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
        if (!p) {
            // Read before the next GL calls, so that the code in the message belongs to the failed
            // mapping.
            const GLenum err = glGetError();
            st.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            Fail(std::string("glMapBufferRange failed (") + GlErrorName(err) + ") for readback of " + what);
            return;
        }
        data = TakeVector(pixels * static_cast<size_t>(format.nativeBytesPerPixel));
        ToNative(format, static_cast<const uint8_t*>(p), pixels, data);
        const bool unmapped = glUnmapBuffer(GL_PIXEL_PACK_BUFFER) == GL_TRUE;
        st.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        Release(unmapped);
        done = true;
    }
    // Asks with a zero timeout, so a poll does not block on the GPU. No flush flag is needed, as
    // Request calls glFlush after creating the fence.
    bool GpuFinished() const {
        if (!fence) return true;
        const GLenum r = glClientWaitSync(fence, 0, 0);
        return r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED;
    }
};

namespace {

// The queue holds its own reference to each request, so a readback still completes and runs its
// callback when the caller has dropped the handle.
struct ReadbackQueue {
    uint64_t pollCount = 0;
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest::State>> pending;
};
ReadbackQueue& Queue() {
    static ReadbackQueue q;
    return q;
}

void RunCallback(const std::shared_ptr<AsyncGPUReadbackRequest::State>& s) {
    if (s->callbackRun) return;
    // Set before the call, so a callback that waits on its own request does not start itself
    // again.
    s->callbackRun = true;
    if (s->callback) {
        AsyncGPUReadbackRequest req(s);
        s->callback(req);
    }
}

}  // namespace

bool AsyncGPUReadbackRequest::done() const { return state_ && state_->done; }
// A default-constructed handle counts as failed but not as done, so code that loops until done()
// should check valid() first.
bool AsyncGPUReadbackRequest::hasError() const { return !state_ || state_->error; }
const std::string& AsyncGPUReadbackRequest::errorMessage() const {
    static const std::string invalid = "invalid readback request";
    return state_ ? state_->errorMessage : invalid;
}
int AsyncGPUReadbackRequest::width() const { return state_ ? state_->width : 0; }
int AsyncGPUReadbackRequest::height() const { return state_ ? state_->height : 0; }

const std::vector<uint8_t>& AsyncGPUReadbackRequest::GetData() const {
    if (!state_) throw GpuError("AsyncGPUReadbackRequest::GetData: invalid request");
    if (!state_->done) throw GpuError("AsyncGPUReadbackRequest::GetData: the readback of " + state_->what + " is not done");
    if (state_->error) throw GpuError("AsyncGPUReadbackRequest::GetData: the readback of " + state_->what + " failed: " + state_->errorMessage);
    return state_->data;
}

// Leaves the request done and out of the queue, then runs the callback if it has not run yet. An
// already finished request goes straight to the callback, as when one PollAll callback waits on a
// request whose own callback is next; PollAll then skips it.
void AsyncGPUReadbackRequest::WaitForCompletion() {
    if (!state_) throw GpuError("AsyncGPUReadbackRequest::WaitForCompletion: invalid request");
    if (!state_->done) {
        GpuDevice& dev = GpuDevice::Instance();
        if (!dev.IsAlive(state_->generation)) {
            state_->Fail("the GPU device was shut down");
        } else if (state_->fence) {
            GLenum r;
            do {
                // Waits in steps of one second and repeats on timeout, so the wait has no upper
                // limit. The flush flag makes sure the fence itself reaches the GPU.
                r = glClientWaitSync(state_->fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            } while (r == GL_TIMEOUT_EXPIRED);
            if (r == GL_WAIT_FAILED) state_->Fail("glClientWaitSync failed for readback of " + state_->what);
            else state_->Complete();
        } else {
            // No fence is left when the request failed at issue; Complete then only turns the
            // stored error into the final state.
            state_->Complete();
        }
        auto& pending = Queue().pending;
        pending.erase(std::remove(pending.begin(), pending.end(), state_), pending.end());
    }
    RunCallback(state_);
}

AsyncGPUReadbackRequest AsyncGPUReadback::Request(const std::shared_ptr<Texture>& texture, Callback callback, int slice) {
    if (!texture) throw GpuError("AsyncGPUReadback::Request: the texture is null");
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized(("AsyncGPUReadback::Request of " + texture->Describe()).c_str());
    auto s = std::make_shared<AsyncGPUReadbackRequest::State>();
    s->generation = dev.generation();
    s->issuedAtPoll = Queue().pollCount;
    s->width = texture->width();
    s->height = texture->height();
    s->format = ReadFormatOf(*texture);
    s->callback = std::move(callback);
    s->what = texture->Describe();
    try {
        GlState& st = dev.state();
        const GLuint fbo = texture->ReadFramebuffer(slice);
        st.BindReadFramebuffer(fbo);
        const size_t bytes = s->pixelBufferBytes();
        s->pbo = TakePixelBuffer(bytes, s->generation);
        const bool reused = s->pbo != 0;
        if (!reused) glGenBuffers(1, &s->pbo);
        st.BindBuffer(GL_PIXEL_PACK_BUFFER, s->pbo);
        // A reused buffer already has storage of exactly this size.
        if (!reused) glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
        // The null pointer is offset 0 in the bound buffer. The call queues the copy on the GPU,
        // and the fence created below marks its end.
        glReadPixels(0, 0, s->width, s->height, s->format.format, s->format.type, nullptr);
        st.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        CheckGl("glReadPixels", [&] { return texture->Describe() + " (asynchronous readback)"; });
        s->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        if (!s->fence) throw GpuError("glFenceSync failed for readback of " + texture->Describe());
        glFlush();
    } catch (const GpuError& e) {
        // The buffer is deleted, not kept. `done` stays false on purpose: the request is still
        // queued below, so a failure reaches the caller by the same path as a success, in the next
        // poll or wait.
        s->Release();
        s->error = true;
        s->errorMessage = e.what();
    }
    Queue().pending.push_back(s);
    return AsyncGPUReadbackRequest(s);
}

void AsyncGPUReadback::PollAll() {
    ReadbackQueue& q = Queue();
    // Counted up before the loop. A request made after poll 5 carries 5 and may finish in poll 6;
    // one made by a callback of poll 6 carries 6 and waits for poll 7.
    ++q.pollCount;
    std::vector<std::shared_ptr<AsyncGPUReadbackRequest::State>> finished;
    auto& pending = q.pending;
    for (auto it = pending.begin(); it != pending.end();) {
        auto& s = *it;
        if (s->issuedAtPoll < q.pollCount && (s->error || s->GpuFinished())) {
            s->Complete();
            // `s` refers to the queue's own element, so the pointer has to be copied before the
            // erase.
            finished.push_back(s);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run after the queue is consistent: they may issue new requests.
    for (auto& s : finished) RunCallback(s);
}

size_t AsyncGPUReadback::PendingCount() { return Queue().pending.size(); }

// Pending requests become done with an error, but their callbacks do not run here; a later
// WaitForCompletion on such a request still runs its callback. Kept byte vectors are plain memory
// and stay.
void detail::ClearReadbacks() {
    for (auto& s : Queue().pending) s->Fail("the GPU device was shut down");
    Queue().pending.clear();
    auto& kept = Reuse().pixelBuffers;
    for (const KeptPixelBuffer& b : kept)
        if (GpuDevice::Instance().IsAlive(b.generation)) DeletePixelBuffer(b.name);
    kept.clear();
}

}  // namespace orvik::gpu
