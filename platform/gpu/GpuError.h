#pragma once
// The one exception type of the GPU layer. Every failing GL or EGL call, every invalid
// argument handed to the layer and every shader compile or link failure ends up here, with a
// message that names the call and the object involved.
#include <stdexcept>
#include <string>

namespace orvik::gpu {

class GpuError : public std::runtime_error {
public:
    explicit GpuError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvik::gpu
