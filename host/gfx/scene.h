// The graphics of a drawing: every entity of model space drawn into its own display list,
// with what its layer makes of "by layer".
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/database.h"
#include "gfx/render.h"
#include "gi/display_list.h"

namespace hostcad::gfx {

struct BlockGraphics;

// One cell of an insert: the graphics of its block, shared by every insert of it, drawn
// through the transform from block to world coordinates.
struct Placement {
  const BlockGraphics* block = nullptr;
  AcGeMatrix3d transform;
};

// A line without end (both ways, or one way from its base), which a picture clips to its view.
struct UnboundedLine {
  gi::Traits traits;
  AcGePoint3d base;
  AcGeVector3d direction;
  bool bothWays = true;
};

struct ImageFile;

// The picture of an image entity: file pixel (x, y), from the picture's top left corner, lies at
// corner + x·across + y·down in world (or block) coordinates; clip is its boundary there.
struct ImageGraphics {
  std::shared_ptr<const ImageFile> file;
  AcGePoint3d corner;
  AcGeVector3d across;
  AcGeVector3d down;
  std::vector<AcGePoint3d> clip;
  bool clipInverted = false;
  double opacity = 1.0;
  bool opaque = true;
  gi::Traits traits;
};

struct EntityGraphics {
  AcDbObjectId id;
  std::string className;
  std::uint64_t handle = 0;
  EntityLook look;
  gi::DisplayList list;
  // An insert's cells, and its own colour and line weight, which "by block" means inside it.
  std::vector<Placement> placements;
  AcCmColor color;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  std::vector<UnboundedLine> unbounded;
  std::vector<ImageGraphics> images;
  // Inside a block an entity on layer 0 takes the layer of the insert that shows it, and is
  // shown only where that layer is on.
  bool onLayerZero = false;
  // False for an insert on a layer that is off: only what its block has on other layers shows.
  bool layerOn = true;
};

// The entities of one block definition, drawn once in block coordinates.
struct BlockGraphics {
  std::vector<EntityGraphics> entities;
};

struct Scene {
  std::vector<EntityGraphics> entities;
  // Entities the host keeps but does not model: they have no graphics to show.
  int leftOut = 0;
  // Images shown by their frames because their files could not be read: a line each, naming
  // the file and the reason.
  std::vector<std::string> imageNotices;
  // The graphics of every block that an insert shows, one per definition and linetype that
  // its inserts give what the block draws "by block" (most often none).
  std::map<std::pair<AcDbObjectId, AcDbObjectId>, std::shared_ptr<const BlockGraphics>> blocks;
};

// Asks every entity of the database's model space to draw itself. A null database gives an
// empty scene.
Scene regenerate(AcDbDatabase* database);

// Draws the scene through the view onto the canvas, entity by entity in drawing order.
void renderScene(const Scene& scene, const View& view, Canvas& canvas);
// Draws one entity of the scene with what its inserts show (between the canvas's begin and end
// of the entity, which the caller gives).
void renderEntity(const EntityGraphics& graphics, const Projection& projection, Canvas& canvas);

// The box of everything the scene shows, in the view's turned plane (see Projection::toEye),
// text measured with its fonts. Nothing when the scene shows nothing.
std::optional<EyeBox> sceneExtents(const Scene& scene, const View& view);

}  // namespace hostcad::gfx
