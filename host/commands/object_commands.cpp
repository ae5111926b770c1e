/*
 * Creates an object from a class name typed by the user and adds it to the working drawing. The
 * name is looked up in the class dictionary, the class makes the instance, and addToDrawing
 * decides where it goes. Until that succeeds the command owns the instance and must delete it;
 * afterwards the database owns it and the command only closes it.
 */
#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "cad/rx_dictionary.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/input_stream.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

// Entities go to the current space; other objects only join the database.
Acad::ErrorStatus addToDrawing(AcDbDatabase& database, AcDbObjectId& id, AcDbObject* object) {
  auto* entity = AcDbEntity::cast(object);
  if (entity == nullptr) return database.addAcDbObject(id, object);
  AcDbObject* space = nullptr;
  // Appending changes the block table record, so it is opened for write. If the open fails there
  // is nothing to close.
  if (Acad::ErrorStatus status = acdbOpenAcDbObject(space, database.currentSpaceId(), AcDb::kForWrite);
      status != Acad::eOk)
    return status;
  // A space of another class yields an error status instead of an early return, so the close below
  // is reached either way.
  Acad::ErrorStatus status = AcDbBlockTableRecord::cast(space) != nullptr
                                 ? AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, entity)
                                 : Acad::eNotThatKindOfClass;
  space->close();
  return status;
}

// Makes an instance of a registered class through its creation function and keeps it in the drawing.
void newObjectCommand() {
  auto name = editor::InputStream::instance().answer("Class name: ", editor::AnswerMode::Word);
  if (!name || name->empty()) return;
  auto* cls = AcRxClass::cast(acrxClassDictionary->at(platform::fromUtf8(*name).c_str()));
  if (cls == nullptr) {
    editor::reportError("no class \"" + *name + "\" is registered");
    return;
  }
  AcRxObject* made = cls->create();
  auto* object = AcDbObject::cast(made);
  // The cast also gives null for an instance that is no database object; it is deleted through the
  // pointer that create returned.
  if (object == nullptr) {
    delete made;
    editor::reportError("class \"" + *name + "\" makes no database objects");
    return;
  }
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  if (database == nullptr || addToDrawing(*database, id, object) != Acad::eOk) {
    delete object;
    editor::reportError("no drawing to add the object to");
    return;
  }
  object->close();
  acutPrintf(u"\nCreated a %s object, handle %llX.", cls->name(), static_cast<unsigned long long>(id.handleValue()));
}

}  // namespace

void registerObjectCommands() { addHostCommand(u"-NEWOBJECT", newObjectCommand); }

}  // namespace hostcad::commands
