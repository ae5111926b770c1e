#include <cairo.h>
#include <fcntl.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "gfx/image_file.h"
#include "gfx/image_lookup.h"
#include "scratch_dir.h"

namespace hostcad::gfx {
namespace {

TEST(ImageFileCandidates, LooksAsWrittenThenBesideTheDrawingThenRelativeToIt) {
  struct Case {
    const char* written;
    const char* drawing;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"/pictures/site.png", "/work/plans/a.dxf", {"/pictures/site.png", "/work/plans/site.png"}},
      {"site.png", "/work/plans/a.dxf", {"/work/plans/site.png"}},
      {"img/site.png", "/work/plans/a.dxf", {"/work/plans/img/site.png", "/work/plans/site.png"}},
      // Windows paths: a drive's path gives its file name; a relative one its folders too.
      {"C:\\Pictures\\site.png", "/work/plans/a.dxf", {"/work/plans/site.png"}},
      {"..\\img\\site.png",
       "/work/plans/a.dxf",
       {"/work/plans/..\\img\\site.png", "/work/plans/site.png", "/work/plans/../img/site.png"}},
      {"\\\\server\\share\\site.jpg",
       "/work/plans/a.dxf",
       {"/work/plans/\\\\server\\share\\site.jpg", "/work/plans/site.jpg"}},
      // A drawing never saved looks in the current folder.
      {"site.png", "", {"./site.png"}},
      {"/site.png", "/a.dxf", {"/site.png"}},
      // Nothing to look for.
      {"", "/work/plans/a.dxf", {}},
      {"C:\\", "/work/plans/a.dxf", {}},
      {"..", "/work/plans/a.dxf", {"/work/plans/.."}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(imageFileCandidates(c.written, c.drawing), c.expected) << c.written << " from " << c.drawing;
  EXPECT_TRUE(imageFileCandidates(std::string_view("a\0b.png", 7), "/work/a.dxf").empty());
}

TEST(ImageFileCandidates, AFileNameFromWindowsFindsTheFileInAnyLetterCase) {
  ScratchDir dir;
  const std::string d = dir.str();
  for (const char* name : {"Site.PNG", "site.png", "other.png"}) std::ofstream(d + "/" + name) << "x";
  const std::string drawing = d + "/plan.dxf";
  EXPECT_EQ(imageFileInAnyCase("C:\\Pictures\\SITE.png", drawing), d + "/Site.PNG");
  EXPECT_EQ(imageFileInAnyCase("OTHER.PNG", drawing), d + "/other.png");
  EXPECT_EQ(imageFileInAnyCase("missing.png", drawing), "");
  EXPECT_EQ(imageFileInAnyCase("..", drawing), "");
  EXPECT_EQ(imageFileInAnyCase("site.png", d + "/no folder/plan.dxf"), "");
}

std::string writePng(const std::string& path, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Opaque red on the left half, half-transparent blue on the right.
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 0, 0, width / 2.0, height);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
  cairo_rectangle(cr, width / 2.0, 0, width / 2.0, height);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  return path;
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string chunk(const char* type, const std::string& data) {
  auto big = [](std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
  };
  std::string body = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return big(static_cast<std::uint32_t>(data.size())) + body + big(static_cast<std::uint32_t>(crc));
}

// A well-formed PNG that claims a size of width by height pixels and holds a few rows of data.
std::string claimedPng(std::uint32_t width, std::uint32_t height) {
  auto big = [](std::uint32_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
  };
  std::string header = big(width) + big(height) + std::string{8, 2, 0, 0, 0};
  std::string raw(4096, '\0');
  std::vector<Bytef> packed(compressBound(raw.size()));
  uLongf size = packed.size();
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", std::string(reinterpret_cast<char*>(packed.data()), size)) + chunk("IEND", "");
}

TEST(ImageFile, ReadsPngAndJpegAsPremultipliedPixels) {
  ScratchDir dir;
  ImageRead png = readImageFile(writePng(dir.str() + "/half.png", 8, 4));
  ASSERT_TRUE(png.file) << png.reason;
  EXPECT_EQ(png.file->mimeType, "image/png");
  EXPECT_EQ(png.file->width, 8);
  EXPECT_EQ(png.file->height, 4);
  ASSERT_EQ(png.file->pixels.size(), 32u);
  EXPECT_EQ(png.file->pixels[0], 0xffff0000u);
  // Half-transparent blue, premultiplied: alpha and blue about 128.
  std::uint32_t blue = png.file->pixels[7];
  EXPECT_NEAR(static_cast<int>(blue >> 24), 128, 2);
  EXPECT_NEAR(static_cast<int>(blue & 0xff), 128, 2);
  EXPECT_EQ((blue >> 8) & 0xffff, 0u);
  // The same unchanged file while the first reading is held is the same reading.
  EXPECT_EQ(readImageFile(dir.str() + "/half.png").file, png.file);

  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
  gdk_pixbuf_fill(pixbuf, 0x00ff00ff);
  std::string jpegPath = dir.str() + "/green.jpg";
  ASSERT_TRUE(gdk_pixbuf_save(pixbuf, jpegPath.c_str(), "jpeg", nullptr, "quality", "95", nullptr));
  g_object_unref(pixbuf);
  ImageRead jpeg = readImageFile(jpegPath);
  ASSERT_TRUE(jpeg.file) << jpeg.reason;
  EXPECT_EQ(jpeg.file->mimeType, "image/jpeg");
  EXPECT_EQ(jpeg.file->width, 16);
  std::uint32_t green = jpeg.file->pixels[3 * 16 + 5];
  EXPECT_EQ(green >> 24, 0xffu);
  EXPECT_GT((green >> 8) & 0xff, 240u);
  EXPECT_LT((green >> 16) & 0xff, 16u);
}

TEST(ImageFile, RefusesWhatIsNotAPictureFileWithAReasonAndNeverWaits) {
  ScratchDir dir;
  const std::string d = dir.str();
  ASSERT_EQ(mkfifo((d + "/pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((d + "/folder.png").c_str(), 0700), 0);
  writeBytes(d + "/text.png", "hello, not a picture\n");
  std::string whole = [&] {
    writePng(d + "/whole.png", 64, 64);
    std::ifstream in(d + "/whole.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The signature and the header, and no picture data.
  writeBytes(d + "/cut.png", whole.substr(0, 33));
  writeBytes(d + "/huge.png", claimedPng(100000, 100000));
  writeBytes(d + "/zero.png", claimedPng(0, 10));
  writeBytes(d + "/cut.jpg", "\xff\xd8\xff\xe0\x00\x10JFIF");
  {
    int fd = open((d + "/big.png").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kImageFileLimitBytes) + 1), 0);
    close(fd);
  }
  ASSERT_EQ(symlink((d + "/pipe.png").c_str(), (d + "/link.png").c_str()), 0);

  struct Case {
    std::string path;
    bool found;
    std::string reason;  // a part of it
  };
  const Case cases[] = {
      {d + "/missing.png", false, "No such file"},
      {d + "/text.png/inside.png", false, "Not a directory"},
      {d + "/pipe.png", true, "not a plain file"},
      {d + "/link.png", true, "not a plain file"},
      {d + "/folder.png", true, "not a plain file"},
      {"/dev/zero", true, "not a plain file"},
      {d + "/text.png", true, "not a PNG or JPEG picture"},
      {d + "/big.png", true, "larger than 64 MiB"},
      {d + "/huge.png", true, "more than 40 million pixels"},
      {d + "/zero.png", true, ""},
      {d + "/cut.png", true, ""},
      {d + "/cut.jpg", true, ""},
  };
  for (const Case& c : cases) {
    ImageRead read = readImageFile(c.path);
    EXPECT_FALSE(read.file) << c.path;
    EXPECT_EQ(read.found, c.found) << c.path;
    EXPECT_FALSE(read.reason.empty()) << c.path;
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.path << ": " << read.reason;
  }
  EXPECT_EQ(whole, [&] {
    std::ifstream in(d + "/whole.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }()) << "a file read is left as it was";
}

}  // namespace
}  // namespace hostcad::gfx
