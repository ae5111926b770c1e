// What the main window's view costs on a drawing of 100,000 entities (lines and circles): a
// frame of a pan (the last picture put on the window moved, as the view does while the middle
// button drags), the render that follows when the button is let go, and a redraw after a step
// of the wheel (a new picture at the new scale, put on the window). The window's surface is an
// image of the view's size, as GTK's double buffer is; the X server's copy is not counted.
//
//   view_frames [--entities N] [--frames N]
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "db/host_classes.h"
#include "desktop/view_navigation.h"
#include "desktop/view_picture.h"
#include "gfx/scene.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
  std::printf("%-46s median %8.3f ms   p90 %8.3f ms   max %8.3f ms   (%zu)\n", what, at(0.5), at(0.9), ms.back(),
              ms.size());
}

bool fill(AcDbDatabase& database, int count) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId id;
  AcDbBlockTable::cast(object)->getAt(ACDB_MODEL_SPACE, id);
  object->close();
  if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  auto* space = AcDbBlockTableRecord::cast(object);
  int side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (int i = 0; i < count; ++i) {
    double x = (i % side) * 10.0, y = (i / side) * 10.0;
    AcDbEntity* entity = i % 2 == 0 ? static_cast<AcDbEntity*>(new AcDbLine({x, y, 0}, {x + 8, y + 6, 0}))
                                    : new AcDbCircle({x + 4, y + 4, 0}, AcGeVector3d::kZAxis, 3.0);
    AcDbObjectId added;
    if (space->appendAcDbEntity(added, entity) != Acad::eOk) return false;
    entity->close();
  }
  space->close();
  return true;
}

// What the view's draw handler does with a picture: a white ground, the picture where it lies.
void putOnWindow(cairo_t* window, const hostcad::desktop::ViewPicture& picture, const hostcad::gfx::View& view) {
  cairo_set_source_rgb(window, 1, 1, 1);
  cairo_paint(window);
  AcGePoint2d origin = picture.pictureOrigin(view);
  cairo_set_source_surface(window, picture.surface(), origin.x, origin.y);
  cairo_paint(window);
  cairo_surface_flush(cairo_get_target(window));
}

}  // namespace

int main(int argc, char** argv) {
  int count = 100000, frames = 200;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--entities") == 0) count = std::atoi(argv[++i]);
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[++i]);
  }
  hostcad::db::registerHostClasses();
  AcDbDatabase database;
  if (!fill(database, count)) {
    std::fprintf(stderr, "view_frames: could not make the drawing\n");
    return 1;
  }
  hostcad::desktop::ViewPicture picture;
  Clock::time_point start = Clock::now();
  picture.refresh(&database, false);
  std::printf("%d entities: display lists made in %.1f ms\n", count, msSince(start));

  hostcad::gfx::View view;
  view.widthPixels = kWidth;
  view.heightPixels = kHeight;
  if (auto box = hostcad::gfx::sceneExtents(picture.scene(), view)) hostcad::gfx::zoomTo(view, *box);
  cairo_surface_t* backing = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* window = cairo_create(backing);
  picture.render(view, 1);

  std::vector<double> pans;
  for (int i = 0; i < frames; ++i) {
    Clock::time_point frame = Clock::now();
    hostcad::desktop::panByPixels(view, 3, -2);
    putOnWindow(window, picture, view);
    pans.push_back(msSince(frame));
  }
  report("pan frame (the last picture moved)", pans);

  std::vector<double> settles, zooms;
  for (int i = 0; i < std::max(5, frames / 20); ++i) {
    Clock::time_point frame = Clock::now();
    picture.render(view, 1);
    putOnWindow(window, picture, view);
    settles.push_back(msSince(frame));
    frame = Clock::now();
    // In and out by turns about a point off the centre, as the wheel under the pointer does.
    hostcad::desktop::zoomAboutPixel(view, kWidth * 0.3, kHeight * 0.6, i % 2 == 0 ? 1 / 1.25 : 1.25);
    picture.render(view, 1);
    putOnWindow(window, picture, view);
    zooms.push_back(msSince(frame));
  }
  report("render when a pan ends", settles);
  report("redraw after a wheel step", zooms);
  cairo_destroy(window);
  cairo_surface_destroy(backing);
  return 0;
}
