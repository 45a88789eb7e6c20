// Serialisation of nodes and documents as UTF-8 text, without indentation.
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include "XmlImpl.h"

namespace kyxml {
namespace {

// The value of a pseudo-attribute of the declaration ("version", "standalone"), empty when absent.
std::string pseudoAttribute(const std::string& data, const std::string& name) {
  size_t at = 0;
  while ((at = data.find(name, at)) != std::string::npos) {
    size_t p = at + name.size();
    const bool starts = at == 0 || data[at - 1] == ' ' || data[at - 1] == '\t';
    while (p < data.size() && (data[p] == ' ' || data[p] == '\t')) ++p;
    if (starts && p < data.size() && data[p] == '=') {
      ++p;
      while (p < data.size() && (data[p] == ' ' || data[p] == '\t')) ++p;
      if (p < data.size() && (data[p] == '"' || data[p] == '\'')) {
        const size_t close = data.find(data[p], p + 1);
        if (close != std::string::npos) return data.substr(p + 1, close - p - 1);
      }
    }
    at += name.size();
  }
  return {};
}

// The declaration as written out: the encoding is the one of the output, not the one read.
std::string declaration(xmlNodePtr pi, bool forFile) {
  const std::string data = pi->content ? reinterpret_cast<const char*>(pi->content) : "";
  std::string version = pseudoAttribute(data, "version");
  if (version.empty()) version = "1.0";
  std::string out = "<?xml version=\"" + version + "\"";
  if (forFile) out += " encoding=\"UTF-8\"";
  const std::string standalone = pseudoAttribute(data, "standalone");
  if (!standalone.empty()) out += " standalone=\"" + standalone + "\"";
  return out + "?>";
}

std::string dump(xmlNodePtr node) {
  xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
  if (!buf) return {};
  // Naming UTF-8 keeps non-ASCII characters as they are instead of character references.
  xmlNodeDumpOutput(buf, node->doc, node, 0, 0, "UTF-8");
  xmlOutputBufferFlush(buf);
  std::string out(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), xmlOutputBufferGetSize(buf));
  xmlOutputBufferClose(buf);
  if (node->type == XML_ATTRIBUTE_NODE && !out.empty() && out[0] == ' ') out.erase(0, 1);
  return out;
}

}  // namespace

std::string serialize(xmlNodePtr node, bool forFile) {
  if (!node) return {};
  if (isDeclaration(node)) return declaration(node, forFile);
  if (node->type != XML_DOCUMENT_NODE && node->type != XML_DOCUMENT_FRAG_NODE) return dump(node);
  std::string out;
  for (xmlNodePtr c = node->children; c; c = c->next) {
    if (!out.empty()) out += "\n";
    out += isDeclaration(c) ? declaration(c, forFile) : dump(c);
  }
  if (forFile && !out.empty()) out += "\n";
  return out;
}

}  // namespace kyxml
