// Writes the icons of both programs and of the archive file type: as PNG files in the
// folder layout of the hicolor icon theme, ready to be installed on Linux, or with --ico
// as one Windows icon file each, holding every size, for the programs' resources.
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A Windows icon file: a directory of every size, each image stored as PNG, which
// Windows reads since Vista and which keeps the alpha channel as it is.
bool WriteIco(const wxString& folder, const IconFile& file) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : resources::kAppIconSizes) {
        wxMemoryOutputStream png;
        const wxImage image = resources::AppIconImage(file.icon, size);
        if (!image.IsOk() || !image.SaveFile(png, wxBITMAP_TYPE_PNG)) {
            return false;
        }
        std::vector<std::uint8_t> bytes(png.GetSize());
        png.CopyTo(bytes.data(), bytes.size());
        images.push_back(std::move(bytes));
    }
    constexpr std::uint32_t kHeaderSize = 6;
    constexpr std::uint32_t kEntrySize = 16;
    std::vector<std::uint8_t> out;
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);  // an icon, not a cursor
    PutLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    auto offset = static_cast<std::uint32_t>(kHeaderSize + kEntrySize * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = resources::kAppIconSizes[i];
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));  // 0 means 256
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        PutLittleEndian(out, 0, 2);   // no palette, reserved
        PutLittleEndian(out, 1, 2);   // planes
        PutLittleEndian(out, 32, 2);  // bits per pixel
        PutLittleEndian(out, static_cast<std::uint32_t>(images[i].size()), 4);
        PutLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    const wxString path = folder + "/" + file.name + ".ico";
    std::FILE* stream = std::fopen(path.utf8_str().data(), "wb");
    bool written = stream && std::fwrite(out.data(), 1, out.size(), stream) == out.size();
    if (stream && std::fclose(stream) != 0) {
        written = false;
    }
    if (!written) {
        std::fprintf(stderr, "Cannot write the icon %s\n", path.utf8_str().data());
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    const bool ico = argc == 6 && std::string(argv[1]) == "--ico";
    if (argc != 5 && !ico) {
        std::fprintf(stderr, "usage: %s [--ico] FOLDER GAME_ICON EDITOR_ICON ARCHIVE_ICON\n",
                     argv[0]);
        return 2;
    }
    char** names = argv + (ico ? 2 : 1);
    wxImage::AddHandler(new wxPNGHandler);
    const IconFile files[] = {
        {resources::AppIcon::Game, "apps", names[1]},
        {resources::AppIcon::Editor, "apps", names[2]},
        {resources::AppIcon::Archive, "mimetypes", names[3]},
    };
    const wxString folder = wxString::FromUTF8(names[0]);
    bool written = true;
    for (const IconFile& file : files) {
        if (ico) {
            written = WriteIco(folder, file) && written;
            continue;
        }
        for (const int size : resources::kAppIconSizes) {
            written = WriteIcon(folder, file, size) && written;
        }
    }
    wxImage::CleanUpHandlers();
    return written ? 0 : 1;
}
