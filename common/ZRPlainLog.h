#pragma once
// Plain logs: texts the engine forms about its traffic with the host (messages received, host
// answers, render events). They go to ZRLogger (which prints nothing but errors) and to one
// optional observer that a test or diagnostics tool installs; the observer runs on the logging
// thread. ZRMessageHandler::PlainLog and SetPlainLogObserver are the host-side names of these.
#include <functional>
#include <string>

namespace ZRPlainLog {

using Observer = std::function<void(const std::string&)>;
// Replaces the observer (none removes it). Any thread.
void SetObserver(Observer observer);
// Logs the text and hands it to the observer, if any. Any thread.
void Log(const std::string& text);

}  // namespace ZRPlainLog
