// The slope commands.
#pragma once

// Exchanges edge and foot of every selected slope.
void SwapEdgeFootCommand(void* argument);
// Shows the horizontals of every selected slope, or hides them when all show them.
void ShowHideHorizontalsCommand(void* argument);
