// A proxy's own data through the filers. In a drawing file a proxy of binary data writes
// exactly the bytes its class wrote, so that the class reads them again once it is back; in
// copies and undo records everything the proxy knows goes along.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "db/proxy_data.h"

namespace hostcad::db {

Acad::ErrorStatus writeProxyData(AcDbDwgFiler* filer, const ProxyData& data);
Acad::ErrorStatus readProxyData(AcDbDwgFiler* filer, ProxyData& data);
// Data of the DXF form goes back as it came; binary data as the proxy record of the format.
Acad::ErrorStatus writeProxyDxf(AcDbDxfFiler* filer, const ProxyData& data, bool entity);
// Keeps every group after the common data, as the file had them.
Acad::ErrorStatus readProxyDxf(AcDbDxfFiler* filer, ProxyData& data);

// Notes, for the opening of the drawing to say, that a reader kept the object as a proxy because
// its class could not read it, and why.
void noteKeptAsProxy(DatabaseState& state, std::uint64_t handle, std::u16string_view className,
                     std::string_view reason);

}  // namespace hostcad::db
