// Writes the demo archive to the file named on the command line (resources/demo.sgc is
// its stored output; the target vexmire_update_demo rewrites it).
#include <cstdio>
#include <string>

#include "leveldata/Archive.h"
#include "resources/DemoArchive.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <archive.sgc>\n", argv[0]);
        return 2;
    }
    std::string error;
    const auto archive = resources::MakeDemoArchive(error);
    if (!archive || !leveldata::WriteArchive(argv[1], *archive, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
