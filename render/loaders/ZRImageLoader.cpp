/*
 * Reads image files into RGBA textures, and creates or resizes render textures. Both loaders
 * obtain the bytes and pass them to DecodeToTexture, which reports problems by throwing; the
 * loaders catch everything, log it and return null. CreateOrResize works the other way: it throws
 * to its caller for a zero side and otherwise returns the texture to use from then on.
 */
#include "render/loaders/ZRImageLoader.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "common/VectorExtension.h"
#include "common/ZRLogger.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace ZRCoreRender {

namespace {

using orvik::gpu::FilterMode;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureWrapMode;

constexpr std::string_view kFileScheme = "file://";

// Decodes PNG or JPEG bytes into an 8-bit RGBA texture (rows bottom-up, as the GPU layer keeps
// them). Throws with the reason when the bytes do not decode or the image cannot be a texture.
std::shared_ptr<Texture2D> DecodeToTexture(const std::vector<uint8_t>& bytes, const std::string& source,
                                           TextureWrapMode twm, FilterMode fm) {
    if (bytes.empty()) throw std::runtime_error("the file is empty");
    // A value of 0 or less is taken as no known limit: the decoder keeps its default limits and
    // the size check below is skipped.
    const int maxSize = orvik::gpu::GpuDevice::Instance().MaxTextureSize();
    orvik::DecodeLimits limits;
    if (maxSize > 0) limits.maxSide = maxSize;
    orvik::Image image = orvik::DecodeImage(bytes, source, limits);
    if (image.width <= 0 || image.height <= 0) throw std::runtime_error("the image has zero size");
    if (maxSize > 0 && (image.width > maxSize || image.height > maxSize))
        throw std::runtime_error("the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 ", larger than the maximum texture size " + std::to_string(maxSize));
    // The sides are widened to size_t before multiplying, as the product can exceed an int: 30000
    // x 30000 x 4 is 3,600,000,000.
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4u);
    // Flips the picture vertically. In a 2x3 image, row 0 is written to texture row 2, which
    // starts at byte 2 * 2 * 4 = 16.
    for (int y = 0; y < image.height; ++y) {
        // Image rows are top-down; texture rows bottom-up.
        uint8_t* out = rgba.data() + static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.width) * 4u;
        for (int x = 0; x < image.width; ++x, out += 4) {
            const uint8_t* p = image.at(x, y);
            // One and two channels are grey without and with alpha, so a single grey byte 128
            // becomes 128, 128, 128, 255. The default case reads p[3] and so relies on at least
            // four channels.
            switch (image.channels) {
                case 1: out[0] = out[1] = out[2] = p[0]; out[3] = 255; break;
                case 2: out[0] = out[1] = out[2] = p[0]; out[3] = p[1]; break;
                case 3: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = 255; break;
                default: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = p[3]; break;
            }
        }
    }
    // Copied out because the next line empties the image.
    const int width = image.width, height = image.height;
    image = orvik::Image();  // the decoded rows go before the texture is made
    // The converted pixels become the texture's CPU copy as they are.
    auto texture =
        Texture2D::Create(width, height, orvik::gpu::TextureFormat::RGBA32, source, std::move(rgba));
    texture->setWrapMode(twm);
    texture->setFilterMode(fm);
    return texture;
}

// Rethrowing is the way to reach the message behind an exception_ptr. The pointer must not be
// null, which holds for both callers since they pass a caught exception.
std::string ErrorText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

std::shared_ptr<Texture2D> ZRImageLoader::LoadFromFile(const std::string& path, TextureWrapMode twm, FilterMode fm) {
    if (path.empty()) return nullptr;
    ZRLogger::Log("开始资源加载-同步" + path);
    try {
        // A read error and a decode error end in the same handler, so the caller sees null for
        // either.
        return DecodeToTexture(orvik::Resources::ReadFileBytes(path), path, twm, fm);
    } catch (...) {
        ZRLogger::LogError("\n loadFromFileAsync: " + path + " 错误!!!\n error " + ErrorText(std::current_exception()));
        return nullptr;
    }
}

orvik::Task<std::shared_ptr<Texture2D>> ZRImageLoader::LoadFromFileAsync(std::string path, TextureWrapMode twm,
                                                                         FilterMode fm) {
    // Nothing in this body awaits, so the read and the decode run on whichever thread runs the
    // task. An empty path has no early return here, unlike in LoadFromFile.
    const auto [converted, matched] = ConvertAndroidPath(path);
    ZRLogger::Log("LoadFromFileAsync-Android: path=" + path + ", absPath=" + converted);
    const std::string address = matched ? converted : std::string(kFileScheme) + path;
    ZRLogger::Log("开始资源加载-异步" + address);
    // The local file request: a "file://" address names a file of the file system; a converted
    // package path is a file path already.
    const std::string file =
        std::string_view(address).starts_with(kFileScheme) ? address.substr(kFileScheme.size()) : address;
    // These three live outside the try so that the failure log can tell the stages apart. A failed
    // read reports 404, 0 bytes and an error text; bytes that were read but do not decode report
    // 200, their count and an empty request error.
    std::size_t received = 0;
    std::string requestError;
    int responseCode = 0;
    std::shared_ptr<Texture2D> texture;
    std::exception_ptr failure;
    try {
        std::vector<uint8_t> bytes;
        try {
            bytes = orvik::Resources::ReadFileBytes(file);
            received = bytes.size();
            responseCode = 200;
        } catch (const std::exception& e) {
            requestError = e.what();
            responseCode = 404;
            // Rethrown so that decoding is skipped and the outer handler keeps the failure for the
            // log.
            throw;
        }
        texture = DecodeToTexture(bytes, address, twm, fm);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ZRLogger::LogError("\n loadFromFileAsync: " + address + " 错误!!!\n error " + ErrorText(failure) +
                           "\n downloadHandler error: " + requestError + " " + "\n downloaded bytes: " +
                           std::to_string(received) + "\n response code: " + std::to_string(responseCode));
    }
    co_return texture;
}

std::pair<std::string, bool> ZRImageLoader::ConvertAndroidPath(const std::string& path) {
    static constexpr std::string_view kPrefixes[] = {"assets://", "file://", "external://"};
    for (std::string_view prefix : kPrefixes) {
        if (!std::string_view(path).starts_with(prefix)) continue;
        const std::string folder = orvik::Resources::StreamingAssetsPath().string() + "/";
        std::string out;
        size_t pos = 0;
        while (true) {
            const size_t hit = path.find(prefix, pos);
            if (hit == std::string::npos) break;
            out.append(path, pos, hit - pos);
            out += folder;
            // The search continues in the source path behind the prefix, so the inserted folder is
            // not scanned itself and the loop ends.
            pos = hit + prefix.size();
        }
        out.append(path, pos, std::string::npos);
        return {out, true};
    }
    return {path, false};
}

std::shared_ptr<orvik::gpu::RenderTexture> ZRCoreExtension::CreateOrResize(
    std::shared_ptr<orvik::gpu::RenderTexture> rt, int width, int height, int antiAliasing) {
    if (width == 0 || height == 0) throw std::logic_error("创建RT失败,w = 0 / h =0");
    if (!rt) {
        auto created = orvik::gpu::RenderTexture::Make(width, height, 0, orvik::gpu::RenderTextureFormat::Default,
                                                       antiAliasing);
        created->setWrapMode(TextureWrapMode::Mirror);
        created->Create();
        return created;
    }
    // A released texture is created again in the same object, so other holders of the pointer see
    // the new size too. Anti-aliasing is not compared: a texture of matching size keeps its old
    // setting.
    if (!rt->IsCreated() || rt->width() != width || rt->height() != height) {
        rt->Release();
        rt->setWidth(width);
        rt->setHeight(height);
        rt->setAntiAliasing(antiAliasing);
        rt->Create();
        // The pixels are undefined from here on. A caller that needs known contents has to clear
        // them, as the video layer's OwnTexture does.
        rt->DiscardContents();
    }
    return rt;
}

std::shared_ptr<orvik::gpu::RenderTexture> ZRCoreExtension::CreateOrResize(
    std::shared_ptr<orvik::gpu::RenderTexture> rt, const orvik::Vector2Int& size, int antiAliasing) {
    return CreateOrResize(std::move(rt), size.x, size.y, antiAliasing);
}

std::shared_ptr<orvik::gpu::RenderTexture> ZRCoreExtension::CreateOrResize(
    std::shared_ptr<orvik::gpu::RenderTexture> rt, const orvik::Vector2& size, int antiAliasing) {
    // The zero check runs after the conversion to integers, so a side such as 0.4, which rounds to
    // 0, throws.
    return CreateOrResize(std::move(rt), VectorExtension::ToVectorInt(size, true), antiAliasing);
}

}  // namespace ZRCoreRender
