#include "platform/streaming/FormFile.h"

#include "platform/base/Exception.h"
#include "platform/streaming/FormParser.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace lumora {

namespace {

std::string LoadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) throw EFileError("Cannot open file \"" + Path + "\": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw EFileError("Cannot read file \"" + Path + "\"");
  return text.str();
}

// Runs Read and puts the file's name before a form error's message.
template <class F>
auto WithPath(const std::string& Path, F&& Read) {
  try {
    return Read();
  } catch (const EReadError& e) {
    throw EReadError(Path + ": " + e.what());
  }
}

// Reads the new file back before it replaces the old one: it must hold what
// was written and parse, so that saving never swaps a good form file for one
// that cannot be read.
void CheckWrittenFile(const std::string& Temporary, const std::string& Text) {
  try {
    std::string written = LoadText(Temporary);
    if (written != Text)
      throw EFileError("File \"" + Temporary + "\" does not hold what was written");
    WithPath(Temporary, [&] { ParseForm(written); });
  } catch (...) {
    std::remove(Temporary.c_str());
    throw;
  }
}

} // namespace

void ReadComponentFile(const std::string& Path, TComponent& Root) {
  std::string text = LoadText(Path);
  WithPath(Path, [&] { ReadComponent(text, Root); });
}

std::unique_ptr<TComponent> ReadNewComponentFile(const std::string& Path) {
  std::string text = LoadText(Path);
  return WithPath(Path, [&] { return ReadNewComponent(text); });
}

void WriteComponentFile(TComponent& Root, const std::string& Path) {
  std::string text = WriteComponent(Root);
  std::string temporary = Path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw EFileError("Cannot create file \"" + temporary + "\": " + std::strerror(errno));
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      throw EFileError("Cannot write file \"" + temporary + "\"");
    }
  }
  CheckWrittenFile(temporary, text);
  if (std::rename(temporary.c_str(), Path.c_str()) != 0) {
    int error = errno;
    std::remove(temporary.c_str());
    throw EFileError("Cannot replace file \"" + Path + "\": " + std::strerror(error));
  }
}

} // namespace lumora
