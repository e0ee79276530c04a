#include <cstdio>

int main() {
    std::puts("balltower: the engine is not built yet");
    return 0;
}
