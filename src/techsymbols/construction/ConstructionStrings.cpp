// The texts of the construction commands.
#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "kyui/kyui.h"

void RegisterConstructionStrings() {
  kyUiRegisterStrings(
      kTsModule,
      {
          {34, KyUiText(L"Specify second point", L"Укажите вторую точку", L"Precise el segundo punto")},
          {40, KyUiText(L"Specify insertion point", L"Укажите точку вставки", L"Precise el punto de inserción")},
          {41, KyUiText(L"1;0;1\nRotate the ray by180 deg\nR;", L"1;0;1\nПовернуть луч на 180 град\nR;",
                        L"1;0;1\nGirar el rayo 180 grados\nR;")},
          {42, KyUiText(L"1;0;1\nFirst quadrant\nF\n;2\nSecond quadrant\nS\n;3\nThird quadrant\nT\n;4\nfOurth quadrant\nO\n;",
                        L"1;0;1\nПервая четверть\nF\n;2\nВторая четверть\nS\n;3\nТретья четверть\nT\n;4\nЧетвёртая четверть\nO\n;",
                        L"1;0;1\nPrimer cuadrante\nF\n;2\nSegundo cuadrante\nS\n;3\nTercer cuadrante\nT\n;4\nCuarto cuadrante\nO\n;")},
          {43, KyUiText(L"Specify second point or Angle (xx|xx|xx..)", L"Укажите вторую точку или Угол (xx|xx|xx..)",
                        L"Precise el segundo punto o Ángulo (xx|xx|xx..)")},
          {44, KyUiText(L"Specify base angle", L"Укажите базовый угол", L"Precise el ángulo base")},
          {45, KyUiText(L"Specify base point for perpendicular line", L"Укажите базовую точку перпендикуляра",
                        L"Precise el punto base de la perpendicular")},
          {57898, KyUiText(L"Choice first point to place", L"Укажите первую точку", L"Precise el primer punto")},
          {40084, KyUiText(L"Select line", L"Выберите линию", L"Seleccione la línea")},
          {40139, KyUiText(L"Specify insertion point or Distance(xx|xx|xx..)", L"Укажите точку вставки или Расстояние(xx|xx|xx..)",
                           L"Precise el punto de inserción o Distancia(xx|xx|xx..)")},
          {40142, KyUiText(L"Specify point on the side to make offset", L"Укажите точку со стороны смещения",
                           L"Precise un punto del lado del desfase")},
          {27, KyUiText(L"Select second line", L"Выберите вторую линию", L"Seleccione la segunda línea")},
          {46, KyUiText(L"Select first line or <Return to define bi-section points>",
                        L"Выберите первую линию или <Enter для задания точек биссектрисы>",
                        L"Seleccione la primera línea o <Intro para definir los puntos de la bisectriz>")},
          {47, KyUiText(L"Specify two-section vertex", L"Укажите вершину угла", L"Precise el vértice del ángulo")},
          {48, KyUiText(L"Specify first two-section line endpoint", L"Укажите точку на первой стороне угла",
                        L"Precise un punto del primer lado")},
          {49, KyUiText(L"Specify second two-section line endpoint", L"Укажите точку на второй стороне угла",
                        L"Precise un punto del segundo lado")},
          {50, KyUiText(L"Select circle  or arc", L"Выберите окружность или дугу", L"Seleccione círculo o arco")},
          {53, KyUiText(L"Specify point on circle or Diameter(xx|xx|xx..)", L"Укажите точку на окружности или Диаметр(xx|xx|xx..)",
                        L"Precise un punto del círculo o Diámetro(xx|xx|xx..)")},
          {54, KyUiText(L"Specify point on circle", L"Укажите точку на окружности", L"Precise un punto del círculo")},
          {55, KyUiText(L"Specify radius", L"Укажите радиус", L"Precise el radio")},
          {51, KyUiText(L"Select first arc or circle", L"Выберите первую дугу или окружность", L"Seleccione el primer arco o círculo")},
          {52, KyUiText(L"Select second arc or circle", L"Выберите вторую дугу или окружность", L"Seleccione el segundo arco o círculo")},
          {56, KyUiText(L"Construction lines", L"Вспомогательные линии", L"Líneas auxiliares")},
          {62, KyUiText(L"Erase all construction lines?", L"Удалить все вспомогательные линии?",
                        L"¿Borrar todas las líneas auxiliares?")},
          {140, KyUiText(L"Select third tangent", L"Выберите третью касательную", L"Select third tangent")},
          {58190, KyUiText(L"Select first tangent", L"Выберите первую касательную", L"Seleccione la primera tangente")},
          {58191, KyUiText(L"Select second tangent", L"Выберите вторую касательную", L"Seleccione la segunda tangente")},
          {58192, KyUiText(L"OFF", L"ВЫКЛ", L"DESACT")},
          {58193, KyUiText(L"ON", L"ВКЛ", L"ACT")},
      });
}
