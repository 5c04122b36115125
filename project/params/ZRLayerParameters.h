#pragma once
// ZRLayerParameters: the evaluated state of one render layer at one time.
//
// It is a map from parameter name to boxed value (ZROrvikParameterValue<T>), filled by the
// parameter provider in the provider's order, plus the frame context the frame preload fills in:
// local render time, duration, frame rate, render and project sizes, camera matrices, the layer's
// place in its 3D group and a few flags. Layers, effects and editor queries read typed values with
// GetValue and the layer's compound transform with currentCompoundTransform.
//
// Typed reads: a missing name reads as missing without a log; a name whose value has another type
// logs one error through ZRLogger::LogError and also reads as missing, so the caller's default
// applies (a parameter sent as a 2D vector and read as a 3D vector is treated as missing).
//
// A set is owned through std::shared_ptr by the resolved frame that created it. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "project/params/ZRLayer3DParameters.h"
#include "project/params/ZROrderedNameMap.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"

// Keys of the transform parameters of a layer.
inline constexpr std::string_view P_TRANSFORM = "Transform";
inline constexpr std::string_view P_TRANSLATE = "Translate";
inline constexpr std::string_view P_ROTATION = "Rotation";
inline constexpr std::string_view P_SCALE = "Scale";
inline constexpr std::string_view P_ANCHOR = "Anchor";
inline constexpr std::string_view P_SIZE = "Size";
inline constexpr std::string_view P_SKEW = "Skew";
inline constexpr std::string_view P_SKEWAXIS = "SkewAxis";
inline constexpr std::string_view P_IDENTIFIER = "Identifier";

// The type name a log text uses for a parameter value type ("Single", "Vector3", "MdTransform",
// ...); other types give their demangled C++ name.
std::string ZRParameterValueTypeName(const std::type_info& valueType);
// The name of the value type held by a boxed value (its T), or "" for none.
std::string ZRBoxedValueTypeName(const IOrvikParameterValue* boxed);

class ZRLayerParameters {
public:
    using Map = ZROrderedNameMap<std::shared_ptr<IOrvikParameterValue>>;
    // How the compound transform is stored under P_TRANSFORM.
    using TransformValue = ZROrvikParameterValue<std::shared_ptr<MdTransform>>;

    // Transparent black background, zero sizes, an empty map with room for initialCapacity names.
    explicit ZRLayerParameters(std::size_t initialCapacity = 0) : values_(initialCapacity) {}
    ZRLayerParameters(const ZRLayerParameters&) = delete;
    ZRLayerParameters& operator=(const ZRLayerParameters&) = delete;

    // ---- The map -----------------------------------------------------------------------------
    std::size_t Count() const noexcept { return values_.size(); }
    bool ContainsKey(std::string_view name) const { return values_.contains(name); }
    // The boxed value of a name, or null.
    std::shared_ptr<IOrvikParameterValue> Find(std::string_view name) const;
    // Adds a new name; throws std::invalid_argument when it is present already.
    void Add(std::string name, std::shared_ptr<IOrvikParameterValue> value);
    // Sets a name's value (replacing any earlier one).
    void Set(std::string name, std::shared_ptr<IOrvikParameterValue> value);
    Map::const_iterator begin() const noexcept { return values_.begin(); }
    Map::const_iterator end() const noexcept { return values_.end(); }

    // The value of the name when it holds a T; nullopt when missing or (with an error log) of
    // another type.
    template <class T>
    std::optional<ZROrvikParameterValue<T>> GetValue(std::string_view key) const {
        const auto* stored = values_.find(key);
        if (stored == nullptr) return std::nullopt;
        if (const auto* typed = dynamic_cast<const ZROrvikParameterValue<T>*>(stored->get())) return *typed;
        LogTypeMismatch(typeid(T), stored->get(), key);
        return std::nullopt;
    }

    // ---- Transform parts ---------------------------------------------------------------------
    // "Translate" as 3D vector, (0, 0, 0) when missing; z is 0 unless enable3D.
    orvik::Vector3 translate() const;
    // "Rotation" in degrees, (0, 0, 0) when missing; x and y are 0 unless enable3D.
    orvik::Vector3 rotation() const;
    // "Scale", (1, 1, 1) when missing.
    orvik::Vector3 scale() const;
    // "Size", projectSize when missing.
    orvik::Vector2 size() const;
    // "Anchor", the centre pivot (0.5, 0.5) when missing.
    orvik::Vector2 anchor() const;
    // "Skew" and "SkewAxis" in degrees, 0 when missing; 0 whenever enable3D.
    float skew() const;
    float skewAxis() const;

    // The layer's transform in this set. Built on the first call from the transform parts in the
    // host convention (position y and the angles negated) and stored under "Transform"; every later
    // call returns the same object, so a parent link or an increment made by one reader is seen by
    // all later readers. A "Transform" entry that already holds a transform is returned as it is.
    std::shared_ptr<MdTransform> currentCompoundTransform();

    // Empties the set: every parameter value goes (the compound transform with them); the frame
    // context fields keep their values.
    void Clear() noexcept { values_.clear(); }

    // ---- Frame context -----------------------------------------------------------------------
    orvik::Color backgroundColor = orvik::Color(0.0f, 0.0f, 0.0f, 0.0f);
    ZRLayer3DParameters layer3DParameters;

    double renderTime() const { return renderTime_; }
    void setRenderTime(double value) { renderTime_ = value; }
    double renderDuration() const { return renderDuration_; }
    void setRenderDuration(double value) { renderDuration_ = value; }
    double renderFrameRate() const { return renderFrameRate_; }
    void setRenderFrameRate(double value) { renderFrameRate_ = value; }
    const orvik::Vector2& renderSize() const { return renderSize_; }
    void setRenderSize(const orvik::Vector2& value) { renderSize_ = value; }
    const orvik::Vector2& projectSize() const { return projectSize_; }
    void setProjectSize(const orvik::Vector2& value) { projectSize_ = value; }
    const CameraMatrices& cameraMatrices() const { return cameraMatrices_; }
    void setCameraMatrices(const CameraMatrices& value) { cameraMatrices_ = value; }
    bool IsTransformWillRoundToChildLayers() const { return isTransformWillRoundToChildLayers_; }
    void setIsTransformWillRoundToChildLayers(bool value) { isTransformWillRoundToChildLayers_ = value; }
    bool onlyParticleLayers() const { return onlyParticleLayers_; }
    void setOnlyParticleLayers(bool value) { onlyParticleLayers_ = value; }
    bool enable3D() const { return enable3D_; }
    void setEnable3D(bool value) { enable3D_ = value; }

private:
    static void LogTypeMismatch(const std::type_info& asked, const IOrvikParameterValue* stored,
                                std::string_view key);

    Map values_;
    double renderTime_ = 0.0;
    double renderDuration_ = 0.0;
    double renderFrameRate_ = 0.0;
    orvik::Vector2 renderSize_;
    orvik::Vector2 projectSize_;
    CameraMatrices cameraMatrices_;
    bool isTransformWillRoundToChildLayers_ = false;
    bool onlyParticleLayers_ = false;
    bool enable3D_ = false;
};
