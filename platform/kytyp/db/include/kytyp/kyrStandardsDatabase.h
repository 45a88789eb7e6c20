// The process-wide standards database: the one browser over <data folder>/standards.db and its
// change notice.
#pragma once

#include <string>

#include "kytyp/kyrDBBrowser.h"

// The file the browser reads: $KYR_STANDARDS_DB, or <data folder>/standards.db.
std::string kyrStandardsDatabasePath();

// The browser with a new reference, or null when the database file is not there.
IDBBrowser* kyrGetStandardsDatabase();

// A holder's callback, run after the database file was read again.
typedef void (*KyDBChangeListener)(void* context);
// Returns a cookie for the removal; 0 for a null callback.
int kyrAddStandardsDatabaseListener(KyDBChangeListener listener, void* context);
void kyrRemoveStandardsDatabaseListener(int cookie);

// The database changed: the browser reads the file again, then every listener is called in the
// order they were added. Elements and tables taken before keep what they read.
void kyrStandardsDatabaseChanged();
