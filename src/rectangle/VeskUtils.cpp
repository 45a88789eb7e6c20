// The module's resources, its default parameters and its start.
#include "VeskUtils.h"

#include "kytyp/IKyContext.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/KYRVariant.h"
#include "kyrcore/kyrCmd.h"
#include "kyui/kyui.h"

HMODULE g_veskInstance = nullptr;
KyGeTol g_veskTol;

KyrStringW LS(UINT id) {
  KyUiResourceScope scope(kVeskModule);
  std::wstring text;
  kyUiLoadString(id, &text);
  return KyrStringW(text);
}

void RegisterVeskResources() {
  kyUiRegisterStrings(
      kVeskModule,
      {{IDS_GROUP_CAPTION, KyUiText(L"Similar object", L"Объект подобный оси", L"Objeto semejante a eje")},
       {IDS_OPTIONS, KyUiText(L"Options", L"Настройки", L"Parámetros")},
       {IDS_HELP, KyUiText(L"Help", L"Помощь", L"Ayuda")},
       {IDS_PROMPT_SELECTINSERTPOINT,
        KyUiText(L"Select insert point", L"Укажите точку вставки", L"Especifique el punto de inserción")},
       {IDS_PROMPT_SELECTANGLE, KyUiText(L"Select angle", L"Выберите угол", L"Seleccione ángulo")},
       {IDS_LINE_WEIGHT, KyUiText(L"Line thickness", L"Вес линии", L"Grosor de línea")},
       {IDS_COLOUR, KyUiText(L"Colour", L"Цвет", L"Color")},
       {IDS_LAYER, KyUiText(L"Layer", L"Слой", L"Capa")},
       {IDS_RECT_TITLE,
        KyUiText(L"Axisymmetric rectangle", L"Осесимметричный прямоугольник", L"Rectángulo axisimétrico")}});
  kyUiRegisterBitmap(kVeskModule, IDB_RECT_PICTURE, 85, 91);
  kyUiRegisterBitmap(kVeskModule, IDB_BASE_MARKER, 7, 7);

  KyUiDialogTemplate t;
  t.id = IDD_RECT;
  t.cx = 186;
  t.cy = 95;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD check = child | WS_TABSTOP | BS_AUTOCHECKBOX;
  t.controls = {
      {KYUI_EDIT, IDC_WIDTH, {}, 130, 5, 47, 12, edit},
      {KYUI_EDIT, IDC_HEIGHT, {}, 130, 22, 47, 12, edit},
      {KYUI_BUTTON, IDC_ROTATE,
       KyUiText(L"Specify rotation angle", L"Указать угол поворота", L"Indique ángulo de rotación"), 67, 38, 115, 10,
       check},
      {KYUI_BUTTON, IDC_COPY, KyUiText(L"Copy rectangle", L"Копировать прямоугольник", L"Copiar rectángulo"), 67, 51,
       115, 10, check},
      {KYUI_STATIC, IDC_PICTURE, {}, 4, 4, 0, 0, child | SS_BITMAP, WS_EX_STATICEDGE, IDB_RECT_PICTURE},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 84, 77, 46, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 136, 77, 46, 14,
       child | WS_TABSTOP | BS_PUSHBUTTON},
      {KYUI_STATIC, IDC_WIDTH_LABEL, KyUiText(L"Width (X):", L"Ширина (X):", L"Anchura (X):"), 67, 8, 32, 8, child},
      {KYUI_STATIC, IDC_HEIGHT_LABEL, KyUiText(L"Height (Y):", L"Высота (Y):", L"Altura (Y):"), 67, 23, 34, 8, child},
      {KYUI_STATIC, IDC_TOOLBAR, {}, 4, 78, 59, 13, child | SS_BLACKFRAME},
      {KYUI_BUTTON, IDC_DIMENSIONS, KyUiText(L"Create dimensions", L"Проставить размеры", L"Inscribir cotas"), 67, 64,
       115, 10, check},
  };
  kyUiRegisterDialog(kVeskModule, std::move(t));
}

void RegisterRectDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(kRectParamGroup, LS(IDS_GROUP_CAPTION), 51, -1, -1, 0);
  struct Param {
    int32_t id;
    UINT caption;
    int32_t kind;
    KYRVariant value;
  };
  const Param params[] = {{kParamLineWeight, IDS_LINE_WEIGHT, 6, KYRVariant(int32_t(-1))},
                          {kParamColour, IDS_COLOUR, 5, KYRVariant(int32_t(0xFE000000u))},
                          {kParamLayer, IDS_LAYER, 7, KYRVariant(L"")}};
  for (const Param& p : params)
    gpKyDefParamManager->AddParam(p.id, kRectParamGroup, LS(p.caption), p.kind, p.value, 0xFFF, 1, -1, -1, nullptr);
}

void VeskUtilsInit() {
  RegisterVeskResources();
  RegisterRectDefaults();
  if (gpKyContext) gpKyContext->registerCommand(kyrCmd(RectCommand, L"Rect", L"", 0));
  g_veskTol.setEqualPoint(0.01);
  g_veskTol.setEqualVector(0.01);
}

int32_t VeskParseInt(const wchar_t* text) {
  if (!text) return 0;
  while (*text == L' ' || (*text >= L'\t' && *text <= L'\r')) ++text;
  bool negative = false;
  if (*text == L'+' || *text == L'-') negative = *text++ == L'-';
  int64_t value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text)
    if (value <= INT32_MAX) value = value * 10 + (*text - L'0');
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return int32_t(value);
}
