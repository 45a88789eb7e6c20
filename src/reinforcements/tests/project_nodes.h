// Minimal project nodes of two types, one of them project-wide, for the project core's tests and
// benchmark; the node classes of the project come later.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "module/rfFactory.h"
#include "project/rfEvents.h"
#include "project/rfProjectImpl.h"
#include "reinforcement/rfInterfaces.h"

// A node that stores a name, a list of references and its listeners. Project-wide when told so.
class TestNode : public IRFBaseInternal, public Dererazavizire::Events::Listener {
 public:
  explicit TestNode(const wchar_t* type, bool projectWide) : m_type(type), m_projectWide(projectWide) {}

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IRFBase) *out = static_cast<IRFBase*>(this);
    if (iid == IID_IRFBaseInternal) *out = static_cast<IRFBaseInternal*>(this);
    if (iid == Dererazavizire::Events::IID_Listener) *out = static_cast<Dererazavizire::Events::Listener*>(this);
    if (!*out) return IKyObject::QueryInterface(iid, out);
    AddRef();
    return S_OK;
  }
  bool isKindOf(REFIID iid) override { return (m_projectWide && iid == IID_IRFItem) || IKyObject::isKindOf(iid); }
  const kyrWorkID& ID() override { return m_id; }

  HRESULT Erase() override {
    if (m_erased) return S_FALSE;
    m_modified = m_erased = true;
    if (m_project) m_project->OnNodeErased(m_id);
    return S_OK;
  }
  bool IsErased() override { return m_erased; }
  bool IsActive() override { return false; }
  HRESULT Activate() override { return E_NOTIMPL; }
  IRFProject* GetProject() override { return m_project; }
  HRESULT SaveToRegistry() override { return E_NOTIMPL; }
  HRESULT LoadFromRegistry() override { return E_NOTIMPL; }

  void SetRFProject(RFProject* project) override { m_project = project; }
  RFProject* GetRFProject() override { return m_project; }
  HRESULT Init() override { return CreateID(); }
  HRESULT Read(IRFDataSource* source) override {
    if (FAILED(source->GetID(m_id))) return E_FAIL;
    KYRVariant name;
    if (SUCCEEDED(source->GetProperty(L"Name", name))) m_name = name.GetAsString().c_str();
    source->GetRefArray(L"Refs", m_refs);
    source->GetParent(m_parent);
    return m_events.Load(*source);
  }
  HRESULT Write(IRFDataSink* sink) override {
    if (failWrites) return E_FAIL;
    HRESULT hr = sink->SetID(m_id);
    if (SUCCEEDED(hr)) hr = sink->SetProperty(L"node-type", KYRVariant(m_type.c_str()));
    if (SUCCEEDED(hr)) hr = sink->SetParent(m_parent);
    if (SUCCEEDED(hr)) hr = m_events.Save(*sink);
    if (SUCCEEDED(hr) && !m_name.empty()) hr = sink->SetProperty(L"Name", KYRVariant(m_name.c_str()));
    if (SUCCEEDED(hr)) hr = sink->SetRefArray(L"Refs", m_refs);
    if (SUCCEEDED(hr)) m_modified = false;
    return hr;
  }
  HRESULT ReadForeignData(IRFDataSource*) override { return S_OK; }
  HRESULT ForciblyErase() override { return Erase(); }
  HRESULT EraseForcibly() override { return Erase(); }
  HRESULT ScheduleTasks() override { return S_OK; }
  bool IsModified() override { return m_modified; }
  KyrStringW GetNodeType() override { return KyrStringW(m_type.c_str()); }
  MObjPtr<IRFBaseInternal> Clone() override { return MObjPtr<IRFBaseInternal>(); }
  HRESULT ReplaceIDs(const RFIdMap&) override { return E_NOTIMPL; }
  HRESULT CreateID() override {
    GUID g{};
    CoCreateGuid(&g);
    m_id = kyrWorkID(g);
    return S_OK;
  }
  HRESULT AddListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) override {
    if (m_events.IsRegistered(listener, event)) return S_FALSE;
    m_events.Add(listener, event);
    SetModified();
    return S_OK;
  }
  HRESULT RemoveListener(const kyrWorkID& listener, Dererazavizire::Events::Event event) override {
    if (!m_events.IsRegistered(listener, event)) return S_FALSE;
    m_events.Remove(listener, event);
    SetModified();
    return S_OK;
  }
  void OnEvent(Dererazavizire::Events::Event event, const kyrWorkID* sender, void*) override {
    heard.push_back({event, sender ? *sender : kyrWorkID()});
  }

  void SetModified() {
    m_modified = true;
    if (m_project) m_project->OnNodeModified(m_id);
  }
  void Fire(Dererazavizire::Events::Event event) {
    RFProjectListenersResolver resolver(m_project);
    m_events.Fire(resolver, event, &m_id, nullptr);
  }
  void SetName(const std::wstring& name) {
    m_name = name;
    SetModified();
  }

  std::wstring m_name;
  RFIdArray m_refs;
  kyrWorkID m_parent;
  bool failWrites = false;
  std::vector<std::pair<Dererazavizire::Events::Event, kyrWorkID>> heard;

 private:
  kyrWorkID m_id;
  std::wstring m_type;
  bool m_projectWide;
  bool m_erased = false;
  bool m_modified = true;
  RFProject* m_project = nullptr;
  Dererazavizire::Events::EventsTable m_events;
};

class TestNodeCreator : public IRFFactory::Creator {
 public:
  TestNodeCreator(const wchar_t* type, bool projectWide) : m_type(type), m_projectWide(projectWide) {}
  MObjPtr<IRFBaseInternal> Create() override {
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new TestNode(m_type, m_projectWide)), false);
  }

 private:
  const wchar_t* m_type;
  bool m_projectWide;
};

inline void RegisterTestNodes() {
  static bool done = false;
  if (done) return;
  done = true;
  Dererazavizire::Factory().RegisterObject4NodeType(L"TestObject", new TestNodeCreator(L"TestObject", false));
  Dererazavizire::Factory().RegisterObject4NodeType(L"TestItem", new TestNodeCreator(L"TestItem", true));
}

inline TestNode* AsTest(IRFBase* node) { return dynamic_cast<TestNode*>(node); }

