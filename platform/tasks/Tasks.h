#pragma once
// Everything of the tasks layer in one include.
#include "platform/tasks/Awaitables.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/FrameScheduler.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"
#include "platform/tasks/WorkerPool.h"
