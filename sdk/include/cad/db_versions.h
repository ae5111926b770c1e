// Version numbers that classes register with. The maintenance release differs between the
// SDK flavours a module is built against (HOSTCAD_SDK_FLAVOUR 2007 or 2009).
#pragma once

namespace AcDb {

enum AcDbDwgVersion { kDHL_CURRENT = 27 };

#if HOSTCAD_SDK_FLAVOUR == 2007
enum MaintenanceReleaseVersion { kMReleaseCurrent = 25 };
#else
enum MaintenanceReleaseVersion { kMReleaseCurrent = 50 };
#endif

// Proxy flags of a class: which edits of a proxy of it are allowed, and whether its absence warns.
enum ProxyFlags {
  kNoOperation = 0,
  kEraseAllowed = 0x1,
  kTransformAllowed = 0x2,
  kColorChangeAllowed = 0x4,
  kLayerChangeAllowed = 0x8,
  kLinetypeChangeAllowed = 0x10,
  kLinetypeScaleChangeAllowed = 0x20,
  kVisibilityChangeAllowed = 0x40,
  kCloningAllowed = 0x80,
  kLineWeightChangeAllowed = 0x100,
  kPlotStyleNameChangeAllowed = 0x200,
  kDisableProxyWarning = 0x400,
  kMaterialChangeAllowed = 0x800,
};

}  // namespace AcDb
