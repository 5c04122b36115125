/*
 * Wraps GL storage buffers and compute programs, and runs kernels. A kernel index selects a source
 * section, a property sheet and a program slot; the header's setters fill the sheet, and Dispatch
 * fetches or compiles the program, applies the sheet together with the global properties, starts
 * the work groups and ends with a barrier. Buffers and programs carry the generation of the device
 * that made them. Once that device is gone, buffer access throws, while a kernel's program is
 * rebuilt from the kept source at its next use.
 */
#include "platform/gpu/Compute.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/ShaderFileParser.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/detail/Caches.h"
#include "platform/gpu/detail/Draw.h"

namespace orvik::gpu {

// ---- ComputeBuffer -----------------------------------------------------------------------

std::shared_ptr<ComputeBuffer> ComputeBuffer::Create(int count, int stride, ComputeBufferType type, std::string name) {
    // The object exists before the checks so that Describe() can word their errors. Its buffer_ is
    // still 0 then, so a throw leaves the destructor nothing to delete.
    std::shared_ptr<ComputeBuffer> b(new ComputeBuffer(count, stride, type, std::move(name)));
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized(("creating " + b->Describe()).c_str());
    // Must precede byteSize(), which casts both to size_t: a negative count would turn into a huge
    // size.
    if (count <= 0 || stride <= 0) throw GpuError(b->Describe() + ": count and stride must be positive");
    if (stride % 4 != 0) throw GpuError(b->Describe() + ": the stride must be a multiple of 4");
    glGenBuffers(1, &b->buffer_);
    // Stamped before the upload, so if that throws, the destructor still sees a live generation
    // and deletes the GL buffer.
    b->generation_ = dev.generation();
    dev.state().BindBuffer(GL_SHADER_STORAGE_BUFFER, b->buffer_);
    std::vector<uint8_t> zeros(b->byteSize(), 0);
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(b->byteSize()), zeros.data(), GL_DYNAMIC_DRAW);
    CheckGl("glBufferData", [&] { return b->Describe(); });
    return b;
}

ComputeBuffer::~ComputeBuffer() {
    GpuDevice& dev = GpuDevice::Instance();
    // A GL name means something only on the device that made it; on a later device the same number
    // could belong to another buffer.
    if (buffer_ && dev.IsAlive(generation_)) {
        // GL may hand out a deleted name again, so the tracked state drops it first.
        dev.state().ForgetBuffer(buffer_);
        glDeleteBuffers(1, &buffer_);
    }
}

std::string ComputeBuffer::Describe() const {
    return std::string("ComputeBuffer '") + name_ + "' " + std::to_string(count_) + "x" + std::to_string(stride_) +
           (type_ == ComputeBufferType::IndirectArguments ? " IndirectArguments" : "");
}

void ComputeBuffer::SetData(const void* data, size_t bytes, size_t offset) {
    GpuDevice& dev = GpuDevice::Instance();
    if (!dev.IsAlive(generation_)) throw GpuError("SetData: " + Describe() + " belongs to a destroyed GPU device");
    // Subtracting instead of testing offset + bytes keeps a huge size from wrapping around. In a
    // 64-byte buffer at offset 48, 16 bytes fit and 17 throw; offset 64 passes with 0 bytes.
    if (offset > byteSize() || bytes > byteSize() - offset)
        throw GpuError("SetData: " + std::to_string(bytes) + " bytes at offset " + std::to_string(offset) +
                       " do not fit in " + Describe());
    if (!bytes) return;
    dev.state().BindBuffer(GL_SHADER_STORAGE_BUFFER, buffer_);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    CheckGl("glBufferSubData", [&] { return Describe(); });
}

void ComputeBuffer::GetData(void* out, size_t bytes, size_t offset) const {
    GpuDevice& dev = GpuDevice::Instance();
    if (!dev.IsAlive(generation_)) throw GpuError("GetData: " + Describe() + " belongs to a destroyed GPU device");
    if (offset > byteSize() || bytes > byteSize() - offset)
        throw GpuError("GetData: " + std::to_string(bytes) + " bytes at offset " + std::to_string(offset) +
                       " exceed " + Describe());
    // glMapBufferRange rejects a length of zero, so an empty read ends here and leaves `out`
    // untouched.
    if (!bytes) return;
    // Makes earlier shader writes visible to the mapping below, including storage writes from
    // draws, which don't pass through Dispatch and its barrier.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    dev.state().BindBuffer(GL_SHADER_STORAGE_BUFFER, buffer_);
    const void* p = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, static_cast<GLintptr>(offset),
                                     static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    // A recorded GL error gives the more precise message; the second throw covers a null pointer
    // without one.
    if (!p) {
        CheckGl("glMapBufferRange", [&] { return Describe(); });
        throw GpuError("glMapBufferRange returned null for " + Describe());
    }
    // The copy has to finish before the unmap, which invalidates p.
    std::memcpy(out, p, bytes);
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    CheckGl("glUnmapBuffer", [&] { return Describe(); });
}

// ---- ComputeShader -----------------------------------------------------------------------

namespace {
std::map<std::string, std::shared_ptr<ComputeShader>>& ComputeCache() {
    static std::map<std::string, std::shared_ptr<ComputeShader>> cache;
    return cache;
}
}  // namespace

// Drops just the cache's references: shaders held elsewhere live on, and the next Find reads the
// file again and returns a new object.
void detail::ClearComputeShaderCaches() { ComputeCache().clear(); }

// Keeps sheets_ and programs_ the same length as src_.kernels, so one checked index fits the
// three. Program slots start null and are filled by Program().
ComputeShader::ComputeShader(ShaderSource src) : src_(std::move(src)) {
    sheets_.resize(src_.kernels.size());
    programs_.resize(src_.kernels.size());
}

// Turns parse errors into GpuError naming the shader. The result isn't cached, so each call gives
// a separate object with its own property sheets.
std::shared_ptr<ComputeShader> ComputeShader::FromSource(const std::string& text, const std::string& name,
                                                         const std::string& path) {
    try {
        ShaderSource src = ParseShaderFile(text, name, path);
        if (src.kernels.empty()) throw GpuError("ComputeShader '" + name + "' (" + path + ") has no #kernel section");
        return std::shared_ptr<ComputeShader>(new ComputeShader(std::move(src)));
    } catch (const ShaderParseError& e) {
        throw GpuError("ComputeShader '" + name + "': " + e.what());
    }
}

// Callers asking for the same name share one object, and so its property sheets: a value set by
// one is still there for the next. A failed load throws before the emplace, so a later call tries
// the file again.
std::shared_ptr<ComputeShader> ComputeShader::Find(const std::string& name) {
    auto& cache = ComputeCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = ShaderFilePath(name, ".compute");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GpuError("ComputeShader::Find: compute shader '" + name + "' not found: cannot open " + path);
    std::ostringstream os;
    os << in.rdbuf();
    auto cs = FromSource(os.str(), name, path);
    cache.emplace(name, cs);
    return cs;
}

bool ComputeShader::HasKernel(const std::string& kernel) const {
    for (const auto& k : src_.kernels)
        if (k.name == kernel) return true;
    return false;
}

// The index is the kernel's position in the source: with kernels A and B, "B" gives 1. If a name
// occurs twice, the first wins.
int ComputeShader::FindKernel(const std::string& kernel) const {
    for (size_t i = 0; i < src_.kernels.size(); ++i)
        if (src_.kernels[i].name == kernel) return static_cast<int>(i);
    throw GpuError("ComputeShader '" + src_.name + "' (" + src_.path + ") has no kernel '" + kernel + "'");
}

// Dispatch counts groups, not items: with x = 8, covering 100 items takes (100 + 7) / 8 = 13
// groups.
void ComputeShader::GetKernelThreadGroupSizes(int kernel, int& x, int& y, int& z) const {
    if (kernel < 0 || static_cast<size_t>(kernel) >= src_.kernels.size())
        throw GpuError("ComputeShader '" + src_.name + "': kernel index " + std::to_string(kernel) + " out of range");
    const auto& k = src_.kernels[static_cast<size_t>(kernel)];
    x = k.localSize[0]; y = k.localSize[1]; z = k.localSize[2];
}

PropertySheet& ComputeShader::Sheet(int kernel) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (kernel < 0 || static_cast<size_t>(kernel) >= sheets_.size())
        throw GpuError("ComputeShader '" + src_.name + "': kernel index " + std::to_string(kernel) + " out of range");
    return sheets_[static_cast<size_t>(kernel)];
}

// Compiles on first use and again once the device that built the program is gone. The slot is
// assigned last, so a failed compile stores nothing and the next call retries.
ShaderProgram& ComputeShader::Program(int kernel) {
    Sheet(kernel);  // range check
    auto& slot = programs_[static_cast<size_t>(kernel)];
    if (slot && GpuDevice::Instance().IsAlive(slot->generation)) return *slot;
    const ComputeKernelSource& k = src_.kernels[static_cast<size_t>(kernel)];
    // Compute shaders need GLSL ES 3.10, so "300 es" is raised; other versions pass through
    // unchanged.
    const std::string version = src_.glslVersion == "300 es" ? "310 es" : src_.glslVersion;
    std::ostringstream os;
    // #version has to come first. The define, group size, precisions and uniforms precede the
    // shared and kernel code, which may rely on them; GLSL ES has no default precision for array
    // samplers or images.
    os << "#version " << version << "\n#define ORVIK_COMPUTE 1\n"
       << "layout(local_size_x = " << k.localSize[0] << ", local_size_y = " << k.localSize[1]
       << ", local_size_z = " << k.localSize[2] << ") in;\n"
       << "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp sampler2DArray;\n"
          "precision highp image2D;\nprecision highp image2DArray;\n"
       << UniformDeclarations(src_);
    // The #line directives make compile messages count lines from the shader source rather than
    // from this generated text.
    if (!src_.commonCode.empty()) os << "#line " << src_.commonLine << "\n" << src_.commonCode << "\n";
    os << "#line " << k.line << "\n" << k.code << "\n";
    const std::string what = "ComputeShader '" + src_.name + "' (" + src_.path + ") kernel '" + k.name + "'";
    auto prog = std::make_unique<ShaderProgram>();
    prog->description = what;
    prog->program = CompileProgram({{GL_COMPUTE_SHADER, os.str()}}, what, src_.sourceFiles);
    prog->generation = GpuDevice::Instance().generation();
    prog->Reflect();
    slot = std::move(prog);
    return *slot;
}

void ComputeShader::Dispatch(int kernel, int gx, int gy, int gz) {
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized(("dispatching " + src_.name).c_str());
    if (!dev.SupportsComputeShaders()) throw GpuError("ComputeShader '" + src_.name + "': compute is not supported");
    if (gx <= 0 || gy <= 0 || gz <= 0)
        throw GpuError("ComputeShader '" + src_.name + "' Dispatch: group counts must be positive");
    // Also range-checks the kernel, which the unchecked sheets_ index below relies on.
    ShaderProgram& prog = Program(kernel);
    // glDispatchCompute runs whichever program is current, so this has to come before it.
    dev.state().UseProgram(prog.program);
    const PropertySheet* sheets[2] = {&sheets_[static_cast<size_t>(kernel)], &Shader::globals()};
    detail::ApplyProperties(prog, sheets, 2, prog.description);
    glDispatchCompute(static_cast<GLuint>(gx), static_cast<GLuint>(gy), static_cast<GLuint>(gz));
    CheckGl("glDispatchCompute", [&] { return prog.description; });
    // Whatever consumes the results next (draws sampling images, SSBO reads, indirect
    // arguments, buffer maps, readbacks) sees the writes.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

}  // namespace orvik::gpu
