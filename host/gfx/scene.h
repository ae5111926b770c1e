// The graphics of a drawing: every entity of model space drawn into its own display list,
// with what its layer makes of "by layer".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/database.h"
#include "gi/display_list.h"
#include "gfx/render.h"

namespace hostcad::gfx {

struct EntityGraphics {
  AcDbObjectId id;
  std::string className;
  std::uint64_t handle = 0;
  EntityLook look;
  gi::DisplayList list;
};

struct Scene {
  std::vector<EntityGraphics> entities;
  // Entities the host keeps but does not model: they have no graphics to show.
  int leftOut = 0;
};

// Asks every entity of the database's model space to draw itself. A null database gives an
// empty scene.
Scene regenerate(AcDbDatabase* database);

// Draws the scene through the view onto the canvas, entity by entity in drawing order.
void renderScene(const Scene& scene, const View& view, Canvas& canvas);

// The box of everything the scene shows, in the view's turned plane (see Projection::toEye),
// text measured with its fonts. Nothing when the scene shows nothing.
std::optional<EyeBox> sceneExtents(const Scene& scene, const View& view);

}  // namespace hostcad::gfx
