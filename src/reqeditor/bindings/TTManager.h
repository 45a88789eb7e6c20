// The requirements manager: reads and writes "TT item" (the requirements item an object refers to)
// and "TT info" (the text a link to the object shows) on drawing objects of other kinds, lists the
// objects that carry an item and lets the user pick one. One shared instance, counted.
#pragma once

#include "kyrcore/KyObject.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrrt/KyrStringW.h"

class IKyrTTManager : public IMObject {
 public:
  virtual int32_t GetItem(const kyrWorkID& /*id*/) { return -1; }
  virtual bool SetItem(const kyrWorkID& /*id*/, int32_t /*item*/) { return false; }
  virtual bool GetInfo(const kyrWorkID& /*id*/, KyrStringW& info) {
    info = L"";
    return false;
  }
  virtual bool ClearItem(const kyrWorkID& /*id*/) { return false; }
  virtual void ListItemObjects(kyrWorkIDArray& /*ids*/) {}
  virtual bool PickInfoObject(kyrWorkID& /*id*/) { return false; }
  virtual bool ClearMark(const kyrWorkID& /*id*/) { return false; }
};

class CKyrTTManager final : public IKyrTTManager {
 public:
  int32_t GetItem(const kyrWorkID& id) override;
  bool SetItem(const kyrWorkID& id, int32_t item) override;
  bool GetInfo(const kyrWorkID& id, KyrStringW& info) override;
  bool ClearItem(const kyrWorkID& id) override { return SetItem(id, -1); }
  void ListItemObjects(kyrWorkIDArray& ids) override;
  bool PickInfoObject(kyrWorkID& id) override;
  bool ClearMark(const kyrWorkID& id) override;
};

// The shared manager with a reference for the caller, who releases it; created on first use.
IKyrTTManager* KyrTTManagerAccess();
// Drops the module's reference: the next access makes a new manager.
void ReleaseTTManager();

// Objects carrying an item number, with their numbers (ids appended to); 0 without a manager.
int GetItemNumbers(kyrWorkIDArray& ids, kyrIntArray& numbers);
// Numbers below 1 clear the object's item; numbers must be at least as many as ids.
int PutItemNumbers(const kyrWorkIDArray& ids, const kyrIntArray& numbers);
