#pragma once
// ETEffect_3_51_1_colorWheel: the working colour wheel. Every render turns the sixteen wheel values
// into a 64-level lookup table on the CPU (ETColorWheelTable.h), in a TBB loop on a worker thread
// (co_await SwitchToThreadPool(), back with SwitchToMainThread() before any GL call), packs it
// into a 512 x 512 image, uploads it, redraws it with its own pass 0 into a temporary in the
// layout the LUT-64 child 3_33_0 reads, and applies it to "_InputTex" through that child, which
// also receives the input and "_Intensity" as they are set. The identity table is built once.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat3_colour/3_51_colorWheel/ETColorWheelTable.h"

namespace ET {

class ETEffect_3_33_0_lut64;

class ETEffect_3_51_1_colorWheel final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Hands the texture to the LUT-64 child first, then binds it here.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // "_Intensity" goes to the LUT-64 child first; every value is stored here.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    orvik::Task<ETRenderStatus> AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext = {}) override;

    // The wheel values as the material holds them.
    color_wheel::WheelValues ReadWheelValues() const;

    // Entries per axis of the table (N).
    const std::int32_t output_lut_dims = 64;
    // The most threads either parallel loop uses at once.
    const std::int32_t num_cpu_threads = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::thread::hardware_concurrency()));

protected:
    void InitEffect() override;

private:
    std::shared_ptr<ETEffect_3_33_0_lut64> lutEft();

    // (Y, R, G, B) of every entry, from InitEffect on.
    std::vector<double> indentity_yrgb;
    // The table's and the packing's loops, at most num_cpu_threads at once; kept for every render.
    tbb::task_arena arena_{num_cpu_threads};
};

}  // namespace ET
