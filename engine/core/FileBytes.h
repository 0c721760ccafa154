// ReadFileBytes: a whole file read in one go, for the loaders of the data files (JSON, PNG).
#pragma once

#include <string>

namespace engine {

enum class FileReadStatus { Read, IsDirectory, CannotOpen, CannotRead };

// Reads the file at `path` into `bytes`, which is empty unless the status is Read.
FileReadStatus ReadFileBytes(const std::string& path, std::string& bytes);

}  // namespace engine
