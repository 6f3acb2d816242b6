#pragma once

#include <fstream>
#include <string>

// What Linux tells in /proc of a program that a test started.
namespace testsupport {

// Whether the process ignores the signal, from the SigIgn mask of /proc/PID/status.
inline bool IgnoresSignal(long pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigIgn:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

}  // namespace testsupport
