// Writes the icons of both programs and of the archive file type as PNG files in the
// folder layout of the hicolor icon theme, ready to be installed.
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdio>
#include <string>

#include "resources/AppIcons.h"

namespace {

struct IconFile {
    resources::AppIcon icon;
    const char* context;  // the theme's folder for the kind of icon
    std::string name;
};

bool WriteIcon(const wxString& themeFolder, const IconFile& file, int size) {
    const wxString folder = wxString::Format("%s/%dx%d/%s", themeFolder, size, size, file.context);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", folder.utf8_str().data());
        return false;
    }
    const wxString path = folder + "/" + file.name + ".png";
    const wxImage image = resources::AppIconImage(file.icon, size);
    if (!image.IsOk() || !image.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "Cannot write the icon %s\n", path.utf8_str().data());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s THEME_FOLDER GAME_ICON EDITOR_ICON ARCHIVE_ICON\n",
                     argv[0]);
        return 2;
    }
    wxImage::AddHandler(new wxPNGHandler);
    const IconFile files[] = {
        {resources::AppIcon::Game, "apps", argv[2]},
        {resources::AppIcon::Editor, "apps", argv[3]},
        {resources::AppIcon::Archive, "mimetypes", argv[4]},
    };
    bool written = true;
    for (const IconFile& file : files) {
        for (const int size : resources::kAppIconSizes) {
            written = WriteIcon(wxString::FromUTF8(argv[1]), file, size) && written;
        }
    }
    wxImage::CleanUpHandlers();
    return written ? 0 : 1;
}
