#pragma once
// Read system calls this process has made so far (all threads), from /proc/self/io; -1 without it.
// Reading the count is itself a read: callers subtract what one reading costs.
#include <fstream>
#include <string>

inline long readCalls() {
    std::ifstream in("/proc/self/io");
    std::string key;
    long value = 0;
    while (in >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}
