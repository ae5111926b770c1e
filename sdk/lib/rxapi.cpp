// Linked into every module: the host checks this export to know the module was built
// against its SDK.
#define HOSTCAD_RX_API_VERSION 17

extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return HOSTCAD_RX_API_VERSION; }
