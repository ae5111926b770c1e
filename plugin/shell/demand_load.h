// Asks the host to remember the module so that later sessions load it by themselves.
#pragma once

void registerDemandLoad();
