// The faces of a reinforcement bar entity that distributions, areas, project objects and commands
// compile against: the bar, its clamp and frame variants, the bar as a polyline, and the bar used
// as a distribution path. Operations keep their declared order.
#pragma once

#include "kyBaseRod.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/kyrPline3d.h"

inline constexpr IID IID_IVeskRod = KYR_GUID("BD60245D-A890-4D31-808C-02C546E10A55");
inline constexpr IID IID_VeskRodImpl = KYR_GUID("5F650759-7426-4699-810F-F1F9002957F3");
inline constexpr IID IID_IVeskClamp = KYR_GUID("1D46EC7E-1234-4FBD-9AE4-B5A78A61DF7B");
inline constexpr IID IID_VeskClampImpl = KYR_GUID("125CD422-B1C7-4606-96A1-41D947AD40B3");
inline constexpr IID IID_IVeskReFrame = KYR_GUID("D11B0061-4B34-4405-A3AA-FE777B495DE5");
inline constexpr IID IID_IVeskRodTrajectory = KYR_GUID("C7A5F4AB-BF98-4044-A12D-8E88503BC628");
inline constexpr IID IID_IKyTrajectory = KYR_GUID("A4AC684D-39CB-4291-A1E2-2DDCC1F5F61B");
inline constexpr IID IID_IVeskDot = KYR_GUID("DACBC6F3-F054-41E1-AAFB-CD93875804C7");

// How a bar is drawn.
enum RodView : int32_t {
  kRodViewLine = 0,
  kRodViewFilled = 1,
  kRodViewOutline = 2,
  kRodViewSketch = 3,
  kRodViewOutlineNoAxis = 4,
};

typedef KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> RodGeometryArray;

// The path a distribution lays its copies along.
class IKyTrajectory : public virtual IKyObject {
 public:
  IKyTrajectory() { RegisterInterface(IID_IKyTrajectory, this); }
  ~IKyTrajectory() override { RemoveIID(IID_IKyTrajectory); }
  virtual HRESULT getAsPolyline(kyrPline3d& pline, double startDistance, double endDistance) = 0;
  virtual HRESULT getAsPolyline(kyrPline3d& pline) = 0;
  virtual HRESULT getPointAtDistance(KyGePoint3d& point, double distance) = 0;
  virtual HRESULT getDistanceAtPoint(double& distance, const KyGePoint3d& point) = 0;
  virtual HRESULT getTangentAtDistance(KyGeVector3d& tangent, double distance) = 0;
  virtual double getLength() = 0;
  virtual bool isInfinite(bool atStart) = 0;
  virtual HRESULT update() = 0;
  virtual HRESULT getDependencies(kyrWorkIDArray& ids) = 0;
  virtual HRESULT write(IKyrStream* stream) = 0;
  virtual HRESULT read(IKyrStream* stream) = 0;
  virtual HRESULT transformBy(const KyGeMatrix3d& matrix) = 0;
  virtual HRESULT extend(bool atStart, double length) = 0;
  virtual IKyEntity* getSourceEntity() = 0;
};

class IVeskRodTrajectory : public virtual IKyTrajectory {
 public:
  IVeskRodTrajectory() { RegisterInterface(IID_IVeskRodTrajectory, this); }
  ~IVeskRodTrajectory() override { RemoveIID(IID_IVeskRodTrajectory); }
  virtual HRESULT swapSide() = 0;
  virtual KyGeometryParam& getParam() = 0;
};

class IVeskRod : public virtual IVeskBaseRod {
 public:
  IVeskRod() { RegisterInterface(IID_IVeskRod, this); }
  ~IVeskRod() override { RemoveIID(IID_IVeskRod); }

  virtual int32_t GetView() = 0;
  virtual HRESULT SetView(int32_t view) = 0;
  virtual bool GetOutlineOption() = 0;
  virtual HRESULT SetOutlineOption(bool fill) = 0;
  virtual double getOffset() = 0;
  virtual HRESULT setOffset(double offset) = 0;
  virtual bool isOffsetRelative() = 0;
  virtual HRESULT setOffsetIsRelative(bool relative) = 0;
  virtual double getExtension(int end) = 0;
  virtual HRESULT setExtension(int end, double length) = 0;
  virtual HRESULT SetBendFactor(double factor) = 0;
  virtual double GetBendFactor() = 0;
  virtual int32_t getAnker(int end) = 0;
  virtual HRESULT setAnker(int end, int32_t kind) = 0;
  virtual HRESULT setAnkerLength(int end, double length) = 0;
  virtual double getAnkerLength(int end) = 0;
  virtual double getAnkerLengthRaw(int end) = 0;
  virtual HRESULT setAnkerRadius(int end, double radius) = 0;
  virtual double getAnkerRadius(int end) = 0;
  virtual double getAnkerRadiusRaw(int end) = 0;
  virtual double getAnkerAllowance(int end) = 0;
  virtual int getKnotsCount() = 0;
  virtual KyGePoint3d getKnot(int knot) = 0;
  virtual HRESULT setKnot(int knot, const KyGePoint3d& point) = 0;
  virtual HRESULT addKnot(const KyGePoint3d& point, int index = -1) = 0;
  virtual HRESULT delKnot(int knot) = 0;
  virtual double getKnotRadius(int knot) = 0;
  virtual HRESULT setKnotRadius(int knot, double radius) = 0;
  virtual bool getBendSide(int knot) = 0;
  virtual HRESULT setBendSide(int knot, bool inverted) = 0;
  virtual double GetKnotFillet(int knot) = 0;
  virtual HRESULT setBend(int knot, double bend) = 0;
  virtual HRESULT Clear() = 0;
  virtual int getSegmentsCount() = 0;
  virtual double GetFilletSize(int knot) = 0;
  virtual HRESULT SetAxisSource(const kyrWorkID& id) = 0;
  virtual kyrWorkID GetAxisSource() = 0;
  virtual kyrPline3d getBasePolyline() = 0;
  virtual HRESULT SetAxisPolyline(const kyrPline3d& pline) = 0;
  virtual HRESULT GetAxis(kyrPline3d& axis, int32_t parts) = 0;
  virtual int getSegmentByParam(const KyGeometryParam& position) = 0;
  virtual int getKnotOfAxisVertex(int axisSegment) = 0;
  virtual int getAxisSegment(int baseSegment) = 0;
  virtual HRESULT getNormalPointAtParam(KyGePoint3d& point, const KyGeometryParam& position, double offset) = 0;
  virtual HRESULT getParamAtPoint(KyGeometryParam& position, const KyGePoint3d& point, int32_t flags) = 0;
  virtual MObjPtr<IVeskRodTrajectory> CreateSegmentTrajectory(int baseSegment, bool plusSide) = 0;
  virtual MObjPtr<IVeskRodTrajectory> CreateTrajectory(const KyGeometryParam& position) = 0;
  virtual HRESULT DrawSketch(RodGeometryArray& geometry, double sizeValue, double scale) = 0;
  virtual RodGeometryArray GetSketchGeometry() = 0;
  virtual HRESULT SetSketchGeometry(const RodGeometryArray& geometry) = 0;
};
typedef MComQIPtr<IVeskRod, &IID_IVeskRod> IVeskRodPtr;

class IVeskClamp : public virtual IVeskRod {
 public:
  IVeskClamp() { RegisterInterface(IID_IVeskClamp, this); }
  ~IVeskClamp() override { RemoveIID(IID_IVeskClamp); }
  virtual int32_t getClosure() = 0;
  virtual HRESULT setClosure(int32_t closure) = 0;
};

class IVeskReFrame : public virtual IVeskRod {
 public:
  IVeskReFrame() { RegisterInterface(IID_IVeskReFrame, this); }
  ~IVeskReFrame() override { RemoveIID(IID_IVeskReFrame); }
  // The distribution of the knot under IID_IVeskDistribution; null when it has none.
  virtual MObjPtr<IKyObject> GetKnotDistribution(int knot) = 0;
  virtual HRESULT SetKnotDistribution(int knot, IKyObject* distribution) = 0;
  virtual int32_t GetHorizontalCount() = 0;
  virtual HRESULT SetHorizontalCount(int32_t count) = 0;
};

// What the frame asks of a distribution at its knot: the objects it lays.
class IVeskDistributionSources {
 public:
  virtual HRESULT getSources(KyrArray<MObjPtr<IKyObject>>& sources) = 0;

 protected:
  ~IVeskDistributionSources() = default;
};
