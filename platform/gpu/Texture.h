#pragma once
// Textures owned by the GPU layer. Pixel rows follow the GL convention throughout: row 0 of
// any pixel buffer handed in or out is the BOTTOM row of the image (texture coordinate v = 0,
// and render-target pixel y = 0).
#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Color.h"

namespace orvik::gpu {

// A texture as the engine sees it: size, sampling state, a name for messages, and the GL name.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    FilterMode filterMode() const { return filter_; }
    void setFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void setWrapMode(TextureWrapMode mode);

    // The GL texture name as an integer handle; 0 when there is no GL texture (a released
    // render texture). A render texture that was never created is created first.
    virtual intptr_t GetNativeTexturePtr();

    virtual GLenum glTarget() const { return GL_TEXTURE_2D; }
    virtual GlFormat glFormat() const = 0;
    // The graphics format of the storage (R8_UNorm for an R8 texture of any kind).
    virtual GraphicsFormat graphicsFormat() const = 0;
    virtual int sliceCount() const { return 1; }
    // Mip levels of the storage (1 unless a render texture asks for more).
    virtual int mipCount() const { return 1; }
    // "RenderTexture 'tmp' 64x64 ARGB32", for error messages.
    virtual std::string Describe() const = 0;

    // Layer internals, used by drawing and readback code:
    // Makes the texture ready to be sampled (resolves multisampled contents, creates a render
    // texture that was never created) and binds it with its sampling state to a unit.
    void BindForSampling(int unit);
    // A framebuffer whose colour attachment 0 holds the (resolved) texture or one slice of it.
    virtual GLuint ReadFramebuffer(int slice = 0);
    // Makes the GL texture current (creating it when needed) and returns its name.
    virtual GLuint PrepareForSampling() { return tex_; }
    uint64_t generation() const { return generation_; }

protected:
    Texture(int width, int height, std::string name);
    void DeleteGlObjects();
    void ApplySamplerState();

    int width_ = 0, height_ = 0;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    GLuint tex_ = 0;
    GLuint readFbo_ = 0;
    std::vector<GLuint> sliceFbos_;
    uint64_t generation_ = 0;
    bool ownsTexture_ = true;
    bool samplerDirty_ = true;
};

// A texture with a CPU-side copy of its pixels: change the copy, then Apply() uploads it.
class Texture2D : public Texture {
public:
    // Creates the GL texture at once (the device must be initialised). Contents start zeroed.
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                             std::string name = {});
    // Creates the GL texture holding `pixels` (the layout of LoadRawTextureData, which the
    // texture keeps as its CPU copy without another allocation) and uploads them.
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format, std::string name,
                                             std::vector<uint8_t> pixels);

    TextureFormat format() const { return format_; }
    GlFormat glFormat() const override { return GlFormatOf(format_); }
    GraphicsFormat graphicsFormat() const override { return GraphicsFormatOf(format_); }
    std::string Describe() const override;

    // Replaces the CPU copy with raw pixels in the format's layout (RGBA8: 4 bytes, R8: 1,
    // RGBAHalf: 4 binary16 values, RGBAFloat: 4 floats per pixel), rows bottom-up. The size
    // must be exactly width * height * bytes per pixel.
    void LoadRawTextureData(const void* data, size_t bytes);
    void LoadRawTextureData(const std::vector<uint8_t>& bytes) { LoadRawTextureData(bytes.data(), bytes.size()); }
    // 8-bit colours, width * height of them, rows bottom-up. RGBA32 and R8 (red is kept) only.
    void SetPixels32(const std::vector<Color32>& pixels);
    // Float colours, any format (converted; 8-bit formats clamp and round).
    void SetPixels(const std::vector<Color>& pixels);
    // The CPU copy; after ReleaseCpuCopy() it is first read back from the GPU (and kept again).
    const std::vector<uint8_t>& GetRawTextureData() const;
    // Uploads the CPU copy to the GPU (nothing to do while the copy is released).
    void Apply();
    // Frees the CPU copy of an RGBA32 texture whose pixels the GPU holds (large images that are
    // only sampled keep one copy, not two). Reading or changing the pixels later reads them back
    // from the GPU first. Other formats keep their copy.
    void ReleaseCpuCopy();
    bool HasCpuCopy() const { return !cpuCopyReleased_; }
    // Gives the texture a new size, keeping its format, name and sampler settings: the GPU
    // storage is made anew and every pixel (CPU copy and GPU) is zero.
    void Reinitialize(int width, int height);

    // Shared 1x1 defaults: black (0,0,0,1), white (1,1,1,1), gray (0.5,0.5,0.5,0.5) and bump
    // (0.5,0.5,1,0.5) as 8-bit values (128 for 0.5). Re-created after a device restart.
    static std::shared_ptr<Texture2D> blackTexture();
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> grayTexture();
    static std::shared_ptr<Texture2D> bumpTexture();
    // The default named by a texture property declaration ("black", "white", "gray", "bump");
    // nullptr for any other name.
    static std::shared_ptr<Texture2D> Builtin(const std::string& which);

private:
    Texture2D(int width, int height, TextureFormat format, std::string name);
    // The bytes of a full CPU copy.
    size_t CopyBytes() const;
    // Makes the GL storage of the texture's size and format, sets its sampling state and uploads
    // the CPU copy.
    void CreateStorage();
    // Reads the pixels back into the CPU copy when it was released.
    void RestoreCpuCopy() const;

    TextureFormat format_;
    mutable std::vector<uint8_t> data_;
    mutable bool cpuCopyReleased_ = false;
};

// A colour render target with an optional depth buffer. Anti-aliasing 2 and 4 render into
// multisampled renderbuffers; the samples are resolved into the texture the next time it is
// sampled or read, or by ResolveAntiAliasedSurface().
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Make(int width, int height, int depthBits = 0,
                                               RenderTextureFormat format = RenderTextureFormat::Default,
                                               int antiAliasing = 1, std::string name = {});
    ~RenderTexture() override;

    // Size, depth, format and anti-aliasing may only change while the texture is not created.
    void setWidth(int w);
    void setHeight(int h);
    int depth() const { return depthBits_; }
    void setDepth(int bits);
    RenderTextureFormat format() const { return format_; }
    void setFormat(RenderTextureFormat f);
    int antiAliasing() const { return antiAliasing_; }  // as requested
    void setAntiAliasing(int samples);
    int samples() const { return samples_; }           // as created (mapped to the driver)

    // Mip maps. A render texture with mip maps on has `mipCount` levels (level 0 the full size,
    // each next level halved, never below 1 pixel); after drawing into it, the smaller levels are
    // made from level 0 the next time it is sampled or read. Point filtering reads the nearest
    // texel of the nearest level, Bilinear filters within the nearest level, Trilinear also
    // between the two nearest levels. Without mip maps (the default) there is one level.
    // Both may only change while the texture is not created; a count above FullMipCount(width,
    // height) or below 1 is a GpuError at creation.
    bool useMipMap() const { return useMipMap_; }
    void setUseMipMap(bool on);
    void setMipCount(int levels);
    int requestedMipCount() const { return mipLevels_; }
    int mipCount() const override { return useMipMap_ ? mipLevels_ : 1; }
    // max(1, floor(log2(width)) + 1): the levels down to a width of one pixel.
    static int MipCountForWidth(int width);
    // The most levels GL allows for this size: floor(log2(max(width, height))) + 1.
    static int FullMipCount(int width, int height);
    // Whether the smaller levels are older than level 0 (drawn since they were last made).
    bool mipsPending() const { return mipsDirty_; }
    // Makes the smaller levels from level 0 now (nothing to do without mip maps or when they are current).
    void GenerateMips();

    // Allocates the GPU storage; true when created (also when it already was). Throws
    // GpuError with the failing GL call on failure.
    bool Create();
    void Release();
    bool IsCreated() const { return tex_ != 0; }
    void ResolveAntiAliasedSurface();
    // Contents are undefined after this (a hint; nothing is cleared).
    void DiscardContents() {}

    // Exchanges the GPU storage of two render textures of identical description (size, depth,
    // format, anti-aliasing): the GL texture, framebuffers and renderbuffers, with any pending
    // anti-aliasing resolve. Afterwards every holder of `a` sees the pixels `b` had and the other
    // way round, and drawing into either targets its new storage. Name, filter and wrap mode (and
    // so pool membership) stay with each object. Textures not yet created are created first.
    // Swapping a texture with itself does nothing. Throws GpuError when the descriptions differ.
    static void SwapStorage(RenderTexture& a, RenderTexture& b);

    GlFormat glFormat() const override { return GlFormatOf(format_); }
    GraphicsFormat graphicsFormat() const override { return GraphicsFormatOf(format_); }
    std::string Describe() const override;
    intptr_t GetNativeTexturePtr() override;
    GLuint ReadFramebuffer(int slice = 0) override;
    GLuint PrepareForSampling() override;

    // Layer internals: the framebuffer to draw into (creating the texture when needed); marks
    // multisampled contents as needing a resolve.
    GLuint BindAsTarget();
    bool hasDepth() const { return depthBits_ > 0; }

    // A temporary target from the layer's pool: an unused pooled texture of exactly this
    // description is reused, otherwise a new one is created. Give it back with
    // ReleaseTemporary; GpuDevice::CollectUnreferenced() frees pooled textures not in use.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default,
                                                       int antiAliasing = 1);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& rt);
    // Number of pooled temporaries (in use or free), for diagnostics.
    static size_t TemporaryPoolSize();

protected:
    // For render textures of a more special kind (made through their own makers, as shared_ptr).
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format, int aa, std::string name);

private:
    void RequireNotCreated(const char* what) const;

    int depthBits_ = 0;
    RenderTextureFormat format_ = RenderTextureFormat::Default;
    int antiAliasing_ = 1;
    int samples_ = 1;
    GLuint fbo_ = 0;           // single-sample: texture (+ depth); multisample: resolve target
    GLuint msFbo_ = 0;         // multisample framebuffer
    GLuint msColor_ = 0, depthRb_ = 0;
    bool needsResolve_ = false;
    bool useMipMap_ = false;
    int mipLevels_ = 1;
    bool mipsDirty_ = false;
};

// A 2D texture array with `depth` slices: sampled as sampler2DArray, each slice usable as a
// render target (without depth buffer).
class Texture2DArray : public Texture {
public:
    static std::shared_ptr<Texture2DArray> Create(int width, int height, int depth,
                                                  RenderTextureFormat format = RenderTextureFormat::Default,
                                                  std::string name = {});
    int depth() const { return depth_; }
    int sliceCount() const override { return depth_; }
    RenderTextureFormat format() const { return format_; }
    GLenum glTarget() const override { return GL_TEXTURE_2D_ARRAY; }
    GlFormat glFormat() const override { return GlFormatOf(format_); }
    GraphicsFormat graphicsFormat() const override { return GraphicsFormatOf(format_); }
    std::string Describe() const override;
    GLuint ReadFramebuffer(int slice = 0) override;
    // Layer internals: framebuffer of one slice as a render target.
    GLuint SliceFramebuffer(int slice);
    // Layer internals: a new framebuffer (the caller deletes it) drawing into one slice as colour
    // attachment 0 and into `second` (single-sampled, of this array's size) as attachment 1.
    GLuint CreateSliceFramebufferWith(int slice, RenderTexture& second);

private:
    Texture2DArray(int width, int height, int depth, RenderTextureFormat format, std::string name);
    int depth_ = 1;
    RenderTextureFormat format_;
};

// A GL texture made elsewhere (a host's video frame, ...), treated as 8-bit RGBA. The layer
// samples and reads it but never deletes the GL name.
class ExternalTexture : public Texture {
public:
    static std::shared_ptr<ExternalTexture> Create(intptr_t nativeHandle, int width, int height,
                                                   std::string name = {});
    GlFormat glFormat() const override { return GlFormatOf(RenderTextureFormat::ARGB32); }
    GraphicsFormat graphicsFormat() const override { return GraphicsFormat::R8G8B8A8_UNorm; }
    std::string Describe() const override;

private:
    ExternalTexture(GLuint handle, int width, int height, std::string name);
};

}  // namespace orvik::gpu
