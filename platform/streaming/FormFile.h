// Form files on disk: the text of ReadComponent / WriteComponent in a file.
//
// Reading throws EFileError when the file cannot be read and EReadError
// (with "<path>: " before the line) for a broken form. Writing goes to a
// temporary file beside the target that replaces it only when complete and
// read back (it must hold the text and parse), so a failed write leaves the
// old file as it was.
#pragma once

#include "platform/base/Component.h"

#include <memory>
#include <string>

namespace lumora {

/// Reads the form file at Path into the existing Root (see ReadComponent); throws EFileError or
/// EReadError.
void ReadComponentFile(const std::string& Path, TComponent& Root);
/// Reads the form file at Path, creating its root from the class name; the caller owns the result.
std::unique_ptr<TComponent> ReadNewComponentFile(const std::string& Path);
/// Writes Root and what it owns to the file at Path, replacing it only when the new text is
/// complete.
void WriteComponentFile(TComponent& Root, const std::string& Path);

} // namespace lumora
