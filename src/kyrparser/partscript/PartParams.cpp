// The parameter lists a part script declares, as named values for the part and as script text.
#include <string>

#include "CMNTAnalyzer.h"

namespace {

// The public list's entries with this flag survive a new collection (appended at its end).
constexpr int32_t kKeptEntry = 1;
// Element and sub-object counts come from the script's variables: a walk takes at most this many.
constexpr int64_t kMaxGroupItems = 100000;

std::wstring format(const wchar_t* pattern, auto... values) {
  KyrStringW text;
  text.Format(pattern, values...);
  return text.str();
}

const wchar_t* sign(double v) { return v >= 0 ? L"+" : L""; }

std::wstring textLiteral(const std::wstring& text) { return KyScriptTextLiteral(text.c_str()); }

}  // namespace

bool CMNTAnalyzer::UnscalePlane(ParserVal& value, CKYRObject& part) {
  if (value.m_ValType == KYRPLANE && part.NeedsPlaneUnscale()) value.m_Pnt.transformBy(m_unscale);
  return true;
}

bool CMNTAnalyzer::CollectParameters(CKYRObject& part, int kind, NamedParserValArray* list) {
  if (kind == 8) {
    part.m_changeable.RemoveAll();
    for (int32_t i = m_changeableNames.GetSize() - 1; i >= 0; --i) part.m_changeable.Add(m_changeableNames[i]);
    return true;
  }
  m_unscale = KyGeMatrix3d::scaling(1 / part.Scale(), part.m_pntOrigin);
  NamedParserValArray kept;
  NamedParserValArray* destination = list;
  if (kind == 2) {
    CMAnalyzer::SetValue(L"OYPlane", ParserVal::Plane(part.m_pntOrigin, part.m_vecPlane));
    if (!destination) destination = &part.m_publicVals.m_values;
    destination->Filter(kept, kKeptEntry, 0);
  } else if (!destination) {
    destination = &part.m_params.m_values;
  }
  destination->RemoveAll();
  if (kind == 2 && m_subObjectCount > 0)
    destination->Add(NamedParserVal(L"SubObjectsCount", ParserVal(double(m_subObjectCount))));
  WalkNames(kind == 2 ? m_publicNames : m_paramNames, kind, destination, nullptr, part);
  if (kind == 2) destination->Append(kept);
  return true;
}

const KyrStringW& CMNTAnalyzer::GetParamsText(int kind) {
  std::wstring text;
  if (kind == 8) {
    if (m_changeableNames.GetSize() > 0) {
      text = L"Changeable(";
      for (int32_t i = 0; i < m_changeableNames.GetSize(); ++i) {
        if (i) text += L",";
        text += m_changeableNames[i].c_str();
      }
      text += L");";
    }
    m_paramsText = KyrStringW(text);
    return m_paramsText;
  }
  const double scale = m_pCurrentPart ? m_pCurrentPart->Scale() : 1;
  m_unscale = KyGeMatrix3d::scaling(1 / scale, m_workingPart.m_pntOrigin);
  if (kind == 2) {
    CMAnalyzer::SetValue(L"OYPlane", ParserVal::Plane(m_workingPart.m_pntOrigin, m_workingPart.m_vecPlane));
    if (m_subObjectCount > 0) AppendValueText(text, L"SubObjectsCount", ParserVal(double(m_subObjectCount)));
  }
  WalkNames(kind == 2 ? m_publicNames : m_paramNames, kind, nullptr, &text, m_workingPart);
  if (kind == 0 || kind == 4) text += m_addedText.c_str();
  m_paramsText = KyrStringW(text);
  return m_paramsText;
}

// One walk for both forms: entries appended to list, or assignments appended to text.
void CMNTAnalyzer::WalkNames(const KyrStringWArray& names, int kind, NamedParserValArray* list, std::wstring* text,
                             CKYRObject& scalePart) {
  const auto emit = [&](const std::wstring& name, ParserVal value) {
    UnscalePlane(value, scalePart);
    if (text) AppendValueText(*text, name.c_str(), value);
    else list->Add(NamedParserVal(name.c_str(), value));
  };
  const auto value = [&](const std::wstring& name) { return CMAnalyzer::GetValue(name.c_str()); };
  const int32_t n = names.GetSize();
  for (int32_t i = 0; i < n; ++i) {
    const std::wstring name = names[i].c_str();
    if (name == L"Array" && i + 3 < n) {
      const std::wstring array = names[i + 1].c_str(), count = names[i + 2].c_str(), low = names[i + 3].c_str();
      i += 3;
      emit(count, value(count));
      const KyrStringW comment = CMAnalyzer::GetString((array + L"Comment").c_str());
      if (list && kind == 2 && CCacheManager::s_pCollector && !comment.IsEmpty()) {
        (*CCacheManager::s_pCollector)[array] = comment.c_str();
        (*CCacheManager::s_pCollector)[count] = L"hidden";
        (*CCacheManager::s_pCollector)[low] = L"hidden";
      }
      const ParserVal first = value(low);
      emit(low, first);
      if (first.m_ValType != KYRNUM) continue;
      const int64_t from = kyrTrunc64(first.m_Num);
      const int64_t to = from + kyrTrunc64(CMAnalyzer::GetDouble(count.c_str()));
      for (int64_t k = from; k < to && k - from < kMaxGroupItems; ++k) {
        const std::wstring element = array + std::to_wstring(k);
        emit(element, value(element));
      }
      continue;
    }
    if (name == L"SubObjStart" && i + 2 < n) {
      const std::wstring countName = names[i + 1].c_str(), prefix = names[i + 2].c_str();
      int32_t end = i + 3;
      while (end < n && names[end] != KyrStringW(L"SubObjEnd")) ++end;
      const int64_t objects = kyrTrunc64(CMAnalyzer::GetDouble(countName.c_str()));
      if (text) *text += format(L"%sCount=%lld;", prefix.c_str(), static_cast<long long>(objects));
      else list->Add(NamedParserVal((prefix + L"Count").c_str(), ParserVal(double(objects))));
      for (int64_t k = 0; k < objects && k < kMaxGroupItems; ++k) {
        const std::wstring object = prefix + std::to_wstring(k) + L".";
        if (text) {
          *text += L"setPrefix(" + textLiteral(object) + L");";
        } else {
          ParserVal marker(object.c_str());
          marker.m_ValType = KYROBJMARK;
          list->Add(NamedParserVal(object.c_str(), marker));
        }
        bool common = false;
        for (int32_t m = i + 3; m < end; ++m) {
          const std::wstring member = names[m].c_str();
          if (member == L"COMMON") {
            common = true;
            continue;
          }
          const bool shared = common || member.find(L"Comment") != std::wstring::npos;
          const ParserVal v = value(shared ? prefix + L"." + member : object + member);
          if (text) emit(member, v);
          else emit(object + member, v);
        }
        if (text) {
          *text += L"setPrefix(0);";
        } else {
          ParserVal marker(L"");
          marker.m_ValType = KYROBJMARK;
          list->Add(NamedParserVal(object.c_str(), marker));
        }
      }
      i = end;
      continue;
    }
    const ParserVal v = value(name);
    if (list && name == L"massa" && v.IsUnknown()) continue;
    emit(name, v);
  }
}

void CMNTAnalyzer::AppendValueText(std::wstring& text, const wchar_t* name, const ParserVal& value) {
  if (!name) return;
  const ParserVal& v = value;
  switch (v.m_ValType) {
    case KYRPNT:
      text += format(L"%s = Point(%.8g,%.8g,%.8g);", name, v.m_Pnt.x, v.m_Pnt.y, v.m_Pnt.z);
      break;
    case KYRVEC:
      text += name + format(L" = Vector(%.8g, %.8g, %.8g);", v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
      break;
    case KYRNUM:
      text += name + format(L"=%.15g;", v.m_Num);
      break;
    case KYRSTR:
      text += std::wstring(name) + L"=" + textLiteral(v.m_Str.c_str()) + L";";
      break;
    case KYRPLANE: {
      ParserVal plane(v);
      UnscalePlane(plane, m_workingPart);
      text += format(L"%s = Plane(Point(%.8g,%.8g,%.8g), Vector(%.8g, %.8g, %.8g));", name, plane.m_Pnt.x,
                     plane.m_Pnt.y, plane.m_Pnt.z, plane.m_Vec.x, plane.m_Vec.y, plane.m_Vec.z);
      break;
    }
    case KYRCYL:
      text += name + format(L" = Cylinder(mp%s%.8g*oX%s%.8g*oY%s%.8g*oZ,", sign(v.m_Pnt.x), v.m_Pnt.x, sign(v.m_Pnt.y),
                            v.m_Pnt.y, sign(v.m_Pnt.z), v.m_Pnt.z);
      text += format(L" %.8g*oX%s%.8g*oY%s%.8g*oZ,", v.m_Vec.x, sign(v.m_Vec.y), v.m_Vec.y, sign(v.m_Vec.z), v.m_Vec.z);
      text += format(L" %.8g);", v.m_Num);
      break;
    default:
      break;
  }
}
