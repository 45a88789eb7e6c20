// The drilling module's start and stop, called by the entry points.
#pragma once

// Resets the "gnbtrace" timer, registers the classes, attaches the drilling manager as an events
// sink and loads the drilling defaults.
void GNBModuleInit();
// Detaches the drilling manager; classes and commands stay registered.
void GNBModuleUnInit();
