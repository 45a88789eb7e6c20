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
        });
  });
}
