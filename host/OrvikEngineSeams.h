#pragma once
// The points where subsystems built on top of the engine core plug into the facade.
//
// The dispatcher reaches the preview view, the background board's renderer, the text measuring
// and the effect framework's settings and debug capture only through these small interfaces, so
// that the message layer works (and answers as specified when a part is absent) before those
// subsystems exist. A subsystem provides its part by implementing the interface: the preview view
// and the board renderer as components on the engine's scene objects, the services by installing
// themselves in OrvikEngineServices at boot.
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace orvik::gpu {
class Material;
class Texture;
}  // namespace orvik::gpu

// The preview view on the engine's scene object (ZR_OrvikAE_View implements it).
class IOrvikPreviewView : public orvik::Component {
public:
    // Shows the texture; screenSize is the logical preview screen (none: the device screen).
    virtual void UpdateViewInfoByTexture(const std::shared_ptr<orvik::gpu::Texture>& texture,
                                         std::optional<orvik::Vector2Int> screenSize) = 0;
    // The colour on screen at a normalised point (x from the left, y from the top).
    virtual orvik::Task<orvik::Color> ReadScreenColorAtPointAsync(orvik::Vector2 point) = 0;
    // The canvas size on screen and the logical screen size.
    virtual orvik::Vector2 CurrentRenderSize() const = 0;
    virtual orvik::Vector2 CurrentScreenSize() const = 0;
};

// The mesh renderer of the preview's background board: its own material instance.
class IOrvikMaterialRenderer : public orvik::Component {
public:
    // The renderer's material instance; nullptr when it has none.
    virtual std::shared_ptr<orvik::gpu::Material> material() = 0;
};

// Text measuring (ZRTextHelper).
class IOrvikTextService {
public:
    virtual ~IOrvikTextService() = default;
    // Prepares text measuring; called once by the initialised step.
    virtual void Initialize() = 0;
    // The measured size of a text layer's data as text. A service may throw on failure (the
    // dispatcher then logs it and answers ""); ZRTextService logs its own failure and answers "".
    virtual std::string GetZRTextSize(const std::string& textJson) = 0;
};

// The effect framework's static settings and debug capture.
class IOrvikEffectFrameworkService {
public:
    virtual ~IOrvikEffectFrameworkService() = default;
    // ZREffectRenderBase::DefaultResourcesPath (a folder ending in "/").
    virtual void SetDefaultResourcesPath(const std::string& folder) = 0;
    // Switches texture saving, the debug dumps and the package layers' pass saving on under the
    // folder and makes it the temporary root (the capture's first five steps).
    virtual void BeginEffectCapture(const std::string& folder) = 0;
    // Switches pass saving, texture saving and the dumps off; the folders stay.
    virtual void EndEffectCapture() = 0;
};

class OrvikEngineServices {
public:
    OrvikEngineServices() = delete;

    static void InstallTextService(std::shared_ptr<IOrvikTextService> service);
    static void InstallEffectFrameworkService(std::shared_ptr<IOrvikEffectFrameworkService> service);
    // nullptr when not installed.
    static IOrvikTextService* TextService();
    static IOrvikEffectFrameworkService* EffectFrameworkService();
    static void Reset();
};
