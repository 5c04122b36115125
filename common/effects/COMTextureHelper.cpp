#include "common/effects/COMTextureHelper.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "common/NumberText.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMMath.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

using orvik::Color;
using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::gpu::Texture;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;

std::uint64_t COMTextureHelper::NewIndex = 0;
std::int64_t COMTextureHelper::NewCount = 0;
bool COMTextureHelper::enableRTLog = false;

namespace {

constexpr const char* kAcceptedDestinations = "Blit: destination must be a RenderTexture or a Texture2D";
constexpr const char* kAcceptedRenderSources = "Blit into a RenderTexture: source must be a RenderTexture, a Texture2D or null";
constexpr const char* kAcceptedCpuSources = "Blit into a Texture2D: source must be a RenderTexture or a Texture2D";

// The counted render textures alive, by identity, from NewRenderTexture until FreeRenderTexture.
// The weak reference tells a counted texture that was dropped without being freed from a later
// texture that happens to get the same address.
std::unordered_map<const RenderTexture*, std::weak_ptr<RenderTexture>>& LiveCounted() {
    static std::unordered_map<const RenderTexture*, std::weak_ptr<RenderTexture>> live;
    return live;
}

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

template <class Producer>
void Trace(Producer&& producer) {
    if (!COMTextureHelper::enableRTLog) return;
    COMDebug::Log(COMDebug::LogType::Log, std::forward<Producer>(producer));
}

bool IsRenderTexture(const Texture* t) { return dynamic_cast<const RenderTexture*>(t) != nullptr; }
bool IsTexture2D(const Texture* t) { return dynamic_cast<const Texture2D*>(t) != nullptr; }

// Draws source into an existing render texture: plain copy, all passes, or one pass. A missing
// source draws the material's own main texture (black without material or main texture).
void DrawInto(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
              const std::shared_ptr<orvik::gpu::Material>& material, int pass) {
    std::shared_ptr<Texture> src = source;
    if (!src && material) src = material->GetTexture("_MainTex");
    if (!src) src = Texture2D::blackTexture();
    if (!material)
        orvik::gpu::Graphics::Blit(src, destination);
    else
        orvik::gpu::Graphics::Blit(src, destination, *material, pass < 0 ? -1 : pass);
}

// Colours of raw pixel data in a CPU texture format (rows bottom-up, as stored).
std::vector<Color> ColorsOf(const std::vector<std::uint8_t>& data, TextureFormat format) {
    const int bpp = orvik::gpu::GlFormatOf(format).bytesPerPixel;
    const size_t n = data.size() / static_cast<size_t>(bpp);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = data.data() + i * static_cast<size_t>(bpp);
        switch (format) {
            case TextureFormat::RGBA32:
                colors[i] = Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
                break;
            case TextureFormat::R8:
                colors[i] = Color(p[0] / 255.0f, 0.0f, 0.0f, 1.0f);
                break;
            case TextureFormat::RGBAHalf: {
                std::uint16_t h[4];
                std::memcpy(h, p, sizeof(h));
                colors[i] = Color(orvik::gpu::HalfToFloat(h[0]), orvik::gpu::HalfToFloat(h[1]),
                                  orvik::gpu::HalfToFloat(h[2]), orvik::gpu::HalfToFloat(h[3]));
                break;
            }
            case TextureFormat::RGBAFloat: {
                float f[4];
                std::memcpy(f, p, sizeof(f));
                colors[i] = Color(f[0], f[1], f[2], f[3]);
                break;
            }
        }
    }
    return colors;
}

// RGBA pixels of a decoded image, rows converted from top-down to bottom-up.
std::vector<orvik::Color32> ToColor32BottomUp(const orvik::Image& image) {
    std::vector<orvik::Color32> px(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* s = image.at(x, image.height - 1 - y);
            orvik::Color32 c{0, 0, 0, 255};
            switch (image.channels) {
                case 1: c = {s[0], s[0], s[0], 255}; break;
                case 2: c = {s[0], s[0], s[0], s[1]}; break;
                case 3: c = {s[0], s[1], s[2], 255}; break;
                default: c = {s[0], s[1], s[2], s[3]}; break;
            }
            px[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] = c;
        }
    }
    return px;
}

}  // namespace

COMRenderTexture::COMRenderTexture(std::shared_ptr<RenderTexture> rt) : RT(std::move(rt)) {
    TexturePtr = RT ? RT->GetNativeTexturePtr() : 0;
}

namespace {
std::optional<bool> r8SupportOverride;
std::optional<bool> rg16SupportOverride;
}  // namespace

bool COMTextureHelper::SupportsR8Texture() {
    if (r8SupportOverride) return *r8SupportOverride;
    // R8 is a core sampled format of OpenGL ES 3.
    static const bool supported = [] {
        orvik::gpu::GpuDevice::Instance().RequireInitialized("COMTextureHelper::SupportsR8Texture");
        return true;
    }();
    return supported;
}

void COMTextureHelper::OverrideSupportsR8TextureForTesting(std::optional<bool> supported) {
    r8SupportOverride = supported;
}

bool COMTextureHelper::SupportsRG16Texture() {
    if (rg16SupportOverride) return *rg16SupportOverride;
    // RG8 (two 8-bit channels) is a core colour-renderable format of OpenGL ES 3.
    static const bool supported = [] {
        orvik::gpu::GpuDevice::Instance().RequireInitialized("COMTextureHelper::SupportsRG16Texture");
        return orvik::gpu::GpuDevice::Instance().SupportsRenderTextureFormat(orvik::gpu::RenderTextureFormat::RG16);
    }();
    return supported;
}

void COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::optional<bool> supported) {
    rg16SupportOverride = supported;
}

COMTextureHelper::RenderTexturePtr COMTextureHelper::NewRenderTexture(int w, int h, int depth,
                                                                      RenderTextureFormat format, int antiAliasing,
                                                                      bool enableRandomWrite) {
    if (w == 0 || h == 0) {
        COMDebug::Log(COMDebug::LogType::Log, [w, h] {
            return "NewRenderTexture 收到的尺寸为 w=" + std::to_string(w) + ", h=" + std::to_string(h) +
                   "，为了渲染不失败，使用保底尺寸 1";
        });
    }
    const int width = w < 1 ? 1 : w;
    const int height = h < 1 ? 1 : h;
    const std::string name = "RT " + std::to_string(NewIndex);
    auto rt = RenderTexture::Make(width, height, depth, format, antiAliasing, name);
    rt->setFilterMode(orvik::gpu::FilterMode::Bilinear);
    rt->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    (void)enableRandomWrite;  // every render texture of this layer can be bound for image writes
    rt->Create();
    ++NewIndex;
    LiveCounted()[rt.get()] = rt;
    ++NewCount;
    Trace([&] { return "NewRenderTexture " + name + " " + SizeText(width, height) + " NewCount=" + std::to_string(NewCount); });
    return rt;
}

void COMTextureHelper::FreeRenderTexture(const RenderTexturePtr& temp) {
    if (!temp || !IsLiveCounted(temp.get())) {
        COMDebug::Log(COMDebug::LogType::Error, "temp=null 但是想释放");
        return;
    }
    LiveCounted().erase(temp.get());
    --NewCount;
    Trace([&] {
        return "FreeRenderTexture " + temp->name() + " " + SizeText(temp->width(), temp->height()) +
               " NewCount=" + std::to_string(NewCount);
    });
    temp->Release();
}

bool COMTextureHelper::IsLiveCounted(const RenderTexture* temp) {
    if (temp == nullptr) return false;
    const auto it = LiveCounted().find(temp);
    if (it == LiveCounted().end()) return false;
    const std::shared_ptr<RenderTexture> alive = it->second.lock();
    return alive && alive.get() == temp;
}

std::shared_ptr<COMRenderTexture> COMTextureHelper::NewCOMRenderTexture(int w, int h, int depth,
                                                                        RenderTextureFormat format, int antiAliasing,
                                                                        bool enableRandomWrite) {
    return std::make_shared<COMRenderTexture>(NewRenderTexture(w, h, depth, format, antiAliasing, enableRandomWrite));
}

void COMTextureHelper::FreeCOMRenderTexture(const std::shared_ptr<COMRenderTexture>& temp) {
    FreeRenderTexture(temp ? temp->RT : nullptr);
}

COMTextureHelper::RenderTexturePtr COMTextureHelper::CreateRenderTexture(int w, int h, int depth,
                                                                         RenderTextureFormat format,
                                                                         RenderTextureReadWrite readWrite,
                                                                         int antiAliasing) {
    (void)readWrite;  // no sRGB targets in this layer
    Trace([&] { return "CreateRenderTexture " + SizeText(w, h); });
    auto rt = RenderTexture::GetTemporary(w, h, depth, format, antiAliasing);
    rt->DiscardContents();
    return rt;
}

void COMTextureHelper::ReleaseRenderTexture(const RenderTexturePtr& temp) {
    if (!temp) return;
    Trace([&] { return "ReleaseRenderTexture " + SizeText(temp->width(), temp->height()); });
    RenderTexture::ReleaseTemporary(temp);
}

COMTextureHelper::Texture2DPtr COMTextureHelper::CreateTexture2D(int w, int h, TextureFormat format, bool mip) {
    (void)mip;  // single mip level
    Trace([&] { return "CreateTexture2D " + SizeText(w, h); });
    auto tex = Texture2D::Create(w, h, format);
    tex->setFilterMode(orvik::gpu::FilterMode::Bilinear);
    tex->setWrapMode(orvik::gpu::TextureWrapMode::Clamp);
    return tex;
}

void COMTextureHelper::ReleaseTexture2D(Texture2DPtr& temp) {
    if (!temp) return;
    Trace([&] { return "ReleaseTexture2D " + SizeText(temp->width(), temp->height()); });
    temp.reset();
}

COMTextureHelper::Texture2DPtr COMTextureHelper::LoadTexture2D(const std::string& filePath) {
    std::error_code ec;
    const std::filesystem::path path(std::u8string(filePath.begin(), filePath.end()));
    if (filePath.empty() || !std::filesystem::is_regular_file(path, ec)) {
        COMDebug::Log(COMDebug::LogType::Error, [&] { return "没有找到文件 filePath = " + filePath; });
        return nullptr;
    }
    return LoadTexture2D(orvik::Resources::ReadFileBytes(path));
}

COMTextureHelper::Texture2DPtr COMTextureHelper::LoadTexture2D(const std::vector<std::uint8_t>& filedata) {
    Texture2DPtr tex = CreateTexture2D(2, 2, TextureFormat::RGBA32, false);
    orvik::Image image;
    try {
        image = orvik::DecodeImage(filedata);
    } catch (const orvik::ImageError&) {
        return tex;  // undecodable bytes leave the 2 x 2 texture
    }
    // The texture takes the image's size.
    ReleaseTexture2D(tex);
    tex = CreateTexture2D(image.width, image.height, TextureFormat::RGBA32, false);
    tex->SetPixels32(ToColor32BottomUp(image));
    tex->Apply();
    return tex;
}

COMTextureHelper::Texture2DPtr COMTextureHelper::LoadRawTextureData(const std::vector<std::uint8_t>& data, int w,
                                                                    int h, TextureFormat format) {
    Texture2DPtr tex = CreateTexture2D(w, h, format, false);
    tex->LoadRawTextureData(data);
    tex->Apply();
    return tex;
}

std::vector<std::uint8_t> COMTextureHelper::GetRawTextureData(const TexturePtr& source, TextureFormat format) {
    if (!source || (!IsRenderTexture(source.get()) && !IsTexture2D(source.get()))) throw std::invalid_argument("不支持");
    if (const auto* cpu = dynamic_cast<const Texture2D*>(source.get()); cpu && cpu->format() == format)
        return cpu->GetRawTextureData();
    Texture2DPtr copy = CreateTexture2D(source->width(), source->height(), format, false);
    Blit(source, copy);
    std::vector<std::uint8_t> data = copy->GetRawTextureData();
    ReleaseTexture2D(copy);
    return data;
}

std::vector<Color> COMTextureHelper::GetPixels(const TexturePtr& source, TextureFormat format) {
    if (!source || (!IsRenderTexture(source.get()) && !IsTexture2D(source.get()))) throw std::invalid_argument("不支持");
    if (const auto* cpu = dynamic_cast<const Texture2D*>(source.get()); cpu && cpu->format() == format)
        return ColorsOf(cpu->GetRawTextureData(), format);
    return ColorsOf(GetRawTextureData(source, format), format);
}

void COMTextureHelper::Blit(const TexturePtr& source, const TexturePtr& destination,
                            const std::shared_ptr<orvik::gpu::Material>& material, int pass) {
    if (auto rtDst = std::dynamic_pointer_cast<RenderTexture>(destination)) {
        if (source && !IsRenderTexture(source.get()) && !IsTexture2D(source.get())) {
            COMDebug::Log(COMDebug::LogType::Error, kAcceptedRenderSources);
            return;
        }
        if (!rtDst->IsCreated()) {
            rtDst->Create();
            rtDst->DiscardContents();
        }
        DrawInto(source, rtDst, material, pass);
        return;
    }
    if (auto cpuDst = std::dynamic_pointer_cast<Texture2D>(destination)) {
        if (!source || (!IsRenderTexture(source.get()) && !IsTexture2D(source.get()))) {
            COMDebug::Log(COMDebug::LogType::Error, kAcceptedCpuSources);
            return;
        }
        RenderTexturePtr temp = CreateRenderTexture(cpuDst->width(), cpuDst->height(), 0, RenderTextureFormat::ARGB32,
                                                    RenderTextureReadWrite::Default, 1);
        try {
            DrawInto(source, temp, material, pass);
            std::vector<std::uint8_t> rgba = orvik::gpu::ReadPixelsBlocking(*temp);
            if (cpuDst->format() == TextureFormat::RGBA32)
                cpuDst->LoadRawTextureData(rgba);
            else
                cpuDst->SetPixels(ColorsOf(rgba, TextureFormat::RGBA32));
            cpuDst->Apply();
        } catch (...) {
            ReleaseRenderTexture(temp);
            throw;
        }
        ReleaseRenderTexture(temp);
        return;
    }
    COMDebug::Log(COMDebug::LogType::Error, kAcceptedDestinations);
}

float COMTextureHelper::GetRenderTextureSize(const RenderTexture* rt) {
    if (!rt) return 0.0f;
    const std::int64_t bytesPerTexel = rt->depth() / 8 + 4;
    // 64-bit so that very large targets do not overflow.
    const std::int64_t bytes = bytesPerTexel * rt->width() * rt->height();
    const float mb = static_cast<float>(bytes) / 1024.0f / 1024.0f;
    return static_cast<float>(orvik::NumberText::RoundHalfToEven(static_cast<double>(mb), 2));
}

float COMTextureHelper::GetRenderTexturesSize(const std::vector<RenderTexturePtr>& rts) {
    float sum = 0.0f;
    for (const auto& rt : rts) sum += GetRenderTextureSize(rt);
    return sum;
}

std::pair<int, int> COMTextureHelper::GetProportionallyConsistentCloseDimensions(int srcW, int srcH, int ratio) {
    auto ceilToInt = [](float v) { return COMMath::CeilToInt(v); };
    const float w = static_cast<float>(srcW);
    const float h = static_cast<float>(srcH);
    const float r = static_cast<float>(ratio);
    if (srcW > srcH) {
        if (ratio < srcH) return {ceilToInt(w / (h / r)), ratio};
        return {srcW, srcH};
    }
    if (srcW == srcH) {
        if (ratio < srcW) return {ratio, ratio};
        return {srcW, srcW};
    }
    if (ratio < srcW) return {ratio, ceilToInt(h / (w / r))};
    return {srcW, srcH};
}
