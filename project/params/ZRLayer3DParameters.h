#pragma once
// A layer's place in its 3D group and the draw data of the group's 3D layers before it, filled
// by the frame preload and the layer renderer for every frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

// This layer's own 3D draw data.
struct ZRCurrentLayer3DParametersRuntime {
    orvik::Matrix4x4 modelMatrix;
    orvik::Matrix4x4 modelMatrixInverse;
    orvik::Vector2 modelSize;
    std::int32_t modelBlendMode = 0;        // a ZRBlendModeEnum value
    std::int32_t alphaMaskGroupIndex = 0;   // layerIndexWith3D / 4
    std::int32_t alphaMaskGroupInsideIndex = 0;  // layerIndexWith3D % 4
};

// The draw data of the group's earlier 3D layers: parallel arrays, entry i for the i-th earlier
// layer, the first `count` entries valid. The arrays are shared by reference: copying the record
// (or Copy) shares them, so a later Set through one record is seen through the other.
struct ZRPreviousLayer3DParametersRuntime {
    std::int32_t count = 0;
    std::shared_ptr<std::vector<orvik::Matrix4x4>> modelMatrices;
    std::shared_ptr<std::vector<orvik::Matrix4x4>> modelMatricesInverse;
    std::shared_ptr<std::vector<orvik::Vector4>> modelSize;
    std::shared_ptr<std::vector<float>> modelBlendMode;

    // count = 0; each array is replaced by a new zeroed one of length capacity when it is missing
    // or of another length, else it keeps its contents. Throws std::length_error for a negative
    // capacity.
    void Init(std::int32_t capacity);
    // Writes the four entries at index; count is not changed. Throws std::logic_error before Init
    // and std::out_of_range for an index outside the arrays.
    void Set(std::int32_t index, const orvik::Matrix4x4& matrix, const orvik::Matrix4x4& inverseMatrix,
             const orvik::Vector4& size, float blendMode);
    // Takes count and the four array references of source (shared, not copied).
    void Copy(const ZRPreviousLayer3DParametersRuntime& source);
};

struct ZRLayer3DParameters {
    std::int32_t layerIndex = 0;          // position in the render job's queue
    bool isFirst3DLayer = false;          // opens a 3D group
    std::int32_t layer3DGroupCount = 0;   // layers of the group, set on its first layer
    std::int32_t layerIndexWith3D = 0;    // position within the group, 0 for the first
    ZRCurrentLayer3DParametersRuntime current;
    ZRPreviousLayer3DParametersRuntime previous;
    bool isFirstParticleLayer = false;
    bool isLastParticleLayer = false;
    std::int32_t particleLayerIndex = 0;
    std::int32_t particleLayerGroupCount = 0;
};

// The sizes of a layer whose canvas its effects enlarge (all zero when new).
class ZRExpandSizeEntity {
public:
    orvik::Vector2Int oriRenderSizeInProject;
    orvik::Vector2Int renderSizeInProject;
    orvik::Vector2Int expandedSizeInProject;
    orvik::Vector2Int privExpandedSizeInProject;
    orvik::Vector2Int textureRenderSize;

    // A new record with the five sizes copied.
    std::shared_ptr<ZRExpandSizeEntity> Copy() const { return std::make_shared<ZRExpandSizeEntity>(*this); }
};
