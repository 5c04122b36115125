#pragma once
// ZRLiteEditEngine: the view component with pan and zoom, rebound limits, brush, magnifier and
// final-texture services that the preview view (ZR_OrvikAE_View) builds on.
//
// Logical units: the view's orthographic camera has the half height floor(720 / w * h / 2) for a
// view of w x h device pixels, so one unit is one pixel of a screen scaled to 720 units wide; the
// quads' positions and scales are in these units, y up, origin at the screen centre.
//
// The displayed canvas (CurrentRenderSize) is the output fitted into the logical screen
// (_currentScreenSize). The placement of both quads is _defaultMatrix x T(offset) x T(c) x S(zoom)
// x T(-c) x S(canvas), c being the scaling centre relative to the canvas centre. While the rebound
// mode is not Normal, every frame moves the placement a quarter of the way to the mode's bounds.
//
// Text commands are registered as named messages of the component (GameObject::SendMessage); the
// fields of their argument texts are separated by ",". Commands whose texts lack fields fail
// (std::out_of_range naming the command) before they change anything.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/OrvikEngineSeams.h"
#include "host/view/IFingerRecognizerComponents.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Task.h"

namespace orvik::gpu {
class CommandBuffer;
class RenderTexture;
class Texture;
}  // namespace orvik::gpu
class ZRViewQuadRenderer;

namespace ZRCoreRender::LiteEdit {

enum class CheckPreviewOutOfRangeMode : std::int32_t { Normal = 0, ToEdge = 1, ToOutOfScreen = 2, ToDefault = 3, ToSpecial = 4 };

// Touch phases of the gesture texts and of the forwarded recogniser states.
enum class ZRTouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// The brush of the lite-edit pipeline; no implementation exists in this engine.
class IPLiteEditBrushComponent {
public:
    virtual ~IPLiteEditBrushComponent() = default;
    virtual void SetBrushSelectMode(const std::string& mode) = 0;
    virtual void SetBrushSize(float size) = 0;
    virtual void SetBrushFeatherRatio(float ratio) = 0;
    virtual void SetBrushIntervalRatio(float ratio) = 0;
    virtual void ProcessPaintGesture(orvik::Vector2 canvasPoint, orvik::Vector2 screenPoint, ZRTouchPhase phase) = 0;
    virtual void OnRootViewTransformChanged(orvik::Vector3 offset, float brushSize, float scale) = 0;
};

class ZRLiteEditEngine : public IOrvikPreviewView, public IFingerRecognizerComponents {
public:
    static constexpr float kLogicalScreenWidth = 720.0f;

    ZRLiteEditEngine();
    ~ZRLiteEditEngine() override;

    // ---- Gestures ------------------------------------------------------------------------------
    // A forwarded pan becomes a move (or paint) step; pinches and the top fifth are ignored.
    void OnGestureStateChanged(orvik::gestures::GestureRecognizer& recognizer) override;
    virtual orvik::Task<void> ProcessPaintGesture(orvik::Vector2 point, ZRTouchPhase phase);
    void ProcessMoveGesture(orvik::Vector2 point, ZRTouchPhase phase);
    void ProcessScaleGesture(float scale, orvik::Vector2 center, ZRTouchPhase phase);
    orvik::Vector2 NormalizedScreenCoordsPointToNormalizedCanvasCoordsPoint(orvik::Vector2 point) const;
    void UpdateTransByImageCenterChanged();

    // ---- Placement -----------------------------------------------------------------------------
    virtual void RepaintOneFrame(std::int64_t currentFrameIndex, std::int64_t nextFrameIndex);
    virtual void SetIsOrgMode(const std::string& text);
    virtual void UpdateViewInfoByOutputSize(orvik::Vector2Int outputSize);
    virtual void ProcessViewOffsetAndScale(orvik::Vector3 offset, float scale);
    void CheckPreviewOutOfRange(bool isAnimate);
    // (x lower, y upper, x upper, y lower).
    orvik::Vector4 CalMaxTrans(float scale, bool isMarginEdge) const;
    void ResetViewToDefault();
    float GetCurrentScale() const noexcept { return _currentScale; }

    orvik::Vector2 CurrentRenderSize() const override { return _currentRenderSize; }
    orvik::Vector2 CurrentScreenSize() const override { return _currentScreenSize; }

    // ---- Start-up and clean-up -----------------------------------------------------------------
    virtual void Initialize();
    virtual orvik::Task<void> CleanUp();
    virtual std::shared_ptr<orvik::gpu::RenderTexture> GetFinalRenderedTexture(orvik::Vector2Int size);

    // Draws the view as the camera sees it onto the device screen (ScreenSurface): cleared to the
    // camera's background colour, then the preview quad and the mask quad with their materials.
    void PresentToScreen();

    // ---- Text commands -------------------------------------------------------------------------
    orvik::Task<void> SetBrushSelectMode(std::string mode);
    void OnBrushPaintGesturePanChanged(const std::string& text);
    orvik::Task<void> SetTextureBrushSize(std::string text);
    orvik::Task<void> SetTextureBrushFeatherRatio(std::string text);
    orvik::Task<void> SetTextureBrushIntervalRatio(std::string text);
    void SetBrushMaskColor(const std::string& text);
    void SetBrushMaskOpacity(const std::string& text);
    void SetBrushHighlightMaskOpacity(const std::string& text);
    void OnViewGesturePanChanged(const std::string& text);
    void OnGestureScaleChanged(const std::string& text);
    void SetBackgroundColor(const std::string& text);
    void SetLogEnable(const std::string& text);
    void SetDefaultScaleAndOffset(const std::string& text);
    void SetSpecialScaleAndOffset(const std::string& text);
    void SetViewToOutRebounds();
    orvik::Task<void> ReadScreenColorAtPoint(std::string text);
    orvik::Task<void> RequestFinalTexture(std::string text);

    orvik::Task<void> WaitBrushInitialized();
    void InitializeMagnifier();
    void DisposeMagnifier();
    orvik::Task<void> RenderMagnifier(orvik::Vector2 point, orvik::Vector2 canvasPoint, ZRTouchPhase phase);
    orvik::Task<void> MainLiteEditSourcePrepared();

    // ---- State (read by the view, the engine and tests) ------------------------------------------
    CheckPreviewOutOfRangeMode previewQuadOutOfRange() const noexcept { return _previewQuadOutOfRange; }
    CheckPreviewOutOfRangeMode gestureCompletedMode() const noexcept { return _gestureCompletedMode; }
    orvik::Vector2 currentTrans() const noexcept { return _currentTrans; }
    orvik::Vector2 centerRelateToImage() const noexcept { return _centerRelateToImage; }
    const orvik::Matrix4x4& currentMatrix() const noexcept { return _currentMatrix; }
    bool isGestureIn() const noexcept { return _isGestureIn; }
    bool isOrgMode() const noexcept { return IsOrgMode; }
    bool isBrushMode() const noexcept { return _isBrushMode; }
    float currentBrushSize() const noexcept { return _currentBrushSize; }
    orvik::Color backgroundColor() const noexcept { return _backgroundColor; }
    orvik::Vector2Int engineViewSize() const noexcept { return _engineViewSize; }
    float defaultScale() const noexcept { return _defaultScale; }
    orvik::Vector3 defaultOffset() const noexcept { return _defaultOffset; }
    // The orthographic half height of the view's camera, in logical units.
    float cameraOrthographicSize() const noexcept { return _cameraOrthographicSize; }
    ZRViewQuadRenderer* previewQuad() const noexcept { return PreviewTransform; }
    ZRViewQuadRenderer* maskQuad() const noexcept { return MaskTransform; }
    bool hasMagnifier() const noexcept { return _magnifierCB != nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Finds the preview and mask quads (children 0 and 1 of the first child); throws
    // std::runtime_error naming what is missing.
    void FindQuads();
    bool HasQuads() const;
    void RegisterTextCommands();

    // Fields, in declaration order.
    bool _isBrushMode = false;
    float _currentBrushSize = 0.1f;
    std::optional<orvik::CompletionSource<void>> _brushInitializeCompletionSource;
    orvik::Vector2 _currentRenderSize{};
    std::shared_ptr<orvik::gpu::RenderTexture> OrgTex, OutputTex;
    orvik::Vector2 _lastPoint{};
    float _lastScale = 1.0f;
    orvik::Vector2 _lastTrans{};
    orvik::Vector2 _centerRelateToImage{0.5f, 0.5f};
    orvik::Vector2 _currentTrans{};
    float _currentScale = 1.0f;
    orvik::Matrix4x4 _currentMatrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 _defaultMatrix = orvik::Matrix4x4::identity;
    bool IsOrgMode = false;
    std::int32_t CurrentFrameIndex = 0;
    bool _isGestureIn = false;
    orvik::Color _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    CheckPreviewOutOfRangeMode _previewQuadOutOfRange = CheckPreviewOutOfRangeMode::Normal;
    CheckPreviewOutOfRangeMode _gestureCompletedMode = CheckPreviewOutOfRangeMode::ToEdge;
    orvik::Vector3 _defaultOffset{};
    float _defaultScale = 1.0f;
    orvik::Vector3 _tempTargetOffset{};
    float _tempTargetScale = 1.0f;
    std::unique_ptr<orvik::gpu::CommandBuffer> _magnifierCB;
    std::shared_ptr<orvik::gpu::RenderTexture> _magnifierRT;
    ZRViewQuadRenderer* PreviewTransform = nullptr;
    ZRViewQuadRenderer* MaskTransform = nullptr;
    IPLiteEditBrushComponent* brushComponent = nullptr;
    orvik::Vector2 _currentScreenSize{};
    orvik::Vector2Int _engineViewSize{};
    float _cameraOrthographicSize = 0.0f;
};

}  // namespace ZRCoreRender::LiteEdit
