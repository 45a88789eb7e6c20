// The road-plate layout tool: binds to the pavement of a road, crossing, widening or layout area,
// reads the plate catalogue and lays the plates out.
#pragma once

#include <cstdint>

#include "roadtools/CKyRoadPavementData.h"
#include "shared/RoadRecords.h"

class KyRoadLayoutTool {
 public:
  KyRoadLayoutTool() = default;
  ~KyRoadLayoutTool();
  KyRoadLayoutTool(const KyRoadLayoutTool&) = delete;
  KyRoadLayoutTool& operator=(const KyRoadLayoutTool&) = delete;

  // Holds the pavement (nothing for null); the owner kind is 2 for a layout area, else 1.
  bool SetPavementData(IKyRoadPavementData* data);
  IKyRoadPavementData* GetPavementData() const { return m_pData; }
  // 1 roads, crossings and widenings; 2 layout areas; 0 before binding.
  int OwnerKind() const { return m_ownerKind; }
  // The catalogue folder of the owner kind's layout schemes.
  const wchar_t* SchemeFolder() const;

  // Reads the plate series and layout schemes of the catalogue (S_FALSE when already read).
  HRESULT LoadPlateCatalog();
  // Lays the plates of the held pavement out again by its scheme.
  HRESULT MakeLayout();

  int32_t GetSchemeCount() const { return m_schemes.GetSize(); }
  bool GetSeriesAt(int32_t index, RoadPlateSeries& out) const { return m_series.GetAt(index, out); }
  bool GetSchemeAt(int32_t index, RoadPlateSeries& out) const { return m_schemes.GetAt(index, out); }

 private:
  IKyRoadPavementData* m_pData = nullptr;
  int m_ownerKind = 0;
  RoadPlateSeriesArray m_series;
  RoadPlateSeriesArray m_schemes;
};
