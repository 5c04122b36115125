/*
 * Sorts stretches of pixels in memory, band by band, on one flat row-major color array that DoBlit
 * reads from the input texture. For each band, LocateOriginalSortColorIndexes scans a single probe
 * row and passes every run it finds to LocateFilteredSortColorIndexes, which trims it to a window.
 * DoBlit then applies those columns to the band's rows through SortSectionColors, which edits the
 * shared array in place. Bands do not overlap, so sorting one never changes what a later one
 * probes.
 */
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/ETEffect_1_19_0_mxPixelSort.h"

#include <algorithm>
#include <cmath>

#include "common/effects/COMDebug.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortSchema.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_19_0_mxPixelSort::GetEffectDescription() { return "<1_19_0>[MX插件PixelSort2][像素拉伸]"; }
std::int32_t ETEffect_1_19_0_mxPixelSort::GetVersion() { return 20220630; }

ETEffectParamList ETEffect_1_19_0_mxPixelSort::GetParameters() {
    return pixelsort_schema::Parameters(pixelsort_schema::Version::Processor);
}

void ETEffect_1_19_0_mxPixelSort::SortSectionColors(std::vector<orvik::Color>& sectionColors, int sortStartIndex,
                                                    int sortLength, EmPixelSortMethodType sort, bool reverse) {
    const int start = sortStartIndex;
    const int len = sortLength;
    // Each pass carries the element that belongs last to the end of the unsorted part, so the next
    // pass can stop one pair earlier. Descending keys 1, 3, 2 become 3, 2, 1 in pass 0, and pass 1
    // compares just the first pair. Lengths 0 and 1 skip the loop.
    for (int p = 0; p < len - 1; ++p) {
        bool exchanged = false;
        for (int k = start; k <= start + len - 2 - p; ++k) {
            const float a = PixelSortColorExtension::ColorComponentAccordingSortMethod(sectionColors[k], sort);
            const float b = PixelSortColorExtension::ColorComponentAccordingSortMethod(sectionColors[k + 1], sort);
            // The comparisons are strict, which is what keeps equal keys in place and lets a pass
            // end without an exchange.
            if (reverse ? a > b : a < b) {
                std::swap(sectionColors[k], sectionColors[k + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) {
            COMDebug::Log(COMDebug::LogType::Log, [&] {
                return "此次循环没有出现交换位置的元素, Index = " + std::to_string(start + p) +
                       ", sectionColors.Length = " + std::to_string(start + len) + ",节约了" +
                       std::to_string(start + len - start - p) + "次循环";
            });
            return;
        }
    }
}

std::vector<std::vector<int>> ETEffect_1_19_0_mxPixelSort::LocateOriginalSortColorIndexes(
    const std::vector<orvik::Color>& orgColors, int sortStartIndex, int sortLength, EmPixelSortAffectType affect,
    EmPixelSortTriggerType trigger, double threshold, double length, double offset) {
    std::vector<std::vector<int>> windows;
    std::vector<int> run;
    // Ends the current run. A run of one pixel is dropped because there is nothing to sort, and
    // clearing also makes repeated calls harmless.
    auto close = [&] {
        if (run.size() >= 2) windows.push_back(LocateFilteredSortColorIndexes(run, length, offset));
        run.clear();
    };
    for (int k = sortStartIndex; k < sortStartIndex + sortLength; ++k) {
        // The indices kept are positions in the whole color array, not offsets within the section.
        const double x = PixelSortColorExtension::ColorComponentAccordingTrigger(orgColors[k], trigger);
        // A not-a-number value fails both comparisons.
        const bool passes = (affect == EmPixelSortAffectType::Highlight && x >= threshold) ||
                            (affect == EmPixelSortAffectType::Shadows && x <= threshold);
        if (passes) run.push_back(k);
        else close();
    }
    // A run that reaches the end of the section has no failing pixel after it, so it is closed
    // here or it would be lost.
    close();
    return windows;
}

std::vector<int> ETEffect_1_19_0_mxPixelSort::LocateFilteredSortColorIndexes(const std::vector<int>& originalIndexes,
                                                                             double length, double offset) {
    const int n = static_cast<int>(originalIndexes.size());
    // With n = 10 and offset 0.25, a is 2; a length of 0.5 gives b = 5 and entries 2 to 6, while
    // -0.5 gives first = 10 - 5 + 2 = 7 and entries 7 to 9.
    const int a = static_cast<int>(std::floor(static_cast<double>(n) * offset));
    const int b = static_cast<int>(std::floor(std::abs(length) * static_cast<double>(n)));
    int first = 0, end = 0;
    if (length > 0) {
        first = a;
        end = std::min(a + b, n);
    } else {
        first = n - b + a;
        end = n;
    }
    // The order matters: end is clamped against the already clamped first, so the iterator range
    // can be empty but never reversed.
    first = std::clamp(first, 0, n);
    end = std::clamp(end, first, n);
    return std::vector<int>(originalIndexes.begin() + first, originalIndexes.begin() + end);
}

ETRenderStatus ETEffect_1_19_0_mxPixelSort::DoBlit(std::int64_t /*rfi*/, std::int64_t /*nrfi*/,
                                                   const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                   const ExtProducer& /*ext*/) {
    const auto affect = static_cast<EmPixelSortAffectType>(GetMatInteger(F::P_Affect));
    const auto trigger = static_cast<EmPixelSortTriggerType>(GetMatInteger(F::P_Trigger));
    const auto sort = static_cast<EmPixelSortMethodType>(GetMatInteger(F::P_Sort));
    const double threshold = GetMatFloat(F::P_Threshold);
    const double length = GetMatFloat(F::P_Length);
    const double offset = GetMatFloat(F::P_Offset);
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // A block of no rows would make the band count infinite: it counts as one row.
    const int size = std::max(1, GetMatInteger(F::P_Size));

    std::vector<orvik::Color> colors = COMTextureHelper::GetPixels(input, orvik::gpu::TextureFormat::RGBA32);
    const int width = input->width();
    const int height = input->height();
    // A height of 10 with size 4 gives 3 bands; the last starts at row 8, holds 2 rows and probes
    // row min(8 + 2, 9) = 9.
    const double bands = std::ceil(static_cast<double>(height) / static_cast<double>(size));
    for (int i = 0; i < bands; ++i) {
        // A last band of at most half a block has its nominal probe row below the image: it
        // probes its own last row instead.
        const int probeRow = std::min(i * size + size / 2, height - 1);
        const int probeStart = width * probeRow;
        // The windows must be complete before any row of the band is sorted, since the probe row
        // is one of those rows and is rewritten in place.
        const auto windows =
            LocateOriginalSortColorIndexes(colors, probeStart, width, affect, trigger, threshold, length, offset);
        for (const auto& window : windows) {
            // Trimming by length and offset can leave a window with no entry or just one, and
            // front() needs at least one.
            if (window.size() < 2) continue;
            // A window is a contiguous piece of a run, so its first column and its size describe
            // it fully and can be reused on every row of the band.
            const int column = window.front() - probeStart;
            const int rows = std::min(size, height - i * size);
            for (int j = 0; j < rows; ++j)
                SortSectionColors(colors, width * (i * size + j) + column, static_cast<int>(window.size()), sort,
                                  GetMatInteger(F::P_Invert) == 1);
        }
    }

    // The temporary texture has the input's size, matching the pixel count of the array, and is
    // released once the blit has used it.
    auto texture = COMTextureHelper::CreateTexture2D(width, height, orvik::gpu::TextureFormat::RGBA32, false);
    texture->SetPixels(colors);
    texture->Apply();
    Blit(texture, output);
    COMTextureHelper::ReleaseTexture2D(texture);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_19_0_mxPixelSort);

}  // namespace ET
