/*
 * Builds the parameter lists of two motion-tile variants from shared groups of rows. Each builder
 * starts with an empty list and appends the tile rows; the later variant then appends the clip
 * rows, so both lists begin alike. The two definitions at the end tie a list to its description
 * and version number.
 */
#include "effects/library/cat1_distort/transform/1_15_motionTile/ETMotionTileSchema.h"

#include <string>
#include <utility>
#include <vector>

namespace ET::motiontile {

void AddTileRows(ETEffectParamList& list) {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "动态拼贴模式 0不拼贴 1平铺 2镜像 3截断",
                           ETEffect::CreateListStyle(Items{{"无", "0"}, {"平铺", "1"}, {"镜像", "2"}, {"截断", "3"}}));
    ETEffect::AddParamDesc(list, "_MotionTileOffsetDirection", ETParamType::Int, "0", "偏移方向",
                           ETEffect::CreateListStyle(Items{{"水平", "0"}, {"垂直", "1"}}));
    ETEffect::AddParamDesc(list, "_MotionTileOffset", ETParamType::Double, "0", "偏移",
                           ETEffect::CreateSliderStyle(0, 360));
}

void AddClipRows(ETEffectParamList& list) {
    // The defaults keep the whole picture, as centre and extent are fractions of it. On a 16 x 8
    // picture, centre (0.375, 0.25) with range (0.25, 0.5) keeps 4 x 4 pixels.
    ETEffect::AddParamDesc(list, "_MotionTileClipRangeCenter", ETParamType::Vector4, "0.5, 0.5, 0, 0", "裁剪中心点");
    ETEffect::AddParamDesc(list, "_MotionTileClipRange", ETParamType::Vector4, "1, 1, 0, 0", "裁剪位置");
}

ETEffectParamList TileRows() {
    ETEffectParamList list;
    AddTileRows(list);
    return list;
}

ETEffectParamList TileAndClipRows() {
    ETEffectParamList list;
    AddTileRows(list);
    AddClipRows(list);
    return list;
}

}  // namespace ET::motiontile

namespace ET {

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_15_0_motionTile, "<1_15_0>[动态拼贴]", 20220129, motiontile::TileRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_15_1_motionTile, "<1_15_1>[动态拼贴 1.5.0以后启用]", 20221118,
                         motiontile::TileAndClipRows());

}  // namespace ET
