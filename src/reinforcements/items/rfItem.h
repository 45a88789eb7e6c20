// A project item: one node of the product structure (part, product, block, element, variant,
// construction, mesh, material) with its texts, two masses and the ids of the nodes around it.
#pragma once

#include "items/rfItemTypes.h"
#include "nodes/rfNodeBase.h"
#include "nodes/rfNodeTypes.h"
#include "nodes/rfPropertySourceDefaults.h"

class IRFItem : public virtual IRFBase, public virtual IKyPropertySource {
 public:
  IRFItem() = default;
  IRFItem(const IRFItem&) = default;
  IRFItem& operator=(const IRFItem&) = delete;
  virtual int32_t GetType() = 0;
  virtual KyrStringW GetName(bool raw) = 0;
  virtual HRESULT SetName(const KyrStringW& name) = 0;
  virtual bool IsNameRedefined() = 0;
  virtual HRESULT ResetName() = 0;
  virtual KyrStringW GetPosition() = 0;
  virtual HRESULT SetPosition(const KyrStringW& position) = 0;
  virtual KyrStringW GetMark() = 0;
  virtual HRESULT SetMark(const KyrStringW& mark) = 0;
  virtual bool IsPositionRedefined() = 0;
  virtual HRESULT ResetPosition() = 0;
  virtual KyrStringW GetDesignation() = 0;
  virtual HRESULT SetDesignation(const KyrStringW& designation) = 0;
  virtual KyrStringW GetNote() = 0;
  virtual HRESULT SetNote(const KyrStringW& note) = 0;
  virtual KyrStringW GetSubType() = 0;
  virtual KyrStringW GetUserSubType() = 0;
  virtual HRESULT SetUserSubType(const KyrStringW& subType) = 0;
  virtual HRESULT SetMass(int32_t kind, double mass) = 0;
  virtual double GetMass(int32_t kind) = 0;
  virtual double GetRealMass(int32_t kind) = 0;
  virtual double GetUserMass(int32_t kind) = 0;
  virtual bool IsMassRedefined(int32_t kind) = 0;
  virtual HRESULT ResetMass(int32_t kind) = 0;
  virtual bool HasViews() = 0;
  virtual bool HasItems() = 0;
  virtual bool IsReferenced() = 0;
};

class IRFItemInternal : public virtual IRFItem {
 public:
  IRFItemInternal() = default;
  IRFItemInternal(const IRFItemInternal&) = default;
  IRFItemInternal& operator=(const IRFItemInternal&) = delete;
  virtual void SetType(int32_t type) = 0;
  virtual void AddViewID(const kyrWorkID& view) = 0;
  virtual bool RemoveViewID(const kyrWorkID& view) = 0;
  virtual void AddReferringLink(const kyrWorkID& link) = 0;
  virtual void RemoveReferringLink(const kyrWorkID& link) = 0;
  virtual void RemoveChildLink(const kyrWorkID& link) = 0;
  virtual bool RemoveContextPartID(const kyrWorkID& contextPart) = 0;
  virtual HRESULT UpdateMass() = 0;
};
typedef MComQIPtr<IRFItem, &IID_IRFItem> IRFItemPtr;
typedef MComQIPtr<IRFItemInternal, &IID_IRFItemInternal> IRFItemInternalPtr;

class RFItem : public RFBase, public RFPropertySourceDefaults, public virtual IRFItemInternal {
 public:
  static const wchar_t* NodeType;

  struct Mass {
    double rRealMass = 0;
    double rUserMass = 0;
    bool bMassRedefined = false;
    bool bRealMassNeedUpdate = false;
  };

  RFItem();
  RFItem(const RFItem& other);
  RFItem& operator=(const RFItem&) = delete;

  const IID& getClassID() override { return IID_IRFItem; }

  // ---- IRFBaseInternal ----
  HRESULT Init() override;
  HRESULT Read(IRFDataSource* source) override;
  HRESULT Write(IRFDataSink* sink) override;
  // Rebuilds the id sets from the host project's tree around the node.
  HRESULT ReadForeignData(IRFDataSource* source) override;
  KyrStringW GetNodeType() override { return KyrStringW(NodeType); }
  MObjPtr<IRFBaseInternal> Clone() override;
  HRESULT ReplaceIDs(const RFIdMap& map) override;

  // ---- IRFItem ----
  int32_t GetType() override { return m_type; }
  KyrStringW GetName(bool raw) override;
  HRESULT SetName(const KyrStringW& name) override;
  bool IsNameRedefined() override { return m_bNameIsRedefined; }
  HRESULT ResetName() override;
  KyrStringW GetPosition() override { return m_msPosition; }
  HRESULT SetPosition(const KyrStringW& position) override;
  KyrStringW GetMark() override { return m_msMark; }
  HRESULT SetMark(const KyrStringW& mark) override { return setText(m_msMark, mark); }
  bool IsPositionRedefined() override { return m_bPositionIsRedefined; }
  HRESULT ResetPosition() override;
  KyrStringW GetDesignation() override { return m_msDesignation; }
  HRESULT SetDesignation(const KyrStringW& designation) override { return setText(m_msDesignation, designation); }
  KyrStringW GetNote() override { return m_msNote; }
  HRESULT SetNote(const KyrStringW& note) override { return setText(m_msNote, note); }
  KyrStringW GetSubType() override { return m_msSubType; }
  KyrStringW GetUserSubType() override { return m_msUserSubType; }
  HRESULT SetUserSubType(const KyrStringW& subType) override { return setText(m_msUserSubType, subType); }
  HRESULT SetMass(int32_t kind, double mass) override;
  double GetMass(int32_t kind) override;
  double GetRealMass(int32_t kind) override;
  double GetUserMass(int32_t kind) override { return validKind(kind) ? m_mass[kind].rUserMass : 0; }
  bool IsMassRedefined(int32_t kind) override { return validKind(kind) && m_mass[kind].bMassRedefined; }
  HRESULT ResetMass(int32_t kind) override;
  bool HasViews() override { return !m_idsViews.IsEmpty(); }
  bool HasItems() override { return !m_idsItems.IsEmpty(); }
  bool IsReferenced() override { return !m_idsLinks.IsEmpty(); }

  // ---- IRFItemInternal ----
  void SetType(int32_t type) override { m_type = type; }
  void AddViewID(const kyrWorkID& view) override { m_idsViews.Add(view); }
  bool RemoveViewID(const kyrWorkID& view) override { return m_idsViews.RemoveKey(view); }
  void AddReferringLink(const kyrWorkID& link) override { m_idsLinks.Add(link); }
  void RemoveReferringLink(const kyrWorkID& link) override { m_idsLinks.RemoveKey(link); }
  void RemoveChildLink(const kyrWorkID& link) override { m_idsItems.RemoveKey(link); }
  bool RemoveContextPartID(const kyrWorkID& contextPart) override { return m_idsContextParts.RemoveKey(contextPart); }
  HRESULT UpdateMass() override;

  // The id sets, walked in insertion order.
  const RFIdSet& GetViewIDs() const { return m_idsViews; }
  const RFIdSet& GetContextPartIDs() const { return m_idsContextParts; }
  const RFIdSet& GetChildLinkIDs() const { return m_idsItems; }
  const RFIdSet& GetReferringLinkIDs() const { return m_idsLinks; }
  // The sets from what other nodes of the project store about this one.
  HRESULT ReadForeignData(IRFForeignDataSource& source);

 protected:
  // The name of an item whose name is not the user's; item classes give it.
  virtual KyrStringW GetDefaultName() { return KyrStringW(); }
  // Recomputes a stale mass; items of kinds that hold nothing keep what they have.
  virtual void CalcRealMass(int32_t kind) { m_mass[kind].bRealMassNeedUpdate = false; }

  int32_t m_type = Dererazavizire::kItemPart;
  KyrStringW m_msName;
  KyrStringW m_msPosition;
  KyrStringW m_msDesignation;
  KyrStringW m_msNote;
  KyrStringW m_msMark;
  KyrStringW m_msUserSubType;
  bool m_bNameIsRedefined = false;
  bool m_bPositionIsRedefined = false;
  RFIdSet m_idsViews;
  RFIdSet m_idsContextParts;
  RFIdSet m_idsItems;
  RFIdSet m_idsLinks;
  KyrStringW m_msSubType;
  Mass m_mass[2];

 private:
  static bool validKind(int32_t kind) { return kind == Dererazavizire::kOverallMass || kind == Dererazavizire::kMetalMass; }
  HRESULT setText(KyrStringW& field, const KyrStringW& value);
  // Clears a set flag, marking the node changed; S_FALSE when it was clear.
  HRESULT clearFlag(bool& flag);
  void registerInterfaces();
};
