#pragma once
// ZROrvikParameterProvider: the parameter cache of one render layer, a map from parameter name to
// typed keyframed parameter, enumerated in the order names were first added.
//
// The layer factory creates one provider per loaded layer and fills it from the layer's wire
// parameters (UpdateParameters); the frame preload updates it from each newer entity and asks it
// for the layer's evaluated parameter set at a time (ReInterpolationParametersIfNeeded); layers and
// editor queries read single parameters from it. Entries are never removed one by one; Cleanup
// empties the provider, which may then be filled again.
//
// Main thread only. The asynchronous operations are coroutines over `this`: keep the provider
// alive until their tasks complete (they complete at once with the engine's parameters).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Task.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrderedNameMap.h"

class ZROrvikParameterProvider {
public:
    using Map = ZROrderedNameMap<std::shared_ptr<IOrvikParameter>>;

    // Initial capacity of every parameter set the provider makes; no limit on the parameters held.
    static constexpr std::size_t PARAMETER_DEFAULT_CAPACITY = 10;

    ZROrvikParameterProvider() = default;
    ZROrvikParameterProvider(const ZROrvikParameterProvider&) = delete;
    ZROrvikParameterProvider& operator=(const ZROrvikParameterProvider&) = delete;

    // The cached parameters in map order.
    std::vector<std::shared_ptr<IOrvikParameter>> AllParameter() const;
    // The parameter of that name, or null.
    std::shared_ptr<IOrvikParameter> GetParameter(std::string_view name) const;
    // The parameter of that name when it is an OrvikParameter<T> of exactly that T, else null (no log).
    template <class T>
    std::shared_ptr<OrvikParameter<T>> GetParameter(std::string_view name) const {
        return std::dynamic_pointer_cast<OrvikParameter<T>>(GetParameter(name));
    }

    // Takes the wire parameters in order: a cached name is updated, a new name is deconstructed
    // into a typed parameter and added when that succeeds. The result tells whether anything
    // changed; a new name counts as a change even when its deconstruction failed (and was logged).
    // None or an empty list gives false. A failing update of a cached parameter (a text that does
    // not parse) faults the task; the parameters before it stay updated, the later ones are not
    // visited. A wire parameter without a name faults the task with std::invalid_argument.
    orvik::Task<bool> UpdateParameters(std::optional<std::vector<OrvikParameter<>>> parameters);

    // Every cached parameter evaluated at the time, in map order, as a new parameter set whose
    // frame context is left for the caller to fill. Completes at once.
    orvik::Task<std::shared_ptr<ZRLayerParameters>> ReInterpolationParametersIfNeeded(double time, double duration);

    // Empties the map, then cleans every parameter it held in map order.
    void Cleanup();

    std::size_t Count() const noexcept { return parameterCache_.size(); }
    // The (name, parameter) pairs in map order.
    Map::const_iterator begin() const noexcept { return parameterCache_.begin(); }
    Map::const_iterator end() const noexcept { return parameterCache_.end(); }

private:
    Map parameterCache_;
};
