#pragma once

#include <sys/types.h>

#include "leveldata/FileLayer.h"

namespace leveldata {

// The kind of a file that is not an ordinary file, from its stat mode.
FileKind KindOfMode(mode_t mode);

}  // namespace leveldata
