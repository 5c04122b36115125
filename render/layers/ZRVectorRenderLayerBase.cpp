/*
 * Answers black as the layer's own source and turns a child chain with motion tiles into one
 * finished pool texture for a completion step to read. PrepareMotionTileSourceTexture takes a
 * canvas, picks one of three drawing coroutines from the split, the layer scale and the shutter
 * angle, awaits the completion step and then gives the textures back. Each path clears the canvas,
 * fills it through a drawing hook and works through half-open index ranges of the chain. The
 * split, the chain and the frame parameters are state held by the base class, so the split has to
 * match the chain before any of this runs. Ownership is tracked by local pointers: a variable that
 * still holds a pool texture is the one that must release it, so every hand-over empties the
 * variable.
 */
#include "render/layers/ZRVectorRenderLayerBase.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/MathfEx.h"
#include "common/TextureExtension.h"
#include "common/VectorExtension.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectKinds.h"

ZRVectorRenderLayerBase::~ZRVectorRenderLayerBase() = default;

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRVectorRenderLayerBase::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture>) {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

// A chain of glow, tile, blur becomes tile, glow, blur. With no tile or with two the function
// returns before touching the list. True means exactly one tile was found, even if it already
// stood first. Null entries count as non-tiles and keep their place among the others.
bool ZRVectorRenderLayerBase::MoveSingleMotionTileFirst(ChildEffectList& childEffects) {
    ChildEffectList tiles;
    ChildEffectList others;
    for (const auto& child : childEffects) {
        if (child && dynamic_cast<IOrvikMotionTileChild*>(child.get()) != nullptr)
            tiles.push_back(child);
        else
            others.push_back(child);
    }
    if (tiles.size() != 1) return false;
    childEffects.clear();
    childEffects.push_back(std::move(tiles.front()));
    for (auto& child : others) childEffects.push_back(std::move(child));
    return true;
}

void ZRVectorRenderLayerBase::UpdateChildEffects(std::optional<ChildEffectList> childEffects) {
    // The reorder has to come before the base call, because the list is moved away there. The
    // result is ignored: an unchanged list is passed on just the same.
    if (childEffects) MoveSingleMotionTileFirst(*childEffects);
    ZRChildEffectHostRenderLayerBase::UpdateChildEffects(std::move(childEffects));
}

orvik::Vector2Int ZRVectorRenderLayerBase::CurrentLayerSourceSize() const {
    const auto& parameters = currentFrameParameters();
    if (!parameters) return {0, 0};
    return VectorExtension::ToVectorInt(parameters->renderSize(), true);
}

// ---- Motion tiles ------------------------------------------------------------------------------
//
// Pool-texture discipline: a routine gives back every pool texture it took on every path,
// failures included. The canvas is handed over (moved) to the routines that release it; the
// vector-tile routine only borrows it.

namespace {

// Takes the pointer by reference and empties it, so a second call on the same variable does
// nothing. The catch blocks rely on this to release every local without knowing how far the
// routine got. Another variable holding the same pool texture is not emptied and must be cleared
// by hand.
void Release(std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (rt) ZRTempRenderTexture::ZRReleaseTemporary(rt);
    rt.reset();
}

// Turns a null entry or a lost texture into an exception at the point of use. The argument what is
// the calling routine's name and only serves the message. The answer is the inner texture alone;
// the pool entry still has to be released through rt.
std::shared_ptr<orvik::gpu::RenderTexture> TargetOf(const std::shared_ptr<ZRTempRenderTexture>& rt, const char* what) {
    if (!rt || !rt->texture())
        throw std::logic_error(std::string("ZRVectorRenderLayerBase::") + what +
                               ": a pool texture of the motion tiles was destroyed while in use");
    return rt->texture();
}

// The cast cuts fractions off and the lower bound keeps each side at one pixel or more: 1079.6 by
// 0.4 asks for 1079 by 1. The contents are whatever the pool hands out, so callers clear before
// drawing.
std::shared_ptr<ZRTempRenderTexture> TakeRenderSized(orvik::Vector2 renderSize, const char* name) {
    return ZRTempRenderTexture::ZRGetTemporary(std::max(1, static_cast<int>(renderSize.x)),
                                               std::max(1, static_cast<int>(renderSize.y)), name);
}

}  // namespace

bool ZRVectorRenderLayerBase::SplitHasOnlyOneMotionTile() const {
    // Runs [0,1) with a tile and [1,3) without one give true. Two runs that both end with a tile
    // give false, as does an empty split.
    const auto& runs = splitByMotionTileList();
    return runs.size() == 1 || (runs.size() == 2 && !runs[1].EndWithMotionTile);
}

// Callers pass EndIndex - 1, since EndIndex is one past the run's last child. An EndIndex of 0
// becomes -1 and is answered with null instead of reading outside the chain. The shared pointer
// returned keeps the child alive while a caller is suspended.
std::shared_ptr<IOrvikChildEffect> ZRVectorRenderLayerBase::MotionTileChildAt(int index) const {
    const auto& chain = childEffects();
    if (!chain || index < 0 || index >= static_cast<int>(chain->size())) return nullptr;
    auto child = (*chain)[static_cast<std::size_t>(index)];
    if (!dynamic_cast<IOrvikMotionTileChild*>(child.get())) return nullptr;
    return child;
}

orvik::Task<void> ZRVectorRenderLayerBase::PrepareMotionTileSourceTexture(PreparedCallback completed,
                                                                          std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                          orvik::Vector2 fullFrameSize,
                                                                          const char* canvasName,
                                                                          const char* skewCanvasName) {
    static constexpr const char* kWhat = "PrepareMotionTileSourceTexture";
    // All argument and state checks run before the canvas is taken, so these exceptions leave
    // nothing to give back.
    if (!completed)
        throw std::invalid_argument("ZRVectorRenderLayerBase::PrepareMotionTileSourceTexture: no completion step");
    const ZRLayerParameters& params = RequireCurrentParameters("ZRVectorRenderLayerBase::PrepareMotionTileSourceTexture");
    if (!hasMotionTileInChildEffect() || splitByMotionTileList().empty())
        throw std::logic_error("ZRVectorRenderLayerBase::PrepareMotionTileSourceTexture: the split found no motion tile");
    const orvik::Vector2 renderSize = params.renderSize();

    std::shared_ptr<ZRTempRenderTexture> canvas = TakeRenderSized(renderSize, canvasName);
    std::shared_ptr<ZRTempRenderTexture> result;
    try {
        if (SplitHasOnlyOneMotionTile()) {
            // A copy, so the run stays valid across the awaits below even if the base's list
            // changes meanwhile.
            const MotionTileSplitItem run = splitByMotionTileList().front();
            const std::shared_ptr<IOrvikChildEffect> tileChild = MotionTileChildAt(run.EndIndex - 1);
            if (!tileChild)
                throw std::logic_error("ZRVectorRenderLayerBase::PrepareMotionTileSourceTexture: the first run does "
                                       "not end with a motion tile");
            // The reference is good for as long as tileChild lives, which spans both awaits of
            // this branch.
            IOrvikMotionTileChild& tile = dynamic_cast<IOrvikMotionTileChild&>(*tileChild);
            ZRMotionTileHostSettings& settings = tile.motionTileHostSettings();
            // The host settings must be in place before either single-tile path draws the tile.
            // The path for several tiles does not set them here; it calls MotionTileRecordDeltaTRS
            // for each run with a tile instead.
            settings.parentMdTransform = currentFrameParameters()->currentCompoundTransform();
            settings.parentCameraMatrices = params.cameraMatrices();
            const orvik::Vector3 scale = QRVD_RenderEngineBase::MathfEx::GetS(currentLayerTransform().localToWorldMatrix());
            // Only x and y count. A scale of (0.8, 1.5) gives 1.5 and qualifies for vector tiles,
            // while (1, 1) does not, because the test below is strict.
            const float largestScale = std::max(scale.x, scale.y);
            // On failure the check has given the canvas back already.
            canvas = CheckTextureNeedExpandByMotionTile(std::exchange(canvas, nullptr), renderSize,
                                                        run.MotionTileExpandSize,
                                                        orvik::gpu::RenderTextureFormat::Default);
            // The canvas is passed as a copy of the pointer, so this routine still owns it and the
            // catch block below releases it on failure.
            if (largestScale > 1.0f && ShotAngle() <= 0) {
                result = (co_await DrawOnlyOneMotionTileAsVectors(canvas, tile, fullFrameSize, renderSize, run,
                                                                  skewCanvasName))
                             .first;
            } else {
                // The exchange empties canvas before the callee takes over. If the callee throws,
                // it has already released the texture and the catch block finds nothing left to
                // release.
                result = (co_await DrawOnlyOneMotionTileOrMotionBlur(layerInput, std::exchange(canvas, nullptr), tile,
                                                                     fullFrameSize, renderSize, run))
                             .first;
            }
        } else {
            result = (co_await DrawMultipleMotionTileOrMotionBlur(layerInput, std::exchange(canvas, nullptr),
                                                                  fullFrameSize, renderSize))
                         .first;
        }
    } catch (...) {
        Release(canvas);
        throw;
    }

    // The exception is kept rather than left to escape, so one release sequence serves both
    // outcomes. The textures must stay taken until the completion step ends, because it reads the
    // result; the failure is rethrown only after they are back.
    std::exception_ptr failure;
    try {
        co_await completed(TargetOf(result, kWhat), orvik::Vector2(1.0f, 1.0f));
    } catch (...) {
        failure = std::current_exception();
    }
    // Vector tiles without a second run answer the canvas itself, so both variables name one pool
    // texture. Without this reset it would be given back twice, since Release empties only the
    // variable it is passed. With a second run the two differ and both are released.
    if (canvas == result) canvas.reset();
    Release(result);
    Release(canvas);
    if (failure) std::rethrow_exception(failure);
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorRenderLayerBase::DrawOnlyOneMotionTileAsVectors(
    std::shared_ptr<ZRTempRenderTexture> currentTexture, IOrvikMotionTileChild& motionTileLayer,
    orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize, const MotionTileSplitItem& renderPair,
    const char* skewCanvasName) {
    static constexpr const char* kWhat = "DrawOnlyOneMotionTileAsVectors";
    const MdTransform& transform = currentLayerTransform();
    const orvik::Vector2Int roundedRenderSize = VectorExtension::ToVectorInt(renderSize, true);
    const orvik::Vector2 layerSize = transform.localSize();
    // Copied because the list is read again after the awaits, when the second run is looked up.
    const std::vector<MotionTileSplitItem> runs = splitByMotionTileList();
    if (runs.empty()) throw std::logic_error("ZRVectorRenderLayerBase::DrawOnlyOneMotionTileAsVectors: no split");
    const MotionTileSplitItem run = renderPair;
    const auto canvas = TargetOf(currentTexture, kWhat);

    std::shared_ptr<ZRTempRenderTexture> skewCanvas, skewTile;
    try {
        // Either value being non-zero is enough to need the unskewed picture. Otherwise skewTile
        // stays null and the drawing hook gets no skew texture.
        if (transform.skew() != 0.0f || transform.skewAxis() != 0.0f) {
            // The motion tile alone tiles the unskewed content: the picture the skew step reads.
            skewCanvas = TakeRenderSized(renderSize, skewCanvasName);
            // Pool textures are not cleared: a layer with nothing to draw (a text whose font did
            // not load) would otherwise tile what the texture's last user left in it.
            TextureExtension::Clear(TargetOf(skewCanvas, kWhat));
            co_await DrawUnplacedContent(TargetOf(skewCanvas, kWhat), fullFrameSize);
            // The range holds just the run's last child: for a run [0,3) it is [2,3). The output
            // is a separate pool texture, so the canvas it was made from can go back right after.
            skewTile = (co_await CombineChildEffect(run.EndIndex - 1, run.EndIndex, TargetOf(skewCanvas, kWhat),
                                                    roundedRenderSize, layerSize, true, true, run.MotionTileExpandSize,
                                                    run.MotionTileEndExpandIndex))
                           .first;
            Release(skewCanvas);
        }
        // Set before the tiles are drawn, as they are drawn with this skew. An unskewed layer
        // passes zeros.
        SetVectorTileSkew(transform.skew(), transform.skewAxis(), fullFrameSize);
        // The tiles clear the canvas as they draw; a layer with nothing to draw leaves it as the
        // pool handed it out, so it starts transparent here.
        TextureExtension::Clear(canvas);
        std::shared_ptr<orvik::gpu::Texture> skewTexture;
        if (skewTile) skewTexture = TargetOf(skewTile, kWhat);
        co_await DrawVectorMotionTiles(canvas, std::move(skewTexture), fullFrameSize, motionTileLayer,
                                       runs.front().MotionTileExpandSize);
    } catch (...) {
        Release(skewCanvas);
        Release(skewTile);
        throw;
    }
    // Held until the drawing await has finished, because the tiles read its texture.
    Release(skewTile);

    // Outside the try block because both skew textures are back by now and the canvas belongs to
    // the caller. The second run works at the full frame size and is marked neither first nor
    // final, unlike the skew step above.
    if (runs.size() == 2) {
        const MotionTileSplitItem& second = runs[1];
        co_return co_await CombineChildEffect(second.StartIndex, second.EndIndex, canvas, roundedRenderSize,
                                              fullFrameSize, false, false, second.MotionTileExpandSize,
                                              second.MotionTileEndExpandIndex);
    }
    // The caller gets back the same pool texture it passed in and has to allow for that when
    // releasing.
    co_return ChainResult(std::move(currentTexture), orvik::Vector2(1.0f, 1.0f));
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorRenderLayerBase::DrawOnlyOneMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    IOrvikMotionTileChild& motionTileLayer, orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize,
    const MotionTileSplitItem& renderPair) {
    static constexpr const char* kWhat = "DrawOnlyOneMotionTileOrMotionBlur";
    const orvik::Vector2Int roundedRenderSize = VectorExtension::ToVectorInt(renderSize, true);
    const std::vector<MotionTileSplitItem> runs = splitByMotionTileList();
    const MotionTileSplitItem run = renderPair;
    std::shared_ptr<ZRTempRenderTexture> result, tiled;
    try {
        const orvik::Vector2 layerSize = currentLayerTransform().localSize();
        // Every run of this path is combined at the layer size as a first and final tile.
        auto combine = [&](int start, int end, std::shared_ptr<orvik::gpu::Texture> input,
                           const MotionTileSplitItem& item) {
            // A plain function that hands on the task, not a coroutine, so the captured references
            // are needed only while this routine is awaiting it.
            return CombineChildEffect(start, end, std::move(input), roundedRenderSize, layerSize, true, true,
                                      item.MotionTileExpandSize, item.MotionTileEndExpandIndex);
        };
        const auto canvas = TargetOf(currentTexture, kWhat);
        TextureExtension::Clear(canvas);  // a layer with nothing to draw leaves it as the pool gave it
        co_await DrawUnplacedContent(canvas, fullFrameSize);
        // With blur on a final tile, the tile comes last: for a run [0,3) children 0 and 1 are
        // combined first and the blur step then tiles their picture. A run of one child has
        // nothing before the tile, so the blur step reads the canvas directly.
        if (IsMotionBlurEnable() && run.isFinalMotionTile) {
            if (run.EndIndex - run.StartIndex == 1) {
                result = co_await ApplyMotionBlurWithMotionTile(layerInput, canvas, renderSize, motionTileLayer);
            } else {
                tiled = (co_await combine(run.StartIndex, run.EndIndex - 1, canvas, run)).first;
                result = co_await ApplyMotionBlurWithMotionTile(layerInput, TargetOf(tiled, kWhat), renderSize,
                                                                motionTileLayer);
                Release(tiled);
            }
        } else {
            // Without blur the order is the reverse. For a run [0,3) the range [2,3) tiles the
            // canvas first, then [0,2) works on the tiled picture.
            result = (co_await combine(run.EndIndex - 1, run.EndIndex, canvas, run)).first;
            if (run.EndIndex - run.StartIndex >= 2) {
                // The children before the tile act on the tiled picture.
                tiled = std::exchange(result, nullptr);
                result = (co_await combine(run.StartIndex, run.EndIndex - 1, TargetOf(tiled, kWhat), run)).first;
                Release(tiled);
            }
        }
        if (runs.size() == 2) {
            // Moving the finished picture to tiled leaves result empty while the next combine
            // runs. If that throws, the catch block releases each texture once.
            tiled = std::exchange(result, nullptr);
            result = (co_await combine(runs[1].StartIndex, runs[1].EndIndex, TargetOf(tiled, kWhat), runs[1])).first;
            Release(tiled);
        }
    } catch (...) {
        Release(tiled);
        Release(result);
        Release(currentTexture);
        throw;
    }
    Release(currentTexture);
    co_return ChainResult(std::move(result), orvik::Vector2(1.0f, 1.0f));
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRVectorRenderLayerBase::DrawMultipleMotionTileOrMotionBlur(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<ZRTempRenderTexture> currentTexture,
    orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize) {
    static constexpr const char* kWhat = "DrawMultipleMotionTileOrMotionBlur";
    const orvik::Vector2Int roundedRenderSize = VectorExtension::ToVectorInt(renderSize, true);
    const std::vector<MotionTileSplitItem> runs = splitByMotionTileList();
    std::shared_ptr<ZRTempRenderTexture> lastOutput, combined;
    try {
        // Kept by the whole loop as the input of the first run; the pool texture behind it is
        // released only after the last run or on failure.
        const auto canvas = TargetOf(currentTexture, kWhat);
        TextureExtension::Clear(canvas);  // a layer with nothing to draw leaves it as the pool gave it
        co_await DrawUnplacedContent(canvas, fullFrameSize);
        const bool blur = IsMotionBlurEnable();
        for (const MotionTileSplitItem& run : runs) {
            const std::shared_ptr<IOrvikChildEffect> tileChild = MotionTileChildAt(run.EndIndex - 1);
            auto* tile = dynamic_cast<IOrvikMotionTileChild*>(tileChild.get());
            // Recorded before the run is drawn. A last run without a tile has a null pointer here
            // and skips this.
            if (tile) MotionTileRecordDeltaTRS(run, *tile);
            // Runs are chained: with [0,2) and [2,4) the first reads the canvas and the second
            // reads the first one's output.
            const std::shared_ptr<orvik::gpu::Texture> input = lastOutput ? TargetOf(lastOutput, kWhat) : canvas;
            if (blur && run.isFinalMotionTile) {
                if (!tile)
                    throw std::logic_error("ZRVectorRenderLayerBase::DrawMultipleMotionTileOrMotionBlur: the final "
                                           "run does not end with a motion tile");
                combined = (co_await CombineChildEffect(run.StartIndex, run.EndIndex - 1, input, roundedRenderSize,
                                                        fullFrameSize, run.isFirstMotionTile, run.isFinalMotionTile,
                                                        run.MotionTileExpandSize, run.MotionTileEndExpandIndex))
                               .first;
                // The previous output is released only once the combine that reads it has
                // finished. Given back earlier, the pool could hand it to another user while it is
                // still being read.
                Release(lastOutput);
                lastOutput = co_await ApplyMotionBlurWithMotionTile(layerInput, TargetOf(combined, kWhat), renderSize,
                                                                    *tile);
                Release(combined);
            } else {
                combined = (co_await CombineChildEffect(run.StartIndex, run.EndIndex, input, roundedRenderSize,
                                                        fullFrameSize, run.isFirstMotionTile, run.isFinalMotionTile,
                                                        run.MotionTileExpandSize, run.MotionTileEndExpandIndex))
                               .first;
                Release(lastOutput);
                // Passes ownership on and leaves combined empty, so at the top of each pass only
                // lastOutput can hold a texture.
                lastOutput = std::exchange(combined, nullptr);
            }
        }
        // An empty split never enters the loop. Throwing inside the try block lets the catch below
        // give the canvas back.
        if (!lastOutput)
            throw std::logic_error("ZRVectorRenderLayerBase::DrawMultipleMotionTileOrMotionBlur: the split has no run");
    } catch (...) {
        Release(combined);
        Release(lastOutput);
        Release(currentTexture);
        throw;
    }
    Release(currentTexture);
    co_return ChainResult(std::move(lastOutput), orvik::Vector2(1.0f, 1.0f));
}
