// XPath selection. Names in expressions are matched against qualified names exactly as written
// in the document ("qd:Profile"), prefix included, without namespace mapping: before evaluation
// every element name test becomes a test of name(), following the lexical rules of XPath 1.0.
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>

#include "XmlImpl.h"
#include "kyrrt/KyrText.h"

namespace kyxml {
namespace {

// Longer expressions are refused rather than compiled.
constexpr size_t kMaxExpression = 64 * 1024;

enum class Tok { None, Operator, Open, Other };  // Open: @ :: ( [ , after which a name is a name test

bool nameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool nameChar(unsigned char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

size_t skipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
  return i;
}

size_t readNCName(const std::string& s, size_t i) {
  while (i < s.size() && nameChar(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

std::string rewriteNameTests(const std::string& expr) {
  std::string out;
  out.reserve(expr.size() * 2);
  Tok prev = Tok::None;
  std::string axis;  // the axis of the coming name test, when one was written
  size_t i = 0;
  while (i < expr.size()) {
    const unsigned char c = static_cast<unsigned char>(expr[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      out += char(c);
      ++i;
      continue;
    }
    const bool nameExpected = prev == Tok::None || prev == Tok::Operator || prev == Tok::Open;
    if (c == '"' || c == '\'') {
      size_t close = expr.find(char(c), i + 1);
      if (close == std::string::npos) close = expr.size() - 1;  // left for the compiler to refuse
      out.append(expr, i, close - i + 1);
      i = close + 1;
      prev = Tok::Other;
      continue;
    }
    if ((c >= '0' && c <= '9') || (c == '.' && i + 1 < expr.size() && expr[i + 1] >= '0' && expr[i + 1] <= '9')) {
      const size_t b = i;
      while (i < expr.size() && ((expr[i] >= '0' && expr[i] <= '9') || expr[i] == '.')) ++i;
      out.append(expr, b, i - b);
      prev = Tok::Other;
      continue;
    }
    if (c == '.') {
      const size_t n = (i + 1 < expr.size() && expr[i + 1] == '.') ? 2 : 1;
      out.append(expr, i, n);
      i += n;
      prev = Tok::Other;
      continue;
    }
    if (c == '@') {
      out += '@';
      ++i;
      axis = "attribute";
      prev = Tok::Open;
      continue;
    }
    if (c == ':' && i + 1 < expr.size() && expr[i + 1] == ':') {
      out += "::";
      i += 2;
      prev = Tok::Open;
      continue;
    }
    if (c == '(' || c == '[' || c == ',') {
      out += char(c);
      ++i;
      axis.clear();
      prev = Tok::Open;
      continue;
    }
    if (c == ')' || c == ']') {
      out += char(c);
      ++i;
      prev = Tok::Other;
      continue;
    }
    if (c == '$') {
      const size_t b = i++;
      i = readNCName(expr, i);
      if (i + 1 < expr.size() && expr[i] == ':' && nameStart(static_cast<unsigned char>(expr[i + 1])))
        i = readNCName(expr, i + 1);
      out.append(expr, b, i - b);
      prev = Tok::Other;
      continue;
    }
    if (c == '*') {
      out += '*';
      ++i;
      if (nameExpected) {
        axis.clear();
        prev = Tok::Other;
      } else {
        prev = Tok::Operator;  // multiplication
      }
      continue;
    }
    if (nameStart(c)) {
      const size_t b = i;
      i = readNCName(expr, i);
      std::string name = expr.substr(b, i - b);
      if (!nameExpected) {  // and, or, div, mod
        out += name;
        prev = Tok::Operator;
        continue;
      }
      bool anyLocal = false;
      if (i + 1 < expr.size() && expr[i] == ':' && expr[i + 1] != ':') {
        if (expr[i + 1] == '*') {
          anyLocal = true;
          i += 2;
        } else if (nameStart(static_cast<unsigned char>(expr[i + 1]))) {
          const size_t e = readNCName(expr, i + 1);
          name = expr.substr(b, e - b);
          i = e;
        }
      }
      const size_t next = skipBlanks(expr, i);
      if (!anyLocal && next < expr.size() && expr[next] == '(') {  // function or node type
        out += name;
        prev = Tok::Other;
        continue;
      }
      if (!anyLocal && next + 1 < expr.size() && expr[next] == ':' && expr[next + 1] == ':') {  // axis
        out += name;
        axis = name;
        prev = Tok::Other;
        continue;
      }
      const bool prefixed = anyLocal || name.find(':') != std::string::npos;
      const std::string stepAxis = axis;
      axis.clear();
      prev = Tok::Other;
      if (stepAxis == "namespace" || (stepAxis == "attribute" && !prefixed)) {
        out += anyLocal ? name + ":*" : name;
        continue;
      }
      // Names hold no quote characters, so a quoted literal is safe here.
      if (anyLocal)
        out += "*[starts-with(name(),'" + name + ":')]";
      else
        out += "*[name()='" + name + "']";
      continue;
    }
    // Operators: / // | + - = != < <= > >=
    if ((c == '!' || c == '<' || c == '>') && i + 1 < expr.size() && expr[i + 1] == '=') {
      out.append(expr, i, 2);
      i += 2;
    } else if (c == '/' && i + 1 < expr.size() && expr[i + 1] == '/') {
      out += "//";
      i += 2;
    } else {
      out += char(c);
      ++i;
    }
    axis.clear();
    prev = Tok::Operator;
  }
  return out;
}

namespace {
struct XPathErrors {
  bool have = false;
  std::string message;
};

void onXPathError(void* data, xmlErrorPtr error) {
  auto* e = static_cast<XPathErrors*>(data);
  if (e->have || !error) return;
  e->have = true;
  e->message = error->message ? error->message : "XPath error";
  while (!e->message.empty() && (e->message.back() == '\n' || e->message.back() == ' ')) e->message.pop_back();
}
}  // namespace

HRESULT selectNodes(xmlNodePtr context, const wchar_t* query, std::vector<xmlNodePtr>& out) {
  ensureInitialised();
  out.clear();
  if (!context) return fail(E_POINTER, L"No context node.");
  if (!query) return fail(E_INVALIDARG, L"No XPath expression.");
  const std::string text = kyrWideToUtf8(query);
  if (text.size() > kMaxExpression) return fail(E_INVALIDARG, L"The XPath expression is too long.");
  const std::string expr = rewriteNameTests(text);

  xmlXPathContextPtr ctx = xmlXPathNewContext(context->doc);
  if (!ctx) return fail(E_OUTOFMEMORY, L"Out of memory.");
  XPathErrors errors;
  ctx->error = onXPathError;
  ctx->userData = &errors;
  ctx->node = context;
  xmlXPathObjectPtr result = nullptr;
  xmlXPathCompExprPtr comp = xmlXPathCtxtCompile(ctx, BAD_CAST expr.c_str());
  if (comp) {
    result = xmlXPathCompiledEval(comp, ctx);
    xmlXPathFreeCompExpr(comp);
  }
  HRESULT hr = S_OK;
  std::wstring why;
  if (!result || errors.have) {
    hr = E_FAIL;
    why = L"Invalid XPath expression \"" + std::wstring(query) + L"\"" +
          (errors.message.empty() ? L"" : L": " + kyrUtf8ToWide(errors.message));
  } else if (result->type != XPATH_NODESET) {
    hr = E_FAIL;
    why = L"The expression \"" + std::wstring(query) + L"\" does not evaluate to a node set.";
  } else if (result->nodesetval) {
    xmlXPathNodeSetSort(result->nodesetval);
    for (int k = 0; k < result->nodesetval->nodeNr; ++k) {
      xmlNodePtr n = result->nodesetval->nodeTab[k];
      if (n && n->type != XML_NAMESPACE_DECL) out.push_back(n);
    }
  }
  if (result) xmlXPathFreeObject(result);
  xmlXPathFreeContext(ctx);
  return FAILED(hr) ? fail(hr, why) : succeed(out.empty() ? S_FALSE : S_OK);
}

}  // namespace kyxml
