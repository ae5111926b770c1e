#include "gfx/png_file.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "scratch_dir.h"

namespace {

using hostcad::gfx::writePngFile;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

constexpr int kWidth = 40, kHeight = 30;

std::uint32_t pixel(cairo_surface_t* image, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t word;
  std::memcpy(&word, row + 4 * x, sizeof word);
  return word & 0xFFFFFFu;
}

// A picture with the given number of colours: pixel i (row by row) has colour i mod colours,
// each colour different in all three channels, and the unused fourth byte set to junk.
Surface picture(int colours) {
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
  unsigned char* data = cairo_image_surface_get_data(image.get());
  int stride = cairo_image_surface_get_stride(image.get());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t i = static_cast<std::uint32_t>((y * kWidth + x) % colours);
      std::uint32_t word = 0xA5000000u | (i * 7 % 256) << 16 | (255 - i % 256) << 8 | (i * 13 + i / 256) % 256;
      std::memcpy(data + y * stride + 4 * x, &word, sizeof word);
    }
  cairo_surface_mark_dirty(image.get());
  return image;
}

// The PNG colour type from the file's header: 2 for RGB, 3 for a palette.
int colourType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[26] = {};
  in.read(header, sizeof header);
  return in ? static_cast<unsigned char>(header[25]) : -1;
}

TEST(PngFile, EveryPixelReadsBackAsPaintedWithAPaletteWhereOneHoldsThem) {
  struct Case {
    int colours;
    int type;
  };
  // A sheet of one colour; a full palette; one colour too many for it; every pixel its own colour.
  for (Case c : {Case{1, 3}, Case{256, 3}, Case{257, 2}, Case{kWidth * kHeight, 2}}) {
    SCOPED_TRACE(c.colours);
    ScratchDir dir;
    std::string path = (dir.path() / "sheet.png").string();
    Surface painted = picture(c.colours);
    writePngFile(path, painted.get());
    EXPECT_EQ(colourType(path), c.type);
    Surface read(cairo_image_surface_create_from_png(path.c_str()));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read.get()), kWidth);
    ASSERT_EQ(cairo_image_surface_get_height(read.get()), kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differing += pixel(read.get(), x, y) != pixel(painted.get(), x, y);
    EXPECT_EQ(differing, 0);
  }
}

TEST(PngFile, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  ScratchDir dir;
  std::string path = (dir.path() / "missing" / "sheet.png").string();
  Surface painted = picture(2);
  try {
    writePngFile(path, painted.get());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
  }
}

TEST(PngFile, WhatStandsAtAPathThatCannotBeOpenedIsLeftAsItWas) {
  ScratchDir dir;
  std::filesystem::path taken = dir.path() / "sheet.png";
  std::filesystem::create_directory(taken);
  Surface painted = picture(2);
  EXPECT_THROW(writePngFile(taken.string(), painted.get()), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(taken));
}

TEST(PngFile, AnImageWithAlphaIsRefusedNotWrittenWrong) {
  ScratchDir dir;
  std::string path = (dir.path() / "sheet.png").string();
  Surface translucent(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
  EXPECT_THROW(writePngFile(path, translucent.get()), std::runtime_error);
}

}  // namespace
