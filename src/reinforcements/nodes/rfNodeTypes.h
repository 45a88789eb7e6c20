// The vocabulary of the project's node types (stored in project files exactly as written here) and
// the identifiers of the interfaces the node classes publish.
#pragma once

#include "kytyp/IKyPropertySource.h"
#include "reinforcement/rfInterfaces.h"
#include "rod/kyCommonRod.h"

inline constexpr IID IID_IRFASFModel = KYR_GUID("BC3EBE7B-32A2-44C8-8C89-25A304FF2EE7");
inline constexpr IID IID_IRFASFModelInternal = KYR_GUID("5C479B76-AC70-4D2B-B1BE-9C69FC925400");
inline constexpr IID IID_IRFContextPart = KYR_GUID("06394657-5C0E-4E73-89A3-69685F32C487");
inline constexpr IID IID_IRFContextPartInternal = KYR_GUID("5202896A-3B38-4FD1-AE1D-406802F6613F");
inline constexpr IID IID_IRFItemInternal = KYR_GUID("4CF16D30-817B-4A3B-9121-DCE9C7EA38AC");
inline constexpr IID IID_IRFGrid = KYR_GUID("24C5C2A9-A444-445B-AE10-B11BA006DCE7");
inline constexpr IID IID_IRFItemGrid = KYR_GUID("F5520313-6AAE-4E55-9026-32E8C4F4D3E1");
inline constexpr IID IID_IRFLink = KYR_GUID("C46C8008-19FB-4B50-899B-32A56EE33DC0");
inline constexpr IID IID_IRFLinkInternal = KYR_GUID("71F87D5D-0D65-4620-970B-2A78D458B096");
inline constexpr IID IID_IRFView = KYR_GUID("08AF4BAA-EDD5-40B1-98A9-B45F25116660");
inline constexpr IID IID_IRFViewInternal = KYR_GUID("D2E4F9DA-C5ED-493B-93F3-1D3903382ED6");
inline constexpr IID IID_IRFSpecification = KYR_GUID("EB2164C8-8AB5-4905-9CFC-56B527DA8C78");
inline constexpr IID IID_IRFSpecificationInternal = KYR_GUID("E256C29A-0F56-464E-89C3-DF396D804FDF");
inline constexpr IID IID_IRFSpatialObject = KYR_GUID("DC48A80F-D570-4A83-B3CD-CDB9B3F48516");
inline constexpr IID IID_IRFAssemblyUnit = KYR_GUID("5953A2B0-B85D-4EB9-A960-734EC9B9F0CC");
inline constexpr IID IID_IRFAssemblyUnitInternal = KYR_GUID("BA1E2537-CF64-4D82-9F27-00B20657A166");
inline constexpr IID IID_IRFAssembly = KYR_GUID("9E356371-A52F-4A7F-82B4-753DAFA1307C");
inline constexpr IID IID_IRFAssemblyInternal = KYR_GUID("3BD40831-B3E7-42D3-A41D-DCB1287B5DF6");
inline constexpr IID IID_IRFCopyable = KYR_GUID("27202FFB-CEEA-485D-9047-AE88AF9AFAA2");
inline constexpr IID IID_IRFAssemblyDistribution = KYR_GUID("4B1A958A-2711-4BDA-BC2C-D3193EF4F5A1");
inline constexpr IID IID_IRFAssemblyGrid = KYR_GUID("1887B772-3529-4009-9427-EA825252B241");
inline constexpr IID IID_IRFAssemblyGridInternal = KYR_GUID("7BE81814-8E0E-401D-AAFD-9F654AE0466E");
inline constexpr IID IID_IRFAssemblyGridSlave = KYR_GUID("69FC3FC5-BB07-44C6-A556-467D807E1894");
inline constexpr IID IID_IRFReFrame = KYR_GUID("3FCD9621-2831-471B-855D-6A00F0EA4E6D");
inline constexpr IID IID_IRFAssemblyReinforcedArea = KYR_GUID("5644246E-7618-4FE9-BE09-D2EFA41F9378");
inline constexpr IID IID_IRFAssemblyStdPart = KYR_GUID("AFB0130A-9730-4384-9DE4-877EC0C10368");
inline constexpr IID IID_IRFAssemblyStdPartInternal = KYR_GUID("538FFE07-22A2-4EFA-B064-E3F8610F7D5B");
inline constexpr IID IID_IRFASFIndicatorInternal = KYR_GUID("85FBE29E-CD77-4EBB-A4AF-51C913095001");
inline constexpr IID IID_IRFObjectInternal = KYR_GUID("7D90F6C0-C941-4A83-9D1C-2D49214A8473");
inline constexpr IID IID_IRFObjectMetalRolling = KYR_GUID("8F6DC898-4F77-4B10-8361-CBF049CB07EB");
inline constexpr IID IID_IRFObjectRod = KYR_GUID("5008AFC0-F1BF-49D2-B6A8-F7AD68BBAA59");
inline constexpr IID IID_IRFObjectRodDistrib = KYR_GUID("5F161A71-0B94-4413-AFC3-B2E8AE387767");
inline constexpr IID IID_IRFPart = KYR_GUID("C5AB1B2D-2545-4220-B345-11EA07E773F4");
inline constexpr IID IID_IRFPartInternal = KYR_GUID("D3D9A320-DE52-4DC4-B0A4-2FE55F0A198B");
inline constexpr IID IID_IRFPartMetalRolling = KYR_GUID("494FF68C-1A61-4EA4-926F-C2CDF8BD0567");
inline constexpr IID IID_IRFPartRod = KYR_GUID("65B99964-AFA7-4769-ADB1-0B043ACEBAC0");

namespace Dererazavizire {
namespace NodeType {
// In registration order: the factory lists its types in this order and the node-type sets follow it.
inline constexpr const wchar_t* kAll[] = {
    L"ASFModel",       L"ContextPart",      L"Grid",          L"Item",
    L"Link",           L"StdPartItem",      L"View",          L"DetailsSpecification",
    L"ElementsSpecification", L"GroupSpecification", L"SteelSpecification", L"Assembly",
    L"AsmDistrib",     L"AsmGrid",          L"AsmGridSlave",  L"AsmReFrame",
    L"AsmReinforcedArea", L"AsmSlave",      L"AsmStdPart",    L"ASFIndicator",
    L"Geometry",       L"MetalRolling",     L"Rod",           L"RodDistrib",
    L"UnknownObject",  L"VirtualMR",        L"VirtualObject", L"VirtualRod",
    L"Part",           L"PartMaterial",     L"PartMR",        L"PartRod"};
inline constexpr int32_t kCount = int32_t(sizeof(kAll) / sizeof(kAll[0]));
static_assert(kCount == 32);
// The row of a type in the registration order; -1 for a type that is not the project's.
int32_t RowOf(const wchar_t* nodeType);
}  // namespace NodeType
}  // namespace Dererazavizire
