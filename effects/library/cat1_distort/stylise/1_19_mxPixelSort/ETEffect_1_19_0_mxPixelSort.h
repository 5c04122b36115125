#pragma once
// ETEffect_1_19_0_mxPixelSort: pixel sorting on the processor. The input is read back, cut into
// bands of "_Size" rows; on each band's probe row the pixels whose trigger value passes the
// threshold form runs, a window of each run is chosen by "_Length" and "_Offset", and every row of
// the band is sorted over the columns of those windows by the sort key (descending, ascending with
// "_Invert" 1; equal keys keep their order). The result is uploaded and copied into the output.
// "_Angle" is stored but the sort always runs along the rows.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortColorExtension.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_1_19_0_mxPixelSort final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sorts sectionColors[start .. start + len - 1] in place by exchanging neighbours: pass p
    // compares k and k + 1 for k = start .. start + len - 2 - p and exchanges them when key(k) <
    // key(k + 1) (key(k) > key(k + 1) with reverse); equal or not-a-number keys never move past
    // each other. Ends after a pass without exchange (logging how many passes were saved) and at
    // the latest after len - 1 passes.
    static void SortSectionColors(std::vector<orvik::Color>& sectionColors, int sortStartIndex, int sortLength,
                                  EmPixelSortMethodType sort, bool reverse);
    // The windows of the runs among orgColors[start .. start + len - 1]: a pixel passes when its
    // trigger value is >= threshold (Highlight) or <= threshold (Shadows; any other affect lets
    // none pass); each run of at least 2 passing neighbours yields its window
    // (LocateFilteredSortColorIndexes), in run order.
    static std::vector<std::vector<int>> LocateOriginalSortColorIndexes(const std::vector<orvik::Color>& orgColors,
                                                                        int sortStartIndex, int sortLength,
                                                                        EmPixelSortAffectType affect,
                                                                        EmPixelSortTriggerType trigger, double threshold,
                                                                        double length, double offset);
    // The window of one run of n indices: a = floor(n offset), b = floor(|length| n); entries
    // a .. min(a + b, n) - 1 for length > 0, else n - b + a .. n - 1 (empty for length 0), in run
    // order. Positions outside the run (values beyond the sliders) are left out.
    static std::vector<int> LocateFilteredSortColorIndexes(const std::vector<int>& originalIndexes, double length,
                                                           double offset);

    // Sorts the input on the processor (see the class comment) and copies the result into output.
    // A Block Size below 1 counts as 1, and the probe row of a last band shorter than half a block
    // is its last row. Fails with "不支持" when the input cannot be read back.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
