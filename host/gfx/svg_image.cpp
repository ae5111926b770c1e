#include <cmath>

#include "gfx/image_file.h"
#include "gfx/svg_canvas.h"

namespace hostcad::gfx {

namespace {

void base64(std::string& out, const std::string& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.reserve(out.size() + (bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]),
         c = static_cast<unsigned char>(bytes[i + 2]);
    out += digits[a >> 2];
    out += digits[(a & 3) << 4 | b >> 4];
    out += digits[(b & 15) << 2 | c >> 6];
    out += digits[c & 63];
  }
  if (i < bytes.size()) {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    out += digits[a >> 2];
    out += digits[(a & 3) << 4 | b >> 4];
    out += i + 1 < bytes.size() ? digits[(b & 15) << 2] : '=';
    out += '=';
  }
}

}  // namespace

void SvgCanvas::image(const ImageRun& run) {
  const ImageFile& file = run.file;
  if (file.width <= 0 || file.height <= 0 || run.clip.size() < 3 || file.bytes.empty()) return;
  double det = run.across.x * run.down.y - run.across.y * run.down.x;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
  std::string id = "image-clip-" + std::to_string(++clipPaths_);
  out_ += "<clipPath id=\"" + id + "\"><path clip-rule=\"" + (run.clipInverted ? "evenodd" : "nonzero") + "\" d=\"";
  auto polygon = [this](std::span<const AcGePoint2d> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      out_ += i == 0 ? "M" : " L";
      point(points[i]);
    }
    out_ += " Z";
  };
  if (run.clipInverted) {
    const AcGePoint2d corners[] = {run.origin, run.origin + run.across * file.width,
                                   run.origin + run.across * file.width + run.down * file.height,
                                   run.origin + run.down * file.height};
    polygon(corners);
    out_ += ' ';
  }
  polygon(run.clip);
  out_ += "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">";
  // The image element's own unit square is one file pixel; the matrix places it.
  auto placed = [&] {
    out_ += "width=\"" + std::to_string(file.width) + "\" height=\"" + std::to_string(file.height) +
            "\" transform=\"matrix(";
    const double entries[] = {run.across.x, run.across.y, run.down.x, run.down.y, run.origin.x, run.origin.y};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
      if (i > 0) out_ += ' ';
      number(entries[i], 6);
    }
    out_ += ")\"";
  };
  // The sheet first, so that nothing under the picture shows through its clear pixels.
  if (run.opaque) {
    out_ += "<rect ";
    placed();
    out_ += " fill=\"" + hex(kSheetColor) + "\"/>";
  }
  out_ += "<image preserveAspectRatio=\"none\" ";
  placed();
  if (run.opacity < 1.0) {
    out_ += " opacity=\"";
    number(std::max(0.0, run.opacity));
    out_ += '"';
  }
  out_ += " xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"data:" + file.mimeType + ";base64,";
  base64(out_, file.bytes);
  out_ += "\"/></g>\n";
}

}  // namespace hostcad::gfx
