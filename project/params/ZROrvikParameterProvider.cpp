/*
 * Keeps a layer's typed parameters by name and turns them into evaluated sets. UpdateParameters
 * feeds wire data into the cache, and ReInterpolationParametersIfNeeded walks the cache to build a
 * separate set for one time.
 */
#include "project/params/ZROrvikParameterProvider.h"

#include <exception>
#include <stdexcept>
#include <utility>

std::vector<std::shared_ptr<IOrvikParameter>> ZROrvikParameterProvider::AllParameter() const {
    std::vector<std::shared_ptr<IOrvikParameter>> all;
    all.reserve(parameterCache_.size());
    for (const auto& entry : parameterCache_) all.push_back(entry.second);
    return all;
}

std::shared_ptr<IOrvikParameter> ZROrvikParameterProvider::GetParameter(std::string_view name) const {
    const auto* found = parameterCache_.find(name);
    return found ? *found : nullptr;
}

orvik::Task<bool> ZROrvikParameterProvider::UpdateParameters(std::optional<std::vector<OrvikParameter<>>> parameters) {
    if (!parameters) co_return false;
    bool changed = false;
    for (const OrvikParameter<>& wire : *parameters) {
        if (wire.name.empty()) {
            throw std::invalid_argument(
                "ZROrvikParameterProvider::UpdateParameters: a wire parameter has no name (value type " +
                ZRValueTypeText(wire.valueType) + ")");
        }
        if (const auto* cached = parameterCache_.find(wire.name)) {
            // Holds its own reference across the await, so the parameter stays alive even if the
            // map changes meanwhile.
            const std::shared_ptr<IOrvikParameter> parameter = *cached;
            const bool updated = co_await parameter->Update(&wire);
            changed = updated || changed;
        } else {
            // When this gives null the name stays out of the cache, so the next wire parameter of
            // that name is deconstructed afresh.
            std::shared_ptr<IOrvikParameter> created = co_await wire.Deconstruction();
            if (created) parameterCache_.set(wire.name, std::move(created));
            changed = true;
        }
    }
    co_return changed;
}

orvik::Task<std::shared_ptr<ZRLayerParameters>> ZROrvikParameterProvider::ReInterpolationParametersIfNeeded(
    double time, double duration) {
    using Result = orvik::Task<std::shared_ptr<ZRLayerParameters>>;
    // This is a plain function, not a coroutine, so an exception has to be put into the task by
    // hand; otherwise it would leave the call itself.
    try {
        auto set = std::make_shared<ZRLayerParameters>(PARAMETER_DEFAULT_CAPACITY);
        for (const auto& [name, parameter] : parameterCache_) {
            // Add cannot meet a duplicate here, since names in the cache are unique.
            set->Add(name, parameter->ReInterpolationIfNeeded(time, duration));
        }
        return Result::FromResult(std::move(set));
    } catch (...) {
        return Result::FromException(std::current_exception());
    }
}

void ZROrvikParameterProvider::Cleanup() {
    // The copied references keep the parameters alive after the map is cleared, so each one is
    // cleaned while the provider is already empty.
    const std::vector<std::shared_ptr<IOrvikParameter>> parameters = AllParameter();
    parameterCache_.clear();
    for (const auto& parameter : parameters) parameter->Cleanup();
}
