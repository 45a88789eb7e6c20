// The drawing properties the host keeps for every entity, and the shared copies objects hold.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "wincompat/wincompat.h"

struct KyHostProps {
  std::wstring m_layer = L"0";
  DWORD m_color = 0xFE000000u;  // by layer
  std::wstring m_lineType = L"ByLayer";
  double m_lineTypeScale = 1.0;
  int32_t m_lineWeight = -1;  // by layer
  double m_scale = 1.0;
  double m_unitScale = 1.0;
  double m_visibility = 1.0;
  bool operator==(const KyHostProps&) const = default;
};

// A counted reference to one unchangeable copy of some properties. The objects of a drawing mostly
// carry the same properties: all objects with equal ones share one copy, which goes when the last
// reference does. Copies are made and dropped from any thread.
class KySharedProps {
 public:
  // The default properties.
  KySharedProps();
  explicit KySharedProps(const KyHostProps& props);
  KySharedProps(const KySharedProps& other);
  KySharedProps& operator=(const KySharedProps& other);
  ~KySharedProps();

  const KyHostProps& operator*() const { return m_pEntry->value; }
  const KyHostProps* operator->() const { return &m_pEntry->value; }

  struct Entry {
    KyHostProps value;
    size_t hash = 0;
    std::atomic<uint32_t> refs{0};
  };

 private:
  Entry* m_pEntry;
};
