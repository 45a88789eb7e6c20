// The platform's plain geometry entity (class IID_IKyGeometry): one curve entry of any kind, such as an
// ellipse, drawn as it is with the object's own traits.
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kyrcore/kyrtrace.h"

namespace {

// Kinds the entity holds: the curves of the geometry kernel.
bool isHeldKind(const KyrEntityGeometry& entry) { return entry.asCurve() != nullptr; }

class KyGeometryEntity final : public IKyEntity, public IKyGeometry {
 public:
  KyGeometryEntity() {
    RegisterInterface(IID_IKyGeometry, static_cast<IKyGeometry*>(this));
    m_geom = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  }
  HRESULT QueryInterface(REFIID iid, void** ppv) override { return IKyEntity::QueryInterface(iid, ppv); }
  ULONG AddRef() override { return IKyEntity::AddRef(); }
  ULONG Release() override { return IKyEntity::Release(); }
  const IID& getClassID() override { return IID_IKyGeometry; }

  // Version 1.0: the entry.
  HRESULT onWrite(IKyrStream* stream) override {
    RETERRIF(!stream, E_POINTER);
    ERRRET2(stream->putVersion(1, 0));
    ERRRET2(stream->putGE(m_geom));
    ERRRET2(stream->writeVersionBlockEnd());
    return stream->getError();
  }
  HRESULT onRead(IKyrStream* stream) override {
    if (const HRESULT opened = kyrOpenReadBlock(stream, L"KyGeometry", 1); opened != S_OK) return opened;
    KyrEntityGeometry entry;
    const HRESULT read = stream->getGE(entry);
    stream->readVersionBlockEnd();
    ERRRET2(read);
    RETERRIF(!isHeldKind(entry), E_FAIL);
    m_geom = entry;
    return S_OK;
  }
  HRESULT onDraw(IKyGeometryBuilder* builder) override {
    RETERRIF(!builder, E_POINTER);
    return builder->addEntry(m_geom) ? S_OK : S_FALSE;
  }
  HRESULT onTransform(const KyGeMatrix3d& matrix) override {
    KyrEntityGeometry moved(m_geom);
    RETERRIF(!moved.transformBy(matrix), E_INVALIDARG);
    writeEnabled();
    m_geom = moved;
    return S_OK;
  }
  HRESULT getBoundBlock(_kyrBoundBlock& box) override {
    box = m_geom.getBoundBlock();
    return box.isValid() ? S_OK : E_FAIL;
  }
  HRESULT onExplode(kyrGeomEntArray& parts) override {
    parts.RemoveAll();
    parts.Add(m_geom);
    return S_OK;
  }
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override {
    geometry = m_geom;
    return S_OK;
  }
  HRESULT setCurveGeometry(const KyrEntityGeometry& geometry) override {
    RETERRIF(!isHeldKind(geometry), E_INVALIDARG);
    writeEnabled();
    m_geom = geometry;
    return S_OK;
  }

  HRESULT getGeometry(KyrEntityGeometry& geometry) override { return getCurveGeometry(geometry); }
  HRESULT setGeometry(const KyrEntityGeometry& geometry) override { return setCurveGeometry(geometry); }

 private:
  KyrEntityGeometry m_geom;
};

void registerGeometryEntity(IKyObjectsManager* manager) {
  if (manager)
    manager->registerClass(IID_IKyGeometry, CreateAnything<KyGeometryEntity>, L"Geometry", -1, L"KyGeometry", 0, nullptr);
}

struct Registration {
  Registration() { kyrAddClassRegistrar(registerGeometryEntity); }
} g_registration;

}  // namespace
