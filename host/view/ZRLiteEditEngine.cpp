/*
 * Runs a lite editing view that shows a preview quad with a mask quad over the same area, driven
 * by comma-separated text commands and pan gestures. The placement lives in an offset, a scale and
 * a zoom centre; gestures and commands change these, and ProcessViewOffsetAndScale turns them into
 * quad transforms and reports them to the brush and the native side. Update eases the view towards
 * the limits of the current out-of-range mode, while _gestureCompletedMode holds the mode that
 * takes over when a gesture ends. Sizes are in logical units derived from the view size, so
 * Initialize has to run before UpdateViewInfoByOutputSize. Picked colours and final textures go
 * back through native callbacks.
 */
#include "host/view/ZRLiteEditEngine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CommandBufferExtension.h"
#include "common/ExtensionMethold.h"
#include "common/TextureReadbackExtension.h"
#include "common/VectorExtension.h"
#include "common/ZRLogger.h"
#include "host/view/FingersManager.h"
#include "host/view/ZRViewQuadRenderer.h"
#include "host/view/ZR_CallNativeLiteEdit.h"
#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/capability/ZRFrameCapability.h"
#include "platform/gestures/GestureRecognizer.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Rect.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScreenSurface.h"
#include "platform/tasks/Awaitables.h"

namespace ZRCoreRender::LiteEdit {
namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using Native::ZR_CallNativeLiteEdit;

// The fields of a command text; throws std::out_of_range naming the command when fewer than
// `needed` are present.
std::vector<std::string> LiteEditFields(std::string_view command, const std::string& text, std::size_t needed) {
    // The split keeps empty fields and trims nothing: "1,,0" gives three fields, an empty text
    // gives one empty field, and a trailing comma adds an empty last one. Surplus fields are
    // accepted and ignored by the callers.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (fields.size() < needed)
        throw std::out_of_range(std::string(command) + ": the text \"" + text + "\" has " +
                                std::to_string(fields.size()) + " fields, " + std::to_string(needed) + " are needed");
    return fields;
}

// An exact comparison, so "true", " 1" and an empty field all count as off.
bool LiteEditFlag(const std::string& field) { return field == "1"; }

// The number in the text is cast straight to the enum, so the sender's numbering has to match
// ZRTouchPhase. The move and scale handlers treat a value that is neither Began nor an ending
// phase as a movement.
ZRTouchPhase LiteEditPhase(const std::string& field) {
    return static_cast<ZRTouchPhase>(ExtensionMethold::intValue(field));
}

bool EndsGesture(ZRTouchPhase phase) { return phase == ZRTouchPhase::Ended || phase == ZRTouchPhase::Canceled; }

Matrix4x4 LiteEditTranslate(Vector2 v) { return Matrix4x4::Translate(Vector3(v.x, v.y, 0.0f)); }
Matrix4x4 LiteEditScale(float x, float y) { return Matrix4x4::Scale(Vector3(x, y, 1.0f)); }

// Does nothing without a quad or a material, which lets CleanUp call it when the quad pointer is
// null.
void SetMainTexture(ZRViewQuadRenderer* quad, const std::shared_ptr<orvik::gpu::Texture>& texture) {
    if (quad && quad->sharedMaterial()) quad->sharedMaterial()->SetTexture(orvik::gpu::Shader::PropertyToID("_MainTex"), texture);
}

}  // namespace

ZRLiteEditEngine::ZRLiteEditEngine() = default;
ZRLiteEditEngine::~ZRLiteEditEngine() = default;

// ---- Runtime steps -------------------------------------------------------------------------------

void ZRLiteEditEngine::Awake() {
    // Commands are registered before the start-up work, so they stay registered even if Initialize
    // throws on a bad size or on absent quads.
    RegisterTextCommands();
    // The quads are part of the scene the view is built with; they are looked up again whenever
    // the view is refreshed (ReUpdateView), which fails without them.
    if (HasQuads()) FindQuads();
    Initialize();
}

// Tests the layout that FindQuads demands, but answers false where FindQuads would throw: the
// first child of the view object is the container, whose child 0 is the preview quad and child 1
// the mask quad.
bool ZRLiteEditEngine::HasQuads() const {
    const orvik::GameObject& self = gameObject();
    if (self.childCount() < 1) return false;
    const orvik::GameObject* container = self.GetChild(0);
    return container->childCount() >= 2 && container->GetChild(0)->GetComponent<ZRViewQuadRenderer>() &&
           container->GetChild(1)->GetComponent<ZRViewQuadRenderer>();
}

void ZRLiteEditEngine::Update() {
    RepaintOneFrame(CurrentFrameIndex, CurrentFrameIndex);
    // One easing step per frame. CheckPreviewOutOfRange sets the mode back to Normal once the
    // target is reached, which ends the animation.
    if (_previewQuadOutOfRange != CheckPreviewOutOfRangeMode::Normal) CheckPreviewOutOfRange(true);
}

void ZRLiteEditEngine::OnDestroy() {
    // The gesture callbacks are detached first, while the quads are still set. The manager may
    // already be gone when the scene is torn down, hence the null check.
    if (auto* fingers = orvik::GameObject::FindObjectOfType<FingersManager>()) fingers->RemoveGustrueRecognizerComponent(this);
    DisposeMagnifier();
    // The quads belong to the scene objects, so the pointers are dropped and nothing is deleted.
    // Methods such as ProcessViewOffsetAndScale test for null and then do nothing.
    PreviewTransform = nullptr;
    MaskTransform = nullptr;
}

void ZRLiteEditEngine::RepaintOneFrame(std::int64_t, std::int64_t) {}

void ZRLiteEditEngine::RegisterTextCommands() {
    // Coroutine commands are started and not awaited. One that is waiting for the brush can
    // therefore be overtaken by a later synchronous command such as a pan. Their text parameters
    // are taken by value, because the handler's reference may be gone by the time the coroutine
    // resumes.
    const auto fire = [](orvik::Task<void> task) { task.Forget(); };
    RegisterMessage("SetBrushSelectMode", [this, fire](const std::string& t) { fire(SetBrushSelectMode(t)); });
    RegisterMessage("OnBrushPaintGesturePanChanged", [this](const std::string& t) { OnBrushPaintGesturePanChanged(t); });
    RegisterMessage("SetTextureBrushSize", [this, fire](const std::string& t) { fire(SetTextureBrushSize(t)); });
    RegisterMessage("SetTextureBrushFeatherRatio", [this, fire](const std::string& t) { fire(SetTextureBrushFeatherRatio(t)); });
    RegisterMessage("SetTextureBrushIntervalRatio", [this, fire](const std::string& t) { fire(SetTextureBrushIntervalRatio(t)); });
    RegisterMessage("SetBrushMaskColor", [this](const std::string& t) { SetBrushMaskColor(t); });
    RegisterMessage("SetBrushMaskOpacity", [this](const std::string& t) { SetBrushMaskOpacity(t); });
    RegisterMessage("SetBrushHighlightMaskOpacity", [this](const std::string& t) { SetBrushHighlightMaskOpacity(t); });
    RegisterMessage("OnViewGesturePanChanged", [this](const std::string& t) { OnViewGesturePanChanged(t); });
    RegisterMessage("OnGestureScaleChanged", [this](const std::string& t) { OnGestureScaleChanged(t); });
    RegisterMessage("SetBackgroundColor", [this](const std::string& t) { SetBackgroundColor(t); });
    RegisterMessage("SetIsOrgMode", [this](const std::string& t) { SetIsOrgMode(t); });
    RegisterMessage("SetLogEnable", [this](const std::string& t) { SetLogEnable(t); });
    RegisterMessage("SetDefaultScaleAndOffset", [this](const std::string& t) { SetDefaultScaleAndOffset(t); });
    RegisterMessage("SetSpecialScaleAndOffset", [this](const std::string& t) { SetSpecialScaleAndOffset(t); });
    RegisterMessage("ResetViewToDefault", [this](const std::string&) { ResetViewToDefault(); });
    RegisterMessage("SetViewToOutRebounds", [this](const std::string&) { SetViewToOutRebounds(); });
    RegisterMessage("ReadScreenColorAtPoint", [this, fire](const std::string& t) { fire(ReadScreenColorAtPoint(t)); });
    RegisterMessage("RequestFinalTexture", [this, fire](const std::string& t) { fire(RequestFinalTexture(t)); });
}

void ZRLiteEditEngine::FindQuads() {
    orvik::GameObject& self = gameObject();
    if (self.childCount() < 1)
        throw std::runtime_error("ZRLiteEditEngine: the view object \"" + self.name() + "\" has no quad container");
    orvik::GameObject* container = self.GetChild(0);
    if (container->childCount() < 2)
        throw std::runtime_error("ZRLiteEditEngine: the quad container \"" + container->name() +
                                 "\" needs the preview and the mask quad, it has " +
                                 std::to_string(container->childCount()) + " children");
    auto* preview = container->GetChild(0)->GetComponent<ZRViewQuadRenderer>();
    auto* mask = container->GetChild(1)->GetComponent<ZRViewQuadRenderer>();
    if (!preview || !mask)
        throw std::runtime_error(std::string("ZRLiteEditEngine: the ") + (preview ? "mask" : "preview") +
                                 " quad has no mesh renderer");
    // Both pointers are assigned after both lookups succeeded, so a failed call leaves the earlier
    // pair untouched.
    PreviewTransform = preview;
    MaskTransform = mask;
}

// ---- Placement -----------------------------------------------------------------------------------

void ZRLiteEditEngine::UpdateViewInfoByOutputSize(orvik::Vector2Int outputSize) {
    if (_engineViewSize.x == 0)
        throw std::logic_error("ZRLiteEditEngine::UpdateViewInfoByOutputSize: the view size is not known (ReUpdateView has not run)");
    const float k = kLogicalScreenWidth / static_cast<float>(_engineViewSize.x);
    const orvik::Vector2Int screen = VectorExtension::ToVectorInt(
        Vector2(k * static_cast<float>(_engineViewSize.x), k * static_cast<float>(_engineViewSize.y)), true);
    _currentScreenSize = Vector2(static_cast<float>(screen.x), static_cast<float>(screen.y));
    const float sx = _currentScreenSize.x, sy = _currentScreenSize.y;

    // The width is filled first. If that makes the picture taller than the screen, the height is
    // filled instead: on a 1000x2000 screen a 1000x4000 output would be 4000 high, so it becomes
    // 500x2000.
    float width = kLogicalScreenWidth;
    float height = static_cast<float>(outputSize.y) * kLogicalScreenWidth / static_cast<float>(outputSize.x);
    if (height > sy) {
        height = sy;
        width = static_cast<float>(outputSize.x) * sy / static_cast<float>(outputSize.y);
    }
    // A picture less than two units short of the screen on both axes is stretched to cover it, so
    // that rounding leaves no thin border. The aspect ratio may change by that tiny amount.
    if (std::fabs(width - sx) < 2.0f && std::fabs(height - sy) < 2.0f) {
        width = sx;
        height = sy;
    }
    _currentRenderSize = Vector2(width, height);
    // Half the logical height, so that an orthographic camera of this size shows the whole screen
    // with one world unit per logical unit: 1000 for a height of 2000. PresentToScreen depends on
    // this match.
    _cameraOrthographicSize = std::floor(k * static_cast<float>(_engineViewSize.y) * 0.5f);
    // The render size is a factor of the placement matrix, so the unchanged offset and scale have
    // to be applied again for the quads to follow the new size.
    ProcessViewOffsetAndScale(Vector3(_currentTrans, 0.0f), _currentScale);
}

// The single place where offset and scale become quad transforms. Without a preview quad it
// returns before storing anything, so callers that need the values kept assign _currentTrans and
// _currentScale themselves.
void ZRLiteEditEngine::ProcessViewOffsetAndScale(Vector3 offset, float scale) {
    if (!PreviewTransform) return;
    _currentTrans = Vector2(offset.x, offset.y);
    _currentScale = scale;
    // The zoom centre as a distance from the middle of the unscaled picture; zero for the neutral
    // centre (0.5, 0.5).
    const Vector2 c = Vector2::Scale(_centerRelateToImage - Vector2(0.5f, 0.5f), _currentRenderSize);
    // Read from right to left: size the unit quad to the picture, scale it about c, then move it
    // by the offset. The resulting position is offset + c * (1 - scale) when _defaultMatrix is the
    // identity. With a width of 1000, centre x 0.75, scale 2 and offset 0, c is 250 and the quad
    // lands at x = -250. UpdateTransByImageCenterChanged undoes these same factors, so a change
    // here has to be mirrored there.
    _currentMatrix = _defaultMatrix * Matrix4x4::Translate(Vector3(offset.x, offset.y, 0.0f)) * LiteEditTranslate(c) *
                     LiteEditScale(scale, scale) * LiteEditTranslate(-c) *
                     LiteEditScale(_currentRenderSize.x, _currentRenderSize.y);
    const Vector4 t = _currentMatrix.GetColumn(3);
    const Vector3 s = _currentMatrix.lossyScale();
    for (ZRViewQuadRenderer* quad : {PreviewTransform, MaskTransform}) {
        if (!quad) continue;
        // Both quads share x, y and size, which keeps the mask aligned with the picture; each
        // keeps its own z.
        quad->localPosition = Vector3(t.x, t.y, quad->localPosition.z);
        quad->localScale = Vector3(s.x, s.y, 1.0f);
    }
    // The brush and the native side receive the final quad position, which differs from
    // _currentTrans whenever the zoom centre is off the middle and the scale is not 1.
    if (brushComponent) brushComponent->OnRootViewTransformChanged(Vector3(t.x, t.y, 0.0f), _currentBrushSize, _currentScale);
    ZR_CallNativeLiteEdit::OnEditLiteViewTransformChanged(
        _currentScreenSize.x, _currentScreenSize.y, _currentRenderSize.x, _currentRenderSize.y,
        _currentRenderSize.x * _currentScale, _currentRenderSize.y * _currentScale, PreviewTransform->localPosition.x,
        PreviewTransform->localPosition.y, _currentScale);
}

// Computes the range the offset may take at scale s, returned as (x lower, y upper, x upper, y
// lower); the caller has to unpack it in that order. With isMarginEdge the picture has to keep
// covering the screen where it is large enough, otherwise it may be pushed far outwards.
orvik::Vector4 ZRLiteEditEngine::CalMaxTrans(float s, bool isMarginEdge) const {
    float k = 1.0f;
    if (!isMarginEdge) {
        // A negative k adds to the range instead of taking the screen size from it. k is worked
        // out from the original s, before s is raised to at least 1.01; that raise also keeps this
        // mode out of the s < 1 branch below.
        k = -0.6f * s;
        s = std::max(s, 1.01f);
    }
    // A picture zoomed below its fitted size has no free range: lower and upper limits coincide at
    // the default offset, so it is drawn back there.
    if (s < 1.0f) {
        const float x = _currentScreenSize.x * _defaultOffset.x;
        const float y = _currentScreenSize.y * _defaultOffset.y;
        return Vector4(x, y, x, y);
    }
    // Half of what sticks out beyond the screen. At s = 2 with picture and screen both 1000 wide,
    // the edge mode gives (2000 - 1000) / 2 = 500 either way; the loose mode has k = -1.2 and
    // gives (2000 + 1200) / 2 = 1600. A picture narrower than the screen gives 0 and stays
    // centred.
    const float hx = std::max(s * _currentRenderSize.x - k * _currentScreenSize.x, 0.0f) / 2.0f;
    const float hy = (s * _currentRenderSize.y - k * _currentScreenSize.y) / 2.0f;
    float xLower = -hx, xUpper = hx, yLower, yUpper;
    if (hy >= 0.0f) {
        yLower = -hy;
        yUpper = hy;
    } else {
        // Here the picture is lower than the screen, so y is fixed at the default offset, limited
        // to the point where the picture touches the screen's edge. For a screen height of 2000
        // and a picture height of 1000 the limit is 500: a default of 0.1 gives 200, one of 0.4
        // gives 500 instead of 800.
        const float limit = std::fabs(hy);
        yLower = yUpper = std::clamp(_currentScreenSize.y * _defaultOffset.y, -limit, limit);
    }
    // The limits so far apply to the quad's position, but the caller clamps the offset, which
    // differs from it by c * (scale - 1). With a width of 1000, centre x 0.75 and s = 2 the shift
    // is +250, matching the -250 that the placement matrix adds.
    const float shiftX = -(s - 1.0f) * _currentRenderSize.x * (0.5f - _centerRelateToImage.x);
    const float shiftY = -(s - 1.0f) * _currentRenderSize.y * (0.5f - _centerRelateToImage.y);
    xLower += shiftX;
    xUpper += shiftX;
    yLower += shiftY;
    yUpper += shiftY;
    return Vector4(xLower, yUpper, xUpper, yLower);
}

// Clamps offset and scale to the range of the current mode, then either jumps to the result or
// moves a quarter of the way. Equal lower and upper limits turn the clamp into a fixed target, as
// for the default and special placements.
void ZRLiteEditEngine::CheckPreviewOutOfRange(bool isAnimate) {
    const Vector2 t = _currentTrans;
    const float s = _currentScale;
    // Starting values that a mode may leave alone: x and y fixed at 0, scale between the default
    // and 40. ToDefault relies on them for x = 0 and for the lower scale limit.
    float xLo = 0, xHi = 0, yLo = 0, yHi = 0, sLo = _defaultScale, sHi = 40.0f;
    switch (_previewQuadOutOfRange) {
        case CheckPreviewOutOfRangeMode::ToEdge:
        case CheckPreviewOutOfRangeMode::ToOutOfScreen: {
            const bool edge = _previewQuadOutOfRange == CheckPreviewOutOfRangeMode::ToEdge;
            // The limits come from the scale before clamping, so while the scale is still easing
            // they are worked out anew in each step.
            const Vector4 b = CalMaxTrans(s, edge);
            xLo = b.x;
            xHi = b.z;
            yLo = b.w;
            yHi = b.y;
            // The loose mode lets the picture stay as small as half its fitted size, where the
            // edge mode brings it back up to the default scale.
            sLo = edge ? _defaultScale : 0.5f;
            break;
        }
        case CheckPreviewOutOfRangeMode::ToDefault:
            yLo = yHi = _defaultOffset.y * _currentScreenSize.y;
            sHi = _defaultScale;
            break;
        case CheckPreviewOutOfRangeMode::ToSpecial:
            xLo = xHi = _tempTargetOffset.x;
            yLo = yHi = _tempTargetOffset.y;
            sLo = sHi = _tempTargetScale;
            break;
        case CheckPreviewOutOfRangeMode::Normal: break;
    }
    const Vector2 target(std::min(xHi, std::max(xLo, t.x)), std::min(yHi, std::max(yLo, t.y)));
    const float targetScale = std::max(sLo, std::min(sHi, s));
    Vector2 nt = target;
    float ns = targetScale;
    // Close enough on all three values, or no animation wanted: take the exact target and finish.
    // Without this threshold the quarter steps would keep approaching the target and the mode
    // would stay set for many more frames.
    if ((std::fabs(target.x - t.x) < 0.5f && std::fabs(target.y - t.y) < 0.5f && std::fabs(targetScale - s) < 0.1f) ||
        !isAnimate) {
        _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::Normal;
    } else {
        // The remaining distance shrinks to 75% per call: 100 units become 75, then 56.25, and
        // fall below 0.5 after 19 steps, so the next call snaps. The duration depends on the frame
        // rate, as no elapsed time is used.
        nt = t + (target - t) * 0.25f;
        ns = s + (targetScale - s) * 0.25f;
    }
    // Stored here as well, because ProcessViewOffsetAndScale keeps nothing when there is no
    // preview quad.
    _currentTrans = nt;
    _currentScale = ns;
    ProcessViewOffsetAndScale(Vector3(nt, 0.0f), ns);
}

// Sets the modes and leaves the movement to the following Update calls. Later gestures spring back
// to the edge limits.
void ZRLiteEditEngine::ResetViewToDefault() {
    _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::ToDefault;
    _gestureCompletedMode = CheckPreviewOutOfRangeMode::ToEdge;
}

// ---- Gestures ------------------------------------------------------------------------------------

void ZRLiteEditEngine::OnGestureStateChanged(orvik::gestures::GestureRecognizer& recognizer) {
    using orvik::gestures::GestureRecognizerState;
    // Recogniser states are reduced to the touch phases that the text commands also use, so both
    // input paths share the same handlers. Possible and EndPending count as an end.
    ZRTouchPhase phase = ZRTouchPhase::Moved;
    switch (recognizer.State()) {
        case GestureRecognizerState::Possible:
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::EndPending: phase = ZRTouchPhase::Ended; break;
        case GestureRecognizerState::Began: phase = ZRTouchPhase::Began; break;
        case GestureRecognizerState::Executing: phase = ZRTouchPhase::Moved; break;
        case GestureRecognizerState::Failed: phase = ZRTouchPhase::Canceled; break;
    }
    if (!dynamic_cast<orvik::gestures::PanGestureRecognizer*>(&recognizer)) return;
    const float w = static_cast<float>(orvik::Screen::width());
    const float h = static_cast<float>(orvik::Screen::height());
    // Touches whose focus lies beyond 0.8 of the screen height are ignored, whatever their phase;
    // at a height of 2000 that is y above 1600.
    if (recognizer.FocusY() / h > 0.8f) return;
    const Vector2 point(recognizer.FocusX() / w, recognizer.FocusY() / h);
    // With a brush component a pan paints, without one it moves the view. The
    // OnViewGesturePanChanged command calls ProcessMoveGesture directly and can move the view in
    // either case.
    if (brushComponent) ProcessPaintGesture(point, phase).Forget();
    else ProcessMoveGesture(point, phase);
}

void ZRLiteEditEngine::ProcessMoveGesture(Vector2 p, ZRTouchPhase phase) {
    if (EndsGesture(phase)) {
        _isGestureIn = false;
        // The view is not corrected here; the mode is set and the next Update starts easing it
        // back into range.
        _previewQuadOutOfRange = _gestureCompletedMode;
        return;
    }
    if (phase == ZRTouchPhase::Began) {
        // The start point and start offset are kept, and later moves are measured from them.
        // Rounding errors therefore don't add up over a long drag.
        _lastPoint = p;
        _lastTrans = _currentTrans;
        return;
    }
    // Switches the easing off while the finger moves; otherwise Update would pull the view back
    // against the drag.
    _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::Normal;
    _isGestureIn = true;
    // The movement is a fraction of the input area, scaled by the fitted picture size: 0.1 with a
    // width of 1000 shifts the view by 100 units, whatever the zoom.
    _currentTrans = Vector2::Scale(p - _lastPoint, _currentRenderSize) + _lastTrans;
    ProcessViewOffsetAndScale(Vector3(_currentTrans, 0.0f), _currentScale);
}

// Scales about the picture point under the fingers. The scale argument is relative to the start of
// the gesture, so with a start scale of 2 an argument of 1.5 gives 3.
void ZRLiteEditEngine::ProcessScaleGesture(float scale, Vector2 center, ZRTouchPhase phase) {
    if (EndsGesture(phase)) {
        _isGestureIn = false;
        // The centre is reset before UpdateTransByImageCenterChanged reads it. That call then
        // folds the centre's effect into the offset, so the picture stays where it is when the
        // fingers lift.
        _centerRelateToImage = Vector2(0.5f, 0.5f);
        _previewQuadOutOfRange = _gestureCompletedMode;
        UpdateTransByImageCenterChanged();
        return;
    }
    if (phase == ZRTouchPhase::Began) {
        _lastScale = _currentScale;
        // The point is looked up from the quad's present placement, then the offset is rewritten
        // for the new centre. Skipping the second step would make a zoomed picture jump as soon as
        // the gesture starts.
        _centerRelateToImage = NormalizedScreenCoordsPointToNormalizedCanvasCoordsPoint(center);
        UpdateTransByImageCenterChanged();
    }
    _isGestureIn = true;
    _currentScale = _lastScale * scale;
    ProcessViewOffsetAndScale(Vector3(_currentTrans, 0.0f), _currentScale);
}

// Finds the offset that, with the new zoom centre, reproduces the placement already in
// _currentMatrix. It strips the size, centre and scale factors from the matrix and keeps the
// translation. _currentScale and _currentRenderSize must still be the ones the matrix was built
// with. After offset 0, c = 250 and scale 2, going back to the neutral centre gives the offset
// -250: the same picture with c = 0.
void ZRLiteEditEngine::UpdateTransByImageCenterChanged() {
    const Vector2 c = Vector2::Scale(_centerRelateToImage - Vector2(0.5f, 0.5f), _currentRenderSize);
    const float s = _currentScale;
    const Matrix4x4 m = _currentMatrix * LiteEditScale(_currentRenderSize.x, _currentRenderSize.y).inverse() *
                        LiteEditTranslate(-c).inverse() * LiteEditScale(s, s).inverse() *
                        LiteEditTranslate(c).inverse() * _defaultMatrix.inverse();
    const Vector4 t = m.GetColumn(3);
    _currentTrans = Vector2(t.x, t.y);
}

// Inverse of the quad placement: screen fraction to units about the middle, minus the quad's
// position, divided by its size. On a screen 1000 wide, with the quad at x = -250 and 2000 wide,
// p.x = 0.75 gives (250 + 250) / 2000 + 0.5 = 0.75. Points beside the picture give values outside
// 0..1.
Vector2 ZRLiteEditEngine::NormalizedScreenCoordsPointToNormalizedCanvasCoordsPoint(Vector2 p) const {
    if (!PreviewTransform)
        throw std::logic_error("ZRLiteEditEngine::NormalizedScreenCoordsPointToNormalizedCanvasCoordsPoint: no preview quad");
    const Vector3 q = PreviewTransform->localPosition;
    const Vector3 k = PreviewTransform->localScale;
    return Vector2(((p.x - 0.5f) * _currentScreenSize.x - q.x) / k.x + 0.5f,
                   ((p.y - 0.5f) * _currentScreenSize.y - q.y) / k.y + 0.5f);
}

orvik::Task<void> ZRLiteEditEngine::ProcessPaintGesture(Vector2 p, ZRTouchPhase phase) {
    const Vector2 canvasPoint = NormalizedScreenCoordsPointToNormalizedCanvasCoordsPoint(p);
    // The brush gets the point on the picture and the point on the screen. It is called before the
    // magnifier commands are recorded.
    if (brushComponent) brushComponent->ProcessPaintGesture(canvasPoint, p, phase);
    co_await RenderMagnifier(p, canvasPoint, phase);
}

// ---- Magnifier -----------------------------------------------------------------------------------

void ZRLiteEditEngine::InitializeMagnifier() {
    // The command buffer doubles as the "is set up" mark, so repeated calls do nothing.
    if (_magnifierCB) return;
    _magnifierCB = std::make_unique<orvik::gpu::CommandBuffer>("magnifierRT");
    _magnifierRT = orvik::gpu::RenderTexture::Make(400, 400, 0, orvik::gpu::RenderTextureFormat::Default, 1, "magnifierRT");
    if (!_magnifierRT->Create()) {
        // Both members are cleared before throwing; a command buffer left behind would make later
        // calls believe the magnifier exists and RenderMagnifier draw into a texture that was not
        // created.
        _magnifierCB.reset();
        _magnifierRT.reset();
        throw std::runtime_error("ZRLiteEditEngine::InitializeMagnifier: the 400x400 magnifier texture could not be created");
    }
}

// Can be called repeatedly, as from CleanUp and later OnDestroy. Afterwards RenderMagnifier
// returns at once until InitializeMagnifier has run again.
void ZRLiteEditEngine::DisposeMagnifier() {
    if (_magnifierCB) _magnifierCB->Clear();
    _magnifierCB.reset();
    if (_magnifierRT) _magnifierRT->Release();
    _magnifierRT.reset();
}

orvik::Task<void> ZRLiteEditEngine::RenderMagnifier(Vector2 p, Vector2 /*canvasPoint*/, ZRTouchPhase /*phase*/) {
    if (!_magnifierCB || !PreviewTransform || !MaskTransform) co_return;
    // The zoom cancels out, leaving a square three brush sizes wide: a brush size of 0.1 on a
    // screen 1000 wide shows 300 units in the 400x400 texture.
    const float m = _currentScale * (_currentBrushSize / _currentScale * _currentScreenSize.x) * 3.0f;
    const Matrix4x4 projection = Matrix4x4::Ortho(-m / 2.0f, m / 2.0f, -m / 2.0f, m / 2.0f, 0.0f, 1000.0f);
    const Vector2 a = -Vector2::Scale(p - Vector2(0.5f, 0.5f), _currentScreenSize);
    const Matrix4x4 view = Matrix4x4::LookAt(Vector3(a.x, a.y, -300.0f), Vector3(a.x, a.y, 0.0f), Vector3(0, 1, 0));
    auto& cb = *_magnifierCB;
    cb.Clear();
    cb.SetViewProjectionMatrices(view, projection);
    cb.SetRenderTarget(_magnifierRT);
    cb.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 1));
    for (ZRViewQuadRenderer* quad : {PreviewTransform, MaskTransform}) {
        if (!quad->sharedMaterial()) continue;
        // Uses the quads' present placement, so the magnifier follows the zoom and pan that
        // ProcessViewOffsetAndScale last applied.
        const Matrix4x4 model = Matrix4x4::Translate(quad->localPosition) * Matrix4x4::Scale(quad->localScale);
        cb.DrawMesh(CommandBufferExtension::DefaultQuad(), model, quad->sharedMaterial());
    }
    cb.Execute();
    // The engine may dispose of the magnifier during this wait, so the texture is tested again
    // afterwards and 0 is reported if it is gone.
    co_await orvik::NextFrame();
    ZR_CallNativeLiteEdit::OnEditLiteMagnifierChanged(_magnifierRT ? _magnifierRT->GetNativeTexturePtr() : 0, 0);
}

// ---- Start-up and clean-up ---------------------------------------------------------------------

void ZRLiteEditEngine::Initialize() {
    // The native side answers with "frameRate,width,height". The size is checked before use
    // because the width is a divisor here and in UpdateViewInfoByOutputSize.
    const std::string info = ZR_CallNativeLiteEdit::OnEditLiteWillLoad();
    const auto fields = LiteEditFields("ZRLiteEditEngine::Initialize", info, 3);
    const int frameRate = ExtensionMethold::intValue(fields[0]);
    const int w = ExtensionMethold::intValue(fields[1]);
    const int h = ExtensionMethold::intValue(fields[2]);
    if (w <= 0 || h <= 0)
        throw std::invalid_argument("ZRLiteEditEngine::Initialize: the view size \"" + info + "\" is not positive");
    ZRBridgeTextureManager::Instance()->RegisterNativeHandle();
    orvik::Runtime::SetTargetFrameRate(frameRate);
    _engineViewSize = orvik::Vector2Int(w, h);
    const float k = kLogicalScreenWidth / static_cast<float>(w);
    _currentScreenSize = Vector2(k * static_cast<float>(w), k * static_cast<float>(h));
    // Throws without the two quads, so the lines below can count on both.
    FindQuads();
    // Black stands in on both quads until real textures are set.
    SetMainTexture(PreviewTransform, orvik::gpu::Texture2D::blackTexture());
    SetMainTexture(MaskTransform, orvik::gpu::Texture2D::blackTexture());
    ResetViewToDefault();
    // Started without waiting. It lets two frame ends pass before it reports that preparation
    // succeeded.
    MainLiteEditSourcePrepared().Forget();
    InitializeMagnifier();
    ZRLogger::Log("初始化完成" + ZRLogger::Format(_currentScreenSize));
}

// Releases the shared texture and frame services one after the other, then the magnifier. The
// quads stay known, and the preview returns to black so that it no longer shows the last picture.
orvik::Task<void> ZRLiteEditEngine::CleanUp() {
    co_await ZRBridgeTextureManager::Release();
    co_await ZRFrameCapability::Release();
    DisposeMagnifier();
    SetMainTexture(PreviewTransform, orvik::gpu::Texture2D::blackTexture());
    ZRLogger::Log("LiteEdit引擎释放完成");
}

orvik::Task<void> ZRLiteEditEngine::MainLiteEditSourcePrepared() {
    co_await orvik::EndOfFrame();
    co_await orvik::EndOfFrame();
    ZR_CallNativeLiteEdit::OnEditLitePrepareSuccess();
}

// Returns a new texture of the requested size on each call; the caller releases it, as
// RequestFinalTexture does.
std::shared_ptr<orvik::gpu::RenderTexture> ZRLiteEditEngine::GetFinalRenderedTexture(orvik::Vector2Int size) {
    if (size.x <= 0 || size.y <= 0)
        throw std::invalid_argument("ZRLiteEditEngine::GetFinalRenderedTexture: the size " + std::to_string(size.x) + "x" +
                                    std::to_string(size.y) + " is not positive");
    auto texture = orvik::gpu::RenderTexture::Make(size.x, size.y, 0, orvik::gpu::RenderTextureFormat::Default, 1, "FinalTexture");
    if (!texture->Create())
        throw std::runtime_error("ZRLiteEditEngine::GetFinalRenderedTexture: the texture could not be created");
    // Without a final texture of the lite-edit pipeline the copy is transparent black.
    if (OutputTex) orvik::gpu::Graphics::Blit(OutputTex, texture);
    else {
        orvik::gpu::CommandBuffer cb("FinalTextureClear");
        cb.SetRenderTarget(texture);
        cb.ClearRenderTarget(false, true, orvik::Color(0, 0, 0, 0));
        cb.Execute();
    }
    return texture;
}

// ---- Text commands -------------------------------------------------------------------------------

orvik::Task<void> ZRLiteEditEngine::WaitBrushInitialized() {
    // No completion source means there is nothing to wait for, so the brush commands carry on with
    // a completed task.
    if (_brushInitializeCompletionSource) return _brushInitializeCompletionSource->GetTask();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRLiteEditEngine::SetBrushSelectMode(std::string mode) {
    co_await WaitBrushInitialized();
    // Whatever differs from "normal" counts as a brush mode, an empty text included.
    _isBrushMode = mode != "normal";
    if (brushComponent) brushComponent->SetBrushSelectMode(mode);
    if (_brushInitializeCompletionSource) {
        _brushInitializeCompletionSource->TrySetResult();
        _brushInitializeCompletionSource.reset();
    }
}

void ZRLiteEditEngine::OnBrushPaintGesturePanChanged(const std::string& text) {
    const auto f = LiteEditFields("OnBrushPaintGesturePanChanged", text, 3);
    ProcessPaintGesture(Vector2(ExtensionMethold::floatValue(f[0]), ExtensionMethold::floatValue(f[1])), LiteEditPhase(f[2]))
        .Forget();
}

orvik::Task<void> ZRLiteEditEngine::SetTextureBrushSize(std::string text) {
    co_await WaitBrushInitialized();
    const float size = ExtensionMethold::floatValue(text);
    // The size is kept relative to the screen, while the brush gets it divided by the zoom, so
    // strokes look equally wide at each scale: 0.1 at scale 2 becomes 0.05 on the picture. Later
    // zoom changes reach the brush through ProcessViewOffsetAndScale.
    _currentBrushSize = size;
    if (brushComponent) brushComponent->SetBrushSize(size / _currentScale);
}

orvik::Task<void> ZRLiteEditEngine::SetTextureBrushFeatherRatio(std::string text) {
    co_await WaitBrushInitialized();
    const float ratio = ExtensionMethold::floatValue(text);
    if (brushComponent) brushComponent->SetBrushFeatherRatio(ratio);
}

orvik::Task<void> ZRLiteEditEngine::SetTextureBrushIntervalRatio(std::string text) {
    co_await WaitBrushInitialized();
    const float ratio = ExtensionMethold::floatValue(text);
    if (brushComponent) brushComponent->SetBrushIntervalRatio(ratio);
}

// Written directly to the mask's material and not kept by the engine; a command that arrives
// before the mask quad is known has no effect. The two opacity commands work the same way.
void ZRLiteEditEngine::SetBrushMaskColor(const std::string& text) {
    const orvik::Color c = ExtensionMethold::ColorValue(text);
    if (MaskTransform && MaskTransform->sharedMaterial()) MaskTransform->sharedMaterial()->SetColor(orvik::gpu::Shader::PropertyToID("_Color"), c);
}

void ZRLiteEditEngine::SetBrushMaskOpacity(const std::string& text) {
    const float v = ExtensionMethold::floatValue(text);
    if (MaskTransform && MaskTransform->sharedMaterial()) MaskTransform->sharedMaterial()->SetFloat(orvik::gpu::Shader::PropertyToID("_Opacity"), v);
}

void ZRLiteEditEngine::SetBrushHighlightMaskOpacity(const std::string& text) {
    const float v = ExtensionMethold::floatValue(text);
    if (MaskTransform && MaskTransform->sharedMaterial())
        MaskTransform->sharedMaterial()->SetFloat(orvik::gpu::Shader::PropertyToID("_HighLightOpacity"), v);
}

void ZRLiteEditEngine::OnViewGesturePanChanged(const std::string& text) {
    const auto f = LiteEditFields("OnViewGesturePanChanged", text, 3);
    ProcessMoveGesture(Vector2(ExtensionMethold::floatValue(f[0]), ExtensionMethold::floatValue(f[1])), LiteEditPhase(f[2]));
}

void ZRLiteEditEngine::OnGestureScaleChanged(const std::string& text) {
    // The phase is the second field here and the centre comes last: "scale,phase,x,y". In the pan
    // commands the phase is the third field.
    const auto f = LiteEditFields("OnGestureScaleChanged", text, 4);
    ProcessScaleGesture(ExtensionMethold::floatValue(f[0]),
                        Vector2(ExtensionMethold::floatValue(f[2]), ExtensionMethold::floatValue(f[3])), LiteEditPhase(f[1]));
}

void ZRLiteEditEngine::SetBackgroundColor(const std::string& text) {
    if (text.empty()) return;
    // Kept even without a camera, because PresentToScreen falls back to it as the clear colour.
    _backgroundColor = ExtensionMethold::ColorValue(text);
    if (auto* camera = gameObject().GetComponent<orvik::Camera>()) camera->backgroundColor = _backgroundColor;
}

void ZRLiteEditEngine::SetIsOrgMode(const std::string& text) { IsOrgMode = LiteEditFlag(text); }

void ZRLiteEditEngine::SetLogEnable(const std::string& text) { ZRLogger::LogEnabled(LiteEditFlag(text)); }

void ZRLiteEditEngine::SetDefaultScaleAndOffset(const std::string& text) {
    const auto f = LiteEditFields("SetDefaultScaleAndOffset", text, 3);
    const float scale = ExtensionMethold::floatValue(f[0]);
    const float offsetY = ExtensionMethold::floatValue(f[1]);
    const bool animate = LiteEditFlag(f[2]);
    _defaultScale = scale;
    // Stored as a fraction of the screen height and multiplied on use, so it follows a change of
    // screen size. An offset of 0.1 on a height of 2000 is 200 units.
    _defaultOffset = Vector3(0.0f, offsetY, 0.0f);
    _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::ToDefault;
    _gestureCompletedMode = CheckPreviewOutOfRangeMode::ToEdge;
    // Without animation this call finishes the move; with it, this is the first quarter step and
    // Update does the rest.
    CheckPreviewOutOfRange(animate);
}

void ZRLiteEditEngine::SetSpecialScaleAndOffset(const std::string& text) {
    const auto f = LiteEditFields("SetSpecialScaleAndOffset", text, 4);
    const float scale = ExtensionMethold::floatValue(f[0]);
    const float offsetX = ExtensionMethold::floatValue(f[1]);
    const float offsetY = ExtensionMethold::floatValue(f[2]);
    const bool animate = LiteEditFlag(f[3]);
    _tempTargetScale = scale;
    // Unlike the default offset, this one is turned into units at once, so a later change of
    // screen size does not alter it. "2,0.1,0,0" on a screen 1000 wide jumps to scale 2 and x =
    // 100.
    _tempTargetOffset = Vector3(offsetX * _currentScreenSize.x, offsetY * _currentScreenSize.y, 0.0f);
    _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::ToSpecial;
    _gestureCompletedMode = CheckPreviewOutOfRangeMode::ToEdge;
    CheckPreviewOutOfRange(animate);
}

// Sets the loose limits for now and for the end of later gestures. They stay in force until one of
// the default or special placement commands chooses the edge limits again.
void ZRLiteEditEngine::SetViewToOutRebounds() {
    _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::ToOutOfScreen;
    _gestureCompletedMode = CheckPreviewOutOfRangeMode::ToOutOfScreen;
}

orvik::Task<void> ZRLiteEditEngine::ReadScreenColorAtPoint(std::string text) {
    const auto f = LiteEditFields("ReadScreenColorAtPoint", text, 2);
    const float x = ExtensionMethold::floatValue(f[0]);
    const float y = ExtensionMethold::floatValue(f[1]);
    // The picture is drawn again at the end of the frame, just before reading, so the pixel
    // matches the current quads and colours. The screen size is also read after the wait.
    co_await orvik::EndOfFrame();
    PresentToScreen();
    const int column = orvik::ScreenSurface::PixelIndex(x, orvik::Screen::width());
    const int row = orvik::ScreenSurface::PixelIndex(y, orvik::Screen::height());
    const orvik::Color color = orvik::ScreenSurface::ReadPixel(column, row);
    ZR_CallNativeLiteEdit::OnEditLiteScreenColorAtPointRequest(ExtensionMethold::ColorToHex(color, true));
}

orvik::Task<void> ZRLiteEditEngine::RequestFinalTexture(std::string text) {
    const orvik::Vector2Int size = ExtensionMethold::vector2IntValue(text);
    std::shared_ptr<orvik::gpu::RenderTexture> texture = GetFinalRenderedTexture(size);
    // The handle is handed out after this wait, once the copy has become readable.
    co_await TextureReadbackExtension::WaitForCPUReadable(texture, TextureReadbackPerformanceMode::SpeedPriority);
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    info["texture"] = texture ? static_cast<std::int64_t>(texture->GetNativeTexturePtr()) : std::int64_t{0};
    info["width"] = texture ? texture->width() : 0;
    info["height"] = texture ? texture->height() : 0;
    ZR_CallNativeLiteEdit::OnEditLiteFinalTexRequest(info.dump());
    // Released as soon as the callback returns, so the receiver has to use or copy the texture
    // during that call.
    if (texture) texture->Release();
}

void ZRLiteEditEngine::PresentToScreen() {
    auto target = orvik::ScreenSurface::Target();
    const auto* camera = gameObject().GetComponent<orvik::Camera>();
    const orvik::Color clear = camera ? camera->backgroundColor : _backgroundColor;
    // Before UpdateViewInfoByOutputSize has set the camera size, half the target's pixel height is
    // used, making one unit one pixel. The width follows the target's shape: a half height of 1000
    // on a 1080x2160 target gives a half width of 500.
    const float halfHeight = _cameraOrthographicSize > 0.0f ? _cameraOrthographicSize
                                                            : static_cast<float>(target->height()) * 0.5f;
    const float halfWidth = halfHeight * static_cast<float>(target->width()) / static_cast<float>(target->height());
    orvik::gpu::CommandBuffer cb("PresentToScreen");
    cb.SetRenderTarget(target);
    cb.ClearRenderTarget(true, true, clear);
    cb.SetViewProjectionMatrices(Matrix4x4::identity,
                                 Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -1000.0f, 1000.0f));
    // The preview is drawn first and the mask second. Both are put at z = 0, so the z values kept
    // on the quads play no part here.
    for (ZRViewQuadRenderer* quad : {PreviewTransform, MaskTransform}) {
        if (!quad || !quad->sharedMaterial()) continue;
        const Matrix4x4 model = Matrix4x4::Translate(Vector3(quad->localPosition.x, quad->localPosition.y, 0.0f)) *
                                Matrix4x4::Scale(quad->localScale);
        cb.DrawMesh(CommandBufferExtension::DefaultQuad(), model, quad->sharedMaterial());
    }
    cb.Execute();
}

}  // namespace ZRCoreRender::LiteEdit
