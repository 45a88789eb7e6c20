// The project's cache of the nodes it holds in memory (RFCache), and the record of which drawing
// objects came out of which when entities are exploded within one command (ExplodeHelper).
#pragma once

#include "kyrcore/kyrCmd.h"
#include "rfBase.h"

class IRFCache {
 public:
  // A null node, or one without an id, is refused with an error traced.
  virtual void Add(IRFBase* node) = 0;
  // A new reference, or null.
  virtual void Get(const kyrWorkID& id, MObjPtr<IRFBase>& node) = 0;
  virtual bool Remove(const kyrWorkID& id) = 0;
  virtual bool Exist(const kyrWorkID& id) = 0;
  virtual bool IsEmpty() = 0;
  virtual void RemoveAll() = 0;

 protected:
  ~IRFCache() = default;
};

class RFCache : public IRFCache {
 public:
  RFCache() : m_nodes(10, true) {}
  RFCache(const RFCache&) = delete;
  RFCache& operator=(const RFCache&) = delete;
  virtual ~RFCache() { RemoveAll(); }

  void Add(IRFBase* node) override;
  void Get(const kyrWorkID& id, MObjPtr<IRFBase>& node) override;
  bool Remove(const kyrWorkID& id) override;
  bool Exist(const kyrWorkID& id) override;
  bool IsEmpty() override { return m_nodes.IsEmpty(); }
  void RemoveAll() override;
  int32_t GetCount() const { return int32_t(m_nodes.GetCount()); }

  // Walks the entries in map order; the position is null at the end.
  POSITION GetStartPosition() const { return m_nodes.GetStartPosition(); }
  void GetNext(POSITION& position, MObjPtr<IRFBase>& node) const;

 private:
  // Each entry holds one reference on its node.
  KyrMapEx<kyrWorkID, const kyrWorkID&, IRFBase*, IRFBase*> m_nodes;
};

typedef KyrArray<kyrWorkID, const kyrWorkID&> RFIdArray;

class ExplodeHelper : public IKyEventsSink {
 public:
  ExplodeHelper();
  ExplodeHelper(const ExplodeHelper&) = delete;
  ExplodeHelper& operator=(const ExplodeHelper&) = delete;
  ~ExplodeHelper() override;

  int priority() override { return 1100; }
  // The end of a command (begin false) forgets everything recorded.
  HRESULT onCommand(const wchar_t* name, bool begin) override;

  void SetProducts(const kyrWorkID& source, const RFIdArray& products);
  // The recorded array, or a shared empty one.
  const RFIdArray& GetProducts(const kyrWorkID& source) const;
  void SetOrigin(const kyrWorkID& object, const kyrWorkID& origin);
  // The root source of an object; the null id when no recorded array holds it.
  kyrWorkID FindSource(const kyrWorkID& object) const;
  // What SetOrigin recorded for the root source, or the null id.
  kyrWorkID GetOrigin(const kyrWorkID& object) const;
  void Clear();

 private:
  KyrMapEx<kyrWorkID, const kyrWorkID&, RFIdArray, const RFIdArray&> m_sources;
  KyrMapEx<kyrWorkID, const kyrWorkID&, kyrWorkID, const kyrWorkID&> m_origins;
  bool m_attached = false;
};

// The process-wide instance, made on first call; DestroyExplodeHelper ends it at unload.
ExplodeHelper* GetExplodeHelper();
void DestroyExplodeHelper();
