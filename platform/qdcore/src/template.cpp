// The plain in-memory template element.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ComObject.h"
#include "qdcore/QDTemplates.h"

namespace {

class Template : public qd::ComObject<ITemplate, IID_ITemplate> {
public:
  Template() : m_symbol(CreateVectorStorage()) {}
  ~Template() override { m_symbol->Release(); }

  int32_t getType() const override { return m_type; }
  void setType(int32_t type) override { m_type = type; }
  KyrStringW getName() const override { return m_name; }
  void setName(const wchar_t* name) override { m_name = name ? name : L""; }
  KyrStringW getIdText() const override { return m_id; }
  void setIdText(const wchar_t* id) override { m_id = id ? id : L""; }
  int32_t getKey() const override { return m_key; }
  void setKey(int32_t key) override { m_key = key; }
  IVectorStorage* getVectorStorage() override {
    m_symbol->AddRef();
    return m_symbol;
  }
  void getContour(MLineArray& out) const override { out = m_contour; }
  void setContour(const MLineArray& contour) override { m_contour = contour; }

  long getParameter(const wchar_t* name, void* buffer, uint32_t* size) const override {
    if (!name || !size) return E_POINTER;
    const auto it = m_params.find(name);
    if (it == m_params.end()) return E_FAIL;
    const uint32_t need = uint32_t(it->second.size());
    if (!buffer) {
      *size = need;
      return S_OK;
    }
    if (*size < need) {
      *size = need;
      return E_INVALIDARG;
    }
    if (need) std::memcpy(buffer, it->second.data(), need);
    *size = need;
    return S_OK;
  }
  long setParameter(const wchar_t* name, const void* data, uint32_t count) override {
    if (!name || (count && !data)) return E_POINTER;
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_params[name] = std::vector<unsigned char>(bytes, bytes + count);
    return S_OK;
  }
  bool removeParameter(const wchar_t* name) override { return name && m_params.erase(name) > 0; }
  int getParameterCount() const override { return int(m_params.size()); }

private:
  int32_t m_type = 0;
  KyrStringW m_name, m_id;
  int32_t m_key = 0;
  IVectorStorage* m_symbol;
  MLineArray m_contour;
  std::map<std::wstring, std::vector<unsigned char>> m_params;
};

}  // namespace

ITemplate* CreateTemplate() { return new Template(); }
