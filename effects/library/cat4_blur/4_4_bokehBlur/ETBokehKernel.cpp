/*
 * Turns kernel files and kernel pictures into one texel layout for the separable blur, and picks
 * the shader keyword of each profile pass. A file goes through ReadKernelFile and ParseSvdFile; a
 * picture goes through LoadKernelPicture and, once drawn and read back, DecomposeKernelSamples and
 * ToCountedFloatTexture. The component loop then calls Turn's and TapLayout's results into play
 * through SetLayout. The state kept here is the test reader and a cached property ID.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/NumberText.h"
#include "common/numerics/DenseSvd.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {

// The static is built on first use, so it is ready whenever a caller asks; an empty reader means
// no override.
ETBokehKernel::Reader& TestReader() {
    static ETBokehKernel::Reader reader;
    return reader;
}

// A number field of a kernel file: its bytes as ASCII text, parsed as a decimal integer.
std::int32_t SvdNumberField(const ETBokehKernel::Bytes& bytes, int start, int length) {
    // The string_view below points into this copy, so it must stay a named local until the parse
    // is done.
    const ETBokehKernel::Bytes field = ETBokehKernel::SubByte(bytes, start, length);
    return orvik::NumberText::ParseInt32(std::string_view(reinterpret_cast<const char*>(field.data()), field.size()));
}

void PutFloat(ETBokehKernel::Bytes& out, std::size_t at, double v) {
    const float f = static_cast<float>(v);
    std::memcpy(out.data() + at, &f, sizeof f);
}

}  // namespace

ETBokehKernel::Bytes ETBokehKernel::SubByte(const Bytes& srcBytes, int startIndex, int length) {
    // 64-bit sums keep start + count from overflowing. With 10 bytes, start 8 and length 5, 13
    // exceeds 10 and count becomes 2.
    const long long size = static_cast<long long>(srcBytes.size());
    const long long start = std::max(0, startIndex);
    if (start >= size) return {};
    long long count = length;
    if (count < 1 || start + count > size) count = size - start;
    return Bytes(srcBytes.begin() + start, srcBytes.begin() + start + count);
}

std::optional<ETBokehKernel::SvdFile> ETBokehKernel::ParseSvdFile(const Bytes& bytes, const std::string& path) {
    SvdFile file;
    file.width = SvdNumberField(bytes, 8, 3);
    file.height = SvdNumberField(bytes, 11, 3);
    // The number is dropped, yet the call still throws when the field is not a number.
    SvdNumberField(bytes, 14, 4);
    const long long block = static_cast<long long>(bytes.size()) - kSvdHeaderBytes;
    const long long expected = static_cast<long long>(file.width) * file.height * kTexelBytes;
    // The signs are tested separately because W = -1 and H = -1 would also multiply to a plausible
    // 16 bytes. A 21 x 21 kernel needs 7056 bytes after the header.
    if (file.width < 1 || file.height < 1 || block != expected) {
        COMDebug::LogError([&] {
            return "svd 纹素数据大小不符 filePath:" + path + " W=" + std::to_string(file.width) +
                   " H=" + std::to_string(file.height) + " 需要 W x H x 16 = " +
                   std::to_string(file.width < 1 || file.height < 1 ? 0 : expected) + " 字节，实际 " +
                   std::to_string(std::max(0LL, block)) + " 字节";
        });
        return std::nullopt;
    }
    file.texels = SubByte(bytes, kSvdHeaderBytes, 0);
    return file;
}

orvik::Vector2 ETBokehKernel::Turn(orvik::Vector2 axis, orvik::Vector2 cosSin) {
    // Without this a zero pair would collapse the axis to (0, 0) and put all taps on one point.
    if (cosSin.x * cosSin.x + cosSin.y * cosSin.y < 1e-12f) return axis;
    return {axis.x * cosSin.x - axis.y * cosSin.y, axis.x * cosSin.y + axis.y * cosSin.x};
}

// For 21 taps the centre is 10. A step of 1.4 along x is filled: floor(10.5 x 1.4) + 1 = 15, and
// 31 texels fit the limit of 32. A step of 2 reaches 22, needs 45 and goes to the long profile. A
// diagonal (0.7, 0.7) is about 0.99 long and needs no keyword.
const char* ETBokehKernel::TapLayout(orvik::Vector2 stepPx, int taps) {
    if (taps > kFlatTaps) return kLongProfileKeyword;
    const bool filled = std::hypot(stepPx.x, stepPx.y) > kFilledStep;
    const bool alongX = std::fabs(stepPx.y) < 1e-4f, alongY = std::fabs(stepPx.x) < 1e-4f;
    if (alongX || alongY) {
        const float s = std::fabs(alongX ? stepPx.x : stepPx.y);
        const float centre = static_cast<float>(taps - 1) * 0.5f;
        const int reach = static_cast<int>(std::floor(filled ? (centre + 0.5f) * s : centre * s)) + 1;
        if (2 * reach + 1 <= kFlatTaps) return kTexelTapsKeyword;
    }
    return filled ? kLongProfileKeyword : nullptr;
}

void ETBokehKernel::SetLayout(orvik::gpu::Material& material, const char* keyword) {
    // Both keywords are visited because the horizontal and vertical passes share a material; one
    // pass's keyword would otherwise carry over into the next.
    for (const char* k : {kTexelTapsKeyword, kLongProfileKeyword}) {
        if (keyword && std::string_view(keyword) == k)
            material.EnableKeyword(k);
        else
            material.DisableKeyword(k);
    }
}

std::int32_t ETBokehKernel::BokehStepID() {
    static const std::int32_t id = orvik::gpu::Shader::PropertyToID("_BokehStep");
    return id;
}

void ETBokehKernel::OverrideReaderForTesting(Reader reader) { TestReader() = std::move(reader); }

ETBokehKernel::Bytes ETBokehKernel::ReadKernelFile(const std::string& path, const Reader& effectReader) {
    const Reader& test = TestReader();
    // A test reader answers for every path; empty bytes from it do not fall back to the effect's
    // reader.
    return test ? test(path) : effectReader(path);
}

ETBokehKernel::RenderTexturePtr ETBokehKernel::ToCountedFloatTexture(Texture2DPtr& cpu) {
    if (!cpu) return nullptr;
    // Point sampling: the copy takes every texel as it is.
    cpu->setFilterMode(orvik::gpu::FilterMode::Point);
    RenderTexturePtr rt = COMTextureHelper::NewRenderTexture(cpu->width(), cpu->height(), 0,
                                                             orvik::gpu::RenderTextureFormat::ARGBFloat, 1, false);
    orvik::gpu::Graphics::Blit(cpu, rt);
    // Released only after the blit, which reads from it.
    COMTextureHelper::ReleaseTexture2D(cpu);
    return rt;
}

std::optional<ETBokehKernel::Bytes> ETBokehKernel::DecomposeKernelSamples(std::span<const std::uint8_t> rgba, int n) {
    if (n < 1) throw std::invalid_argument("ETBokehKernel::DecomposeKernelSamples: kernel size " + std::to_string(n));
    const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (rgba.size() != count * 4)
        throw std::invalid_argument("ETBokehKernel::DecomposeKernelSamples: " + std::to_string(rgba.size()) +
                                    " bytes for a " + std::to_string(n) + " x " + std::to_string(n) + " kernel");
    std::vector<double> samples(count);
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double g = _d_c * rgba[k * 4];
        samples[k] = g;
        sum += g;
    }
    // The samples are never negative, so the sum is 0 only when every red byte is 0; leaving here
    // avoids dividing by it.
    if (sum == 0) return std::nullopt;
    // Index y n + x read column-major is element (x, y).
    const LinearAlgebra::DenseSvd svd =
        LinearAlgebra::SingularValueDecomposition(LinearAlgebra::DenseMatrix::FromColumnMajor(n, samples) / sum);
    Bytes texels(count * kTexelBytes, 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // Texels run row by row: with n = 21, row 1, column 2 starts at (21 + 2) x 16 = 368.
            // The fourth float keeps the 0 of the initial fill.
            const std::size_t at = (static_cast<std::size_t>(r) * n + c) * kTexelBytes;
            PutFloat(texels, at, svd.U.At(r, c));
            PutFloat(texels, at + 4, svd.W.At(r, c));
            PutFloat(texels, at + 8, svd.VT.At(r, c));
        }
    return texels;
}

ETBokehKernel::RenderTexturePtr ETBokehKernel::LoadKernelPicture(const std::string& picturePath) {
    Texture2DPtr picture = COMTextureHelper::LoadTexture2D(picturePath);
    // Thrown before the render texture is created, so nothing is left to release.
    if (!picture) throw std::invalid_argument("素材读取失败");
    RenderTexturePtr rt = COMTextureHelper::NewRenderTexture(picture->width(), picture->height(), 0,
                                                             orvik::gpu::RenderTextureFormat::ARGB32, 1, false);
    orvik::gpu::Graphics::Blit(picture, rt);
    COMTextureHelper::ReleaseTexture2D(picture);
    return rt;
}

}  // namespace ET
