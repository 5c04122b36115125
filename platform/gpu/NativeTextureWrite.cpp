/*
 * Writes pictures into textures known only by their GL name, either by direct upload of RGBA8
 * pixels or by a draw that converts three Y'CbCr planes. All the writers go through one check of
 * handle, size and format, which leaves the target bound on the scratch unit; the direct uploads
 * rely on that binding, while the converting writer attaches the target to a framebuffer by name.
 * Pixel unpack settings are shared context state, so each writer sets what it needs and puts a
 * changed row length back to 0. The converting writer keeps its GL objects between pictures and
 * makes them anew when the device has restarted.
 */
#include "platform/gpu/NativeTextureWrite.h"

#include <GLES3/gl32.h>

#include <array>
#include <limits>
#include <string>

#include "platform/gpu/GlState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/detail/Draw.h"

namespace orvik::gpu {

namespace {

// Checks that `nativeHandle` names an RGBA8 2D texture of exactly width x height and leaves it
// bound on the scratch unit, which is also made the active unit. Throws GpuError starting with
// `what` otherwise.
GLuint RequireRgba8Texture(std::intptr_t nativeHandle, int width, int height, const std::string& what) {
    // GL names are unsigned 32-bit numbers and 0 names no texture. The range is tested before the
    // cast below, which would cut 0x100000001 down to 1 and address another texture.
    if (nativeHandle <= 0 || nativeHandle > static_cast<std::intptr_t>(0xFFFFFFFFu))
        throw GpuError(what + ": not a valid native texture handle");
    if (width <= 0 || height <= 0) throw GpuError(what + ": width and height must be positive");

    GpuDevice& device = GpuDevice::Instance();
    device.RequireInitialized(what.c_str());
    const auto name = static_cast<GLuint>(nativeHandle);
    // This is also false for a name that was generated but has not been bound yet.
    if (!glIsTexture(name)) throw GpuError(what + ": not a GL texture");

    GlState& state = device.state();
    // Clears errors left by earlier calls, so that the glGetError below speaks only for this
    // binding and these queries.
    ClearGlErrors();
    state.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, name);
    // The cache skips a binding the unit already holds without selecting the unit: select it, so
    // the queries below address this texture and not the active unit's.
    state.ActiveTexture(GlState::kScratchUnit);
    GLint texWidth = 0, texHeight = 0, internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    if (glGetError() != GL_NO_ERROR) {
        // A name of another target (a texture array, ...) cannot be bound as a 2D texture.
        state.ForgetTexture(name);
        throw GpuError(what + ": not a 2D texture");
    }
    if (texWidth != width || texHeight != height)
        throw GpuError(what + ": the texture is " + std::to_string(texWidth) + "x" + std::to_string(texHeight) +
                       ", the pixels are " + std::to_string(width) + "x" + std::to_string(height));
    // Compares the sized format exactly, so other four-channel formats such as GL_SRGB8_ALPHA8 are
    // refused too.
    if (internalFormat != GL_RGBA8)
        throw GpuError(what + ": the texture is not RGBA8 (internal format " + std::to_string(internalFormat) + ")");
    return name;
}

}  // namespace

void WriteNativeTextureRgba8(std::intptr_t nativeHandle, int width, int height, const std::uint8_t* pixels,
                             std::size_t byteCount) {
    const std::string what = "WriteNativeTextureRgba8(texture " + std::to_string(nativeHandle) + ")";
    if (nativeHandle <= 0 || nativeHandle > static_cast<std::intptr_t>(0xFFFFFFFFu))
        throw GpuError(what + ": not a valid native texture handle");
    if (width <= 0 || height <= 0) throw GpuError(what + ": width and height must be positive");
    if (!pixels) throw GpuError(what + ": no pixels");
    // Both sides are known to be positive here, so the casts cannot wrap a negative number into a
    // huge one. A 64x32 picture needs 8192 bytes.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (byteCount != expected)
        throw GpuError(what + ": " + std::to_string(byteCount) + " bytes given, " + std::to_string(expected) +
                       " expected for " + std::to_string(width) + "x" + std::to_string(height) + " RGBA8");

    RequireRgba8Texture(nativeHandle, width, height, what);
    GlState& state = GpuDevice::Instance().state();
    // With a buffer bound to this target, GL would read the pixels argument as an offset into that
    // buffer instead of as an address.
    state.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // RGBA8 rows are multiples of 4 bytes long, so this alignment adds no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckGl("glTexSubImage2D", [&] { return what; });
}

void WriteNativeTextureRgba8Rows(std::intptr_t nativeHandle, int width, int height, int firstRow, int rowCount,
                                 const std::uint8_t* pixels, std::size_t rowStride) {
    const std::string what = "WriteNativeTextureRgba8Rows(texture " + std::to_string(nativeHandle) + ")";
    if (!pixels) throw GpuError(what + ": no pixels");
    // With a height of 10 and 4 rows, firstRow may be 0 to 6. A height of zero or less fails here
    // as well.
    if (firstRow < 0 || rowCount <= 0 || firstRow > height - rowCount)
        throw GpuError(what + ": rows " + std::to_string(firstRow) + " to " + std::to_string(firstRow + rowCount - 1) +
                       " are not rows of a picture of " + std::to_string(height));
    // GL takes the row length in whole pixels and as a GLint, hence the multiple of 4 and the
    // upper limit. A width of 100 needs a stride of at least 400 bytes. A width of zero or less
    // passes this test and is refused by RequireRgba8Texture.
    if (width > 0 && (rowStride % 4u != 0 || rowStride < static_cast<std::size_t>(width) * 4u ||
                      rowStride / 4u > static_cast<std::size_t>(std::numeric_limits<GLint>::max())))
        throw GpuError(what + ": a row stride of " + std::to_string(rowStride) + " bytes for rows of " +
                       std::to_string(width) + " RGBA8 pixels");
    RequireRgba8Texture(nativeHandle, width, height, what);
    GlState& state = GpuDevice::Instance().state();
    state.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Converts bytes to pixels: a stride of 416 becomes a row length of 104, so for a width of 100
    // GL skips 4 pixels after each row.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowStride / 4u));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Back to 0, which means rows as long as the upload is wide; WriteNativeTextureRgba8 relies on
    // this and does not set it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    CheckGl("glTexSubImage2D", [&] { return what; });
}

// ---- NativeTextureYuvWriter --------------------------------------------------------------------

namespace {

const int kYTexId = Shader::PropertyToID("_YTex");
const int kCbTexId = Shader::PropertyToID("_CbTex");
const int kCrTexId = Shader::PropertyToID("_CrTex");
const int kLumaId = Shader::PropertyToID("_YuvLuma");
const int kChromaId = Shader::PropertyToID("_YuvChroma");

// One picture's three R8 plane textures, made for one picture size.
struct PlaneSet {
    std::array<GLuint, 3> names{};
    std::array<std::shared_ptr<ExternalTexture>, 3> textures;  // the names as the material sees them
    int width = 0, height = 0;

    // Drops the wrappers and deletes the names itself. The size goes back to 0x0, which no
    // accepted picture has, so NextSet will rebuild this set.
    void Release(GlState& state) {
        for (auto& t : textures) t.reset();
        for (GLuint& name : names) {
            if (!name) continue;
            state.ForgetTexture(name);
            glDeleteTextures(1, &name);
            name = 0;
        }
        width = height = 0;
    }
};

}  // namespace

// The state behind the writer. Prepare must run before NextSet, because after a device restart it
// clears sets that still carry a picture size but whose textures are gone.
struct NativeTextureYuvWriter::Impl {
    std::uint64_t generation = 0;  // of the device the objects below belong to; 0: none made
    std::array<PlaneSet, kPlaneSets> sets;
    int nextSet = 0;
    GLuint fbo = 0;
    std::shared_ptr<Material> material;

    bool alive() const { return generation != 0 && GpuDevice::Instance().IsAlive(generation); }

    // Deletes GL objects only if their device is alive. The second loop runs in both cases and,
    // for a lost device, forgets the names without deleting them, since a new device may have
    // given the same numbers to other objects.
    void Release() {
        if (alive()) {
            GlState& state = GpuDevice::Instance().state();
            for (PlaneSet& s : sets) s.Release(state);
            if (fbo) {
                state.ForgetFramebuffer(fbo);
                glDeleteFramebuffers(1, &fbo);
            }
        }
        for (PlaneSet& s : sets) {
            for (auto& t : s.textures) t.reset();
            s.names.fill(0);
            s.width = s.height = 0;
        }
        fbo = 0;
        material.reset();
        generation = 0;
    }

    // The GL objects of the current device, made on first use and again after a restart.
    void Prepare() {
        GpuDevice& device = GpuDevice::Instance();
        if (alive()) return;
        Release();
        // Made before the framebuffer, so that if this throws no GL name has been generated yet.
        material = std::make_shared<Material>(Shader::Find("Video/YuvToRgba"));
        glGenFramebuffers(1, &fbo);
        // Set last, so a failure above leaves alive() false and the next Write starts over.
        generation = device.generation();
    }

    // The next set of plane textures, (re)made for the picture's size.
    PlaneSet& NextSet(int width, int height, const std::string& what) {
        PlaneSet& set = sets[static_cast<std::size_t>(nextSet)];
        // Sets are handed out as 0, 1, 2, 0 and so on. The step is taken even if making the
        // textures fails below.
        nextSet = (nextSet + 1) % kPlaneSets;
        // Each set remembers its own size, so after a change of picture size the three sets are
        // remade one by one over the next three pictures.
        if (set.width == width && set.height == height) return set;
        GlState& state = GpuDevice::Instance().state();
        set.Release(state);
        // Chroma sizes round up so that an odd last column or row keeps its sample: a 5x3 picture
        // has 3x2 chroma planes.
        const int sizes[3][2] = {{width, height}, {(width + 1) / 2, (height + 1) / 2}, {(width + 1) / 2, (height + 1) / 2}};
        static const char* const kPlaneNames[3] = {"video Y plane", "video Cb plane", "video Cr plane"};
        glGenTextures(3, set.names.data());
        for (int p = 0; p < 3; ++p) {
            state.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, set.names[p]);
            state.ActiveTexture(GlState::kScratchUnit);
            // Storage made this way cannot be resized, which is why a new size needs new names.
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, sizes[p][0], sizes[p][1]);
            CheckGl("glTexStorage2D", [&] { return what + ": " + kPlaneNames[p]; });
            set.textures[p] = ExternalTexture::Create(set.names[p], sizes[p][0], sizes[p][1], kPlaneNames[p]);
            // Point filtering hands the pass the stored samples, not blends of neighbouring ones.
            set.textures[p]->setFilterMode(FilterMode::Point);
        }
        // Recorded only once all three planes exist. If one fails, the size stays 0x0 and the next
        // use of this set deletes the leftovers and tries again.
        set.width = width;
        set.height = height;
        return set;
    }
};

NativeTextureYuvWriter::NativeTextureYuvWriter() : impl_(std::make_unique<Impl>()) {}

NativeTextureYuvWriter::~NativeTextureYuvWriter() { impl_->Release(); }

void NativeTextureYuvWriter::Write(std::intptr_t nativeHandle, const YuvPlanes420& picture,
                                   const YuvToRgbInteger& conversion) {
    const std::string what = "NativeTextureYuvWriter::Write(texture " + std::to_string(nativeHandle) + ")";
    const int width = picture.width, height = picture.height;
    if (width <= 0 || height <= 0) throw GpuError(what + ": width and height must be positive");
    // One byte per sample, so these are the shortest strides accepted; a width of 5 needs 5, 3 and
    // 3 bytes.
    const int rowBytes[3] = {width, (width + 1) / 2, (width + 1) / 2};
    for (int p = 0; p < 3; ++p) {
        if (!picture.data[p]) throw GpuError(what + ": plane " + std::to_string(p) + " has no pixels");
        if (picture.stride[p] < rowBytes[p])
            throw GpuError(what + ": plane " + std::to_string(p) + " has a stride of " + std::to_string(picture.stride[p]) +
                           " bytes for rows of " + std::to_string(rowBytes[p]));
    }
    // Done before any plane is uploaded, so a bad handle costs no GL objects. The plane uploads
    // then take over the scratch unit, so the target is used by name from here on.
    const GLuint target = RequireRgba8Texture(nativeHandle, width, height, what);

    Impl& impl = *impl_;
    impl.Prepare();
    PlaneSet& set = impl.NextSet(width, height, what);
    GlState& state = GpuDevice::Instance().state();
    state.BindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    // Strides can be any byte count. With an alignment of 4, GL would round a stride of 30 up to
    // 32 and slant the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int p = 0; p < 3; ++p) {
        state.BindTexture(GlState::kScratchUnit, GL_TEXTURE_2D, set.names[p]);
        state.ActiveTexture(GlState::kScratchUnit);
        // An R8 pixel is one byte, so the stride in bytes is also the row length in pixels. Rows
        // go up in the order given, which puts the picture's top row in row 0 of the plane
        // texture; turning it bottom-up is left to the pass.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.stride[p]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, set.textures[p]->width(), set.textures[p]->height(), GL_RED,
                        GL_UNSIGNED_BYTE, picture.data[p]);
    }
    // Both settings are put back before the error check, which may throw.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    CheckGl("glTexSubImage2D", [&] { return what + ": the planes"; });

    Material& material = *impl.material;
    material.SetTexture(kYTexId, set.textures[0]);
    material.SetTexture(kCbTexId, set.textures[1]);
    material.SetTexture(kCrTexId, set.textures[2]);
    // The factors travel as floats, which hold whole numbers exactly up to 16777216 in size.
    material.SetVector(kLumaId, Vector4(static_cast<float>(conversion.yScale), static_cast<float>(conversion.yOffset), 0.0f, 0.0f));
    // The order is red from Cr, green from Cb, green from Cr, blue from Cb; the shader has to read
    // the components the same way.
    material.SetVector(kChromaId, Vector4(static_cast<float>(conversion.crToR), static_cast<float>(conversion.cbToG),
                                          static_cast<float>(conversion.crToG), static_cast<float>(conversion.cbToB)));

    // The texture is attached for this draw only: a framebuffer left holding it would keep a
    // deleted texture alive, or draw into whatever texture reuses its name.
    state.BindFramebuffer(impl.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    CheckGl("glFramebufferTexture2D", [&] { return what; });
    // A destructor does the detaching so that it also happens when the status check or the draw
    // throws. It binds the framebuffer again first, because the draw may have left another one
    // bound.
    struct Detach {
        GLuint fbo;
        ~Detach() {
            GpuDevice::Instance().state().BindFramebuffer(fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        }
    } detach{impl.fbo};
    // Asked after attaching, since completeness depends on the attached texture; stopping here
    // leaves the target's pixels as they were.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw GpuError(what + ": the texture cannot be drawn into (framebuffer status " + std::to_string(status) + ")");

    detail::RenderState rs;
    rs.SetExternalTarget(impl.fbo, width, height, "texture " + std::to_string(nativeHandle));
    detail::DrawMesh(rs, *Mesh::FullScreenQuad(), 0, material, 0, Matrix4x4::identity, nullptr, nullptr, nullptr);
    // The material keeps no plane texture between pictures.
    for (int id : {kYTexId, kCbTexId, kCrTexId}) material.SetTexture(id, nullptr);
}

}  // namespace orvik::gpu
