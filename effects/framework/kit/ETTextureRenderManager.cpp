/*
 * Keeps four render textures of one size and gives them roles through three indices, input, output
 * and retained, where -1 means no retained slot. SwapTex and RetainNotBlit only move indices and
 * cost no draw, while RetainForBlit draws a merged image into a slot that holds no role. The
 * textures appear on first access through RenderTexs, the merging effect at construction. Release
 * drops both; later calls can bring back the textures but not the effect.
 */
#include "effects/framework/kit/ETTextureRenderManager.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Shader.h"

namespace ET {

ETTextureRenderManager::ETTextureRenderManager(int w, int h) : _frameSize(w, h) { Init(); }
ETTextureRenderManager::ETTextureRenderManager(const orvik::Vector2Int& size) : _frameSize(size) { Init(); }
ETTextureRenderManager::ETTextureRenderManager(const ETSizeEntity& size) : _frameSize(size.width, size.height) { Init(); }

ETTextureRenderManager::~ETTextureRenderManager() {
    try {
        Release();
    } catch (...) {
        // A destructor must not throw; Release only gives back what it holds.
    }
}

void ETTextureRenderManager::Init() {
    if (_frameSize.x <= 0 || _frameSize.y <= 0) {
        throw std::invalid_argument("ETTextureRenderManager: frame size " + std::to_string(_frameSize.x) + " x " +
                                    std::to_string(_frameSize.y) + " is not positive");
    }
    // The textures are created later, so a throw here leaves none to give back, which matters
    // because the destructor does not run for a constructor that threw.
    _et0_4_0_blendmode = ETEffectFactory::GetEffect("0_4_0");
    if (!_et0_4_0_blendmode) throw std::runtime_error("ETTextureRenderManager: the retain effect 0_4_0 was not created");
    Clear();
}

const std::vector<ETTextureRenderManager::RenderTexturePtr>& ETTextureRenderManager::RenderTexs() {
    // An empty vector means not created yet, which is also the state Release leaves behind.
    if (_renderTexs.empty()) {
        _renderTexs.reserve(kTextureCount);
        for (int i = 0; i < kTextureCount; ++i) {
            _renderTexs.push_back(COMTextureHelper::CreateRenderTexture(
                _frameSize.x, _frameSize.y, 0, orvik::gpu::RenderTextureFormat::ARGB32,
                RenderTextureReadWrite::Default, 1));
        }
    }
    return _renderTexs;
}

ETTextureRenderManager::RenderTexturePtr ETTextureRenderManager::GetInputTex() { return RenderTexs().at(_inputIndex); }
ETTextureRenderManager::RenderTexturePtr ETTextureRenderManager::GetOutputTex() { return RenderTexs().at(_outputIndex); }
ETTextureRenderManager::RenderTexturePtr ETTextureRenderManager::GetRetainTex() {
    return _retainIndex < 0 ? nullptr : RenderTexs().at(_retainIndex);
}

void ETTextureRenderManager::BlitInputTex(const TexturePtr& input) { COMTextureHelper::Blit(input, GetInputTex()); }

void ETTextureRenderManager::BlitRetainTex(const TexturePtr& input) {
    RenderTexturePtr retain = GetRetainTex();
    if (!retain) throw std::logic_error("ETTextureRenderManager::BlitRetainTex: there is no retained slot");
    COMTextureHelper::Blit(input, retain);
}

int ETTextureRenderManager::LowestFreeIndexExcept(int a, int b, int c) const {
    // At most three indices are excluded from four slots, so one remains. A retained index of -1
    // matches no slot: input 0, output 1, retained -1 gives 2.
    for (int i = 0; i < kTextureCount; ++i) {
        if (i != a && i != b && i != c) return i;
    }
    throw std::runtime_error("GetFreeIndex 必须要有值");
}

int ETTextureRenderManager::GetFreeIndex() const { return LowestFreeIndexExcept(_inputIndex, _outputIndex, _retainIndex); }

void ETTextureRenderManager::RetainNotBlit(const std::string& /*tag*/) {
    const int free = GetFreeIndex();
    // From input 0, output 1, retained 3 the free slot is 2, so the result is input 2, retained 0,
    // and slot 3 becomes free.
    _retainIndex = _inputIndex;
    _inputIndex = free;
}

void ETTextureRenderManager::RetainForBlit(const std::string& /*tag*/) {
    if (!_et0_4_0_blendmode) throw std::logic_error("ETTextureRenderManager::RetainForBlit: the manager was released");
    const auto material = _et0_4_0_blendmode->GetMaterial();
    if (!material) throw std::runtime_error("ETTextureRenderManager::RetainForBlit: the retain effect has no material");
    static const int topId = orvik::gpu::Shader::PropertyToID("_InputTexTop");
    static const int bottomId = orvik::gpu::Shader::PropertyToID("_InputTexBottom");
    material->SetTexture(topId, GetInputTex());
    // Fetched before the index moves, since the draw must read the old image and write another
    // slot. From input 0, output 1, retained 2 it reads slot 2 and draws into slot 3.
    RenderTexturePtr previous = GetRetainTex();
    _retainIndex = GetFreeIndex();
    material->SetTexture(bottomId, previous);
    _et0_4_0_blendmode->DoBlit(-1, -1, GetRetainTex(), 0, [] { return std::string("[Ratain]"); });
    // The inputs are not kept beyond the draw.
    material->SetTexture(topId, nullptr);
    material->SetTexture(bottomId, nullptr);
}

ETTextureRenderManager::RenderTexturePtr ETTextureRenderManager::GetFinal(const std::string& tag) {
    // An existing retained image is returned as it stands, without merging the current input into
    // it.
    if (_retainIndex >= 0) return GetRetainTex();
    RetainForBlit(tag);
    return GetRetainTex();
}

std::string ETTextureRenderManager::GetFrameTag(const std::string& tag) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    // Zero padding keeps the width fixed: 9:05:07 and 42 ms gives "09-05-07.042".
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
    return "/[" + std::string(buf) + "]*" + tag + "*<Retain>";
}

void ETTextureRenderManager::ResetInputTex() {
    // Dropping the index first lets the slot it had count as free and be chosen again.
    _inputIndex = -1;
    _inputIndex = GetFreeIndex();
}

void ETTextureRenderManager::ResetRetainTex() {
    // Afterwards a retained slot exists even if there was none before, so GetFinal returns it and
    // does no merge.
    _retainIndex = -1;
    _retainIndex = GetFreeIndex();
}

void ETTextureRenderManager::Clear() {
    _inputIndex = 0;
    _outputIndex = 1;
    _retainIndex = -1;
}

void ETTextureRenderManager::SwapTex() { std::swap(_inputIndex, _outputIndex); }

void ETTextureRenderManager::Release() {
    for (const auto& rt : _renderTexs) COMTextureHelper::ReleaseRenderTexture(rt);
    _renderTexs.clear();
    if (_et0_4_0_blendmode) {
        _et0_4_0_blendmode->DoRelease();
        _et0_4_0_blendmode.reset();
    }
}

}  // namespace ET
