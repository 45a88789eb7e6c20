// The module's string table (English, Russian, Spanish) and its two profile dialogs.
#include "module/QDParamsResources.h"

#include <string>

#include "kyui/kyui.h"
#include "vocabulary/Vocabulary.h"

namespace {
void registerStrings() {
  kyUiRegisterStrings(
      kQDParamsModule,
      {// Messages.
       {10264, KyUiText(L"Wrong password!", L"Неверный пароль!", L"¡Contraseña incorrecta!")},
       {10520, KyUiText(L"Error loading profiles from file Profiles.xml!", L"Ошибка загрузки профилей из файла Profiles.xml!",
                        L"¡Error al cargar los perfiles del archivo Profiles.xml!")},
       {10521, KyUiText(L"Error loading tags from file Tags.xml!", L"Ошибка загрузки выносок из файла Tags.xml!",
                        L"¡Error al cargar las etiquetas del archivo Tags.xml!")},
       {10522, KyUiText(L"Error loading file Types.xml!", L"Ошибка загрузки файла Types.xml!",
                        L"¡Error al cargar el archivo Types.xml!")},
       {10523, KyUiText(L"Error loading classifier from file RoomTypes.xml!",
                        L"Ошибка загрузки классификатора из файла RoomTypes.xml!",
                        L"¡Error al cargar el clasificador del archivo RoomTypes.xml!")},
       {10524, KyUiText(L"Program required msxml version 3.0 or later. Error loading xml support!",
                        L"Программе требуется msxml версии 3.0 или выше. Ошибка загрузки поддержки xml!",
                        L"El programa requiere msxml 3.0 o posterior. ¡Error al cargar el soporte xml!")},
       {10548, KyUiText(L"Error loading attributes from file AttrDefs.xml!",
                        L"Ошибка загрузки атрибутов из файла AttrDefs.xml!",
                        L"¡Error al cargar los atributos del archivo AttrDefs.xml!")},
       // Default-parameter group.
       {5002, KyUiText(L"Architectural decisions", L"Архитектурные решения", L"Decisiones arquitectónicas")},
       {10159, KyUiText(L"Layers", L"Слои", L"Capas")},
       {10455, KyUiText(L"Walls", L"Стены", L"Muros")},
       {10483, KyUiText(L"Windows", L"Окна", L"Ventanas")},
       {10485, KyUiText(L"Doors", L"Двери", L"Puertas")},
       {10486, KyUiText(L"Wall Objects", L"Объекты в стенах", L"Objetos de muro")},
       {10457, KyUiText(L"Objects", L"Объекты", L"Objetos")},
       {10456, KyUiText(L"Columns", L"Колонны", L"Columnas")},
       // Default layer names.
       {10226, KyUiText(L"Walls", L"Стены", L"Muros")},
       {10227, KyUiText(L"Columns", L"Колонны", L"Columnas")},
       {10228, KyUiText(L"Objects", L"Объекты", L"Objetos")},
       {10229, KyUiText(L"Stairs", L"Лестницы", L"Escaleras")},
       {10230, KyUiText(L"Rooms", L"Помещения", L"Habitaciones")},
       {10231, KyUiText(L"Flats", L"Квартиры", L"Viviendas")},
       {10232, KyUiText(L"Text", L"Текст", L"Texto")},
       {10233, KyUiText(L"Windows", L"Окна", L"Ventanas")},
       {10234, KyUiText(L"Floors", L"Этажи", L"Plantas")},
       {10243, KyUiText(L"Doors", L"Двери", L"Puertas")},
       {10245, KyUiText(L"Wall Objects", L"Объекты в стенах", L"Objetos de muro")},
       {5003, KyUiText(L"FlatParts", L"ЧастиКвартир", L"PartesVivienda")},
       {5007, KyUiText(L"ORO")},
       {5008, KyUiText(L"SRO")},
       {10265, KyUiText(L"Dims", L"Размеры", L"Cotas")},
       {10500, KyUiText(L"Comps", L"Составные", L"Compuestos")},
       {10442, KyUiText(L"Lands", L"Участки", L"Parcelas")},
       {10443, KyUiText(L"LandParts", L"ЧастиУчастков", L"PartesParcela")},
       {10444, KyUiText(L"BuildingParts", L"Здания", L"Edificios")},
       {10445, KyUiText(L"Borders", L"Ограждения", L"Límites")},
       {5000, KyUiText(L"BorderObjects", L"ОбъектыОграждений", L"ObjetosLímite")},
       {10554, KyUiText(L"LineObjects", L"ЛинейныеОбъекты", L"ObjetosLineales")},
       {10555, KyUiText(L"PointObjects", L"ТочечныеОбъекты", L"ObjetosPuntuales")},
       {10634, KyUiText(L"QD_PrintAreas")},
       {10635, KyUiText(L"QD_Formats")},
       {10636, KyUiText(L"QD_DesignParts")},
       {10040, KyUiText(L"Geo Points", L"Геоточки", L"Puntos geo")},
       // Switch-button layer sets.
       {10221, KyUiText(L"Walls;Columns", L"Стены;Колонны", L"Muros;Columnas")},
       {10222, KyUiText(L"Objects;Stairs", L"Объекты;Лестницы", L"Objetos;Escaleras")},
       {10223, KyUiText(L"Rooms", L"Помещения", L"Habitaciones")},
       {10224, KyUiText(L"Flats;Floors", L"Квартиры;Этажи", L"Viviendas;Plantas")},
       {10225, KyUiText(L"Text", L"Текст", L"Texto")},
       // Space types.
       {10235, KyUiText(L"Living", L"Жилая", L"Habitable")},
       {10236, KyUiText(L"Subsidiary", L"Подсобная", L"Auxiliar")},
       {10237, KyUiText(L"Cold", L"Холодная", L"Fría")},
       {10501, KyUiText(L"General ", L"Общая ", L"General ")},
       // Line-type captions.
       {10333, KyUiText(L"Default linetype", L"Тип линии по умолчанию", L"Tipo de línea por defecto")},
       {10314, KyUiText(L"Without barrier", L"Без ограждения", L"Sin cerca")},
       {10315, KyUiText(L"Rock border with height less than one meter", L"Каменное ограждение высотой менее метра", L"Cerca de piedra de menos de un metro")},
       {10316, KyUiText(L"Rock border with height more than one meter", L"Каменное ограждение высотой более метра", L"Cerca de piedra de más de un metro")},
       {10328, KyUiText(L"Brick border with height more than one meter", L"Кирпичное ограждение высотой более метра", L"Cerca de ladrillo de más de un metro")},
       {10317, KyUiText(L"Metal border", L"Металлическое ограждение", L"Cerca metálica")},
       {10318, KyUiText(L"Metal border on rock foundation", L"Металлическое ограждение на каменном фундаменте", L"Cerca metálica sobre cimiento de piedra")},
       {10329, KyUiText(L"Metal border on brick foundation", L"Металлическое ограждение на кирпичном фундаменте", L"Cerca metálica sobre cimiento de ladrillo")},
       {10319, KyUiText(L"Metal border on rock columns", L"Металлическое ограждение на каменных столбах", L"Cerca metálica sobre pilares de piedra")},
       {10330, KyUiText(L"Metal border on brick columns", L"Металлическое ограждение на кирпичных столбах", L"Cerca metálica sobre pilares de ladrillo")},
       {10320, KyUiText(L"Wood border", L"Деревянное ограждение", L"Cerca de madera")},
       {10321, KyUiText(L"Wood border on rock foundation", L"Деревянное ограждение на каменном фундаменте", L"Cerca de madera sobre cimiento de piedra")},
       {10331, KyUiText(L"Wood border on brick foundation", L"Деревянное ограждение на кирпичном фундаменте", L"Cerca de madera sobre cimiento de ladrillo")},
       {10322, KyUiText(L"Wood border on rock columns", L"Деревянное ограждение на каменных столбах", L"Cerca de madera sobre pilares de piedra")},
       {10332, KyUiText(L"Wood border on brick columns", L"Деревянное ограждение на кирпичных столбах", L"Cerca de madera sobre pilares de ladrillo")},
       {10323, KyUiText(L"Wicker fence", L"Плетень", L"Cerca de mimbre")},
       {10324, KyUiText(L"Wicker fence of barbed wire", L"Изгородь из колючей проволоки", L"Cerca de alambre de púas")},
       {10325, KyUiText(L"Wicker fence of wire fabric", L"Изгородь из проволочной сетки", L"Cerca de malla de alambre")},
       {10577, KyUiText(L"Cable power line high-tension", L"Кабельная ЛЭП высокого напряжения", L"Línea eléctrica subterránea de alta tensión")},
       {10578, KyUiText(L"Cable power line low-tension", L"Кабельная ЛЭП низкого напряжения", L"Línea eléctrica subterránea de baja tensión")},
       {10579, KyUiText(L"Air power line high-tension", L"Воздушная ЛЭП высокого напряжения", L"Línea eléctrica aérea de alta tensión")},
       {10580, KyUiText(L"Air power line low-tension", L"Воздушная ЛЭП низкого напряжения", L"Línea eléctrica aérea de baja tensión")},
       {10581, KyUiText(L"Water pipeline ground", L"Водопровод наземный", L"Tubería de agua superficial")},
       {10582, KyUiText(L"Water pipeline underground", L"Водопровод подземный", L"Tubería de agua subterránea")},
       {10583, KyUiText(L"Gas pipeline ground", L"Газопровод наземный", L"Gasoducto superficial")},
       {10584, KyUiText(L"Gas pipeline underground", L"Газопровод подземный", L"Gasoducto subterráneo")},
       {10585, KyUiText(L"Drainage ground", L"Канализация наземная", L"Alcantarillado superficial")},
       {10586, KyUiText(L"Drainage underground", L"Канализация подземная", L"Alcantarillado subterráneo")},
       {10593, KyUiText(L"Rainwater disposal", L"Водосток", L"Desagüe pluvial")},
       {10590, KyUiText(L"Hot water pipeline", L"Теплопровод", L"Tubería de agua caliente")},
       {10592, KyUiText(L"Oil pipeline", L"Нефтепровод", L"Oleoducto")},
       {10587, KyUiText(L"Duct", L"Трубопровод", L"Conducto")},
       {10588, KyUiText(L"Channel", L"Канал", L"Canal")},
       {10600, KyUiText(L"Trestlework at paired concrete supports", L"Эстакада на парных бетонных опорах", L"Caballete sobre soportes de hormigón pareados")},
       {10589, KyUiText(L"Air communication line", L"Воздушная линия связи", L"Línea aérea de comunicación")},
       {10597, KyUiText(L"Double line", L"Двойная линия", L"Línea doble")},
       {10598, KyUiText(L"Two double lines", L"Две двойные линии", L"Dos líneas dobles")},
       {10602, KyUiText(L"Casing", L"Футляр", L"Funda")},
       {10604, KyUiText(L"Drain-pipe", L"Дренажная труба", L"Tubo de drenaje")},
       {10605, KyUiText(L"Drain network", L"Дренажная сеть", L"Red de drenaje")},
       {10607, KyUiText(L"Drain boot", L"Дренажный колодец", L"Pozo de drenaje")},
       {10609, KyUiText(L"Slope", L"Откос", L"Talud")},
       {10610, KyUiText(L"Water pipeline drinkable", L"Водопровод питьевой", L"Tubería de agua potable")},
       {10611, KyUiText(L"Water pipeline technical", L"Водопровод технический", L"Tubería de agua técnica")},
       {10612, KyUiText(L"Water pipeline economic", L"Водопровод хозяйственный", L"Tubería de agua doméstica")},
       {10613, KyUiText(L"Drainage domestic", L"Канализация бытовая", L"Alcantarillado doméstico")},
       {10614, KyUiText(L"Drainage pressure", L"Канализация напорная", L"Alcantarillado a presión")},
       {10638, KyUiText(L"Hot water with GWS", L"Горячее водоснабжение", L"Agua caliente sanitaria")},
       {10639, KyUiText(L"Lattice fence", L"Решетчатое ограждение", L"Cerca de celosía")},
       {10670, KyUiText(L"Iron road", L"Железная дорога", L"Ferrocarril")}});
}

KyUiControlDef control(const wchar_t* cls, int id, KyUiText text, int x, int y, int cx, int cy, DWORD style) {
  KyUiControlDef c;
  c.cls = cls;
  c.id = id;
  c.text = std::move(text);
  c.x = x, c.y = y, c.cx = cx, c.cy = cy;
  c.style = WS_CHILD | WS_VISIBLE | style;
  return c;
}

void registerDialogs() {
  KyUiDialogTemplate password;
  password.id = IDD_QD_PASSWORD;
  password.caption = KyUiText(L"Password", L"Пароль", L"Contraseña");
  password.cx = 180, password.cy = 60;
  password.controls = {
      control(KYUI_STATIC, IDC_STATIC, KyUiText(L"Enter password:", L"Введите пароль:", L"Introduzca la contraseña:"),
              7, 7, 166, 10, 0),
      control(KYUI_EDIT, IDC_QD_PASSWORD, KyUiText(), 7, 19, 166, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
      control(KYUI_BUTTON, IDOK, KyUiText(L"OK"), 69, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      control(KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 123, 40, 50, 14, WS_TABSTOP)};
  kyUiRegisterDialog(kQDParamsModule, password);

  KyUiDialogTemplate sw;
  sw.id = IDD_QD_SWITCH_PROFILE;
  sw.caption = KyUiText(L"Switch Profile", L"Смена профиля", L"Cambiar perfil");
  sw.cx = 200, sw.cy = 76;
  sw.controls = {
      control(KYUI_STATIC, IDC_STATIC, KyUiText(L"Profile:", L"Профиль:", L"Perfil:"), 7, 9, 50, 10, 0),
      control(KYUI_COMBOBOX, IDC_QD_PROFILE_LIST, KyUiText(), 60, 7, 133, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
      control(KYUI_STATIC, IDC_STATIC, KyUiText(L"Password:", L"Пароль:", L"Contraseña:"), 7, 29, 50, 10, 0),
      control(KYUI_EDIT, IDC_QD_PASSWORD, KyUiText(), 60, 27, 133, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER),
      control(KYUI_BUTTON, IDOK, KyUiText(L"OK"), 89, 55, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      control(KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 143, 55, 50, 14, WS_TABSTOP)};
  kyUiRegisterDialog(kQDParamsModule, sw);
}
}  // namespace

void RegisterQDParamsResources() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerStrings();
  RegisterVocabularyStrings();
  RegisterSystemAttributeStrings();
  registerDialogs();
}

KyrStringW LoadResString(UINT id) {
  RegisterQDParamsResources();
  KyUiResourceScope scope(kQDParamsModule);
  std::wstring text;
  if (!kyUiLoadString(id, &text)) return KyrStringW();
  return KyrStringW(text);
}

