#include "platform/app/StopSignals.hpp"

#include <csignal>

namespace bc {
namespace {
volatile std::sig_atomic_t g_signal = 0;

void onSignal(int s) {
    g_signal = s;
}
}  // namespace

void catchStopSignals() {
    g_signal = 0;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // The default comes back after the first: a run that does not stop can still be ended.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int stopSignal() {
    return g_signal;
}

const char* stopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace bc
