// The generators' part of the module start: their texts and the commands hpattern, FontRec, FontGen.
#pragma once

void RegisterGeneratorStrings();
void RegisterGeneratorCommands();
