// How much the display pipeline costs: a drawing of 10,000 voice marks is regenerated (every
// mark's worldDraw into its display list) and rendered to SVG and to PNG, and the time is set
// against a loop that computes the same icons and emits the same primitives straight to the
// same canvases. Labels off (the default) and on. Rows: the whole pipeline (SVG, PNG); its
// regeneration alone (regen) and the settings reads within it (reads, one per mark, sharing
// one read transaction as the regeneration's do); the pipeline less those reads (SVG-r,
// PNG-r); rendering display lists already made (SVG*, PNG*).
//
//   gfx_marks [--marks N] [--runs N]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/rx_dictionary.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "gfx/cairo_canvas.h"
#include "gfx/picture.h"
#include "gfx/render.h"
#include "gfx/scene.h"
#include "gfx/svg_canvas.h"
#include "gfx/text_layout.h"
#include "shell/settings_store.h"

namespace {

using namespace hostcad::gfx;
using Clock = std::chrono::steady_clock;

constexpr double kRadius = 100.0;
constexpr double kSpacing = 300.0;

struct Mark {
  AcGePoint3d position;
};

std::vector<Mark> gridOf(int count) {
  int side = static_cast<int>(std::ceil(std::sqrt(count)));
  std::vector<Mark> marks;
  for (int i = 0; i < count; ++i) marks.push_back({{(i % side) * kSpacing, (i / side) * kSpacing, 0}});
  return marks;
}

bool fillModelSpace(AcDbDatabase& database, const std::vector<Mark>& marks) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId modelSpaceId;
  AcDbBlockTable::cast(object)->getAt(ACDB_MODEL_SPACE, modelSpaceId);
  object->close();
  if (acdbOpenAcDbObject(object, modelSpaceId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* modelSpace = AcDbBlockTableRecord::cast(object);
  for (const Mark& m : marks) {
    auto* mark = new PelloxVoice;
    mark->position = m.position;
    mark->iconRadius = kRadius;
    mark->authorName = u"张三";
    mark->durationSeconds = 12;
    AcDbObjectId id;
    if (modelSpace->appendAcDbEntity(id, mark) != Acad::eOk) return false;
    mark->close();
  }
  modelSpace->close();
  return true;
}

AcGePoint3d polar(const AcGePoint3d& base, double angle, double distance) {
  return {base.x + distance * std::cos(angle), base.y + distance * std::sin(angle), base.z};
}

// The icons computed and emitted by hand: what the pipeline must come close to.
void emitDirectly(const std::vector<Mark>& marks, bool labels, const View& view, Canvas& canvas) {
  Projection projection(view);
  const double step = std::numbers::pi / 48, quarter = std::numbers::pi / 4, up = std::numbers::pi / 2;
  Pen filled{paletteColor(7), 1.0, true};
  Pen outline{paletteColor(7), 1.0, false};
  FontChoice fonts = chooseFonts(u"complex.shx", u"gbcbig.shx", u"");
  std::vector<AcGePoint2d> pixels;
  for (const Mark& m : marks) {
    canvas.beginEntity("PelloxVoice", 0);
    for (double inner : {0.4 * kRadius, 0.6 * kRadius, 0.8 * kRadius}) {
      pixels.clear();
      for (int i = 0; i < 25; ++i) pixels.push_back(projection.toPixels(polar(m.position, i * step - quarter, inner)));
      for (int j = 0; j < 25; ++j)
        pixels.push_back(projection.toPixels(polar(m.position, quarter - j * step, inner + 0.12 * kRadius)));
      canvas.path(pixels, true, filled);
    }
    AcGePoint2d center = projection.toPixels(m.position);
    canvas.circle(center, kRadius * projection.scale(), outline);
    // The front: the arc through the top, the bulge and the bottom.
    double chord = 0.39 * kRadius, bulge = 0.09 * kRadius;
    double radius = (chord * chord + bulge * bulge) / (2 * bulge);
    AcGePoint2d arcCenter = projection.toPixels(AcGePoint3d(m.position.x + bulge - radius, m.position.y, 0));
    double half = std::asin(chord / radius);
    canvas.arc(arcCenter, radius * projection.scale(), -half, 2 * half, kAcGiArcSimple, outline);
    pixels.clear();
    for (auto [angle, distance] : {std::pair{up, 0.39},
                                   {2.4958208303518914, 0.2547},
                                   {2.775073510670984, 0.4217},
                                   {-2.775073510670984, 0.4217},
                                   {-2.4958208303518914, 0.2547},
                                   {-up, 0.39}})
      pixels.push_back(projection.toPixels(polar(m.position, angle, distance * kRadius)));
    canvas.path(pixels, true, filled);
    if (labels) {
      std::u16string label = u"张三:12s";
      double size = kRadius / 4;
      double em = emForHeight(size, fonts);
      double width = TextLayout(label, fonts).advance() * em;
      AcGePoint3d at(m.position.x - width / 2, m.position.y - 1.3 * kRadius, 0);
      canvas.text({label,
                   fonts,
                   {projection.toPixels(at), projection.toPixels(AcGeVector3d(em, 0, 0)),
                    projection.toPixels(AcGeVector3d(0, em, 0))},
                   paletteColor(7)});
    }
    canvas.endEntity();
  }
}

template <typename F>
double bestSeconds(int runs, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 10000, runs = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--marks") == 0) count = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[++i]);
  }
  // Settings of the benchmark's own, so the label switch does not touch the user's.
  char home[] = "/tmp/gfx_marks_XXXXXX";
  if (mkdtemp(home) == nullptr) return 1;
  setenv("XDG_CONFIG_HOME", home, 1);
  std::string png = std::string(home) + "/marks.png";

  hostcad::db::registerHostClasses();
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();
  std::vector<Mark> marks = gridOf(count);
  AcDbDatabase database;
  if (!fillModelSpace(database, marks)) {
    std::fprintf(stderr, "gfx_marks: cannot fill model space\n");
    return 1;
  }
  View view;
  view.height = std::ceil(std::sqrt(count)) * kSpacing;
  view.center.set(view.height / 2 - kSpacing / 2, view.height / 2 - kSpacing / 2);

  std::printf("%d voice marks, best of %d runs, seconds\n", count, runs);
  std::printf("%-8s %-6s %10s %10s %7s\n", "labels", "to", "pipeline", "direct", "ratio");
  for (bool labels : {false, true}) {
    writeRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue, labels ? 1 : 0);
    double regen = bestSeconds(runs, [&] { regenerate(&database); });
    Scene scene = regenerate(&database);
    double svgRender = bestSeconds(runs, [&] { svgPicture(scene, view); });
    double pngRender = bestSeconds(runs, [&] { writePngPicture(png, scene, view); });
    double svgPipe = bestSeconds(runs, [&] { svgPicture(regenerate(&database), view); });
    double svgDirect = bestSeconds(runs, [&] {
      SvgCanvas canvas(view.widthPixels, view.heightPixels);
      emitDirectly(marks, labels, view, canvas);
      canvas.finish();
    });
    double pngPipe = bestSeconds(runs, [&] { writePngPicture(png, regenerate(&database), view); });
    double pngDirect = bestSeconds(runs, [&] {
      CairoCanvas canvas(view.widthPixels, view.heightPixels);
      emitDirectly(marks, labels, view, canvas);
      canvas.writePng(png);
    });
    const char* on = labels ? "on" : "off";
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "SVG", svgPipe, svgDirect, svgPipe / svgDirect);
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "PNG", pngPipe, pngDirect, pngPipe / pngDirect);
    // Where the pipeline's time goes: regeneration alone, the one settings read each mark's
    // draw makes, and rendering kept display lists.
    double reads = bestSeconds(runs, [&] {
      for (int i = 0; i < count; ++i) {
        readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue);
      }
    });
    std::printf("%-8s %-6s %10.3f\n", on, "regen", regen);
    std::printf("%-8s %-6s %10.3f\n", on, "reads", reads);
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "SVG-r", svgPipe - reads, svgDirect,
                (svgPipe - reads) / svgDirect);
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "PNG-r", pngPipe - reads, pngDirect,
                (pngPipe - reads) / pngDirect);
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "SVG*", svgRender, svgDirect, svgRender / svgDirect);
    std::printf("%-8s %-6s %10.3f %10.3f %7.2f\n", on, "PNG*", pngRender, pngDirect, pngRender / pngDirect);
  }
  std::filesystem::remove_all(home);
  return 0;
}
