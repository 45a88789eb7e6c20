// The segments of an assembly (a shaft's value parts) in axis order, one group at a time; parts of
// the older script model are walked along their chain of primary children.
#pragma once

#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"

class CKYRObject;
class IKyObject;

class CChildPartWalker {
 public:
  CChildPartWalker() = default;
  ~CChildPartWalker();
  CChildPartWalker(const CChildPartWalker&) = delete;
  CChildPartWalker& operator=(const CChildPartWalker&) = delete;

  void Collect(IKyObject* assembly);
  // a: kind bits a child of the older model must have; g: the group (1, 8 or 4).
  kyrWorkID First(uint32_t a, uint32_t g);
  kyrWorkID Next(const kyrWorkID& last);

  KyrArray<kyrWorkID> m_group1;
  KyrArray<kyrWorkID> m_group8;
  KyrArray<kyrWorkID> m_group4;

 private:
  KyrArray<kyrWorkID>* m_pCurrent = nullptr;
  int32_t m_nIndex = 0;
  CKYRObject* m_pPart = nullptr;
};
