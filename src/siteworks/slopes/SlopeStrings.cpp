// The slope's prompts, keyword patterns and menu captions, in English and Russian.
#include "kyui/kyui.h"
#include "module/SiteModule.h"
#include "slopes/SlopeCommands.h"

void RegisterSlopeStrings() {
  kyUiRegisterStrings(
      kSiteModule,
      {
          {141, KyUiText(L"Select polyline", L"Выберите полилинию")},
          {5073, KyUiText(L";%d/Polyline/P", L";%d/Полилиния/П")},
          {5074, KyUiText(L";%d/Line/L", L";%d/Линия/Л")},
          {5075, KyUiText(L";%d/Arc/A", L";%d/Дуга/Д")},
          {5076, KyUiText(L";%d/Close/C", L";%d/Замкнуть/З")},
          {5077, KyUiText(L";%d/Undo/U", L";%d/Отменить/О")},
          {5081, KyUiText(L";%d/Magnet/M", L";%d/Магнит/М")},
          {5092, KyUiText(L";%d/Edge/E", L";%d/Бровка/Б")},
          {5093, KyUiText(L";%d/Foot/F", L";%d/Подошва/П")},
          {5094, KyUiText(L";%d/mounD/D", L";%d/Насыпь/Н")},
          {5095, KyUiText(L";%d/Groove/G", L";%d/Выемка/В")},
          {5096, KyUiText(L";%d/Two polylines/T", L";%d/Две полилинии/Д")},
          {5097, KyUiText(L"Specify edge first point", L"Укажите первую точку бровки")},
          {5098, KyUiText(L"Specify foot first point", L"Укажите первую точку подошвы")},
          {5099, KyUiText(L"Specify edge next point", L"Укажите следующую точку бровки")},
          {5100, KyUiText(L"Specify foot next point", L"Укажите следующую точку подошвы")},
          {5101, KyUiText(L"Select two polylines", L"Выберите две полилинии")},
          {5102, KyUiText(L"Specify arc midpoint", L"Укажите среднюю точку дуги")},
          {5103, KyUiText(L"Specify edge side", L"Укажите сторону бровки")},
          {5104, KyUiText(L"Specify foot side", L"Укажите сторону подошвы")},
          {5114, KyUiText(L"Swap edge and foot", L"Поменять бровку и подошву")},
          {5123, KyUiText(L"Specify first corner of mound", L"Укажите первый угол насыпи")},
          {5124, KyUiText(L"Specify second corner of mound", L"Укажите второй угол насыпи")},
          {5125, KyUiText(L"Specify first corner of groove", L"Укажите первый угол выемки")},
          {5126, KyUiText(L"Specify second corner of groove", L"Укажите второй угол выемки")},
          {5240, KyUiText(L"Show/Hide horizontals", L"Показать/скрыть горизонтали")},
      });
}
