// A drawing to copy objects in, answers for the prompts and the dialogs, and readers of the result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui.h"
#include "module/ArraysModule.h"

namespace arraystest {

class ArraysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    volatile auto keepEntities = &kyrRegisterPlainEntities;
    (void)keepEntities;
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    kyrStartEntityMonitor();
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
    m_previous = kyrSetInputProvider(&queue);
    ArraysInit();
    KyUiDriver& d = KyUiDriver::instance();
    d.clear();
    d.clearErrors();
    d.setModalHook(nullptr);
    d.setOutput([](const std::string&) {});
    m_output = kyrContextSetOutput([](const wchar_t* text, int) { printed().push_back(text); });
    printed().clear();
    // Settings of an earlier test must not reach this one.
    if (IKyrSettingsStore* s = gpKyContext->getSettingsSection(L"KyrnArrays")) {
      for (const wchar_t* section : {L"KyrnArrays", L"KyrnArrays\\Rect", L"KyrnArrays\\Stairs", L"KyrnArrays\\Circle",
                                     L"KyrnArrays\\Curve"}) {
        s->SelectSection(section);
        for (const wchar_t* name : {L"Tab", L"CoverMode", L"X", L"Y", L"Z", L"dX", L"dY", L"dZ", L"Quantity", L"Mode",
                                    L"Step", L"Length", L"Distance"})
          s->DeleteValue(name);
      }
      s->Release();
    }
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
  void dialog(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  static std::vector<kyrWorkID> ids() {
    kyrWorkIDArray list;
    gpKyDocManager->getWorkingDocument()->getObjectIds(list);
    return std::vector<kyrWorkID>(list.GetData(), list.GetData() + list.GetSize());
  }
  static MObjPtr<IKyObject> object(const kyrWorkID& id) { return MObjPtr<IKyObject>(gpKyObjManager->getObject(id), false); }
  // A platform entity of the class added to the working document.
  static kyrWorkID add(REFIID classId) {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(classId, 0), false);
    EXPECT_TRUE(o);
    if (o && o->ID().IsNull()) gpKyObjManager->addToDocument(o.p);
    return o ? o->ID() : kyrWorkID();
  }
  static kyrWorkID polyline(const std::vector<KyGePoint3d>& points, bool closed) {
    const kyrWorkID id = add(IID_IKyPolyline);
    MComQIPtr<IKyPolyline, &IID_IKyPolyline> p(object(id).p);
    kyrPline3d pline(points.data(), int(points.size()), KyGeVector3d::kZAxis, closed);
    p->set(pline);
    return id;
  }
  static kyrWorkID rect(double x0, double y0, double x1, double y1) {
    return polyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, true);
  }
  static kyrWorkID line(double x0, double y0, double x1, double y1) {
    const kyrWorkID id = add(IID_IKyLine);
    MComQIPtr<IKyLine, &IID_IKyLine> l(object(id).p);
    l->set(KyGePoint3d(x0, y0, 0), KyGePoint3d(x1, y1, 0));
    return id;
  }
  static kyrWorkID circle(double x, double y, double r) {
    const kyrWorkID id = add(IID_IKyCircle);
    MComQIPtr<IKyCircle, &IID_IKyCircle> c(object(id).p);
    c->set(KyGePoint3d(x, y, 0), r);
    return id;
  }
  // The centres of the circles in the drawing, sorted.
  static std::vector<std::pair<double, double>> circleCentres() {
    std::vector<std::pair<double, double>> out;
    for (const kyrWorkID& id : ids()) {
      MComQIPtr<IKyCircle, &IID_IKyCircle> c(object(id).p);
      if (!c) continue;
      const KyGePoint3d p = c->GetCenter();
      out.emplace_back(std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  KyInputQueue queue;
  IKyDocument* m_doc = nullptr;

 private:
  IKyInputProvider* m_previous = nullptr;
  KyOutputHook m_output = nullptr;
};

}  // namespace arraystest
