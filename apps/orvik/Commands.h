#pragma once
// The two commands of the orvik host, as functions over an engine driver and output streams.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "apps/orvik/CliOptions.h"
#include "apps/orvik/EngineDriver.h"
#include "platform/host/RecordingHost.h"

namespace orvik::cli {

// Exit codes: 0 done, 1 failure (file unreadable, engine failed to start or to answer in time,
// a frame failed), 2 bad arguments, kExitEngineErrors (render --strict only) every frame was written
// but the engine reported errors.

int RunMessages(const MessagesOptions& options, EngineDriver& driver, std::ostream& out, std::ostream& err);
int RunRender(const RenderOptions& options, EngineDriver& driver, std::ostream& out, std::ostream& err);

// Parses and runs a whole command line (the arguments after the program name).
int RunCommandLine(const std::vector<std::string>& args, EngineDriver& driver, std::ostream& out,
                   std::ostream& err);

// "[#####     ] 12/40 frames" with a bar of `width` cells.
std::string ProgressBar(std::size_t done, std::size_t total, std::size_t width = 30);

// One compact JSON line for a recorded host event: {"event":kind, ...arguments}.
std::string EventJsonLine(const host::HostEvent& event);

}  // namespace orvik::cli
