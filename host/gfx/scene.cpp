#include "gfx/scene.h"

#include <map>
#include <optional>
#include <set>

#include "cad/db_block_table.h"
#include "cad/db_layer_table.h"
#include "cad/db_linetype_table.h"
#include "cad/db_proxy.h"
#include "cad/rx_object.h"
#include "db/database_state.h"
#include "db/entities/block_reference.h"
#include "db/entities/construction_lines.h"
#include "db/entities/dimension.h"
#include "db/entities/raster_image.h"
#include "db/group_values.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"
#include "gfx/read_open.h"
#include "gfx/scene_images.h"
#include "gfx/world_draw_recorder.h"
#include "text/utf.h"

namespace hostcad::gfx {
namespace {

std::vector<AcDbObjectId> modelSpaceEntities(AcDbDatabase* database) {
  ReadOpen<AcDbBlockTable> blocks(database->blockTableId());
  if (!blocks) return {};
  AcDbObjectId modelSpaceId;
  if (blocks->getAt(ACDB_MODEL_SPACE, modelSpaceId) != Acad::eOk) return {};
  ReadOpen<AcDbBlockTableRecord> modelSpace(modelSpaceId);
  if (!modelSpace) return {};
  return modelSpace->entityIds();
}

struct LayerState {
  EntityLook look;
  bool on = true;
  bool frozen = false;
  AcDbObjectId linetype;
};

LayerState layerState(AcDbObjectId layerId) {
  LayerState state;
  ReadOpen<AcDbLayerTableRecord> layer(layerId);
  if (!layer) return state;
  state.look.byLayerColor = shownColor(layer->color(), paletteColor(7), paletteColor(7));
  if (layer->lineWeight() >= 0) state.look.byLayerLineWeight = layer->lineWeight();
  state.on = !layer->isOff();
  state.frozen = layer->isFrozen();
  state.linetype = layer->linetypeObjectId();
  return state;
}

// A proxy with no kept graphics is what the host keeps of an entity it cannot draw.
bool keptOnly(const AcDbEntity* entity) {
  const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(entity);
  return proxy != nullptr && proxy->graphicsMetafileType() == AcDbProxyEntity::kNoMetafile;
}

// What one regeneration has already looked up: entities share a few layers and classes, and
// every insert of a block shares the block's graphics.
struct Lookups {
  AcDbDatabase* database = nullptr;
  std::map<AcDbObjectId, LayerState> layers;
  std::map<const AcRxClass*, std::string> classNames;
  std::map<std::pair<AcDbObjectId, AcDbObjectId>, std::shared_ptr<const BlockGraphics>>* blocks = nullptr;
  // Blocks whose graphics are being made: an insert of one of them inside itself shows nothing.
  std::set<AcDbObjectId> making;
  AcDbObjectId layerZero;
  AcDbObjectId byLayerLinetype, byBlockLinetype;
  double linetypeScale = 1.0;
  bool lineWeights = true;
  std::map<AcDbObjectId, std::vector<double>> patterns;
  ImagePictures* images = nullptr;

  const std::vector<double>& pattern(AcDbObjectId linetype) {
    auto it = patterns.find(linetype);
    if (it != patterns.end()) return it->second;
    std::vector<double> dashes;
    if (auto* record = db::peek<AcDbLinetypeTableRecord>(linetype))
      for (int i = 0; i < record->numDashes(); ++i) dashes.push_back(record->dashLengthAt(i));
    return patterns.emplace(linetype, std::move(dashes)).first->second;
  }
  // The linetype an entity is drawn in: its own, its layer's, or what its insert gives it.
  AcDbObjectId linetypeOf(const AcDbEntity& entity, const LayerState& layer, AcDbObjectId byBlock) const {
    AcDbObjectId own = entity.linetypeId();
    if (own.isNull() || own == byLayerLinetype) return layer.linetype;
    return own == byBlockLinetype ? byBlock : own;
  }

  const LayerState& layer(AcDbObjectId id) {
    auto it = layers.find(id);
    if (it == layers.end()) it = layers.emplace(id, layerState(id)).first;
    return it->second;
  }
  const std::string& className(const AcRxClass* cls) {
    auto it = classNames.find(cls);
    if (it == classNames.end()) it = classNames.emplace(cls, platform::toUtf8(cls->name())).first;
    return it->second;
  }
  const BlockGraphics* block(AcDbObjectId id, AcDbObjectId byBlockLinetype);
};

enum class Place { ModelSpace, Block };

// The graphics of one entity, or nothing when it shows nothing. byBlock is the linetype its
// insert gives what is drawn "by block" inside.
std::optional<EntityGraphics> drawEntity(AcDbEntity& entity, Lookups& lookups, Place place, int& leftOut,
                                         AcDbObjectId byBlock = AcDbObjectId::kNull) {
  if (keptOnly(&entity)) {
    ++leftOut;
    return std::nullopt;
  }
  bool onLayerZero = place == Place::Block && entity.layerId() == lookups.layerZero;
  const LayerState& layer = lookups.layer(entity.layerId());
  auto* insert = AcDbBlockReference::cast(&entity);
  // A frozen layer hides everything on it, inserts with all they hold. An insert on a layer
  // that is only off still shows what its block has on other layers.
  if (entity.visibility() == AcDb::kInvisible || (!onLayerZero && layer.frozen)) return std::nullopt;
  if (!onLayerZero && !layer.on && insert == nullptr) return std::nullopt;
  EntityGraphics graphics;
  graphics.id = entity.objectId();
  graphics.handle = graphics.id.handleValue();
  graphics.className = lookups.className(entity.isA());
  graphics.look = layer.look;
  graphics.look.lineWeights = lookups.lineWeights;
  graphics.color = entity.color();
  graphics.lineWeight = entity.lineWeight();
  graphics.onLayerZero = onLayerZero;
  graphics.layerOn = onLayerZero || layer.on;
  WorldDrawRecorder recorder(graphics.list, lookups.database);
  recorder.traits().reset({entity.color(), entity.lineWeight(), kAcGiFillNever}, entity.layerId(), entity.linetypeId(),
                          entity.linetypeScale());
  AcDbObjectId linetype = lookups.linetypeOf(entity, layer, byBlock);
  std::vector<double> dashes = lookups.pattern(linetype);
  for (double& dash : dashes) dash *= lookups.linetypeScale * entity.linetypeScale();
  recorder.setDashes(std::move(dashes));
  if (insert != nullptr) {
    if (graphics.layerOn) insert->drawAttributes(&recorder);
    if (const BlockGraphics* block = lookups.block(insert->blockTableRecord(), linetype)) {
      for (const AcGeMatrix3d& cell : insert->cellTransforms()) graphics.placements.push_back({block, cell});
    }
  } else if (auto* line = AcDbXline::cast(&entity)) {
    graphics.unbounded.push_back(
        {recorder.traits().current(), line->basePoint(), line->unitDir(), line->runsBothWays()});
  } else if (auto* dimension = AcDbDimension::cast(&entity);
             dimension != nullptr && !dimension->blockTableRecord().isNull()) {
    if (const BlockGraphics* block = lookups.block(dimension->blockTableRecord(), linetype))
      graphics.placements.push_back({block, AcGeMatrix3d::kIdentity});
  } else if (auto* image = AcDbRasterImage::cast(&entity);
             image != nullptr && AcDbWipeout::cast(&entity) == nullptr && lookups.images != nullptr &&
             lookups.images->add(*image, recorder.traits().current(), graphics)) {
    // The picture stands in for the frame.
  } else {
    entity.worldDraw(&recorder);
  }
  return graphics;
}

const BlockGraphics* Lookups::block(AcDbObjectId id, AcDbObjectId byBlockLinetype) {
  if (id.isNull() || making.contains(id)) return nullptr;
  if (auto it = blocks->find({id, byBlockLinetype}); it != blocks->end()) return it->second.get();
  ReadOpen<AcDbBlockTableRecord> record(id);
  if (!record) return nullptr;
  std::vector<AcDbObjectId> ids = record->entityIds();
  making.insert(id);
  auto made = std::make_shared<BlockGraphics>();
  int leftOut = 0;
  for (AcDbObjectId entityId : ids) {
    if (entityId.isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead) != Acad::eOk) continue;
    if (auto graphics = drawEntity(*entity, *this, Place::Block, leftOut, byBlockLinetype))
      made->entities.push_back(std::move(*graphics));
    entity->close();
  }
  making.erase(id);
  const BlockGraphics* shown = made.get();
  blocks->emplace(std::pair{id, byBlockLinetype}, std::move(made));
  return shown;
}

// Line weights show where the drawing turns them on ($LWDISPLAY 1); a file that says nothing
// has them off, as CAD programs take it.
bool showsLineWeights(AcDbDatabase& database) {
  for (const db::HeaderVariable& variable : db::DatabaseState::of(database).header) {
    if (variable.name != "$LWDISPLAY" || variable.groups.empty()) continue;
    return db::parseInt(variable.groups.front().value).value_or(0) != 0;
  }
  return false;
}

AcDbObjectId layerZeroOf(AcDbDatabase* database) {
  ReadOpen<AcDbLayerTable> layers(database->layerTableId());
  AcDbObjectId zero;
  if (layers) layers->getAt(u"0", zero);
  return zero;
}

}  // namespace

Scene regenerate(AcDbDatabase* database) {
  Scene scene;
  if (database == nullptr) return scene;
  Lookups lookups;
  lookups.database = database;
  lookups.blocks = &scene.blocks;
  lookups.layerZero = layerZeroOf(database);
  lookups.byLayerLinetype = db::findRecord(database->linetypeTableId(), u"ByLayer");
  lookups.byBlockLinetype = db::findRecord(database->linetypeTableId(), u"ByBlock");
  lookups.linetypeScale = db::DatabaseState::of(*database).ltscale;
  lookups.lineWeights = showsLineWeights(*database);
  ImagePictures images(database);
  lookups.images = &images;
  std::vector<AcDbObjectId> ids = modelSpaceEntities(database);
  scene.entities.reserve(ids.size());
  for (AcDbObjectId id : ids) {
    if (id.isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (auto graphics = drawEntity(*entity, lookups, Place::ModelSpace, scene.leftOut))
      scene.entities.push_back(std::move(*graphics));
    entity->close();
  }
  scene.imageNotices = images.takeNotices();
  return scene;
}

}  // namespace hostcad::gfx
