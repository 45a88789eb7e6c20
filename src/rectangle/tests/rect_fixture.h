// A drawing to place rectangles in, answers for the prompts and the dialog, and readers of the result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyStyleManager.h"
#include "KyRectSink.h"
#include "VeskRectDlg.h"
#include "VeskUtils.h"
#include "kyui/kyui.h"

namespace recttest {

class RectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    volatile auto keepEntities = &kyrRegisterPlainEntities;
    volatile auto keepDimensions = &kyrRegisterDimensions;
    (void)keepEntities;
    (void)keepDimensions;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    kyrStartEntityMonitor();
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
    m_previous = kyrSetInputProvider(&queue);
    VeskUtilsInit();
    ForgetRectSettings();
    KyUiDriver& d = KyUiDriver::instance();
    d.clear();
    d.clearErrors();
    d.setModalHook(nullptr);
    d.setOutput([](const std::string&) {});
    m_output = kyrContextSetOutput([](const wchar_t* text, int) { printed().push_back(text); });
    printed().clear();
  }
  void TearDown() override {
    kyrContextSetOutput(m_output);
    KyUiDriver::instance().setModalHook(nullptr);
    KyUiDriver::instance().setOutput(nullptr);
    KyUiDriver::instance().clear();
    kyrSetInputProvider(m_previous);
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }

  static std::vector<std::wstring>& printed() {
    static std::vector<std::wstring> lines;
    return lines;
  }
  // Dialog answers, numbered from 1.
  void dialog(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  static RectSettings settings(double w, double h, int base = 0, int rotate = 0, int copy = 0, int dims = 0) {
    RectSettings s;
    s.width = w;
    s.height = h;
    s.basePoint = base;
    s.rotate = rotate;
    s.copy = copy;
    s.dimensions = dims;
    return s;
  }
  static std::vector<kyrWorkID> ids() {
    kyrWorkIDArray list;
    gpKyDocManager->getWorkingDocument()->getObjectIds(list);
    return std::vector<kyrWorkID>(list.GetData(), list.GetData() + list.GetSize());
  }
  // The face of the object, or null; the document keeps the object.
  template <class I>
  static I* face(const kyrWorkID& id, REFIID iid) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    void* part = nullptr;
    if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return nullptr;
    object->Release();
    return static_cast<I*>(part);
  }
  static std::vector<IKyPolyline*> polylines() {
    std::vector<IKyPolyline*> list;
    for (const kyrWorkID& id : ids())
      if (auto* p = face<IKyPolyline>(id, IID_IKyPolyline)) list.push_back(p);
    return list;
  }
  static std::vector<IKyLinearDimension*> dimensions() {
    std::vector<IKyLinearDimension*> list;
    for (const kyrWorkID& id : ids())
      if (auto* d = face<IKyLinearDimension>(id, IID_IKyLinearDimension)) list.push_back(d);
    return list;
  }
  static std::vector<KyGePoint3d> vertices(IKyPolyline* p) {
    kyrPline3d pline;
    p->get(pline);
    std::vector<KyGePoint3d> v;
    for (int i = 0; i < pline.numVerts(); ++i) v.push_back(pline.getPointAt(i));
    return v;
  }
  static std::vector<std::wstring> prompts(const KyInputQueue& q) {
    std::vector<std::wstring> list;
    for (const KyInputRequest& r : q.requests) list.push_back(r.prompt);
    return list;
  }

  KyInputQueue queue;
  IKyDocument* m_doc = nullptr;

 private:
  IKyInputProvider* m_previous = nullptr;
  KyOutputHook m_output = nullptr;
};

MATCHER_P2(Near, x, y, "") { return std::abs(arg.x - x) < 1e-6 && std::abs(arg.y - y) < 1e-6; }

}  // namespace recttest
