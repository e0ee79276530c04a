// The data service in small, on 127.0.0.1 at a port the system picks, for trying the client by
// hand. It prints the base address and serves until it is interrupted.
#include <csignal>
#include <cstdio>
#include <thread>

#include "tests/support/TestDataService.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int /*signal*/) {
    g_stop = 1;
}

}  // namespace

int main() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    testing_support::TestDataService service(1000000);
    service.Start();
    std::printf("data service at %s\n", service.BaseUrl().c_str());
    std::fflush(stdout);
    while (g_stop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    service.Stop();
    return 0;
}
