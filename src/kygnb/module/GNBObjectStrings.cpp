// The texts of the drilling objects: ground profiles, traces and utility lines.
#include <mutex>

#include "GNBStrings.h"
#include "kyui/kyui_resources.h"

void GNBRegisterObjectStrings() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(
        kGNBModule,
        {
            {4039, {L"Draw hatch", L"Рисовать штриховку", L"Dibujar sombreado"}},
            {4040, {L"Grid not found", L"Сетка не найдена", L"Rejilla no encontrada"}},
            {4041, {L"Rock type", L"Тип грунта", L"Tipo de suelo"}},
            {4053, {L"Height", L"Высота", L"Altura"}},
            {4054, {L"Zone X", L"Зона X", L"Zona X"}},
            {4055, {L"Zone H", L"Зона H", L"Zona H"}},
            {4056, {L"Type", L"Тип", L"Tipo"}},
            {4057, {L"Form", L"Форма", L"Forma"}},
            {4058, {L"Ellipse properties", L"Эллипс", L"Elipse"}},
            {4059, {L"Rect", L"Прямоугольник", L"Rectángulo"}},
            {4085, {L"Density, kg/m3", L"Плотность, кг/м3", L"Densidad, kg/m3"}},
            {4088, {L"Draw Name", L"Рисовать имя", L"Dibujar nombre"}},
            {4093, {L"Linkage", L"Привязка", L"Vinculación"}},
            {4095, {L"Draw point levels", L"Рисовать отметки точек", L"Dibujar cotas de puntos"}},
            {4102, {L"Hatch properties", L"Свойства штриховки", L"Propiedades del sombreado"}},
            {4107, {L"From top", L"От верха", L"Desde arriba"}},
            {4108, {L"From center", L"От центра", L"Desde el centro"}},
            {4109, {L"From bottom", L"От низа", L"Desde abajo"}},
            {4114, {L"Representation", L"Отображение", L"Representación"}},
            {4120, {L"Sizes", L"Размеры", L"Tamaños"}},
            {4125, {L",mm", L",мм", L",mm"}},
            {4062, {L"Design", L"Проектная", L"Proyecto"}},
            {4063, {L"Actual", L"Фактическая", L"Real"}},
            {4065, {L"Minimal round radius", L"Минимальный радиус скругления", L"Radio mínimo de curvatura"}},
            {4066, {L"Spline fit tangent", L"Касательная сплайна", L"Tangente del spline"}},
            {4068, {L"Control ponts step", L"Шаг пикетов", L"Paso de piquetes"}},
            {4069, {L"Shaft diameter", L"Диаметр скважины", L"Diámetro del pozo"}},
            {4070, {L"Y Shaft Offset", L"Смещение скважины по Y", L"Desfase Y del pozo"}},
            {4071, {L"H Shaft Offset", L"Смещение скважины по H", L"Desfase H del pozo"}},
            {4072, {L"Trace Type", L"Тип трассы", L"Tipo de traza"}},
            {4073, {L"Segment options", L"Свойства сегмента", L"Opciones del segmento"}},
            {4075, {L"Spline properties", L"Сплайн", L"Spline"}},
            {4076, {L"Draw Critical Radiuses", L"Рисовать критические радиусы", L"Dibujar radios críticos"}},
            {4096, {L"Draw shaft", L"Рисовать скважину", L"Dibujar pozo"}},
            {4113, {L"Shaft", L"Скважина", L"Pozo"}},
            {4115, {L"Trace", L"Трасса", L"Traza"}},
            {4116, {L"Trace line", L"Линия трассы", L"Línea de traza"}},
            {4137, {L"Pickets", L"Пикеты", L"Piquetes"}},
            {4153, {L"Draw deep in pickets", L"Глубина в пикетах", L"Profundidad en piquetes"}},
            {4154, {L"The intersection of trace  with utility lines", L"Пересечение трассы  с коммуникациями",
                    L"Intersección de la traza  con servicios"}},
            {4155, {L"Bend radius less than the permissible", L"Радиус изгиба меньше допустимого",
                    L"Radio de curvatura menor que el admisible"}},
            {4161, {L"Polyline", L"Полилиния", L"Polilínea"}},
        });
  });
}
