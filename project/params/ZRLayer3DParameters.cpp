/*
 * Maintains the four parallel arrays holding the draw data of a group's earlier 3D layers. Init
 * sizes them, Set writes one entry across the four, and Copy makes two records use the same
 * arrays.
 */
#include "project/params/ZRLayer3DParameters.h"

#include <stdexcept>
#include <string>

namespace {

template <class T>
void EnsureLength(std::shared_ptr<std::vector<T>>& array, std::size_t length) {
    // A replacement is a new vector, so a record that shared the old one through Copy keeps the
    // old data.
    if (!array || array->size() != length) array = std::make_shared<std::vector<T>>(length, T{});
}

}  // namespace

void ZRPreviousLayer3DParametersRuntime::Init(std::int32_t capacity) {
    // Tested before anything changes, because casting -1 to size_t would ask for an enormous
    // array.
    if (capacity < 0) {
        throw std::length_error("ZRPreviousLayer3DParametersRuntime::Init: negative array size " +
                                std::to_string(capacity));
    }
    count = 0;
    const auto length = static_cast<std::size_t>(capacity);
    EnsureLength(modelMatrices, length);
    EnsureLength(modelMatricesInverse, length);
    EnsureLength(modelSize, length);
    EnsureLength(modelBlendMode, length);
}

void ZRPreviousLayer3DParametersRuntime::Set(std::int32_t index, const orvik::Matrix4x4& matrix,
                                             const orvik::Matrix4x4& inverseMatrix, const orvik::Vector4& size,
                                             float blendMode) {
    if (!modelMatrices || !modelMatricesInverse || !modelSize || !modelBlendMode) {
        throw std::logic_error("ZRPreviousLayer3DParametersRuntime::Set: the arrays are not initialised (Init)");
    }
    const auto n = modelMatrices->size();
    // The lengths are compared because the arrays are public members and can be replaced singly.
    // With n = 4 the indexes 0 to 3 pass; after Init(0) none does.
    if (index < 0 || static_cast<std::size_t>(index) >= n || modelMatricesInverse->size() != n ||
        modelSize->size() != n || modelBlendMode->size() != n) {
        throw std::out_of_range("ZRPreviousLayer3DParametersRuntime::Set: index " + std::to_string(index) +
                                " outside the arrays of length " + std::to_string(n));
    }
    const auto i = static_cast<std::size_t>(index);
    (*modelMatrices)[i] = matrix;
    (*modelMatricesInverse)[i] = inverseMatrix;
    (*modelSize)[i] = size;
    (*modelBlendMode)[i] = blendMode;
}

void ZRPreviousLayer3DParametersRuntime::Copy(const ZRPreviousLayer3DParametersRuntime& source) {
    count = source.count;
    modelMatrices = source.modelMatrices;
    modelMatricesInverse = source.modelMatricesInverse;
    modelSize = source.modelSize;
    modelBlendMode = source.modelBlendMode;
}
