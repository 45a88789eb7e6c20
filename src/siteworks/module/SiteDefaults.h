// The default parameters of the site objects: 15 groups, 30 subgroups and 198 parameters in their
// fixed order of registration.
#pragma once

// Registers the tree once; the platform keeps it until the module goes.
void RegisterSiteDefaults();
