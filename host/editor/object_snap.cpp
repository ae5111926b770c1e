#include "editor/object_snap.h"

#include <cmath>
#include <utility>

#include "cad/db_entity.h"
#include "cad/host_app_services.h"
#include "editor/coordinate_systems.h"
#include "editor/input_stream.h"
#include "editor/open_object.h"
#include "editor/point_parser.h"
#include "editor/selection_geometry.h"
#include "editor/system_variables.h"
#include "editor/view_frame.h"
#include "text/utf.h"

namespace hostcad::editor {

namespace {

constexpr int kSnapOff = 16384;
constexpr int kNearest = 512;

struct ModeName {
  const char* name;
  int bit;
  AcDb::OsnapMode mode;
};

// Intersections are found by no entity operation, so their bit (32) snaps to nothing.
constexpr ModeName kModes[] = {
    {"END", 1, AcDb::kOsModeEnd},    {"MID", 2, AcDb::kOsModeMid},   {"CEN", 4, AcDb::kOsModeCen},
    {"NOD", 8, AcDb::kOsModeNode},   {"QUA", 16, AcDb::kOsModeQuad}, {"INS", 64, AcDb::kOsModeIns},
    {"PER", 128, AcDb::kOsModePerp}, {"TAN", 256, AcDb::kOsModeTan}, {"NEA", kNearest, AcDb::kOsModeNear},
};

// The fallback also serves when the variable holds a type other than short.
short shortVar(const char16_t* name, short fallback) {
  auto value = sysVar(name);
  const short* n = value ? std::get_if<short>(&*value) : nullptr;
  return n != nullptr ? *n : fallback;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

// The off bit wins over the mode bits: 16385 gives 0, while 3 gives 3.
int runningModes() {
  int modes = shortVar(u"OSMODE", 0);
  return (modes & kSnapOff) != 0 ? 0 : modes;
}

// Zero and none differ for the caller: 0 is an override that suppresses the running modes, none
// means the text should be parsed as a point. Coordinates such as "1,2" fail the letters test and
// give none.
std::optional<int> snapOverride(const std::string& text) {
  std::string typed = upper(text);
  // The platform takes the first three letters or the whole name ("endp", "endpoint").
  if (typed.size() < 3 || typed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
    return std::nullopt;
  if (typed.compare(0, 3, "NON") == 0) return 0;
  for (const ModeName& m : kModes)
    if (typed.compare(0, 3, m.name) == 0) return m.bit;
  return std::nullopt;
}

std::optional<AcGePoint3d> snapTo(const AcGePoint3d& world, int modes, const AcGePoint3d& lastWorld) {
  if (modes == 0) return std::nullopt;
  ViewFrame frame = currentViewFrame();
  AcGeMatrix3d toDisplay = frame.worldToDisplay();
  // APERTURE is in pixels: 10 pixels at 0.5 units per pixel reach 5 units.
  double reach = shortVar(u"APERTURE", 10) * frame.unitsPerPixel();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  Selection near = entitiesNear(currentSpaceEntities(database, nullptr), world, reach);
  AcGePoint3d seen = toDisplay * world;
  // Points of the other modes win over the nearest point on an entity.
  std::optional<std::pair<bool, double>> best;
  std::optional<AcGePoint3d> chosen;
  for (AcDbObjectId id : near) {
    OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity) continue;
    for (const ModeName& m : kModes) {
      if ((modes & m.bit) == 0) continue;
      AcGePoint3dArray points;
      AcDbIntArray geomIds;
      // A mode the entity cannot answer is passed over; its other modes are still tried.
      if (entity->getOsnapPoints(m.mode, 0, world, lastWorld, toDisplay, points, geomIds) != Acad::eOk) continue;
      for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d shown = toDisplay * points[i];
        // Depth is left out, so a point in front of or behind the given one can still be close on
        // the display.
        double d = std::hypot(shown.x - seen.x, shown.y - seen.y);
        if (d > reach) continue;
        // Pairs compare the flag first and false sorts before true: an end point 4 units away
        // beats a nearest point 1 unit away. On a tie the point found first stays.
        std::pair<bool, double> rank{m.bit == kNearest, d};
        if (!best || rank < *best) best = rank, chosen = points[i];
      }
    }
  }
  return chosen;
}

// The result is written only when Point is returned; the other outcomes leave the caller's value
// as it was.
PointRead readPointAnswer(const std::string& text, const AcGePoint3d& lastUcs, AcGePoint3d& result) {
  std::optional<int> modes;
  std::string pointText = text;
  if (auto override = snapOverride(text)) {
    modes = *override;
    // The override needs a second answer, which may be the next word of the same line: "end 5,5"
    // is read without another line. That answer is parsed only as a point, so a second override
    // gives NotAPoint.
    auto answer = InputStream::instance().answer("of ", AnswerMode::Word);
    if (!answer || *answer == "^C") return PointRead::Cancelled;
    pointText = *answer;
  }
  std::optional<AcGePoint3d> typed = parsePoint(pointText, lastUcs);
  if (!typed) return PointRead::NotAPoint;
  result = *typed;
  // An override replaces the running modes even when it is 0, and works whatever OSNAPCOORD says.
  int applied = modes ? *modes : (shortVar(u"OSNAPCOORD", 1) == 0 ? runningModes() : 0);
  // With no snap point in reach, the result keeps the typed coordinates.
  if (auto snapped = snapTo(ucsToWorld(*typed), applied, ucsToWorld(lastUcs))) result = worldToUcs(*snapped);
  return PointRead::Point;
}

}  // namespace hostcad::editor
