// Where axes take every size, colour, style and layer of their lines, tails and markers from.
#pragma once

#include "kyrrt/KyrStringW.h"

class IKyEntity;

// Parameters of the default-parameter tree that axes and construction lines read.
enum AxisParamId : int32_t {
  AXIS_PARAM_AXIS_LAYER = 19588,
  AXIS_PARAM_AXIS_COLOR = 19589,
  AXIS_PARAM_AXIS_LINEWEIGHT = 19590,
  AXIS_PARAM_MARKER_STYLE = 19591,
  AXIS_PARAM_MARKER_HEIGHT = 19592,
  AXIS_PARAM_MARKER_RADIUS = 19593,
  AXIS_PARAM_MARKER_COLOR = 19594,
  AXIS_PARAM_MARKER_LINEWEIGHT = 19595,
  AXIS_PARAM_MARKER_MARGIN = 19596,
  AXIS_PARAM_TAIL_RUN = 19597,
  AXIS_PARAM_ARROW_LENGTH = 19598,
  AXIS_PARAM_MARKER_LAYER = 19600,
  AXIS_PARAM_START_TAIL_EXTENSION = 19614,
  AXIS_PARAM_TEXT_COLOR = 19631,
  AXIS_PARAM_TEXT_LINEWEIGHT = 19649,
  AXIS_PARAM_FREE_EXTENSION = 20647,
  AXIS_PARAM_END_TAIL_EXTENSION = 20648,
};

// One marker circle with its text. Lengths are before scaling.
class IMarkerParamManager {
 public:
  virtual double getScale() const = 0;
  virtual KyrStringW getTextStyle() const = 0;
  virtual double getTextHeight() const = 0;
  virtual double getCircleRadius() const = 0;
  virtual int32_t getCircleColor() const = 0;
  virtual int32_t getTextColor() const = 0;
  virtual int32_t getCircleLineWeight() const = 0;
  virtual double getTextMargin() const = 0;
  virtual int32_t getTextLineWeight() const = 0;

 protected:
  ~IMarkerParamManager() = default;
};

// An axis line with its tails and markers.
class IAxisParamManager : public IMarkerParamManager {
 public:
  virtual KyrStringW getAxisLayer() const = 0;
  virtual KyrStringW getMarkerLayer() const = 0;
  virtual int32_t getAxisColor() const = 0;
  virtual int32_t getAxisLineWeight() const = 0;
  // From the kink point to the first marker centre, along the axis direction.
  virtual double getTailRun() const = 0;
  // The run past an end whose markers are hidden.
  virtual double getFreeExtension() const = 0;
  // From the axis end to the tail's kink point.
  virtual double getTailExtension(bool atStart) const = 0;

  // Names other parts of the system use.
  double getTailLength() const { return getTailRun(); }
  double getPlainEndParam() const { return getFreeExtension(); }
  double getEndLength(bool atStart) const { return getTailExtension(atStart); }

 protected:
  ~IAxisParamManager() = default;
};

// The values of one entity: its own parameter record when it has one, else the platform defaults.
// Keeps nothing, so a change of the parameters shows at the next drawing.
class SingleAxisParamManager : public IAxisParamManager {
 public:
  explicit SingleAxisParamManager(IKyEntity* entity) : m_entity(entity) {}
  virtual ~SingleAxisParamManager() = default;

  double getScale() const override;
  KyrStringW getTextStyle() const override { return stringParam(AXIS_PARAM_MARKER_STYLE); }
  double getTextHeight() const override { return realParam(AXIS_PARAM_MARKER_HEIGHT); }
  double getCircleRadius() const override { return realParam(AXIS_PARAM_MARKER_RADIUS); }
  int32_t getCircleColor() const override { return intParam(AXIS_PARAM_MARKER_COLOR); }
  int32_t getTextColor() const override { return intParam(AXIS_PARAM_TEXT_COLOR); }
  int32_t getCircleLineWeight() const override { return intParam(AXIS_PARAM_MARKER_LINEWEIGHT); }
  double getTextMargin() const override { return realParam(AXIS_PARAM_MARKER_MARGIN); }
  int32_t getTextLineWeight() const override { return intParam(AXIS_PARAM_TEXT_LINEWEIGHT); }
  KyrStringW getAxisLayer() const override { return stringParam(AXIS_PARAM_AXIS_LAYER); }
  KyrStringW getMarkerLayer() const override { return stringParam(AXIS_PARAM_MARKER_LAYER); }
  int32_t getAxisColor() const override { return intParam(AXIS_PARAM_AXIS_COLOR); }
  int32_t getAxisLineWeight() const override { return intParam(AXIS_PARAM_AXIS_LINEWEIGHT); }
  double getTailRun() const override { return realParam(AXIS_PARAM_TAIL_RUN); }
  double getFreeExtension() const override { return realParam(AXIS_PARAM_FREE_EXTENSION); }
  double getTailExtension(bool atStart) const override {
    return realParam(atStart ? AXIS_PARAM_START_TAIL_EXTENSION : AXIS_PARAM_END_TAIL_EXTENSION);
  }

  IKyEntity* entity() const { return m_entity; }

 protected:
  KyrStringW stringParam(int32_t id) const;
  double realParam(int32_t id) const;
  int32_t intParam(int32_t id) const;

  IKyEntity* m_entity;  // not counted: the entity owns the manager or its owner
};
