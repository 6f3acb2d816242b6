#pragma once

#include <sys/types.h>

#include <string>

#include "leveldata/FileLayer.h"

// What the POSIX files of the file layer share; its twin is WindowsFiles.h.
namespace leveldata {

// The kind of a file that is not an ordinary file, from its stat mode.
FileKind KindOfMode(mode_t mode);

// SaveFails with the system's description of errno value `code`.
bool SaveFails(std::string& error, const std::string& name, SaveStep step, int code);
// OpenFails and ReadFails with the system's description of errno value `code`.
bool OpenFails(std::string& error, const std::string& name, int code);
bool ReadFails(std::string& error, const std::string& name, int code);

// A descriptor, closed when the object goes away.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes the descriptor held and holds fd instead.
    void Reset(int fd = -1);
    // Closes the descriptor held, returning what close returned.
    int Close();

private:
    int fd_;
};

}  // namespace leveldata
