/*
 * Creates, updates, binds and frees the GL objects behind plain textures, render textures, texture
 * arrays and wrapped GL textures. An object remembers the device generation its GL names belong
 * to, and once that device is gone the names are zeroed instead of deleted. Sampling goes through
 * BindForSampling, which lets PrepareForSampling bring the texture up to date before it is bound
 * and its pending sampler settings are applied. BindAsTarget marks a render texture's resolve and
 * mips as stale, and the next read redoes them. Pixel edits to a Texture2D stay in a CPU copy
 * until Apply uploads them.
 */
#include "platform/gpu/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/detail/Caches.h"

namespace orvik::gpu {

namespace {

GpuDevice& Dev() { return GpuDevice::Instance(); }

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

std::string FramebufferStatusName(GLenum s) {
    switch (s) {
        case GL_FRAMEBUFFER_COMPLETE: return "GL_FRAMEBUFFER_COMPLETE";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS";
        case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
        default: return "framebuffer status " + std::to_string(s);
    }
}

// Checks whichever framebuffer is bound to GL_FRAMEBUFFER, so the caller must bind and fill it
// first; what only names it in the error.
void CheckFramebuffer(const std::string& what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw GpuError("glCheckFramebufferStatus returned " + FramebufferStatusName(status) + " for " + what);
}

// A maximum of 0 or less counts as unknown and skips the upper check. With a maximum of 4096,
// 4097x1 is refused.
void ValidateSize(int w, int h, const std::string& what) {
    if (w <= 0 || h <= 0) throw GpuError(what + ": width and height must be positive");
    const int max = Dev().MaxTextureSize();
    if (max > 0 && (w > max || h > max))
        throw GpuError(what + ": size exceeds the maximum texture size " + std::to_string(max));
}

// GlState is told before the name goes away, because GL may hand the same number out again for a
// new framebuffer. Zeroing the variable turns a second call into a no-op.
void DeleteFramebuffer(GLuint& fbo) {
    if (!fbo) return;
    Dev().state().ForgetFramebuffer(fbo);
    glDeleteFramebuffers(1, &fbo);
    fbo = 0;
}

// Renderbuffers are bound here with plain GL calls and not through GlState, so there is no tracked
// binding to forget.
void DeleteRenderbuffer(GLuint& rb) {
    if (!rb) return;
    glDeleteRenderbuffers(1, &rb);
    rb = 0;
}

}  // namespace

// ---- Texture -----------------------------------------------------------------------------

Texture::Texture(int width, int height, std::string name)
    : width_(width), height_(height), name_(std::move(name)), generation_(Dev().generation()) {}

// For a RenderTexture, Release has already run in the derived destructor and zeroed the names, so
// this finds nothing left to delete.
Texture::~Texture() { DeleteGlObjects(); }

// Names from a dead device are only dropped: the same numbers may belong to unrelated objects on
// the device that replaced it.
void Texture::DeleteGlObjects() {
    if (!Dev().IsAlive(generation_)) {
        tex_ = readFbo_ = 0;
        sliceFbos_.clear();
        return;
    }
    // Framebuffers go before the texture, since GL keeps a deleted texture's storage while an
    // unbound framebuffer still has it attached.
    DeleteFramebuffer(readFbo_);
    for (GLuint& f : sliceFbos_) DeleteFramebuffer(f);
    sliceFbos_.clear();
    if (tex_) {
        Dev().state().ForgetTexture(tex_);
        // An external texture is forgotten by GlState but not deleted, because its name belongs to
        // whoever created it.
        if (ownsTexture_) glDeleteTextures(1, &tex_);
        tex_ = 0;
    }
}

// Makes no GL call. The change is only marked here and reaches GL at the next BindForSampling.
void Texture::setFilterMode(FilterMode mode) {
    if (filter_ != mode) samplerDirty_ = true;
    filter_ = mode;
}

void Texture::setWrapMode(TextureWrapMode mode) {
    if (wrap_ != mode) samplerDirty_ = true;
    wrap_ = mode;
}

intptr_t Texture::GetNativeTexturePtr() { return static_cast<intptr_t>(tex_); }

// Sets the parameters of the texture currently bound to glTarget() on the active unit, so callers
// bind this texture first.
void Texture::ApplySamplerState() {
    const GLenum target = glTarget();
    GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // 32-bit float textures are not filterable without an extension; sampling them with a
    // linear filter would make them incomplete (they would read as black).
    const bool floatPoint = glFormat().internalFormat == GL_RGBA32F && !Dev().SupportsFloatLinearFiltering();
    // Overwriting filter also steers the mip choice below: a Trilinear RGBA32F texture with mips
    // ends up with GL_NEAREST_MIPMAP_NEAREST on such a device.
    if (floatPoint) filter = GL_NEAREST;
    GLint minFilter = filter;
    // Only the minifying filter can use mips. With mips, Point gives NEAREST_MIPMAP_NEAREST,
    // Trilinear LINEAR_MIPMAP_LINEAR and other modes LINEAR_MIPMAP_NEAREST; with a single level,
    // Trilinear is plain GL_LINEAR.
    if (mipCount() > 1) {
        if (filter == GL_NEAREST) minFilter = GL_NEAREST_MIPMAP_NEAREST;
        else minFilter = filter_ == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    const GLint wrap = wrap_ == TextureWrapMode::Repeat   ? GL_REPEAT
                       : wrap_ == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                          : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    if (target == GL_TEXTURE_2D_ARRAY) glTexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
    samplerDirty_ = false;
}

// PrepareForSampling must run before the generation check: a render texture re-creates itself
// there and takes on the current generation, so checking first would reject a texture that can
// recover from a device restart.
void Texture::BindForSampling(int unit) {
    const GLuint name = PrepareForSampling();
    if (!Dev().IsAlive(generation_)) throw GpuError("sampling " + Describe() + ": it belongs to a destroyed GPU device");
    GlState& st = Dev().state();
    st.BindTexture(unit, glTarget(), name);
    // glTexParameteri acts on the active unit, so that unit is selected explicitly. With a name of
    // 0 the flag stays set and the settings wait for a later bind.
    if (samplerDirty_ && name) {
        st.ActiveTexture(unit);
        ApplySamplerState();
        CheckGl("glTexParameteri", [&] { return Describe(); });
    }
}

// Builds a framebuffer around level 0 on first use and keeps it until DeleteGlObjects. It is left
// bound only by the call that creates it, so callers must bind the returned name themselves. The
// attachment is GL_TEXTURE_2D, which is why the array class overrides this.
GLuint Texture::ReadFramebuffer(int slice) {
    const GLuint name = PrepareForSampling();
    if (!Dev().IsAlive(generation_)) throw GpuError("reading " + Describe() + ": it belongs to a destroyed GPU device");
    if (!name) throw GpuError("reading " + Describe() + ": it has no GPU texture");
    if (slice != 0) throw GpuError("reading " + Describe() + ": slice " + std::to_string(slice) + " out of range");
    GlState& st = Dev().state();
    if (!readFbo_) {
        glGenFramebuffers(1, &readFbo_);
        st.BindFramebuffer(readFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        CheckGl("glFramebufferTexture2D", [&] { return Describe(); });
        CheckFramebuffer(Describe());
    }
    return readFbo_;
}

// ---- Texture2D ---------------------------------------------------------------------------

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(width, height, std::move(name)), format_(format) {}

// The constructor makes no GL objects, so Describe can already serve the error messages. The
// device check comes before ValidateSize, which asks the device for its size limit. The pixels
// start as zero bytes, which CreateStorage uploads.
std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, std::string name) {
    std::shared_ptr<Texture2D> t(new Texture2D(width, height, format, std::move(name)));
    Dev().RequireInitialized(("creating " + t->Describe()).c_str());
    ValidateSize(width, height, t->Describe());
    t->data_.assign(t->CopyBytes(), 0);
    t->CreateStorage();
    return t;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, std::string name,
                                             std::vector<uint8_t> pixels) {
    // The byte count must match exactly: 4x2 pixels of RGBA32 need 32 bytes. The pixels are then
    // moved into the CPU copy rather than copied.
    std::shared_ptr<Texture2D> t(new Texture2D(width, height, format, std::move(name)));
    Dev().RequireInitialized(("creating " + t->Describe()).c_str());
    ValidateSize(width, height, t->Describe());
    if (pixels.size() != t->CopyBytes())
        throw GpuError("Create: " + std::to_string(pixels.size()) + " bytes given, " + std::to_string(t->CopyBytes()) +
                       " expected for " + t->Describe());
    t->data_ = std::move(pixels);
    t->CreateStorage();
    return t;
}

// The factors are widened before multiplying, because 16384 x 16384 pixels at 16 bytes make
// 4294967296 bytes, too many for a 32-bit int. Rows are packed without padding.
size_t Texture2D::CopyBytes() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(glFormat().bytesPerPixel);
}

// Needs data_ filled and cpuCopyReleased_ false beforehand, as Apply uploads from data_ at the
// end. glTexStorage2D fixes size and format for the life of the GL name, so a new size needs a new
// name, as in Reinitialize.
void Texture2D::CreateStorage() {
    glGenTextures(1, &tex_);
    Dev().state().BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, tex_);
    glTexStorage2D(GL_TEXTURE_2D, 1, glFormat().internalFormat, width_, height_);
    CheckGl("glTexStorage2D", [&] { return Describe(); });
    ApplySamplerState();
    Apply();
}

std::string Texture2D::Describe() const {
    return "Texture2D " + Quoted(name_) + " " + std::to_string(width_) + "x" + std::to_string(height_) + " " +
           ToString(format_);
}

// After ReleaseCpuCopy this waits for a read back from the GPU. The reference shows the live CPU
// copy, so later pixel edits change what it refers to.
const std::vector<uint8_t>& Texture2D::GetRawTextureData() const {
    RestoreCpuCopy();
    return data_;
}

// Does nothing for formats other than RGBA32. Call Apply before it: the pixels later come back
// from the GPU, so edits not yet uploaded would be lost.
void Texture2D::ReleaseCpuCopy() {
    if (format_ != TextureFormat::RGBA32 || cpuCopyReleased_) return;
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<uint8_t>().swap(data_);
    cpuCopyReleased_ = true;
}

// Const because it only refills a cache. The flag is cleared after the read, so if reading throws,
// the copy still counts as released and a later call tries again.
void Texture2D::RestoreCpuCopy() const {
    if (!cpuCopyReleased_) return;
    // Reading binds the texture's read framebuffer; the pixels themselves are not changed.
    data_ = ReadPixelsBlocking(const_cast<Texture2D&>(*this));
    cpuCopyReleased_ = false;
}

// The copy is restored first because data_ is empty while released, and the size check compares
// against it. The new bytes reach GL only at Apply.
void Texture2D::LoadRawTextureData(const void* data, size_t bytes) {
    RestoreCpuCopy();
    if (bytes != data_.size())
        throw GpuError("LoadRawTextureData: " + std::to_string(bytes) + " bytes given, " +
                       std::to_string(data_.size()) + " expected for " + Describe());
    if (bytes) std::memcpy(data_.data(), data, bytes);
}

// Needs exactly width x height pixels. RGBA32 stores the four bytes as they are, so pixel 5 fills
// bytes 20 to 23; R8 keeps only red; the float formats are converted to Color and handed to
// SetPixels.
void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    RestoreCpuCopy();
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (pixels.size() != n)
        throw GpuError("SetPixels32: " + std::to_string(pixels.size()) + " pixels given, " + std::to_string(n) +
                       " expected for " + Describe());
    if (format_ == TextureFormat::RGBA32) {
        for (size_t i = 0; i < n; ++i) {
            data_[i * 4 + 0] = pixels[i].r;
            data_[i * 4 + 1] = pixels[i].g;
            data_[i * 4 + 2] = pixels[i].b;
            data_[i * 4 + 3] = pixels[i].a;
        }
    } else if (format_ == TextureFormat::R8) {
        for (size_t i = 0; i < n; ++i) data_[i] = pixels[i].r;
    } else {
        std::vector<Color> c(n);
        for (size_t i = 0; i < n; ++i) c[i] = Color(pixels[i]);
        SetPixels(c);
    }
}

// The byte formats convert through Color32 and the float formats store the components directly.
// Pixel 3 starts at byte 12 in RGBA32, 24 in RGBAHalf and 48 in RGBAFloat.
void Texture2D::SetPixels(const std::vector<Color>& pixels) {
    RestoreCpuCopy();
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (pixels.size() != n)
        throw GpuError("SetPixels: " + std::to_string(pixels.size()) + " pixels given, " + std::to_string(n) +
                       " expected for " + Describe());
    for (size_t i = 0; i < n; ++i) {
        const Color& c = pixels[i];
        switch (format_) {
            case TextureFormat::RGBA32: {
                const Color32 b(c);
                data_[i * 4 + 0] = b.r; data_[i * 4 + 1] = b.g; data_[i * 4 + 2] = b.b; data_[i * 4 + 3] = b.a;
                break;
            }
            case TextureFormat::R8: data_[i] = Color32(c).r; break;
            case TextureFormat::RGBAHalf: {
                const uint16_t h[4] = {FloatToHalf(c.r), FloatToHalf(c.g), FloatToHalf(c.b), FloatToHalf(c.a)};
                // memcpy, because data_ is a byte buffer and must not be written through a pointer
                // to a wider type.
                std::memcpy(&data_[i * 8], h, 8);
                break;
            }
            case TextureFormat::RGBAFloat: {
                const float f[4] = {c.r, c.g, c.b, c.a};
                std::memcpy(&data_[i * 16], f, 16);
                break;
            }
        }
    }
}

// Uploads the whole CPU copy to level 0. The pixel setters only change that copy, so GL keeps
// sampling the old pixels until this runs.
void Texture2D::Apply() {
    if (!Dev().IsAlive(generation_)) throw GpuError("Apply: " + Describe() + " belongs to a destroyed GPU device");
    if (cpuCopyReleased_) return;  // the GPU holds the pixels
    const GlFormat gf = glFormat();
    Dev().state().BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, tex_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, gf.format, gf.type, data_.data());
    CheckGl("glTexSubImage2D", [&] { return Describe(); });
}

// The checks come before DeleteGlObjects, so a refused size leaves the old texture intact. The
// object stays the same but gets a new GL name and zeroed pixels, so a native pointer fetched
// earlier no longer refers to it.
void Texture2D::Reinitialize(int width, int height) {
    Dev().RequireInitialized(("reinitialising " + Describe()).c_str());
    if (!Dev().IsAlive(generation_)) throw GpuError("Reinitialize: " + Describe() + " belongs to a destroyed GPU device");
    ValidateSize(width, height, Describe());
    DeleteGlObjects();
    width_ = width;
    height_ = height;
    // CopyBytes reads width_ and height_, so the new size must be stored before this line.
    data_.assign(CopyBytes(), 0);
    cpuCopyReleased_ = false;
    CreateStorage();
}

namespace {

struct Builtins {
    std::shared_ptr<Texture2D> black, white, gray, bump;
};
// A function-local static is built on first use, so the order in which static objects start up
// does not matter.
Builtins& BuiltinStore() {
    static Builtins b;
    return b;
}

// Reuses the slot while its device is alive. After a device restart a new 1x1 texture takes the
// slot, and holders of the old one keep their own reference.
std::shared_ptr<Texture2D> MakeBuiltin(std::shared_ptr<Texture2D>& slot, const char* name, Color32 c) {
    if (slot && Dev().IsAlive(slot->generation())) return slot;
    slot = Texture2D::Create(1, 1, TextureFormat::RGBA32, name);
    slot->SetPixels32({c});
    slot->Apply();
    return slot;
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    return MakeBuiltin(BuiltinStore().black, "orvik_black", Color32(0, 0, 0, 255));
}
std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    return MakeBuiltin(BuiltinStore().white, "orvik_white", Color32(255, 255, 255, 255));
}
std::shared_ptr<Texture2D> Texture2D::grayTexture() {
    return MakeBuiltin(BuiltinStore().gray, "orvik_gray", Color32(128, 128, 128, 128));
}
// Unpacked as 2x - 1, 128 gives about 0.004 and 255 gives 1, a normal pointing almost straight
// along +Z.
std::shared_ptr<Texture2D> Texture2D::bumpTexture() {
    return MakeBuiltin(BuiltinStore().bump, "orvik_bump", Color32(128, 128, 255, 128));
}
// The match is exact and case-sensitive, and an unknown name gives null rather than an error. The
// texture is created when first asked for.
std::shared_ptr<Texture2D> Texture2D::Builtin(const std::string& which) {
    if (which == "black") return blackTexture();
    if (which == "white") return whiteTexture();
    if (which == "gray" || which == "grey") return grayTexture();
    if (which == "bump") return bumpTexture();
    return nullptr;
}

// Drops only the store's own references: a texture still held elsewhere lives on, and the next
// request creates a new one.
void detail::ClearBuiltinTextures() { BuiltinStore() = Builtins{}; }

// ---- RenderTexture -----------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format, int aa,
                             std::string name)
    : Texture(width, height, std::move(name)), depthBits_(depthBits), format_(format), antiAliasing_(aa) {}

// Only records the description. The GL objects appear at Create or at the first use that needs
// them, such as BindForSampling or BindAsTarget.
std::shared_ptr<RenderTexture> RenderTexture::Make(int width, int height, int depthBits, RenderTextureFormat format,
                                                   int antiAliasing, std::string name) {
    return std::shared_ptr<RenderTexture>(
        new RenderTexture(width, height, depthBits, format, antiAliasing, std::move(name)));
}

// The base destructor knows nothing of the framebuffers and renderbuffers of this class, so they
// must be freed here.
RenderTexture::~RenderTexture() { Release(); }

std::string RenderTexture::Describe() const {
    std::string s = "RenderTexture " + Quoted(name_) + " " + std::to_string(width_) + "x" + std::to_string(height_) +
                    " " + ToString(format_);
    if (depthBits_) s += " depth " + std::to_string(depthBits_);
    if (antiAliasing_ > 1) s += " aa " + std::to_string(antiAliasing_);
    return s;
}

// Guards the setters below: existing GL storage has a fixed size and format, and a changed
// description would no longer match it.
void RenderTexture::RequireNotCreated(const char* what) const {
    if (IsCreated())
        throw GpuError(std::string(what) + " of " + Describe() + ": not possible while it is created (Release it first)");
}

// Setting the current value again is allowed even while created, since nothing changes. The values
// are not checked until Create.
void RenderTexture::setWidth(int w) { if (w != width_) { RequireNotCreated("setting the width"); width_ = w; } }
void RenderTexture::setHeight(int h) { if (h != height_) { RequireNotCreated("setting the height"); height_ = h; } }
void RenderTexture::setDepth(int bits) { if (bits != depthBits_) { RequireNotCreated("setting the depth"); depthBits_ = bits; } }
void RenderTexture::setFormat(RenderTextureFormat f) { if (f != format_) { RequireNotCreated("setting the format"); format_ = f; } }
void RenderTexture::setAntiAliasing(int s) {
    if (s != antiAliasing_) { RequireNotCreated("setting anti-aliasing"); antiAliasing_ = s; }
}

// Returns true or throws. It does nothing when live storage exists; otherwise it builds the
// storage from the description, including after a device restart.
bool RenderTexture::Create() {
    if (IsCreated() && Dev().IsAlive(generation_)) return true;
    GpuDevice& dev = Dev();
    dev.RequireInitialized(("creating " + Describe()).c_str());
    generation_ = dev.generation();
    // These names are zeroed without deletion: either nothing was created or they belong to a
    // device that is gone.
    tex_ = fbo_ = msFbo_ = msColor_ = depthRb_ = readFbo_ = 0;
    ValidateSize(width_, height_, Describe());
    if (depthBits_ != 0 && depthBits_ != 16 && depthBits_ != 24 && depthBits_ != 32)
        throw GpuError(Describe() + ": depth bits must be 0, 16, 24 or 32");
    if (antiAliasing_ < 1) throw GpuError(Describe() + ": anti-aliasing must be 1, 2, 4 or 8");
    if (!dev.SupportsRenderTextureFormat(format_))
        throw GpuError(Describe() + ": the format is not renderable on this device");
    // The longer side sets the limit: 256x64 allows at most 9 levels.
    if (useMipMap_ && (mipLevels_ < 1 || mipLevels_ > FullMipCount(width_, height_)))
        throw GpuError(Describe() + ": " + std::to_string(mipLevels_) + " mip levels asked, " +
                       std::to_string(FullMipCount(width_, height_)) + " at most for this size");
    // The code from here on goes by samples_, the count the device gave, and not by the requested
    // antiAliasing_.
    samples_ = dev.AntiAliasingSamplesFor(antiAliasing_);
    const GlFormat gf = glFormat();
    // 24 and 32 both get a 24-bit depth buffer with stencil, while 16 has no stencil. The
    // attachment point below must follow the same split.
    const GLenum depthFormat = depthBits_ == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
    const GLenum depthAttachment = depthBits_ == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
    GlState& st = dev.state();
    try {
        glGenTextures(1, &tex_);
        st.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, tex_);
        glTexStorage2D(GL_TEXTURE_2D, mipCount(), gf.internalFormat, width_, height_);
        CheckGl("glTexStorage2D", [&] { return Describe(); });
        ApplySamplerState();
        glGenFramebuffers(1, &fbo_);
        st.BindFramebuffer(fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_, 0);
        // Depth belongs to the framebuffer that is drawn into. Without multisampling that is fbo_;
        // otherwise fbo_ only receives the resolved colour, and the depth buffer goes to msFbo_
        // with the same sample count as its colour buffer.
        if (samples_ == 1 && depthBits_) {
            glGenRenderbuffers(1, &depthRb_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
            CheckGl("glRenderbufferStorage", [&] { return Describe(); });
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depthRb_);
        }
        CheckGl("glFramebufferTexture2D", [&] { return Describe(); });
        CheckFramebuffer(Describe());
        // Multisampled drawing goes to msColor_ through msFbo_. Shaders sample tex_, which gets
        // the picture when ResolveAntiAliasedSurface blits it across.
        if (samples_ > 1) {
            glGenRenderbuffers(1, &msColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, gf.internalFormat, width_, height_);
            CheckGl("glRenderbufferStorageMultisample", [&] { return Describe(); });
            glGenFramebuffers(1, &msFbo_);
            st.BindFramebuffer(msFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
            if (depthBits_) {
                glGenRenderbuffers(1, &depthRb_);
                glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width_, height_);
                CheckGl("glRenderbufferStorageMultisample", [&] { return Describe() + " (depth)"; });
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depthRb_);
            }
            CheckGl("glFramebufferRenderbuffer", [&] { return Describe(); });
            CheckFramebuffer(Describe());
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    } catch (...) {
        // Deletes whatever was made before the failure and zeroes the names, so a later Create
        // starts from nothing.
        Release();
        throw;
    }
    needsResolve_ = false;
    // Storage was allocated for the lower levels but they hold no picture yet, so they count as
    // stale from the start.
    mipsDirty_ = mipCount() > 1;
    samplerDirty_ = false;
    return true;
}

// Keeps the description, so Create can build the texture again. The fields are zeroed outside the
// check because after a device loss the names must be dropped without being deleted. Calling it
// twice does no harm.
void RenderTexture::Release() {
    if (Dev().IsAlive(generation_)) {
        DeleteFramebuffer(msFbo_);
        DeleteFramebuffer(fbo_);
        DeleteRenderbuffer(msColor_);
        DeleteRenderbuffer(depthRb_);
    }
    fbo_ = msFbo_ = msColor_ = depthRb_ = 0;
    DeleteGlObjects();
    needsResolve_ = false;
    mipsDirty_ = false;
}

void RenderTexture::setUseMipMap(bool on) {
    if (on != useMipMap_) { RequireNotCreated("switching mip maps"); useMipMap_ = on; }
}
void RenderTexture::setMipCount(int levels) {
    if (levels != mipLevels_) { RequireNotCreated("setting the mip count"); mipLevels_ = levels; }
}

// Counts halvings down to 1, rounding down: 256 gives 9 levels, and 5 goes 5, 2, 1 and gives 3. A
// width of 0 or less gives 1.
int RenderTexture::MipCountForWidth(int width) {
    int levels = 1;
    for (int w = width; w > 1; w >>= 1) ++levels;
    return width >= 1 ? levels : 1;
}

int RenderTexture::FullMipCount(int width, int height) { return MipCountForWidth(std::max(width, height)); }

void RenderTexture::GenerateMips() {
    if (!IsCreated() || !mipsDirty_ || mipCount() <= 1) return;
    // The levels are computed from level 0 of tex_, which holds the previous picture until the
    // multisampled surface is resolved.
    ResolveAntiAliasedSurface();
    GlState& st = Dev().state();
    st.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, tex_);
    glGenerateMipmap(GL_TEXTURE_2D);
    CheckGl("glGenerateMipmap", [&] { return Describe(); });
    mipsDirty_ = false;
}

// Copies the multisampled colour into tex_ if something was drawn since the last resolve. It
// leaves both framebuffer bindings changed and the scissor test off, so code that draws afterwards
// must set them again.
void RenderTexture::ResolveAntiAliasedSurface() {
    if (!IsCreated() || samples_ <= 1 || !needsResolve_) return;
    GlState& st = Dev().state();
    st.BindReadFramebuffer(msFbo_);
    st.BindDrawFramebuffer(fbo_);
    // The scissor test also clips glBlitFramebuffer, so leaving it on could resolve only part of
    // the picture.
    st.SetScissorTest(false);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    CheckGl("glBlitFramebuffer", [&] { return Describe() + " (anti-aliasing resolve)"; });
    needsResolve_ = false;
}

// The order matters: storage first, then the resolve, then mips built from the resolved picture.
// GenerateMips resolves too, but it returns early for a texture without mips, so the separate call
// is needed.
GLuint RenderTexture::PrepareForSampling() {
    if (!IsCreated() || !Dev().IsAlive(generation_)) Create();
    ResolveAntiAliasedSurface();
    GenerateMips();
    return tex_;
}

// Makes sure that storage exists but neither resolves nor builds mips; PrepareForSampling does
// that.
intptr_t RenderTexture::GetNativeTexturePtr() {
    if (!IsCreated() || !Dev().IsAlive(generation_)) Create();
    return static_cast<intptr_t>(tex_);
}

// fbo_ already has the single-sample texture attached, so the base class's separate read
// framebuffer is not needed. Preparing first makes sure the resolved picture is what gets read.
GLuint RenderTexture::ReadFramebuffer(int slice) {
    if (slice != 0) throw GpuError("reading " + Describe() + ": slice " + std::to_string(slice) + " out of range");
    PrepareForSampling();
    return fbo_;
}

// Exchanges the pictures of two textures without copying pixels; names and filter and wrap
// settings stay with their owners. Both must have the same description, as only the GL side moves.
// A native pointer fetched earlier follows the picture to the other object.
void RenderTexture::SwapStorage(RenderTexture& a, RenderTexture& b) {
    if (&a == &b) return;
    if (a.width_ != b.width_ || a.height_ != b.height_ || a.depthBits_ != b.depthBits_ || a.format_ != b.format_ ||
        a.antiAliasing_ != b.antiAliasing_ || a.mipCount() != b.mipCount())
        throw GpuError("RenderTexture::SwapStorage: " + a.Describe() + " and " + b.Describe() +
                       " differ in description");
    // With both alive, both carry the current device generation, which is why generation_ is not
    // swapped.
    if (!a.IsCreated() || !Dev().IsAlive(a.generation_)) a.Create();
    if (!b.IsCreated() || !Dev().IsAlive(b.generation_)) b.Create();
    // The GL texture carries the sampling state last applied for its old owner: it stays valid
    // only where both owners ask for the same state.
    const bool sameSampling = a.filter_ == b.filter_ && a.wrap_ == b.wrap_;
    // a receives b's texture, so b's pending flag counts for a, and the reverse. If a asks for
    // Point and b for Bilinear, both are dirty afterwards even when both were clean. Both results
    // are worked out before either flag is overwritten.
    const bool aDirty = b.samplerDirty_ || !sameSampling;
    const bool bDirty = a.samplerDirty_ || !sameSampling;
    std::swap(a.tex_, b.tex_);
    std::swap(a.readFbo_, b.readFbo_);
    std::swap(a.sliceFbos_, b.sliceFbos_);
    std::swap(a.fbo_, b.fbo_);
    std::swap(a.msFbo_, b.msFbo_);
    std::swap(a.msColor_, b.msColor_);
    std::swap(a.depthRb_, b.depthRb_);
    std::swap(a.samples_, b.samples_);
    std::swap(a.needsResolve_, b.needsResolve_);
    std::swap(a.mipsDirty_, b.mipsDirty_);
    a.samplerDirty_ = aDirty;
    b.samplerDirty_ = bDirty;
}

// Returns the framebuffer to draw into without binding it. The stale marks are set here, before
// the drawing, and sampling clears them, so call this again before drawing to a texture that has
// been sampled in between; a remembered framebuffer name would skip the resolve and the mips.
GLuint RenderTexture::BindAsTarget() {
    if (!IsCreated() || !Dev().IsAlive(generation_)) Create();
    if (mipCount() > 1) mipsDirty_ = true;
    if (samples_ > 1) {
        needsResolve_ = true;
        return msFbo_;
    }
    return fbo_;
}

namespace {

// The pool holds a reference of its own, so a texture handed back keeps its GL storage for the
// next request.
struct PoolEntry {
    std::shared_ptr<RenderTexture> rt;
    bool inUse = false;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

}  // namespace

// Takes the first free entry that matches in size, depth, format and anti-aliasing, or adds a new
// one. A reused texture still has the pixels and the filter and wrap settings of its last user, so
// callers must clear or fully overwrite it.
std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           RenderTextureFormat format, int antiAliasing) {
    auto same = [&](const RenderTexture& rt) {
        return rt.width() == width && rt.height() == height && rt.depth() == depthBits && rt.format() == format &&
               rt.antiAliasing() == antiAliasing;
    };
    for (PoolEntry& e : Pool()) {
        if (!e.inUse && same(*e.rt)) {
            e.inUse = true;
            e.rt->Create();  // re-created after a device restart
            return e.rt;
        }
    }
    auto rt = Make(width, height, depthBits, format, antiAliasing, "TempBuffer " + std::to_string(Pool().size()));
    rt->Create();
    Pool().push_back({rt, true});
    return rt;
}

// Marks the entry as free and frees no GL memory. Null is ignored. Entries are matched by object
// and not by description, so a texture from Make throws, as does one whose entry
// ClearTemporaryPool has removed.
void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt) return;
    for (PoolEntry& e : Pool()) {
        if (e.rt == rt) {
            e.inUse = false;
            return;
        }
    }
    throw GpuError("RenderTexture::ReleaseTemporary: " + rt->Describe() + " is not a temporary render texture");
}

// Counts the entries in use as well as the free ones.
size_t RenderTexture::TemporaryPoolSize() { return Pool().size(); }

// With onlyUnused the textures handed out stay in the pool. Otherwise every entry goes, and a
// texture still held by a caller lives on through that caller's reference.
void detail::ClearTemporaryPool(bool onlyUnused) {
    auto& pool = Pool();
    if (!onlyUnused) {
        pool.clear();
        return;
    }
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const PoolEntry& e) { return !e.inUse; }), pool.end());
}

// ---- Texture2DArray ----------------------------------------------------------------------

Texture2DArray::Texture2DArray(int width, int height, int depth, RenderTextureFormat format, std::string name)
    : Texture(width, height, std::move(name)), depth_(depth), format_(format) {}

// Allocates one level for each slice and uploads nothing, so the contents are undefined until
// something is drawn or written.
std::shared_ptr<Texture2DArray> Texture2DArray::Create(int width, int height, int depth, RenderTextureFormat format,
                                                       std::string name) {
    std::shared_ptr<Texture2DArray> t(new Texture2DArray(width, height, depth, format, std::move(name)));
    Dev().RequireInitialized(("creating " + t->Describe()).c_str());
    ValidateSize(width, height, t->Describe());
    if (depth <= 0) throw GpuError(t->Describe() + ": the slice count must be positive");
    glGenTextures(1, &t->tex_);
    Dev().state().BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D_ARRAY, t->tex_);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, t->glFormat().internalFormat, width, height, depth);
    CheckGl("glTexStorage3D", [&] { return t->Describe(); });
    t->ApplySamplerState();
    // One zero per slice means that no framebuffer exists yet; SliceFramebuffer fills these in on
    // demand.
    t->sliceFbos_.assign(static_cast<size_t>(depth), 0);
    return t;
}

std::string Texture2DArray::Describe() const {
    return "Texture2DArray " + Quoted(name_) + " " + std::to_string(width_) + "x" + std::to_string(height_) + "x" +
           std::to_string(depth_) + " " + ToString(format_);
}

// Creates a slice's framebuffer on first use and returns the same one afterwards. DeleteGlObjects
// frees them together with the texture.
GLuint Texture2DArray::SliceFramebuffer(int slice) {
    if (slice < 0 || slice >= depth_)
        throw GpuError("render target slice " + std::to_string(slice) + " out of range for " + Describe());
    if (!Dev().IsAlive(generation_)) throw GpuError(Describe() + " belongs to a destroyed GPU device");
    // A reference, so the name generated below is stored in the list directly. The range check
    // above must come first, as the slice is used as an index.
    GLuint& fbo = sliceFbos_[static_cast<size_t>(slice)];
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        Dev().state().BindFramebuffer(fbo);
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, tex_, 0, slice);
        CheckGl("glFramebufferTextureLayer", [&] { return Describe() + " slice " + std::to_string(slice); });
        CheckFramebuffer(Describe() + " slice " + std::to_string(slice));
    }
    return fbo;
}

// Builds a framebuffer that draws into a slice and a render texture at once. Each call makes a new
// one that is not recorded in sliceFbos_, so the caller owns it and must delete it.
GLuint Texture2DArray::CreateSliceFramebufferWith(int slice, RenderTexture& second) {
    const std::string what = Describe() + " slice " + std::to_string(slice) + " with " + second.Describe();
    if (slice < 0 || slice >= depth_) throw GpuError("render target slice out of range: " + what);
    if (!Dev().IsAlive(generation_)) throw GpuError(Describe() + " belongs to a destroyed GPU device");
    if (second.width() != width_ || second.height() != height_)
        throw GpuError("render targets of different sizes: " + what);
    // samples() reflects the device's choice only after Create, so storage must exist before the
    // check below. The array is single-sampled, and the attachments of one framebuffer must agree
    // in sample count.
    if (!second.IsCreated() || !Dev().IsAlive(second.generation())) second.Create();
    if (second.samples() > 1) throw GpuError("a multisampled second render target: " + what);
    const GLuint other = second.PrepareForSampling();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    Dev().state().BindFramebuffer(fbo);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, tex_, 0, slice);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, other, 0);
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    // A new framebuffer draws to attachment 0 only; without this call the shader's second output
    // would be discarded.
    glDrawBuffers(2, buffers);
    try {
        CheckGl("glFramebufferTexture", [&] { return what; });
        CheckFramebuffer(what);
    } catch (...) {
        // The name has not been handed to the caller yet, so it has to be deleted here.
        DeleteFramebuffer(fbo);
        throw;
    }
    return fbo;
}

// The framebuffer used for drawing into a slice also serves for reading it, with the same range
// check.
GLuint Texture2DArray::ReadFramebuffer(int slice) { return SliceFramebuffer(slice); }

// ---- ExternalTexture ---------------------------------------------------------------------

ExternalTexture::ExternalTexture(GLuint handle, int width, int height, std::string name)
    : Texture(width, height, std::move(name)) {
    // The GL texture belongs to someone else. With ownsTexture_ false, destroying this wrapper
    // frees only its own read framebuffer and leaves the texture in place.
    tex_ = handle;
    ownsTexture_ = false;
}

std::shared_ptr<ExternalTexture> ExternalTexture::Create(intptr_t nativeHandle, int width, int height,
                                                         std::string name) {
    // GL names are unsigned 32-bit numbers and 0 means no texture. Without the upper check the
    // cast below would drop the high bits, turning 0x100000001 into 1, the name of some other
    // texture.
    if (nativeHandle <= 0 || nativeHandle > static_cast<intptr_t>(0xFFFFFFFFu))
        throw GpuError("ExternalTexture::Create: invalid native texture handle " + std::to_string(nativeHandle));
    Dev().RequireInitialized("ExternalTexture::Create");
    // Needs a working GL device, hence the check just before. GL accepts a generated name as a
    // texture only once it has been bound for the first time.
    if (!glIsTexture(static_cast<GLuint>(nativeHandle)))
        throw GpuError("ExternalTexture::Create: " + std::to_string(nativeHandle) + " is not a GL texture");
    // The size is taken on the caller's word and not compared with the real GL texture, so it must
    // be given correctly.
    if (width <= 0 || height <= 0) throw GpuError("ExternalTexture::Create: width and height must be positive");
    return std::shared_ptr<ExternalTexture>(
        new ExternalTexture(static_cast<GLuint>(nativeHandle), width, height, std::move(name)));
}

std::string ExternalTexture::Describe() const {
    return "ExternalTexture " + Quoted(name_) + " " + std::to_string(width_) + "x" + std::to_string(height_) +
           " (GL " + std::to_string(tex_) + ")";
}

}  // namespace orvik::gpu
