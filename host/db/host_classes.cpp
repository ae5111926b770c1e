#include "db/host_classes.h"

#include "cad/database.h"
#include "cad/db_arc.h"
#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_dictionary.h"
#include "cad/db_entity.h"
#include "cad/db_layer_table.h"
#include "cad/db_line.h"
#include "cad/db_linetype_table.h"
#include "cad/db_other_tables.h"
#include "cad/db_point.h"
#include "cad/db_polyline.h"
#include "cad/db_proxy.h"
#include "cad/db_regapp_table.h"
#include "cad/db_text.h"
#include "cad/db_text_style_table.h"
#include "cad/db_viewport_table.h"
#include "cad/doc_manager.h"
#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "cad/ed_command_stack.h"
#include "cad/host_app_services.h"
#include "cad/rx_dictionary.h"
#include "cad/rx_dynamic_linker.h"
#include "db/block_markers.h"
#include "db/entities/attribute_definition.h"
#include "db/entities/block_reference.h"
#include "db/entities/construction_lines.h"
#include "db/entities/dimension.h"
#include "db/entities/ellipse.h"
#include "db/entities/face.h"
#include "db/entities/hatch.h"
#include "db/entities/heavy_polyline.h"
#include "db/entities/leader.h"
#include "db/entities/mtext.h"
#include "db/entities/multiline.h"
#include "db/entities/raster_image.h"
#include "db/entities/spline.h"
#include "db/entities/tolerance.h"
#include "db/entities/trace.h"
#include "db/layout.h"

namespace hostcad::db {

void registerHostClasses() {
  // Parents first, so that each class finds its parent when it is made.
  AcRxObject::desc();
  AcRxClass::desc();
  AcRxDictionary::desc();
  AcRxDynamicLinker::desc();
  AcEdCommandStack::desc();
  AcDbDwgFiler::desc();
  AcDbDxfFiler::desc();
  AcDbObject::desc();
  AcDbEntity::desc();
  AcDbDatabase::desc();
  AcDbSymbolTable::desc();
  AcDbSymbolTableRecord::desc();
  AcDbBlockTable::desc();
  AcDbBlockTableRecord::desc();
  AcDbLayerTable::desc();
  AcDbLayerTableRecord::desc();
  AcDbLinetypeTable::desc();
  AcDbLinetypeTableRecord::desc();
  AcDbTextStyleTable::desc();
  AcDbTextStyleTableRecord::desc();
  AcDbRegAppTable::desc();
  AcDbRegAppTableRecord::desc();
  AcDbViewportTable::desc();
  AcDbViewportTableRecord::desc();
  AcDbViewTable::desc();
  AcDbViewTableRecord::desc();
  AcDbUCSTable::desc();
  AcDbUCSTableRecord::desc();
  AcDbDimStyleTable::desc();
  AcDbDimStyleTableRecord::desc();
  AcDbDictionary::desc();
  AcDbLayout::desc();
  AcDbBlockBegin::desc();
  AcDbBlockEnd::desc();
  AcDbLine::desc();
  AcDbCircle::desc();
  AcDbArc::desc();
  AcDbPoint::desc();
  AcDbPolyline::desc();
  AcDbText::desc();
  AcDbAttributeDefinition::desc();
  AcDbBlockReference::desc();
  AcDbEllipse::desc();
  AcDbSpline::desc();
  AcDbHeavyPolyline::desc();
  AcDbHatch::desc();
  AcDbMText::desc();
  AcDbDimension::desc();
  AcDbTrace::desc();
  AcDbSolid::desc();
  AcDbFace::desc();
  AcDbLeader::desc();
  AcDbFcf::desc();
  AcDbMline::desc();
  AcDbXline::desc();
  AcDbRay::desc();
  AcDbRasterImage::desc();
  AcDbWipeout::desc();
  AcDbProxyEntity::desc();
  AcDbProxyObject::desc();
  AcApDocument::desc();
  AcApDocManager::desc();
  AcDbHostApplicationServices::desc();
  acrxBuildClassHierarchy();
}

}  // namespace hostcad::db
