// The module's string table: class captions in English, Russian and Spanish.
#include "kyui/kyui.h"
#include "module/QDObjectsModule.h"

void RegisterQDObjectsStrings() {
  kyUiRegisterStrings(kQDObjectsModule,
                      {
                          {10127, KyUiText(L"Wall", L"Стена", L"Muro")},
                          {10128, KyUiText(L"Column", L"Колонна", L"Columna")},
                          {10129, KyUiText(L"Window", L"Окно", L"Ventana")},
                          {10130, KyUiText(L"Door", L"Дверь", L"Puerta")},
                          {10131, KyUiText(L"Object", L"Объект", L"Objeto")},
                          {10132, KyUiText(L"Wall Object", L"Объект в стене", L"Objeto de muro")},
                          {10133, KyUiText(L"Wall Modifier", L"Модификатор стены", L"Modificador de muro")},
                          {10134, KyUiText(L"Room", L"Помещение", L"Habitación")},
                          {10135, KyUiText(L"Flat", L"Квартира", L"Vivienda")},
                          {10136, KyUiText(L"Floor", L"Этаж", L"Planta")},
                          {10137, KyUiText(L"Stair", L"Лестница", L"Escalera")},
                          {10163, KyUiText(L"PolyWall", L"Полистена", L"Polimuro")},
                          {10164, KyUiText(L"Complex Contour", L"Сложный контур", L"Contorno complejo")},
                          {10183, KyUiText(L"Tag", L"Марка", L"Etiqueta")},
                          {10239, KyUiText(L"Land Part", L"Часть участка", L"Parte de parcela")},
                          {10240, KyUiText(L"Land", L"Участок", L"Parcela")},
                          {10241, KyUiText(L"Building Part", L"Часть здания", L"Parte de edificio")},
                          {10248, KyUiText(L"Border", L"Граница", L"Límite")},
                          {10284, KyUiText(L"Border Object", L"Объект границы", L"Objeto de límite")},
                          {10312, KyUiText(L"Point Object", L"Точечный объект", L"Objeto puntual")},
                          {10313, KyUiText(L"Line Object", L"Линейный объект", L"Objeto lineal")},
                          {10327, KyUiText(L"Flat Part", L"Часть квартиры", L"Parte de vivienda")},
                          {10340, KyUiText(L"Right Object", L"Объект права", L"Objeto de derecho")},
                          {10341, KyUiText(L"Original Right Object", L"Исходный объект права",
                                           L"Objeto de derecho original")},
                          {10342, KyUiText(L"Secondary Right Object", L"Вторичный объект права",
                                           L"Objeto de derecho secundario")},
                      });
}

KyrStringW loadResourceString(const char* module, UINT id) {
  KyrResourceScope scope(module);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return KyrStringW();
  // The resource buffer holds 1024 characters with the terminator.
  return KyrStringW(text.substr(0, 1023).c_str());
}

KyrStringW LoadQDString(int32_t id) { return loadResourceString(kQDObjectsModule, UINT(id)); }
