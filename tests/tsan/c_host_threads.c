/*
 * A C host that enters messages from eight threads at once, for ThreadSanitizer
 * (ORVIK_BUILD_TSAN=ON, tests/tsan/CMakeLists.txt).
 *
 * The host registers its callbacks, boots the engine on the main thread and runs frames until the
 * engine hands over its message entry. Eight threads then each enter kPerThread messages through
 * the exported entry, every one with its own completion token "<thread>:<n>", while the main
 * thread keeps running frames. Every message must complete exactly once, each thread's messages in
 * the order that thread entered them, and the engine must report no error. Exit status 0 when so.
 */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "host/orvik_engine_c_api.h"

enum { kThreads = 8, kPerThread = 1000 };

static pthread_mutex_t g_mutex = PTHREAD_MUTEX_INITIALIZER;
static OrvikZRMessageEntry g_entry;
static int g_next[kThreads];  /* the next number expected from each thread */
static int g_completions;
static int g_faults;
static int g_errors;

static void OnInitialized(void* user) { (void)user; }

/* The start-up sequence hands the engine's native helpers to the host: taken and not used. */
static void TakeCurveHelpers(void* user, OrvikCalCurveValueByTimeFunc a, OrvikCombineCurveFunc b,
                             OrvikConvertPointsToCurveFunc c, OrvikCreateBounceCurveFunc d) {
    (void)user, (void)a, (void)b, (void)c, (void)d;
}
static void TakeCubeHelper(void* user, OrvikConvertCubeToLocalLut64Func f) { (void)user, (void)f; }
static void TakeBridgeTextures(void* user, OrvikCreateBridgeTextureFunc f) { (void)user, (void)f; }

static void RenderEvent(int32_t eventId) { (void)eventId; }
static OrvikRenderEventFunc GetRenderEvent(void* user) {
    (void)user;
    return RenderEvent;
}

static void OnEntry(void* user, OrvikZRMessageEntry entry) {
    (void)user;
    pthread_mutex_lock(&g_mutex);
    g_entry = entry;
    pthread_mutex_unlock(&g_mutex);
}

static void OnCompleted(void* user, const char* completed, const char* result, int32_t hasException) {
    (void)user;
    int thread = -1, n = -1;
    pthread_mutex_lock(&g_mutex);
    ++g_completions;
    if (!completed || sscanf(completed, "%d:%d", &thread, &n) != 2 || thread < 0 || thread >= kThreads ||
        hasException || n != g_next[thread]) {
        if (g_faults++ < 10)
            fprintf(stderr, "c_host_threads: unexpected completion %s (exception %d): %s\n",
                    completed ? completed : "(null)", (int)hasException, result ? result : "(null)");
    } else {
        ++g_next[thread];
    }
    pthread_mutex_unlock(&g_mutex);
}

static void OnError(void* user, const char* text) {
    (void)user;
    pthread_mutex_lock(&g_mutex);
    if (g_errors++ < 10) fprintf(stderr, "c_host_threads: engine error: %s\n", text ? text : "(null)");
    pthread_mutex_unlock(&g_mutex);
}

static void* Sender(void* arg) {
    const int thread = (int)(size_t)arg;
    char text[320];
    for (int n = 0; n < kPerThread; ++n) {
        /* A message without arguments, and one whose arguments the engine reads and answers from. */
        if (n % 2 == 0)
            snprintf(text, sizeof text, "{\"method\":\"UpdateEffectVersion\",\"completed\":\"%d:%d\"}", thread, n);
        else
            snprintf(text, sizeof text,
                     "{\"method\":\"CreateBounceCurveFunc\",\"args\":\"{\\\"mode\\\":\\\"bounce\\\",\\\"startX\\\":0,"
                     "\\\"startY\\\":0,\\\"endX\\\":1,\\\"endY\\\":1,\\\"a\\\":0.5,\\\"b\\\":2,\\\"smooth\\\":4,"
                     "\\\"clamp\\\":true}\",\"completed\":\"%d:%d\"}",
                     thread, n);
        OnOrvikEngineMessageReceived(text);
    }
    return NULL;
}

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static int Completions(void) {
    pthread_mutex_lock(&g_mutex);
    const int n = g_completions;
    pthread_mutex_unlock(&g_mutex);
    return n;
}

int main(void) {
    OrvikHostCallbacks callbacks;
    memset(&callbacks, 0, sizeof callbacks);
    callbacks.onEngineInitialized = OnInitialized;
    callbacks.GetRenderEventFunc = GetRenderEvent;
    callbacks.ZRAnimationNativeHelperFunc = TakeCurveHelpers;
    callbacks.ZRCubeFileHelperFunc = TakeCubeHelper;
    callbacks.ZRBridgeTextureManagerInit = TakeBridgeTextures;
    callbacks.onMethodCompleted = OnCompleted;
    callbacks.onEngineError = OnError;
    callbacks.OnZRMessageHandlerInitialized = OnEntry;
    if (OrvikRegisterHostCallbacks(&callbacks) != 0) {
        fprintf(stderr, "c_host_threads: the callbacks were refused\n");
        return 1;
    }
    char error[512] = "";
    OrvikEngineBootOptionsC options = {NULL, NULL, 64, 64};
    if (OrvikEngineBootC(&options, error, (int32_t)sizeof error) != 0) {
        fprintf(stderr, "c_host_threads: boot failed: %s\n", error);
        return 1;
    }
    for (int frame = 0; frame < 10; ++frame) {
        pthread_mutex_lock(&g_mutex);
        const int ready = g_entry != NULL;
        pthread_mutex_unlock(&g_mutex);
        if (ready) break;
        OrvikEngineRunFrame();
    }
    if (!g_entry) {
        fprintf(stderr, "c_host_threads: the engine did not hand over its message entry\n");
        return 1;
    }

    pthread_t threads[kThreads];
    for (int i = 0; i < kThreads; ++i) pthread_create(&threads[i], NULL, Sender, (void*)(size_t)i);
    const double deadline = Now() + 120.0;
    while (Completions() < kThreads * kPerThread && Now() < deadline) OrvikEngineRunFrame();
    for (int i = 0; i < kThreads; ++i) pthread_join(threads[i], NULL);
    /* A few frames more: a second completion of any message shows here. */
    for (int frame = 0; frame < 5; ++frame) OrvikEngineRunFrame();
    OrvikEngineShutdownC();

    int ok = g_completions == kThreads * kPerThread && g_faults == 0 && g_errors == 0;
    for (int i = 0; i < kThreads; ++i) ok = ok && g_next[i] == kPerThread;
    printf("c_host_threads: %d of %d completions, %d out of order or unexpected, %d engine errors\n", g_completions,
           kThreads * kPerThread, g_faults, g_errors);
    return ok ? 0 : 1;
}
