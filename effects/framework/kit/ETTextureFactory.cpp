/*
 * Hands out temporary render textures and takes them back, counting both so that RTUseReport can
 * compare the two numbers. GetTemporaryRT enters each texture in a map under its address,
 * ReleaseTemporaryRT removes it, and the peak figures are refreshed after each creation.
 */
#include "effects/framework/kit/ETTextureFactory.h"

#include <algorithm>

#include "common/ZRLogger.h"

namespace ET {

std::int32_t ETTextureFactory::CreateCount = 0;
std::int32_t ETTextureFactory::ReleaseCount = 0;
float ETTextureFactory::TopMemorySize = 0.0f;
std::int32_t ETTextureFactory::TopMemoryCount = 0;

namespace texture_factory_detail {
std::uintptr_t IdOf(const orvik::gpu::RenderTexture* rt) { return reinterpret_cast<std::uintptr_t>(rt); }
}  // namespace texture_factory_detail

std::map<std::uintptr_t, ETTextureFactory::RenderTexturePtr>& ETTextureFactory::Held() {
    static std::map<std::uintptr_t, RenderTexturePtr> held;
    return held;
}

ETTextureFactory::RenderTexturePtr ETTextureFactory::GetTemporaryRT(int width, int height, int depth,
                                                                   orvik::gpu::RenderTextureFormat format) {
    RenderTexturePtr rt = orvik::gpu::RenderTexture::GetTemporary(width, height, depth, format);
    ++CreateCount;
    rt->setName("TEMP_RT_" + std::to_string(CreateCount));
    Held()[texture_factory_detail::IdOf(rt.get())] = rt;
    // Must follow the counter and map updates, or the peak would miss the new texture. Releases
    // only lower the total and need no such call.
    UpdateMaxMemory();
    return rt;
}

void ETTextureFactory::ReleaseTemporaryRT(const RenderTexturePtr& rt) {
    // An empty pointer leaves before the counter, so it does not shift the balance.
    if (!rt) return;
    ++ReleaseCount;
    Held().erase(texture_factory_detail::IdOf(rt.get()));
    orvik::gpu::RenderTexture::ReleaseTemporary(rt);
}

// Reckons four bytes per pixel whatever the format or depth: 1920 x 1080 adds about 7.9 MB. With
// three textures created and one released, the live count is 2.
void ETTextureFactory::UpdateMaxMemory() {
    float total = 0.0f;
    for (const auto& [id, rt] : Held()) {
        total += static_cast<float>(rt->width()) * static_cast<float>(rt->height()) * 4.0f / 1024.0f / 1024.0f;
    }
    TopMemorySize = std::max(TopMemorySize, total);
    TopMemoryCount = std::max(TopMemoryCount, CreateCount - ReleaseCount);
}

void ETTextureFactory::ResetCount() {
    CreateCount = 0;
    ReleaseCount = 0;
    TopMemorySize = 0.0f;
    TopMemoryCount = 0;
}

std::string ETTextureFactory::RTUseReport(const std::string& info) {
    std::string text = CreateCount == ReleaseCount ? "【查内存】正常" : "【查内存】出现错误！！！";
    text += info + "申请纹理：" + std::to_string(CreateCount) + ",释放纹理" + std::to_string(ReleaseCount);
    return text;
}

void ETTextureFactory::ReportRTUse(const std::string& info) { ZRLogger::Log(RTUseReport(info)); }

bool ETTextureFactory::GetIsMemoryLeak() { return CreateCount == ReleaseCount; }

float ETTextureFactory::GetTopMemorySize() { return TopMemorySize; }

}  // namespace ET
