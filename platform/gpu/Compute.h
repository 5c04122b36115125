#pragma once
// Compute buffers (shader storage buffers, also usable as indirect-draw arguments) and
// compute shaders loaded from "<shader root>/<name>.compute" files.
//
// Binding rules of compute kernels and fragment passes:
//  * a buffer is bound by the NAME OF ITS STORAGE BLOCK (`buffer Particles { ... } p;` is
//    bound as "Particles"); the binding point is the block's `layout(binding = N)`;
//  * ComputeShader::SetTexture binds to a sampler uniform (sampled) or to an image uniform
//    (`layout(rgba8, binding = N) uniform writeonly image2D _Out;`, read-write image access
//    at the image's binding point; R8 textures cannot be bound as images in GLSL ES).
#include <GLES3/gl32.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Shader.h"
#include "platform/gpu/ShaderProperties.h"

namespace orvik::gpu {

class Texture;

enum class ComputeBufferType { Default, Structured = Default, IndirectArguments };

class ComputeBuffer {
public:
    // `count` elements of `stride` bytes, zero-initialised.
    static std::shared_ptr<ComputeBuffer> Create(int count, int stride,
                                                 ComputeBufferType type = ComputeBufferType::Default,
                                                 std::string name = {});
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

    int count() const { return count_; }
    int stride() const { return stride_; }
    ComputeBufferType type() const { return type_; }
    size_t byteSize() const { return static_cast<size_t>(count_) * static_cast<size_t>(stride_); }
    const std::string& name() const { return name_; }

    // Writes `bytes` bytes at byte offset `offset`; must fit in the buffer.
    void SetData(const void* data, size_t bytes, size_t offset = 0);
    template <class T>
    void SetData(const std::vector<T>& values) { SetData(values.data(), values.size() * sizeof(T)); }
    // Reads `bytes` bytes at `offset` (waits for pending GPU writes).
    void GetData(void* out, size_t bytes, size_t offset = 0) const;
    template <class T>
    std::vector<T> GetData() const {
        std::vector<T> v(byteSize() / sizeof(T));
        GetData(v.data(), v.size() * sizeof(T));
        return v;
    }

    GLuint glBuffer() const { return buffer_; }
    std::string Describe() const;

private:
    ComputeBuffer(int count, int stride, ComputeBufferType type, std::string name)
        : count_(count), stride_(stride), type_(type), name_(std::move(name)) {}
    int count_, stride_;
    ComputeBufferType type_;
    std::string name_;
    GLuint buffer_ = 0;
    uint64_t generation_ = 0;
};

class ComputeShader {
public:
    // Loads and caches "<shader root>/<name>.compute" (GLSL ES 3.10 at least). Kernels are
    // compiled on first use.
    static std::shared_ptr<ComputeShader> Find(const std::string& name);
    static std::shared_ptr<ComputeShader> FromSource(const std::string& text, const std::string& name,
                                                     const std::string& path = "<memory>");

    const std::string& name() const { return src_.name; }
    // Index of a kernel; throws GpuError naming the shader when there is none.
    int FindKernel(const std::string& kernel) const;
    bool HasKernel(const std::string& kernel) const;
    void GetKernelThreadGroupSizes(int kernel, int& x, int& y, int& z) const;

    void SetFloat(int kernel, const std::string& name, float v) { Sheet(kernel).SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(int kernel, const std::string& name, int v) { Sheet(kernel).SetInt(Shader::PropertyToID(name), v); }
    void SetVector(int kernel, const std::string& name, const Vector4& v) {
        Sheet(kernel).SetVector(Shader::PropertyToID(name), v);
    }
    void SetMatrix(int kernel, const std::string& name, const Matrix4x4& m) {
        Sheet(kernel).SetMatrix(Shader::PropertyToID(name), m);
    }
    void SetTexture(int kernel, const std::string& name, std::shared_ptr<Texture> t) {
        Sheet(kernel).SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    void SetBuffer(int kernel, const std::string& name, std::shared_ptr<ComputeBuffer> b) {
        Sheet(kernel).SetBuffer(Shader::PropertyToID(name), std::move(b));
    }

    // Runs the kernel on gx * gy * gz work groups, then issues a memory barrier so later
    // draws, readbacks, buffer reads and indirect draws see what it wrote.
    void Dispatch(int kernel, int gx, int gy, int gz);

private:
    explicit ComputeShader(ShaderSource src);
    PropertySheet& Sheet(int kernel);
    ShaderProgram& Program(int kernel);

    ShaderSource src_;
    std::vector<PropertySheet> sheets_;
    std::vector<std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace orvik::gpu
