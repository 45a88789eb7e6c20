// Numbers of the module's own messages in its string table.
#pragma once

// "%s: nothing can be placed ...": a command whose work is not part of this installation.
inline constexpr unsigned IDS_SITE_NOT_AVAILABLE = 39001;
