// The slope commands.
#pragma once

// Exchanges edge and foot of every selected slope.
void SwapEdgeFootCommand(void* argument);
// Shows the horizontals of every selected slope, or hides them when all show them.
void ShowHideHorizontalsCommand(void* argument);
// Puts the slope's factory and command handlers into the module's tables.
void BindSlopeRows();
// The slope's strings, added to the module's table.
void RegisterSlopeStrings();
