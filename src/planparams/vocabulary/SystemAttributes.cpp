// The system attributes of plan objects: the names each kind carries and their captions.
#include <iterator>

#include "kyui/kyui.h"
#include "manager/QDManager.h"
#include "module/QDParamsResources.h"
#include "vocabulary/Vocabulary.h"

namespace {
struct SysAttribute {
  const wchar_t* name;
  UINT caption;
};

// In caption order: where two captions read alike, the earlier name wins the reverse lookup.
constexpr SysAttribute kSysAttributes[] = {
    {L"SYS_TEMPLATE", 10398},        {L"SYS_LABEL", 10427},           {L"SYS_DESCRIPTION", 10360},
    {L"SYS_ID", 10451},              {L"SYS_ROOMID", 10399},          {L"SYS_FLATID", 10400},
    {L"SYS_FLOORID", 10401},         {L"SYS_SPACE", 10403},           {L"SYS_SPACE_TOTAL", 10404},
    {L"SYS_SPACE_FORMULA", 10405},   {L"SYS_DOCUMENTED_AREA", 10437}, {L"SYS_CLEANING_AREA", 10438},
    {L"SYS_BUILDING_CATEGORY", 10484}, {L"SYS_BUILDING_CODE", 10440}, {L"SYS_BUILD_AREA", 10518},
    {L"SYS_COORDINATE_X", 10452},    {L"SYS_COORDINATE_Y", 10453},    {L"SYS_AREA_TYPE", 10369},
    {L"SYS_ROOM_TYPE", 10504},       {L"SYS_FLOOR_TYPE", 10426},      {L"SYS_USE_BY_PROJECT", 10407},
    {L"SYS_USE_BY_FACT", 10408},     {L"SYS_BALCONY", 10363},         {L"SYS_BALCONY_ROOM", 10409},
    {L"SYS_VERIFIED", 10410},        {L"SYS_VERIFIED_ATTRIBUTES", 10411}, {L"SYS_VERIFIED_AREAS", 10412},
    {L"SYS_HEIGHT", 10402},          {L"SYS_WIDTH", 10468},           {L"SYS_LENGTH", 10449},
    {L"SYS_THICKNESS", 10526},       {L"SYS_LETTER", 10413},          {L"SYS_SECTION", 10414},
    {L"SYS_SURFACE_TYPE", 10446},    {L"SYS_WALL_MATERIAL", 10571},   {L"SYS_VOLUME", 10527},
    {L"SYS_DEEPENING", 10528},       {L"SYS_SPACE_TYPE1", 10415},     {L"SYS_SPACE_TYPE2", 10416},
    {L"SYS_SPACE_TYPE3", 10417},     {L"SYS_SPACE_TYPE4", 10418},     {L"SYS_SPACE_TYPE5", 10419},
    {L"SYS_SPACE_TYPE6", 10435},     {L"SYS_SPACE_TYPE7", 10436},     {L"SYS_NUMSTOREYS", 10563},
    {L"SYS_BUILDING_TYPE", 10543},   {L"SYS_SEGMENT", 10574},         {L"SYS_LAYCATEGORY", 10095},
    {L"SYS_LAYTYPE", 10097},         {L"SYS_POINTID", 10564},         {L"SYS_REBUILT_NOPERM", 10104},
    {L"SYS_BUILT_NOPERM", 10165},    {L"SYS_BUILTUP_AREA", 10114},    {L"SYS_PERIMETER", 10637},
};

struct KindList {
  std::initializer_list<PO_TYPE> kinds;
  std::initializer_list<const wchar_t*> names;
};

const KindList kKindLists[] = {
    {{0},
     {L"SYS_TEMPLATE", L"SYS_LABEL", L"SYS_DESCRIPTION", L"SYS_ID", L"SYS_ROOMID", L"SYS_FLATID", L"SYS_FLOORID",
      L"SYS_SPACE", L"SYS_SPACE_TOTAL", L"SYS_SPACE_FORMULA", L"SYS_DOCUMENTED_AREA", L"SYS_CLEANING_AREA",
      L"SYS_BUILDING_CATEGORY", L"SYS_BUILDING_CODE", L"SYS_BUILD_AREA", L"SYS_COORDINATE_X", L"SYS_COORDINATE_Y",
      L"SYS_AREA_TYPE", L"SYS_ROOM_TYPE", L"SYS_FLOOR_TYPE", L"SYS_USE_BY_PROJECT", L"SYS_USE_BY_FACT", L"SYS_BALCONY",
      L"SYS_BALCONY_ROOM", L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS", L"SYS_HEIGHT",
      L"SYS_WIDTH", L"SYS_LENGTH", L"SYS_THICKNESS", L"SYS_LETTER", L"SYS_SECTION", L"SYS_SURFACE_TYPE",
      L"SYS_WALL_MATERIAL", L"SYS_VOLUME", L"SYS_DEEPENING", L"SYS_NUMSTOREYS", L"SYS_BUILDING_TYPE", L"SYS_SEGMENT",
      L"SYS_LAYCATEGORY", L"SYS_LAYTYPE", L"SYS_POINTID", L"SYS_REBUILT_NOPERM", L"SYS_BUILT_NOPERM",
      L"SYS_BUILTUP_AREA", L"SYS_PERIMETER"}},
    {{1, 5}, {L"SYS_TEMPLATE", L"SYS_WIDTH", L"SYS_HEIGHT"}},
    {{2, 3, 4, 19}, {L"SYS_TEMPLATE", L"SYS_WIDTH", L"SYS_HEIGHT", L"SYS_LETTER"}},
    {{6},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_ROOMID", L"SYS_FLATID", L"SYS_FLOORID", L"SYS_FLOOR_TYPE",
      L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS", L"SYS_SPACE", L"SYS_SPACE_TOTAL",
      L"SYS_SPACE_FORMULA", L"SYS_AREA_TYPE", L"SYS_ROOM_TYPE", L"SYS_BALCONY", L"SYS_BALCONY_ROOM", L"SYS_HEIGHT",
      L"SYS_LETTER", L"SYS_SECTION", L"SYS_DEEPENING", L"SYS_REBUILT_NOPERM", L"SYS_PERIMETER"}},
    {{7}, {L"SYS_TEMPLATE", L"SYS_HEIGHT"}},
    {{22},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_FLATID", L"SYS_FLOORID", L"SYS_FLOOR_TYPE", L"SYS_VERIFIED",
      L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS", L"SYS_SPACE", L"SYS_SPACE_TOTAL", L"SYS_AREA_TYPE",
      L"SYS_USE_BY_PROJECT", L"SYS_USE_BY_FACT", L"SYS_HEIGHT", L"SYS_DEEPENING", L"SYS_PERIMETER"}},
    {{27},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_FLOORID", L"SYS_FLOOR_TYPE", L"SYS_VERIFIED", L"SYS_SPACE",
      L"SYS_SPACE_FORMULA", L"SYS_HEIGHT", L"SYS_DEEPENING", L"SYS_PERIMETER"}},
    {{30},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS",
      L"SYS_SPACE", L"SYS_SPACE_FORMULA", L"SYS_DOCUMENTED_AREA"}},
    {{31},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS",
      L"SYS_SPACE", L"SYS_SPACE_FORMULA", L"SYS_LETTER", L"SYS_BUILDING_CATEGORY", L"SYS_SURFACE_TYPE",
      L"SYS_CLEANING_AREA"}},
    {{33},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS",
      L"SYS_SPACE", L"SYS_SPACE_FORMULA", L"SYS_LETTER", L"SYS_BUILDING_CATEGORY", L"SYS_BUILDING_CODE",
      L"SYS_WALL_MATERIAL", L"SYS_HEIGHT", L"SYS_CLEANING_AREA", L"SYS_BUILD_AREA", L"SYS_VOLUME", L"SYS_DEEPENING",
      L"SYS_NUMSTOREYS", L"SYS_BUILDING_TYPE", L"SYS_SURFACE_TYPE", L"SYS_BUILT_NOPERM", L"SYS_BUILTUP_AREA"}},
    {{34},
     {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_LETTER", L"SYS_HEIGHT", L"SYS_LENGTH", L"SYS_THICKNESS",
      L"SYS_BUILD_AREA", L"SYS_SPACE"}},
    {{35}, {L"SYS_ID", L"SYS_DESCRIPTION", L"SYS_COORDINATE_X", L"SYS_COORDINATE_Y"}},
    {{36}, {L"SYS_TEMPLATE", L"SYS_LETTER", L"SYS_WIDTH", L"SYS_HEIGHT", L"SYS_THICKNESS", L"SYS_SPACE"}},
    {{38}, {L"SYS_DESCRIPTION", L"SYS_SEGMENT", L"SYS_LAYCATEGORY", L"SYS_LAYTYPE", L"SYS_LENGTH", L"SYS_HEIGHT"}},
    {{39}, {L"SYS_TEMPLATE", L"SYS_DESCRIPTION", L"SYS_SEGMENT", L"SYS_POINTID", L"SYS_HEIGHT"}},
    {{44},
     {L"SYS_TEMPLATE", L"SYS_FLATID", L"SYS_VERIFIED", L"SYS_VERIFIED_ATTRIBUTES", L"SYS_VERIFIED_AREAS",
      L"SYS_SPACE", L"SYS_SPACE_TOTAL", L"SYS_PERIMETER"}},
};
}  // namespace

// Captions 10484, 10369 and 10363 are the vocabulary's own already.
void RegisterSystemAttributeStrings() {
  kyUiRegisterStrings(
      kQDParamsModule,
      {
          {10398, KyUiText(L"Template", L"Шаблон", L"Plantilla")},
          {10427, KyUiText(L"Label", L"Метка", L"Identificador")},
          {10360, KyUiText(L"Description", L"Описание", L"Descripción")},
          {10451, KyUiText(L"ID", L"Идентификатор", L"ID")},
          {10399, KyUiText(L"Room Id", L"Номер помещения", L"Id de habitación")},
          {10400, KyUiText(L"Flat Id", L"Номер квартиры", L"Id de vivienda")},
          {10401, KyUiText(L"Floor Id", L"Номер этажа", L"Id de planta")},
          {10403, KyUiText(L"Area", L"Площадь", L"Superficie")},
          {10404, KyUiText(L"Calculated area", L"Расчётная площадь", L"Superficie calculada")},
          {10405, KyUiText(L"Area formula", L"Формула площади", L"Fórmula de superficie")},
          {10437, KyUiText(L"Documented Area", L"Площадь по документам", L"Superficie documentada")},
          {10438, KyUiText(L"Cleaning Area", L"Площадь уборки", L"Superficie de limpieza")},
          {10440, KyUiText(L"Building Code", L"Код здания", L"Código de edificio")},
          {10518, KyUiText(L"Part of built-up area", L"Часть площади застройки", L"Parte de superficie construida")},
          {10452, KyUiText(L"X", L"X", L"X")},
          {10453, KyUiText(L"Y", L"Y", L"Y")},
          {10504, KyUiText(L"Room type", L"Тип помещения", L"Tipo de habitación")},
          {10426, KyUiText(L"Floor type", L"Тип этажа", L"Tipo de planta")},
          {10407, KyUiText(L"Use by project", L"Назначение по проекту", L"Uso según proyecto")},
          {10408, KyUiText(L"Use by fact", L"Назначение фактическое", L"Uso real")},
          {10409, KyUiText(L"Balcony part of", L"Балкон относится к", L"Balcón parte de")},
          {10410, KyUiText(L"Verified", L"Проверено", L"Verificado")},
          {10411, KyUiText(L"Attributes verified", L"Атрибуты проверены", L"Atributos verificados")},
          {10412, KyUiText(L"Areas verified", L"Площади проверены", L"Superficies verificadas")},
          {10402, KyUiText(L"Height", L"Высота", L"Altura")},
          {10468, KyUiText(L"Width", L"Ширина", L"Anchura")},
          {10449, KyUiText(L"Length", L"Длина", L"Longitud")},
          {10526, KyUiText(L"Thickness", L"Толщина", L"Altura")},
          {10413, KyUiText(L"Litera", L"Литера", L"Letra")},
          {10414, KyUiText(L"Section", L"Секция", L"Sección")},
          {10446, KyUiText(L"Surface Type", L"Тип поверхности", L"Tipo de superficie exterior")},
          {10571, KyUiText(L"Wall material", L"Материал стен", L"Material de muros")},
          {10527, KyUiText(L"Volume", L"Объём", L"Volumen")},
          {10528, KyUiText(L"Deepening", L"Заглубление", L"Profundidad")},
          {10415, KyUiText(L"Total area", L"Общая площадь", L"Superficie total")},
          {10416, KyUiText(L"Living area", L"Жилая площадь", L"Superficie habitable")},
          {10417, KyUiText(L"Subsidiary area", L"Вспомогательная площадь", L"Superficie auxiliar")},
          {10418, KyUiText(L"Cold area", L"Холодная площадь", L"Superficie fría")},
          {10419, KyUiText(L"Calculated area with the indices", L"Расчётная площадь с коэффициентами",
                           L"Superficie calculada con coeficientes")},
          {10435, KyUiText(L"Built-up Area", L"Площадь застройки", L"Superficie construida")},
          {10436, KyUiText(L"Unbuilt Area", L"Незастроенная площадь", L"Superficie no construida")},
          {10563, KyUiText(L"Number of storeys", L"Этажность", L"Número de plantas")},
          {10543, KyUiText(L"Building type", L"Тип здания", L"Tipo de edificio")},
          {10574, KyUiText(L"Segment", L"Сегмент", L"Segmento")},
          {10095, KyUiText(L"Laying Category", L"Категория прокладки", L"Categoría de tendido")},
          {10097, KyUiText(L"Laying Type", L"Тип прокладки", L"Tipo de tendido")},
          {10564, KyUiText(L"Identifier", L"Идентификатор точки", L"Identificador")},
          {10104, KyUiText(L"Rebuilt without permission", L"Перестроено без разрешения",
                           L"Reformado sin permiso")},
          {10165, KyUiText(L"Built without permission", L"Построено без разрешения", L"Construido sin permiso")},
          {10114, KyUiText(L"Built-up Area", L"Площадь застройки", L"Área edificada")},
          {10637, KyUiText(L"Perimeter", L"Периметр", L"Perímetro")},
      });
}

// 38
int QDManager::GetSysAttributeNames(KyrStringArray& names, PO_TYPE kind) {
  for (const KindList& list : kKindLists)
    for (PO_TYPE k : list.kinds)
      if (k == kind) {
        for (const wchar_t* name : list.names) names.Add(name);
        return 1;
      }
  return 1;
}

// 39
KyrStringW QDManager::GetSysAttributeCaption(const wchar_t* name) {
  const wchar_t* key = name ? name : L"";
  for (const SysAttribute& entry : kSysAttributes)
    if (lstrcmpiW(entry.name, key) == 0) return LoadResString(entry.caption);
  return KyrStringW(key);
}

// 40
KyrStringW QDManager::GetSysAttributeName(const wchar_t* caption) {
  const wchar_t* key = caption ? caption : L"";
  for (const SysAttribute& entry : kSysAttributes)
    if (LoadResString(entry.caption).CompareNoCase(key) == 0) return KyrStringW(entry.name);
  return KyrStringW(key);
}
