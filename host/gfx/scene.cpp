#include "gfx/scene.h"

#include <map>

#include "cad/db_block_table.h"
#include "cad/db_layer_table.h"
#include "cad/db_proxy.h"
#include "cad/rx_object.h"
#include "gfx/world_draw_recorder.h"
#include "os/shared_settings_reads.h"
#include "text/utf.h"

namespace hostcad::gfx {
namespace {

// Opens an object for read for the life of the holder.
template <typename T>
class ReadOpen {
 public:
  explicit ReadOpen(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) return;
    object_ = object;
    typed_ = T::cast(object);
  }
  ~ReadOpen() {
    if (object_ != nullptr) object_->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  T* operator->() const { return typed_; }
  explicit operator bool() const { return typed_ != nullptr; }

 private:
  AcDbObject* object_ = nullptr;
  T* typed_ = nullptr;
};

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
  bool shown = true;
};

LayerState layerState(AcDbObjectId layerId) {
  LayerState state;
  ReadOpen<AcDbLayerTableRecord> layer(layerId);
  if (!layer) return state;
  state.look.byLayerColor = shownColor(layer->color(), paletteColor(7), paletteColor(7));
  if (layer->lineWeight() >= 0) state.look.byLayerLineWeight = layer->lineWeight();
  state.shown = !layer->isOff() && !layer->isFrozen();
  return state;
}

// A proxy with no kept graphics is what the host keeps of an entity it cannot draw.
bool keptOnly(const AcDbEntity* entity) {
  const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(entity);
  return proxy != nullptr && proxy->graphicsMetafileType() == AcDbProxyEntity::kNoMetafile;
}

// What one regeneration has already looked up: entities share a few layers and classes.
struct Lookups {
  std::map<AcDbObjectId, LayerState> layers;
  std::map<const AcRxClass*, std::string> classNames;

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
};

}  // namespace

Scene regenerate(AcDbDatabase* database) {
  Scene scene;
  if (database == nullptr) return scene;
  Lookups lookups;
  // Entities may read settings as they draw (a voice mark reads whether to show its label):
  // sharing one read transaction saves taking the hive's lock for every entity.
  platform::SharedSettingsReads settingsReads;
  for (AcDbObjectId id : modelSpaceEntities(database)) {
    settingsReads.letWritersIn();
    if (id.isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (keptOnly(entity)) {
      ++scene.leftOut;
      entity->close();
      continue;
    }
    const LayerState& layer = lookups.layer(entity->layerId());
    if (!layer.shown || entity->visibility() == AcDb::kInvisible) {
      entity->close();
      continue;
    }
    EntityGraphics graphics;
    graphics.id = id;
    graphics.handle = id.handleValue();
    graphics.className = lookups.className(entity->isA());
    graphics.look = layer.look;
    WorldDrawRecorder recorder(graphics.list, database);
    recorder.traits().reset({entity->color(), entity->lineWeight(), kAcGiFillNever}, entity->layerId(),
                            entity->linetypeId(), entity->linetypeScale());
    entity->worldDraw(&recorder);
    entity->close();
    scene.entities.push_back(std::move(graphics));
  }
  return scene;
}

}  // namespace hostcad::gfx
