#pragma once
// The base of the engine's event-argument classes: an event hands its listeners one object
// derived from it. It carries nothing itself.

namespace orvik {

class EventArgs {
public:
    EventArgs() = default;
    EventArgs(const EventArgs&) = default;
    EventArgs& operator=(const EventArgs&) = default;
    virtual ~EventArgs() = default;
};

}  // namespace orvik
