#pragma once

namespace bc {

// Ctrl+C (SIGINT) and SIGTERM end the run after the frame that is running, so its outputs and
// summary line are still written. A second signal ends the process at once, as usual.
void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();
const char* stopSignalName(int signal);

}  // namespace bc
