// ReadFileBytes: sized by the file, read at once; streamed when the size cannot be told.
#include "engine/core/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

FileReadStatus ReadFileBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return FileReadStatus::IsDirectory;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return FileReadStatus::CannotOpen;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || !in) {
        // Not a file with a size (a pipe, a device): read to its end.
        in.clear();
        std::ostringstream all;
        all << in.rdbuf();
        bytes = std::move(all).str();
    } else {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        // A file that shrank since its size was taken holds what could be read.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        bytes.clear();
        return FileReadStatus::CannotRead;
    }
    return FileReadStatus::Read;
}

}  // namespace engine
