// TEMPORARY: stands in for FrameCapabilityDetectors.cpp until that file is merged in; every member
// fails. Delete this file in the merge.
#include <stdexcept>

#include "native/capability/ZRFrameCapability.h"

namespace ZRCoreRender {

namespace {
[[noreturn]] void NotMerged() { throw std::logic_error("detectors not merged yet"); }
}  // namespace

ZRFrameCapability::TexturePtr ZRFrameCapability::GetHighLightDetectResult(float) { NotMerged(); }
ZRFrameCapability::TexturePtr ZRFrameCapability::GetHighLightDetectResultV2(float, float) { NotMerged(); }
void ZRFrameCapability::HighLightDetectorCleanup() { NotMerged(); }
orvik::Task<std::shared_ptr<ZRFrameCapability::PointList3>> ZRFrameCapability::GetCornerDataResult(int, float, float,
                                                                                                   float, float) {
    NotMerged();
}
std::shared_ptr<ZRFrameCapability::PointList3> ZRFrameCapability::GetCornerDataResultSynchronously(int, float, float,
                                                                                                   float, float) {
    NotMerged();
}
void ZRFrameCapability::CornerDetectorCleanup() { NotMerged(); }

}  // namespace ZRCoreRender
