// The engine's shared library. Its exported C entry points are defined in the engine's folder
// libraries, all of whose objects it holds: the message entry OnOrvikEngineMessageReceived and the
// boot API (OrvikEngineBootC, OrvikEngineRunFrame, OrvikEngineShutdownC, OrvikEngineIsBootedC;
// host/orvik_engine_c_api.h) in host/, the host callback registration OrvikRegisterHostCallbacks
// in platform/host/. This translation unit only anchors the library.
#include "host/orvik_engine_c_api.h"
