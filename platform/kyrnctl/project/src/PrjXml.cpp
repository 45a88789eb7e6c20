// The node-tree XML form of a project: one "node" element per node, "prop" children per property.
#include <cstdio>

#include "kyrrt/KyrFiles.h"
#include "PrjProject.h"
#include "kyrcore/kyrtrace.h"

namespace kyrprj {

namespace {

const char* typeName(KYRVariant::Type t) {
  switch (t) {
    case KYRVariant::kInt: return "int";
    case KYRVariant::kDouble: return "dbl";
    case KYRVariant::kBool: return "bool";
    case KYRVariant::kInt64: return "i64";
    case KYRVariant::kKYRWorkID: return "guid";
    case KYRVariant::kPoint: return "point";
    case KYRVariant::kVector: return "vector";
    case KYRVariant::kIntArray: return "ints";
    case KYRVariant::kStringArray: return "strs";
    case KYRVariant::kWorkIDArray: return "guids";
    default: return "str";
  }
}

void writeNode(KyPrjProjectImpl& prj, const NodeRec& rec, int depth, std::string& out) {
  if (rec.role != kNode && rec.role != kObjectGroup) return;
  const std::string indent(size_t(depth) * 2, ' ');
  out += indent + "<node id=\"" + kyrXmlEscape(rec.id.ToString().c_str()) + "\">\n";
  out += indent + "  <prop name=\"node-type\" type=\"str\">" + kyrXmlEscape(rec.type) + "</prop>\n";
  for (const auto& [key, value] : rec.props) {
    if (key.first == kSys) continue;
    char kind[16];
    std::snprintf(kind, sizeof kind, "%X", unsigned(key.first));
    out += indent + "  <prop name=\"" + kyrXmlEscape(key.second) + "\" type=\"" + typeName(value.GetType()) + "\" kind=\"" +
           kind + "\">" + kyrXmlEscape(value.GetAsString().c_str()) + "</prop>\n";
  }
  for (int64_t child : rec.children)
    if (const NodeRec* c = prj.find(child)) writeNode(prj, *c, depth + 1, out);
  out += indent + "</node>\n";
}

}  // namespace

HRESULT KyPrjProjectImpl::writeXml(const wchar_t* path) {
  RETERRIF(!path || !*path, E_INVALIDARG);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n";
  for (int64_t root : m_roots)
    if (const NodeRec* r = find(root)) writeNode(*this, *r, 1, out);
  out += "</project>\n";
  // A deep tree recurses once per level; the tree is the caller's own data, not outside input.
  return kyr::writeFileAtomically(kyrWideToUtf8(path), out);
}

}  // namespace kyrprj
