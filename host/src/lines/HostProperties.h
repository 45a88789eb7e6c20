// Properties of a drawing object as a script lists, reads and writes them: the host's own (layer,
// colour, line type, line weight) and those of the object's property source, each with its kind and
// its value as text.
#pragma once

#include <string>
#include <vector>

#include "kyrcore/KYRTypes.h"

struct HostProperty {
  std::string name;
  int32_t kind = 0;  // KyPropertyKind; 0 when the source does not describe it
  bool readOnly = false;
  bool hostOwned = false;  // kept by the host for every entity
};

std::vector<HostProperty> hostProperties(const kyrWorkID& id);
// "distance", "yes/no"...: the kind as the listing shows it.
std::string hostPropertyKindName(int32_t kind);
// False with the reason in error; nothing is changed by a failed set.
bool hostGetProperty(const kyrWorkID& id, const std::string& name, std::string& text, std::string& error);
bool hostSetProperty(const kyrWorkID& id, const std::string& name, const std::string& text, std::string& error);
