#pragma once
// What the brick mosaic 3_2103_0 and the bead mosaic 3_2105_0 share: the input graded through a
// lookup texture by the child 3_2101_0, then turned into cells laid with two style textures by a
// cell child (3_2102_0 or 3_2104_0), the cell size following the output's width. Each look
// names its cell child, its cell-size key and the field that holds that size.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETGradedCellLook : public ETEffect {
public:
    // The smallest stored cell size; at or below it the look copies its input.
    static constexpr double _bss = 0.05;

    // The children, each cached under its own key.
    std::shared_ptr<ETEffect> LutEffect();     // "3_2101_0"
    std::shared_ptr<ETEffect> mosaicEffect();  // CellChildKey()

    // "_ExternalTexOpacity" goes to the cell child; "_Intensity" and the cell-size key (stored as
    // clamp(v, 0, 1) * 0.95 + 0.05) go to the fields; other keys go to the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The two blend modes go to the cell child.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_InputTexLut" goes to the lookup child, the style textures to the cell child.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;

    // Copies the input at the smallest cell size; otherwise lookup into one temporary of the
    // output's size, then the cells into the output with a cell size of
    // size x (width / 1000 x 100) pixels, under the cell-size key. The status is the first failing
    // child's, else Rendered; the temporary is returned on every path.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    double _Intensity = 1;

protected:
    virtual const char* CellChildKey() const = 0;
    // The key of the cell size, the look's own and the one it sets on the cell child.
    virtual const char* CellSizeKey() const = 0;
    virtual std::int32_t CellSizeID() const = 0;
    // The field that holds the stored cell size.
    virtual double& CellSize() = 0;
};

}  // namespace ET
