// Pieces the fuzz targets share: a fresh folder of their own that is removed
// again, the input as text, and a stop that names the broken rule (libFuzzer
// keeps the input that reached it).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace lumora::fuzz {

class TFuzzFolder {
public:
  TFuzzFolder() {
    static int counter = 0;
    FPath = std::filesystem::temp_directory_path() /
            ("lumora-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(FPath);
  }
  ~TFuzzFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  TFuzzFolder(const TFuzzFolder&) = delete;
  TFuzzFolder& operator=(const TFuzzFolder&) = delete;

  // Writes Bytes into the file Name of the folder and gives its path.
  std::string Write(const std::string& Name, std::string_view Bytes) const {
    const std::string path = (FPath / Name).string();
    std::ofstream(path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
    return path;
  }
  const std::filesystem::path& Path() const { return FPath; }

private:
  std::filesystem::path FPath;
};

inline std::string_view InputText(const uint8_t* Data, size_t Size) {
  return {reinterpret_cast<const char*>(Data), Size};
}

[[noreturn]] inline void FuzzFailure(const std::string& Rule) {
  std::fprintf(stderr, "broken rule: %s\n", Rule.c_str());
  std::abort();
}

} // namespace lumora::fuzz
