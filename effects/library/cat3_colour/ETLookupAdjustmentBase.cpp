/*
 * Feeds one cached lookup child from three separate calls and lets it do the drawing.
 * SetupAutoCreateInputValue supplies the lookup texture, SetupDoubleValue the two parameter
 * vectors, and DoBlit only adds the input, so the first two must have reached the child before a
 * draw. The texture is loaded on demand and lives until DoRelease.
 */
#include "effects/library/cat3_colour/ETLookupAdjustmentBase.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Texture.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace ET {

namespace {

// The decoded image as RGBA8 rows bottom-up, the order texture uploads take.
std::vector<std::uint8_t> BottomUpRgba(const orvik::Image& img) {
    std::vector<std::uint8_t> out(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    for (int y = 0; y < img.height; ++y) {
        // Row 0 of the output reads the last source row. The source steps by rowBytes, the output
        // by width * 4.
        const std::uint8_t* src = img.pixels.data() + static_cast<size_t>(img.height - 1 - y) * img.rowBytes();
        std::uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4;
        for (int x = 0; x < img.width; ++x, src += img.channels, dst += 4) {
            if (img.channels >= 3) {
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            } else {
                // One or two channels mean grey, spread over red, green and blue: a two-channel
                // pixel (200, 128) becomes (200, 200, 200, 128).
                dst[0] = dst[1] = dst[2] = src[0];
            }
            dst[3] = img.channels == 4 ? src[3] : (img.channels == 2 ? src[1] : 255);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<ETEffect> ETLookupAdjustmentBase::LookupEffect() { return GetOrCreateCacheEffect("3_2000_0"); }

void ETLookupAdjustmentBase::SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) {
    using F = ETShaderFactory;
    if (shaderID != F::P_InputTexLut) {
        ETEffect::SetupAutoCreateInputValue(key, shaderID);
        return;
    }
    // Also reloads when the object is still held but its texture is no longer created.
    if (!_tex || !_tex->IsCreated()) {
        if (!orvik::Resources::Exists(texKey, "png")) throw std::runtime_error("不应该 没有找到 " + texKey + " 资源");
        const std::vector<std::uint8_t> bytes = orvik::Resources::LoadBytes(texKey, "png");
        const orvik::Image image = orvik::DecodeImage(bytes, orvik::Resources::ResolvePath(texKey, "png").string());
        auto resource = orvik::gpu::Texture2D::Create(image.width, image.height);
        resource->LoadRawTextureData(BottomUpRgba(image));
        resource->Apply();
        // Registered under texKey, the same name DoRelease frees, so texKey must not change while
        // the texture is alive.
        _tex = NewRenderTexture(texKey, image.width, image.height, 0, orvik::gpu::RenderTextureFormat::Default,
                                RenderTextureReadWrite::Default, 1);
        Blit(resource, _tex);
        resource.reset();  // the resource is not kept: only the persistent copy is
    }
    // Runs on every call, so a texture kept from an earlier load is bound again too.
    LookupEffect()->SetupUrlInputValue(F::S_InputTexLut, F::P_InputTexLut, _tex, "");
}

void ETLookupAdjustmentBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID != F::P_Intensity) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    // Zero takes secParam2 with strength 0. With the default fields, 0.4 sends (0.5, 0.5, 0, 0.4)
    // and -0.4 sends (0.5, 0, 0, 0.4); the w stored in the fields is not sent.
    const orvik::Vector4& side = value > 0.0 ? secParam1 : secParam2;
    const auto child = LookupEffect();
    child->SetupVector4Value(F::S_ParamData, F::P_ParamData, fiParam);
    child->SetupVector4Value(F::S_ParamControl, F::P_ParamControl,
                             orvik::Vector4(side.x, side.y, side.z, static_cast<float>(std::abs(value))));
}

ETRenderStatus ETLookupAdjustmentBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const auto child = LookupEffect();
    // Fetched on each draw, so the child follows whatever is bound to this effect at that moment.
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, GetMatTexture(F::P_InputTex), "");
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

void ETLookupAdjustmentBase::DoRelease() {
    if (_tex && _tex->IsCreated()) FreeRenderTexture(texKey);
    // Dropping the pointer makes the next SetupAutoCreateInputValue for the lookup load the image
    // again.
    _tex.reset();
    ETEffect::DoRelease();
}

}  // namespace ET
