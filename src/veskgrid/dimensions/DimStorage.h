// Where a lines dimensioner keeps the work ids of its dimension objects: one common id and one
// chain id per axis.
#pragma once

#include <list>
#include <map>

#include "kyrcore/kyrWorkID.h"

template <class T>
class IDimStorage {
 public:
  virtual kyrWorkID GetCommonDimID() = 0;
  virtual void SetCommonDimID(const kyrWorkID& id) = 0;
  virtual kyrWorkID GetDimID(T* axis) = 0;
  // The null id removes the axis's entry.
  virtual void SetDimID(T* axis, const kyrWorkID& id) = 0;
  virtual HRESULT GetDimensionedAxes(std::list<T*>& axes) = 0;

 protected:
  ~IDimStorage() = default;
};

// In memory only: the ids live as long as the dimensioner's owner.
template <class T>
class PointerDimStorage : public IDimStorage<T> {
 public:
  kyrWorkID GetCommonDimID() override { return m_commonId; }
  void SetCommonDimID(const kyrWorkID& id) override { m_commonId = id; }
  kyrWorkID GetDimID(T* axis) override {
    const auto found = m_ids.find(axis);
    return found == m_ids.end() ? kyrWorkID() : found->second;
  }
  void SetDimID(T* axis, const kyrWorkID& id) override {
    if (id.IsNull()) m_ids.erase(axis);
    else m_ids[axis] = id;
  }
  HRESULT GetDimensionedAxes(std::list<T*>& axes) override {
    axes.clear();
    for (const auto& entry : m_ids) axes.push_back(entry.first);
    return S_OK;
  }
  void Clear() {
    m_commonId = kyrWorkID();
    m_ids.clear();
  }

 private:
  kyrWorkID m_commonId;
  std::map<T*, kyrWorkID> m_ids;
};
