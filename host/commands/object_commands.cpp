#include "cad/database.h"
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
  if (object == nullptr) {
    delete made;
    editor::reportError("class \"" + *name + "\" makes no database objects");
    return;
  }
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id;
  if (database == nullptr || database->addAcDbObject(id, object) != Acad::eOk) {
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
