// PNG files: a round trip keeps every pixel; missing and broken files give
// an error that names the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Png.h"

namespace lumora::test {

namespace {

// Builds the name only and creates nothing on disk. A name with a slash, such as
// "no-such-dir/out.png", therefore points into a folder that does not exist.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("lumora-gfx-" + name)).string();
}

// Passes only if f throws EFileError with the path in single quotes in its text. An exception of
// another type is not caught here and fails the calling test.
void ExpectFileError(const std::function<void()>& f, const std::string& path) {
  try {
    f();
    ADD_FAILURE() << "no error for " << path;
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("'" + path + "'"), std::string::npos) << e.what();
  }
}

} // namespace

TEST(Png, RoundTripKeepsEveryPixel) {
  TBitmap bitmap(37, 23);
  // 7919 and 104729 are primes larger than the bitmap's sides, so no two pixels share a value. The
  // largest is 36 * 7919 + 22 * 104729 = 2589122, which the 24-bit mask leaves whole. A swapped,
  // shifted or mirrored row would show.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      bitmap.Surface().SetPixel(x, y, TPixel((x * 7919 + y * 104729) & 0xFFFFFF));
  const std::string path = TempPath("roundtrip.png");
  bitmap.SaveToPNG(path);
  TBitmap read;
  read.LoadFromPNG(path);
  EXPECT_EQ(read.Width(), 37);
  EXPECT_EQ(read.Height(), 23);
  EXPECT_EQ(read.Surface(), bitmap.Surface());
  std::filesystem::remove(path);
}

TEST(Png, MissingOrBrokenFilesNameTheFile) {
  const std::string missing = TempPath("does-not-exist.png");
  // A file left by an earlier run would spoil the case; removing one that is absent is no error.
  std::filesystem::remove(missing);
  TBitmap bitmap(4, 4);
  bitmap.Surface().SetPixel(1, 1, 0x123456);
  ExpectFileError([&] { bitmap.LoadFromPNG(missing); }, missing);

  const std::string broken = TempPath("broken.png");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. The PNG signature is correct, so the failure has to come from what
  // follows it.
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n this is not really an image";
  ExpectFileError([&] { bitmap.LoadFromPNG(broken); }, broken);
  std::filesystem::remove(broken);
  EXPECT_EQ(bitmap.Width(), 4); // a failed load changes nothing
  EXPECT_EQ(bitmap.Surface().Pixel(1, 1), 0x123456u);

  const std::string unwritable = TempPath("no-such-dir/out.png");
  ExpectFileError([&] { bitmap.SaveToPNG(unwritable); }, unwritable);
  // A surface without pixels cannot be saved either, and that error must also name the target
  // path.
  ExpectFileError([&] { SaveSurfaceToPNG(TSurface(), missing); }, missing);
}

} // namespace lumora::test
