// Captions of the plan manager's vocabulary: object kinds, node types, building kinds and booleans.
#include "vocabulary/Vocabulary.h"

#include "kyui/kyui.h"
#include "module/QDParamsResources.h"

void RegisterVocabularyStrings() {
  kyUiRegisterStrings(
      kQDParamsModule,
      {// Object kinds and their label prefixes.
       {10525, KyUiText(L"All object types", L"Все типы объектов", L"Todos los tipos de objetos")},
       {10471, KyUiText(L"Wall", L"Стена", L"Muro")},
       {10477, KyUiText(L"Object", L"Объект", L"Objeto")},
       {10478, KyUiText(L"Window", L"Окно", L"Ventana")},
       {10480, KyUiText(L"Door", L"Дверь", L"Puerta")},
       {10479, KyUiText(L"Stair", L"Лестница", L"Escalera")},
       {10429, KyUiText(L"Room", L"Помещение", L"Habitación")},
       {10088, KyUiText(L"Room ", L"Помещение ", L"Habitación ")},
       {10476, KyUiText(L"Column", L"Колонна", L"Columna")},
       {10473, KyUiText(L"Wall Object", L"Объект в стене", L"Objeto de muro")},
       {10430, KyUiText(L"Flat", L"Квартира", L"Vivienda")},
       {10089, KyUiText(L"Flat ", L"Квартира ", L"Vivienda ")},
       {10481, KyUiText(L"Group", L"Группа", L"Grupo")},
       {10472, KyUiText(L"Wall Modifier", L"Модификатор стены", L"Modificador de muro")},
       {10365, KyUiText(L"Floor", L"Этаж", L"Planta")},
       {10431, KyUiText(L"Land", L"Участок", L"Parcela")},
       {10090, KyUiText(L"Land ", L"Участок ", L"Parcela ")},
       {10432, KyUiText(L"Land Part", L"Часть участка", L"Parte de parcela")},
       {10091, KyUiText(L"Land Part ", L"Часть участка ", L"Parte de parcela ")},
       {10433, KyUiText(L"Building", L"Здание", L"Edificio")},
       {10447, KyUiText(L"Border", L"Ограждение", L"Límite")},
       {10454, KyUiText(L"Geo Point", L"Геоточка", L"Punto geo")},
       {10549, KyUiText(L"Border Object", L"Объект ограждения", L"Objeto de límite")},
       {10099, KyUiText(L"Line Object", L"Линейный объект", L"Objeto lineal")},
       {10101, KyUiText(L"Point Object", L"Точечный объект", L"Objeto puntual")},
       {5005, KyUiText(L"Flat Part", L"Часть квартиры", L"Parte de vivienda")},
       {5011, KyUiText(L"Original Right Object", L"Первичный объект права")},
       {5012, KyUiText(L"Secondary Right Object", L"Вторичный объект права")},
       {5013, KyUiText(L"oro", L"поп")},
       {5014, KyUiText(L"sro", L"воп")},
       // Node types.
       {10377, KyUiText(L"Apartment", L"Квартира", L"Apartamento")},
       {10378, KyUiText(L"Room", L"Комната", L"Habitación")},
       {10363, KyUiText(L"Balcony", L"Балкон", L"Balcón")},
       {10369, KyUiText(L"Area Type", L"Тип площади", L"Tipo de superficie")},
       {10372, KyUiText(L"Housing stock", L"Жилой фонд", L"Parque de viviendas")},
       {10374, KyUiText(L"Uninhabited stock", L"Нежилой фонд", L"Parque no residencial")},
       {10270, KyUiText(L"Balconies", L"Балконы", L"Balcones")},
       {10271, KyUiText(L"Floors", L"Этажи", L"Plantas")},
       {10434, KyUiText(L"Property Complex", L"Имущественный комплекс", L"Complejo inmobiliario")},
       {10448, KyUiText(L"Borders", L"Ограждения", L"Límites")},
       {10450, KyUiText(L"Apartments and Rooms", L"Квартиры и комнаты", L"Apartamentos y habitaciones")},
       {10484, KyUiText(L"Category", L"Категория", L"Categoría")},
       {10014, KyUiText(L"Communications", L"Коммуникации", L"Comunicaciones")},
       {10015, KyUiText(L"Communication", L"Коммуникация", L"Comunicación")},
       {10016, KyUiText(L"Equipment", L"Оборудование", L"Equipamiento")},
       {10029, KyUiText(L"Attributes group", L"Группа атрибутов", L"Grupo de atributos")},
       {10272, KyUiText(L"Attributes", L"Атрибуты", L"Atributos")},
       {10109, KyUiText(L"Literation types", L"Типы литер", L"Tipos de literación")},
       {10111, KyUiText(L"Wall materials", L"Материалы стен", L"Materiales de muro")},
       // Booleans.
       {10530, KyUiText(L"True", L"Да", L"Verdadero")},
       {10529, KyUiText(L"False", L"Нет", L"Falso")},
       // Building kinds of older files.
       {10033, KyUiText(L"Main building", L"Основное строение", L"Edificio principal")},
       {10035, KyUiText(L"Main cold building", L"Основное холодное строение", L"Edificio principal frío")},
       {10036, KyUiText(L"Service building", L"Служебное строение", L"Edificio de servicio")},
       {10037, KyUiText(L"Service annex", L"Служебная пристройка", L"Anexo de servicio")},
       {10038, KyUiText(L"Facility", L"Сооружение", L"Instalación")},
       {10039, KyUiText(L"Filling out", L"Заполнение", L"Relleno")}});
}
